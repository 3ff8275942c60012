// The buffers of the details pane and status bar and the functions that
// push them into the InfoData gadgets (columns in Objects slots 98 to 100,
// status fields in 103 and 104). Nothing is pushed to a hidden pane.
#include "app/app_services.h"
#include "listing/current_records.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_record.h"
#include "support/infodata_class.h"
#include "support/progress_bar_class.h"
#include "window/image_table.h"
#include "window/window_services.h"

char Details1Buffer[128], Details2Buffer[128], Details3Buffer[128], Details4Buffer[128], Details5Buffer[128],
    Details6Buffer[128], Details7Buffer[128], Details8Buffer[128], Details9Buffer[128];
char StatusBarBuffer1[128], StatusBarBuffer2[128];
// The last level given while the Computer list was shown; -1 stands for no gauge.
LONG FuelGaugeLevel = -1;

namespace {

constexpr LONG DETAILS_COLUMN_SLOT = 97;  // + column 1 to 3
constexpr LONG STATUS_SLOTS[2] = {103, 104};
constexpr LONG GAUGE_COLUMN = 2, GAUGE_LINE = 2;
constexpr LONG EMPTY_PICTURE = 141;

intuition::Window* OpenWindow() {
    IPTR window = 0;
    if (MainWindow) intuition::GetAttr(intuition::WINDOW_Window, MainWindow, &window);
    return reinterpret_cast<intuition::Window*>(window);
}

template <typename... A>
void SetGadget(LONG slot, A... attrs) {
    // A slot without a gadget is skipped, so callers may push before the pane has been made.
    intuition::Object* gadget = Objects[slot];
    if (gadget) intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(gadget), OpenWindow(), nullptr, attrs...,
                                          utility::TAG_END);
}

bool DetailsShown() { return Prefs && Prefs->DetailsPane; }

}  // namespace

void SetDetailsGadBuffer(LONG column, LONG line, CONST_STRPTR text) {
    // Columns count from 1 but lines from 0, and only the column is checked here.
    if (!DetailsShown() || column < 1 || column > 3) return;
    SetGadget(DETAILS_COLUMN_SLOT + column, INFODATA_PickLine, line, INFODATA_Value, text);
}

void SetDetailsGadBufferAll() {
    if (!DetailsShown()) return;
    const char* columns[3][3] = {{Details1Buffer, Details4Buffer, Details7Buffer},
                                 {Details2Buffer, Details5Buffer, Details8Buffer},
                                 {Details3Buffer, Details6Buffer, Details9Buffer}};
    // Each PickLine must stand directly before its Value, because it chooses the line the value
    // goes to. One call per column carries all three lines.
    for (LONG c = 0; c < 3; ++c)
        SetGadget(DETAILS_COLUMN_SLOT + 1 + c, INFODATA_PickLine, 0, INFODATA_Value, columns[c][0], INFODATA_PickLine, 1,
                  INFODATA_Value, columns[c][1], INFODATA_PickLine, 2, INFODATA_Value, columns[c][2]);
}

void SetFuelGaugeImage(LONG percent) {
    if (LBLocation != LBL_COMPUTER) return;
    // The level is stored before the test for a hidden pane, so it stays up to date while nothing
    // can be drawn.
    FuelGaugeLevel = percent;
    if (!DetailsShown()) return;
    // The empty picture stays chosen when percent is -1 or there is no gauge object, which takes
    // an earlier gauge off the line.
    intuition::Object* picture = ImgObjects[EMPTY_PICTURE];
    if (percent != -1 && FuelGaugeObject) {
        intuition::SetAttrs(FuelGaugeObject, PROGRESSBAR_Percent, percent, utility::TAG_END);
        picture = FuelGaugeObject;
    }
    SetGadget(DETAILS_COLUMN_SLOT + GAUGE_COLUMN, INFODATA_PickLine, GAUGE_LINE, INFODATA_Image, picture);
}

void SetStatusBar(CONST_STRPTR text1, CONST_STRPTR text2) {
    if (!Prefs || !Prefs->StatusBar) return;
    SetGadget(STATUS_SLOTS[0], INFODATA_PickLine, 0, INFODATA_Value, text1);
    SetGadget(STATUS_SLOTS[1], INFODATA_PickLine, 0, INFODATA_Value, text2);
}
