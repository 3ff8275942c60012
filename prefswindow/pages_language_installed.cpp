// The Language page, whose selected row becomes the program's language on
// OK, and the read-only Installed page with the optional components the
// program found when it started.
#include <algorithm>
#include <array>
#include <string>

#include "app/libraries.h"
#include "online/online_services.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/bevel.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/gadgetclass.h"
#include "prefswindow/language_rows.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_window_state.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/images.h"
#include "support/strings.h"

using namespace gadgets;
using utility::TAG_END;

namespace {

constexpr LONG MSG_INSTALLED = 815, MSG_NOT_INSTALLED = 816, MSG_CHECKED_ITEMS = 817;
constexpr LONG kLanguageListHeight = 300, kLanguageListMinWidth = 240;
constexpr LONG kFlagColumnWidth = 30;
// Room for the list's frame, cell margins and its scroller.
constexpr LONG kListMargins = 32;
// Parts the two names of a language, and fills the empty columns 1 and 3 of the Installed list,
// whose width it thereby sets.
constexpr char kGap[] = "     ";
constexpr size_t kNoteWidth = 50;

// The text in lines of at most width bytes, broken at spaces only (a word
// longer than a line keeps its own line).
std::vector<std::string> WrapWords(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        // The last word has no space after it, so it runs to the end of the text; start then
        // passes the end and the loop stops.
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        // Leading or doubled spaces give empty words; skipping them leaves single spaces in the
        // lines.
        if (word.empty()) continue;
        // The 1 is the space before the word. At width 10, "one two three" breaks after "one two",
        // because 7 + 1 + 5 is 13. An empty line takes any word, so an overlong one cannot loop or
        // leave a blank line.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    // The line still being filled has not been stored yet. A text without words gives no lines at
    // all.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The languages the rows show, kept for the run: a row's user data points
// into it.
std::vector<LanguageRow> shownLanguages;
// The lines of the Installed page's note, kept for the run: the labels show them.
std::vector<std::string> noteLines;

// name and adds are message numbers. found is a function because the table is constant, while what
// was found is known only at run time.
struct Component {
    LONG name, adds;
    bool (*found)();
};
constexpr Component kComponents[] = {
    {818, 819, [] { return FoundMPEGALibrary != 0; }},
    {820, 821, [] { return FoundOpenURLLibrary != 0; }},
    {822, 823, [] { return FoundFTPMount != 0; }},
};

// A row with a message number shows that translated text alone; the others show the native name,
// five spaces and the English name.
std::string LabelOf(const LanguageRow& row) {
    if (row.nameMessage) return Vek_LocaleString(row.nameMessage);
    return std::string(row.nativeName) + kGap + row.englishName;
}

bool AddLanguageRow(const LanguageRow& row, size_t index) {
    // The image is kept in PrefsLists because the row only refers to it: it has to last as long as
    // the row. The index is the language's place in shownLanguages.
    intuition::Object*& flag = PrefsLists.flags[index];
    flag = Vek_LoadImage(row.flag, 999999, 999999, FALSE, FALSE, FALSE);  // a missing flag leaves the cell empty
    const std::string label = LabelOf(row);
    // The list is as wide as its widest row, so no language's name is cut.
    PrefsLists.languageWidth =
        std::max(PrefsLists.languageWidth, kFlagColumnWidth + Vek_StrLenPixels(label.c_str()) + kListMargins);
    // The label is a local string, so the node must copy it. The language code is stored as a bare
    // pointer, which is why shownLanguages must not change while the rows exist.
    exec::Node* node = AllocListBrowserNode(2, LBNA_UserData, row.language, LBNA_Column, 0, LBNCA_Image, flag,
                                            LBNA_Column, 1, LBNCA_CopyText, TRUE, LBNCA_Text, label.c_str(), TAG_END);
    if (!node) return false;
    exec::AddTail(PrefsLists.languageRows, node);
    return true;
}

bool AddInstalledRow(const Component& c) {
    // Columns 1 and 3 are only gaps. The texts are not copied here, so the strings must outlive
    // the rows.
    exec::Node* node = AllocListBrowserNode(
        5, LBNA_Flags, LBFLG_READONLY, LBNA_Column, 0, LBNCA_Text, Vek_LocaleString(c.name), LBNA_Column, 1,
        LBNCA_Text, kGap, LBNA_Column, 2, LBNCA_Text, Vek_LocaleString(c.found() ? MSG_INSTALLED : MSG_NOT_INSTALLED),
        LBNA_Column, 3, LBNCA_Text, kGap, LBNA_Column, 4, LBNCA_Text, Vek_LocaleString(c.adds), TAG_END);
    if (!node) return false;
    exec::AddTail(PrefsLists.installedRows, node);
    return true;
}

// One flag switches between two kinds of list: a selectable one with scrollers, and a read-only
// one without highlight or scrollers that fits its columns to their content.
Object* List(UWORD id, exec::List* rows, gadgets::ColumnInfo* columns, LONG selected, bool readOnly) {
    return PageControl(id, intuition::NewObject(
                               ListBrowserClass(), nullptr, intuition::GA_ID, id, intuition::GA_RelVerify, TRUE,
                               intuition::GA_ReadOnly, readOnly, LISTBROWSER_Labels, rows, LISTBROWSER_ColumnInfo,
                               columns, LISTBROWSER_ShowSelected, !readOnly, LISTBROWSER_HorizontalProp, !readOnly,
                               LISTBROWSER_VerticalProp, !readOnly, LISTBROWSER_AutoFit, readOnly,
                               LISTBROWSER_Selected, selected, TAG_END));
}

// Each column as wide as its widest text: the list shows all without scrolling.
gadgets::ColumnInfo* InstalledColumns() {
    gadgets::ColumnInfo* ci = AllocLBColumnInfo(5, TAG_END);
    // If the columns could not be made the loop does not run, and the null result makes
    // MakeLanguageAndInstalledRows fail.
    for (UWORD column = 0; ci && column < 5; ++column) {
        LONG width = Vek_StrLenPixels(kGap);
        for (const Component& c : kComponents) {
            // Follows the column order of AddInstalledRow; the zeros mark the gap columns, which
            // keep the width of kGap. A change to one must be made in the other.
            const LONG texts[] = {c.name, 0, c.found() ? MSG_INSTALLED : MSG_NOT_INSTALLED, 0, c.adds};
            if (texts[column]) width = std::max(width, Vek_StrLenPixels(Vek_LocaleString(texts[column])));
        }
        SetLBColumnInfoAttrs(ci, LBCIA_Column, column, LBCIA_Width, width + 8, TAG_END);
        // Sums up the width that InstalledPage gives the list: texts of 60, 20, 70, 20 and 200
        // make 370, and five margins of 8 bring it to 410. Nothing resets the sum here, so a
        // second call would add to it.
        PrefsLists.installedWidth += width + 8;
    }
    return ci;
}

}  // namespace

bool MakeLanguageAndInstalledRows() {
    PrefsSetUp& s = PrefsLists;
    // The test passed in tells LanguageRows whether a given file exists.
    shownLanguages = LanguageRows([](const char* path) { return Vek_FileExists(path) != 0; });
    // The selected row is an index into shownLanguages and holds for the list too, because the
    // rows are added below in the same order.
    s.languageSelected = LanguageRowOf(shownLanguages, Vek_PreferredLanguage);
    s.languageColumns = AllocLBColumnInfo(2, LBCIA_Column, 0, LBCIA_Width, kFlagColumnWidth, LBCIA_Column, 1,
                                          LBCIA_Weight, 100, TAG_END);
    s.installedColumns = InstalledColumns();
    // Everything is checked before the first row is made, since the rows are appended to these
    // lists.
    if (!s.languageColumns || !s.installedColumns || !s.languageRows || !s.installedRows) return false;
    for (size_t i = 0; i < shownLanguages.size(); ++i)
        if (!AddLanguageRow(shownLanguages[i], i)) return false;
    for (const Component& c : kComponents)
        if (!AddInstalledRow(c)) return false;
    return true;
}

// The result points into shownLanguages or to a constant, so the caller must not free it and
// should copy it if it has to outlast that list.
CONST_STRPTR SelectedLanguage() {
    IPTR node = 0;
    // Without the gadget, or without a selected row, node stays 0 and the default "" is returned.
    if (intuition::Object* list = PrefsParts.gadgets[PGID_LANGUAGE_LIST])
        intuition::GetAttr(LISTBROWSER_SelectedNode, list, &node);
    IPTR language = 0;
    if (node) GetListBrowserNodeAttrs(reinterpret_cast<exec::Node*>(node), LBNA_UserData, &language, TAG_END);
    return language ? reinterpret_cast<CONST_STRPTR>(language) : "";
}

Object* LanguagePage() {
    BeginPage(PAGE_LANGUAGE);
    // Uses the widest row but never less than the minimum: a measured 210 becomes 240, while 310
    // stays.
    Object* list = FixedSize(List(PGID_LANGUAGE_LIST, PrefsLists.languageRows, PrefsLists.languageColumns,
                                  PrefsLists.languageSelected, false),
                             std::max(PrefsLists.languageWidth, kLanguageListMinWidth), kLanguageListHeight);
    Object* frame = Group(1136, {list});
    if (frame) intuition::SetAttrs(frame, LAYOUT_BevelStyle, BVS_SBAR_VERT, TAG_END);
    return PageColumn({frame});
}

Object* InstalledPage() {
    BeginPage(PAGE_INSTALLED);
    Object* note = Column({});
    // Filled completely before any label is made, because the labels point at the characters of
    // these strings and a growing vector could move them.
    noteLines = WrapWords(Vek_LocaleString(MSG_CHECKED_ITEMS), kNoteWidth);
    for (const std::string& line : noteLines) {
        Object* text = intuition::NewObject(ButtonClass(), nullptr, intuition::GA_ReadOnly, TRUE, intuition::GA_Text,
                                            line.c_str(), BUTTON_BevelStyle, BVS_NONE, BUTTON_Transparent, TRUE,
                                            BUTTON_Justification, BCJ_LEFT, TAG_END);
        // An attached label belongs to the column and goes with it. If the column could not be
        // made, the label has no owner and must be disposed of here. The weight of 0 keeps the
        // lines from stretching in height.
        if (note && text) intuition::SetAttrs(note, LAYOUT_AddChild, text, CHILD_WeightedHeight, 0, TAG_END);
        else if (text) intuition::DisposeObject(text);
    }
    Object* list = List(PGID_INSTALLED_LIST, PrefsLists.installedRows, PrefsLists.installedColumns, -1, true);
    return PageColumn({Column({note, Spacer(4), FixedSize(list, PrefsLists.installedWidth + 8, 0)})});
}
