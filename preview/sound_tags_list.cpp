// The sound page's tag list: one row for each audio column shown in the
// Details view, in the columns' order, striped by the column's position
// (declared in preview/preview_services.h).
#include <string>

#include "listing/column_info_record.h"
#include "listing/global_lists.h"
#include "listing/lists_setup.h"
#include "listing/row_state.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "preview/audio_fields.h"
#include "preview/pane_gadgets.h"
#include "preview/preview_services.h"
#include "support/catalog.h"
#include "window/gadget_ids.h"
#include "window/panes.h"
#include "window/pens.h"

namespace {

// Fills the audio tag list for one record. PreviewSoundShowTags takes the list off its gadget,
// walks the Details view's columns in order, lets AddTagRow append a row for each shown column
// that FindAudioColumn knows, and puts the list back. The row colour travels through the shared
// StripingRow, which is set before AddTagRow reads it.
constexpr size_t kColumnBytes = 1024;

void AddTagRow(const AudioColumn& column, const struct ContentNode& record) {
    using namespace gadgets;
    const LONG background = Prefs ? (StripingRow ? Prefs->Background2Pen : Prefs->Background1Pen) : -1;
    const std::string value(column.text(record).substr(0, kColumnBytes - 1));
    // LBNCA_CopyText makes the node keep its own texts, which it needs because value is gone once
    // this method returns.
    exec::Node* row = AllocListBrowserNode(
        3, LBNA_Flags, LBFLG_CUSTOMPENS, LBNA_Column, 0, LBNCA_CopyText, TRUE, LBNCA_Text,
        Vek_LocaleString(column.labelMessage), LBNCA_HorizJustify, LCJ_RIGHT, LBNCA_FGPen, TextPen, LBNCA_BGPen,
        background, LBNA_Column, 1, LBNCA_CopyText, TRUE, LBNCA_Text, ": ", LBNCA_FGPen, TextPen, LBNCA_BGPen,
        background, LBNA_Column, 2, LBNCA_CopyText, TRUE, LBNCA_Text, value.c_str(), LBNCA_FGPen, TextPen,
        LBNCA_BGPen, background, utility::TAG_END);
    if (row) exec::AddTail(PreviewSoundTagsList, row);
}

}  // namespace

void PreviewSoundShowTags(struct ContentNode* record) {
    if (!MP3DataPaneOpen || !PreviewSoundTagsList) return;
    DetachInfoList(OID_PRE_SOUND_MP3LIST, PreviewSoundTagsList);
    StripingRow = 1;
    if (record && ShowDetailsColumnsList) {
        for (exec::MinNode* n = ShowDetailsColumnsList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
            const auto* column = reinterpret_cast<const ColumnInfoNode*>(n);
            // Flips for hidden and non-audio columns too: columns 1, 2 and 3 get 0, 1 and 0, so if
            // only 1 and 3 give rows, both have Background1Pen.
            StripingRow = StripingRow ? 0 : 1;
            const AudioColumn* audio = FindAudioColumn(column->ci_ID);
            if (column->ci_Shown && audio) AddTagRow(*audio, *record);
        }
    }
    AttachInfoList(OID_PRE_SOUND_MP3LIST, PreviewSoundTagsList);
}
