// One window holding a gadget of each class, laid out as a program would,
// saved as build*/screenshots/classes1.png for a person to look at.
#include "tests/platform/gadgets_classes1/shot_common.h"

using namespace shot;

namespace {

// Builds the node lists and images first, then the groups from the inside out, and puts them into
// one root layout that the window takes over. The helpers from shot_common.h supply the parts this
// picture shares with others. Once the window is open and app.settle() has run, the picture is
// saved. Nothing is checked beyond the window having opened, so the result has to be judged by
// eye. Clearing up goes from the window to the images and lists its gadgets were using.
TEST(Screenshot, EveryClassInOneWindow) {
    static char name[] = "shot_gadgets_classes1";
    App app(name);

    Object* check = NewObject(GlyphClass(), nullptr, GLYPH_Glyph, GLYPH_CHECKMARK, IA_Width, 12, IA_Height, 12, TAG_END);
    Lists lists(check);
    // These names refer to the members of lists itself, so nodes added through them are the ones
    // lists.free() gets to see.
    auto& [tabs, choices, radios, speed] = lists;
    exec::AddTail(&tabs, AllocClickTabNode(TNA_Text, "Work:", TNA_Number, 0, TAG_END));
    exec::AddTail(&tabs, AllocClickTabNode(TNA_Text, "RAM Disk:", TNA_Number, 1, TAG_END));
    const char* bar[] = {"Home", "Work", "Downloads", "Music"};
    for (UWORD i = 0; i < 4; ++i) exec::AddTail(&speed, AllocSpeedButtonNode(i, SBNA_Text, bar[i], SBNA_Spacing, 2, TAG_END));
    // The separator is numbered 70, well away from the buttons, which take 0 to 3 from the loop.
    exec::AddTail(&speed, AllocSpeedButtonNode(70, SBNA_Separator, TRUE, TAG_END));

    Object* arrow = NewObject(GlyphClass(), nullptr, GLYPH_Glyph, GLYPH_RIGHTARROW, IA_Width, 14, IA_Height, 14, TAG_END);
    Object* info = InfoLabel(arrow);

    Object* fields = Fields(&choices, "Used");

    // A CHILD_ tag applies to the child added just before it, so the weight of 0 here belongs to
    // the bevel line and keeps it from growing. Moving such a tag changes another child.
    Object* options = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_BevelStyle,
        BVS_GROUP, LAYOUT_Label, "Options", LAYOUT_SpaceOuter, TRUE,
        LAYOUT_AddChild, NewObject(CheckBoxClass(), nullptr, GA_ID, 6, GA_Text, "Show _hidden files", GA_Selected, TRUE, TAG_END),
        LAYOUT_AddChild, NewObject(RadioButtonClass(), nullptr, GA_ID, 7, RADIOBUTTON_Labels, &radios, TAG_END),
        LAYOUT_AddImage, info,
        LAYOUT_AddImage, NewObject(BevelClass(), nullptr, BEVEL_Style, BVS_SBAR_VERT, IA_Width, 100, IA_Height, 2, TAG_END),
        CHILD_WeightedHeight, 0,
        LAYOUT_AddChild, NewObject(SpaceClass(), nullptr, SPACE_MinHeight, 4, TAG_END), TAG_END);

    Object* editorRow = EditorRow("Readme\n\tindented by a tab\nlast line");

    Object* page = NewObject(PageClass(), nullptr, PAGE_Add, editorRow, PAGE_Current, 0, TAG_END);

    // Fields and options share the width 60 to 40, with a bar between them that can be dragged.
    Object* middle = NewObject(LayoutClass(), nullptr, LAYOUT_AddChild, fields, CHILD_WeightedWidth, 60,
                               LAYOUT_WeightBar, TRUE, LAYOUT_AddChild, options, CHILD_WeightedWidth, 40, TAG_END);

    // LAYOUT_EvenSize makes both buttons as large as the larger one, and the zero weights keep
    // them from filling the row, so they stay centred.
    Object* buttons = NewObject(LayoutClass(), nullptr, LAYOUT_EvenSize, TRUE, LAYOUT_HorizAlignment, LALIGN_CENTER,
        LAYOUT_AddChild, NewObject(ButtonClass(), nullptr, GA_ID, 10, GA_Text, "_OK", TAG_END), CHILD_WeightedWidth, 0,
        LAYOUT_AddChild, NewObject(ButtonClass(), nullptr, GA_ID, 11, GA_Text, "_Cancel", TAG_END), CHILD_WeightedWidth, 0,
        TAG_END);

    Object* status = StatusBar("3 files, 2 drawers");

    // Rows with a weight of 0 keep their natural height, and what is left is shared between middle
    // and page.
    Object* root = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_SpaceOuter, TRUE,
        LAYOUT_AddChild, NewObject(ClickTabClass(), nullptr, GA_ID, 13, CLICKTAB_Labels, &tabs, TAG_END),
        CHILD_WeightedHeight, 0,
        LAYOUT_AddChild, NewObject(SpeedBarClass(), nullptr, GA_ID, 14, SPEEDBAR_Buttons, &speed, TAG_END),
        CHILD_WeightedHeight, 0,
        LAYOUT_AddChild, middle,
        LAYOUT_AddChild, page, CHILD_WeightedHeight, 40,
        LAYOUT_AddChild, buttons, CHILD_WeightedHeight, 0,
        LAYOUT_AddChild, status, CHILD_WeightedHeight, 0, TAG_END);

    Object* wo = NewObject(WindowClass(), nullptr, WA_Title, "Gadget classes", WA_InnerWidth, 620, WA_InnerHeight, 520,
                           WINDOW_Layout, root, TAG_END);
    Window* win = reinterpret_cast<Window*>(DoMethod(wo, WM_OPEN));
    ASSERT_NE(win, nullptr);
    QWidget* top = WindowWidget(win);
    // Lets the pending layout and drawing finish; a picture taken straight after opening could
    // show a half-built window.
    app.settle();
    Save(top, "classes1.png");

    // The window goes first because its gadgets still refer to the images and lists released
    // below.
    DisposeObject(wo);
    DisposeObject(check);
    DisposeObject(arrow);  // the label does not own it
    lists.free();
}

}  // namespace
