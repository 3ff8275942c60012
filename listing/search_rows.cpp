// Rows of the search results and of the duplicate finder's results: one
// fixed layout of the entry's own icon and a block of text lines.
#include <cstdio>
#include <string>

#include "app/app_services.h"
#include "listing/column_sets.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/lookup.h"
#include "listing/result_icon_files.h"
#include "listing/row_state.h"
#include "listing/shared_row_pictures.h"
#include "listing/sorting.h"
#include "listing/special_list_build.h"
#include "listing/special_rows.h"
#include "platform/gadgets/label.h"
#include "platform/intuition/gadgetclass.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/images.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

using namespace gadgets;

namespace {

constexpr LONG MSG_NO_EXEC_NODE = 43, MSG_CONTINUE = 32, MSG_SEARCH_RESULTS = 400, MSG_NO_MATCH = 401,
               MSG_DUPLICATE_RESULTS = 619, MSG_NO_DUPLICATES = 620;
// All bits set matches no character, so a label draws an underscore in a file name as it stands
// instead of taking it as a shortcut mark.
constexpr IPTR NO_UNDERSCORE = ~IPTR(0);

// The label shown by the row of an empty result list. It is owned here, since the record that
// carried it is deleted as soon as the row is made; FreeEmptyResultLabel disposes of it.
intuition::Object* EmptyResultLabel = nullptr;
// The icon files of the shown results' drawers as the rows were built; the
// rows the content fill redoes take them from here.
ResultIconFiles ShownIconFiles;

// Tries the entry's own icon file, then its default icon, then the picture for unknown files. The
// first is loaded for this row alone and the other two are shared and counted, so the result must
// be released through DropRowPicture, which tells them apart.
intuition::Object* ResultIcon(const struct ContentNode* r, ResultIconFiles& iconFiles) {
    // An entry that is itself an icon file serves as its own icon: "a.info" is loaded as it is,
    // while "a" leads to "a.info".
    std::string icon = Vek_IsInfoFile(r->cn_Name) ? std::string(ContentPath(r)) : std::string(ContentPath(r)) + ".info";
    if (iconFiles.MayExist(icon.c_str()) && Vek_FileExists(icon.c_str()))
        if (auto* image = Vek_LoadImage(icon.c_str(), VEK_OWN_SIZE, VEK_OWN_SIZE, FALSE, TRUE, FALSE)) return image;
    // The default icons are one picture for all the rows that show them.
    const std::string defaultIcon = std::string("ENVARC:Sys/") + r->cn_IconName.c_str();
    if (auto* image = SharedLoadedPicture(defaultIcon.c_str(), VEK_OWN_SIZE, VEK_OWN_SIZE, false)) return image;
    return SharedLoadedPicture("PROGDIR:Images/Img_FileUnknown.png", VEK_OWN_SIZE, VEK_OWN_SIZE, false);
}

CONST_STRPTR HashName() {
    switch (Prefs->DuplicateFileHashType) {
    case 4: return Vek_LocaleString(625);
    case 3: return Vek_LocaleString(626);
    case 2: return Vek_LocaleString(627);
    case 1: return Vek_LocaleString(628);
    default: return Vek_LocaleString(629);
    }
}

// The facts line of a hit: a fact it lacks (a file without a version, a
// drawer without a size) leaves no empty place between the commas.
std::string FactsLine(const struct ContentNode* r) {
    std::string line;
    // The first character of each text is read, so none may be null. The texts "Tool", "12 KB", ""
    // and "" give "Tool,  12 KB"; the separator waits until something stands before it.
    for (CONST_STRPTR fact : {r->cn_TypeText, r->cn_SizeText, r->cn_DateText, r->cn_VersionText}) {
        if (!fact[0]) continue;
        if (!line.empty()) line += ",  ";
        line += fact;
    }
    return line;
}

// Writes the block as lines parted by newlines: name, drawer, facts and a last part that depends
// on the entry and the mode. snprintf cuts the text at size and ends it with a zero, so a long
// path or comment shortens the block and never overruns it.
void ResultText(const struct ContentNode* r, bool duplicates, char* text, size_t size) {
    char drawer[VEK_PATH_SIZE], file[VEK_NAME_SIZE];
    Vek_SplitFilename(ContentPath(r), drawer, file);
    CONST_STRPTR comment = r->cn_Comment ? r->cn_Comment : "";
    if (!duplicates) {
        // Drawers and files show their comment here, empty when they have none; entries of other
        // types show their full path.
        CONST_STRPTR last = (r->cn_EntryType == ET_DRAWER || r->cn_EntryType == ET_FILE) ? comment : ContentPath(r);
        std::snprintf(text, size, "%s\n%s\n%s\n%s", r->cn_Name, drawer, FactsLine(r).c_str(), last);
    } else if (DuplicateFileComparisonMode == 3) {
        std::snprintf(text, size, "%s\n%s\n%s,  %s,  %s\n%s\n%s: %s", r->cn_Name, drawer, r->cn_TypeText,
                      r->cn_SizeText, r->cn_DateText, comment, HashName(), ContentHash(r));
    } else {
        std::snprintf(text, size, "%s\n%s\n%s,  %s,  %s\n%s", r->cn_Name, drawer, r->cn_TypeText, r->cn_SizeText,
                      r->cn_DateText, comment);
    }
}

// Reads the global FGColor for the text pen, so the caller sets it first. The result is null when
// there is no label class.
intuition::Object* ResultLabel(CONST_STRPTR text, ULONG softStyle, bool duplicates) {
    if (!::LabelClass) return nullptr;
    if (!duplicates)
        return intuition::NewObject(::LabelClass, nullptr, LABEL_VerticalSpacing, 2, LABEL_Underscore, NO_UNDERSCORE,
                                    intuition::IA_FGPen, FGColor, LABEL_SoftStyle, softStyle, LABEL_Text, text);
    // A last line of blanks keeps a gap under each duplicate.
    return intuition::NewObject(::LabelClass, nullptr, LABEL_VerticalSpacing, 2, LABEL_Underscore, NO_UNDERSCORE,
                                intuition::IA_FGPen, FGColor, LABEL_SoftStyle, softStyle, LABEL_Text, text,
                                LABEL_SoftStyle, 0, LABEL_Text, "\n", LABEL_Text, "     ");
}

EntryStyle ResultStyle(const struct ContentNode* r, bool duplicates) {
    return duplicates ? FilesEntryStyle() : EntryStyleOf(r->cn_EntryType);
}

// The picture and text block of a row, from what its record holds now.
void DressResultRow(exec::Node* row, struct ContentNode* r, bool duplicates, ResultIconFiles& iconFiles) {
    const EntryStyle es = ResultStyle(r, duplicates);
    FGColor = es.pen;
    // The record's old picture and label are overwritten here, not released; a caller that dresses
    // a row again saves both first, as RefreshResultRows does.
    r->cn_Image = ResultIcon(r, iconFiles);
    char text[1500];
    ResultText(r, duplicates, text, duplicates ? 1500 : 1300);
    r->cn_Label1 = ResultLabel(text, es.softStyle, duplicates);
    SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_HorizJustify, LCJ_CENTRE, LBNA_Column, 1, LBNCA_Image,
                            r->cn_Label1);
    if (duplicates) SetListBrowserNodeAttrs(row, LBNA_Column, 1, LBNCA_SoftStyle, es.softStyle);
    SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_Image, r->cn_Image);
}

BOOL BuildResultRow(struct ContentNode* r, bool duplicates, ResultIconFiles& iconFiles) {
    // Duplicates are shaded by their group, shade 0 with the first pen and any other with the
    // second, so the rows of one group look alike. Search hits take the next stripe instead.
    const LONG bg = duplicates ? (r->cn_GroupShade == 0 ? Prefs->Background1Pen : Prefs->Background2Pen)
                               : NextStripe();
    FGColor = ResultStyle(r, duplicates).pen;
    const LONG priority = duplicates ? 1 : (IsDrawerLike(r->cn_EntryType) ? 0 : 1);
    exec::Node* row = AddSpecialRow(2, priority, r, bg);
    if (!row) return FALSE;
    DressResultRow(row, r, duplicates, iconFiles);
    return TRUE;
}

// The one row of an empty result list. A temporary record carries the label
// while the row is made, as the other rows' records do.
void AddNothingFoundRow(LONG message) {
    auto* temporary = NewContentNode("");
    if (!temporary) {
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, 3, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                        Vek_LocaleString(MSG_NO_EXEC_NODE));
        return;
    }
    Vek_AddGenericListNode(ContentList, temporary, GL_ADD_TAIL);
    ActuallyZero = TRUE;
    const std::string text = std::string("\n\n") + Vek_LocaleString(message);
    if (::LabelClass)
        temporary->cn_Label1 = intuition::NewObject(::LabelClass, nullptr, LABEL_Underscore, NO_UNDERSCORE, LABEL_Text,
                                                    text.c_str());
    exec::Node* row = AllocListBrowserNode(2, LBNA_Flags, LBFLG_READONLY);
    if (row) {
        SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_Text, "", LBNCA_BGPen, Prefs->Background2Pen, LBNA_Column, 1,
                                LBNCA_Image, temporary->cn_Label1, LBNCA_HorizJustify, LCJ_CENTRE, LBNCA_BGPen,
                                Prefs->Background2Pen);
        exec::AddTail(lblist2, row);
        // The row goes on showing the label, so ownership passes to EmptyResultLabel; without a
        // row nothing shows it and it is disposed of at once.
        EmptyResultLabel = temporary->cn_Label1;
    } else if (temporary->cn_Label1) {
        intuition::DisposeObject(temporary->cn_Label1);
    }
    // Cleared before the record is deleted, so that deleting it cannot reach the label the row
    // still uses.
    temporary->cn_Label1 = nullptr;
    Vek_DeleteGenericListNode(ContentList, temporary);
}

void BuildResultList(bool duplicates) {
    FreeEmptyResultLabel();
    BeginSpecialList({TRUE, TRUE, TRUE, TRUE},
                     Vek_LocaleString(duplicates ? MSG_DUPLICATE_RESULTS : MSG_SEARCH_RESULTS));
    NumSelected = 0;
    AtWHDLoadGamesRootDrawer = FALSE;
    if (!duplicates) StripingRow = 1;
    // Shared pictures and icon files are both reset before the first row is made, so the rows do
    // not reuse what an earlier build found.
    BeginSharedRowPictures();
    ShownIconFiles = ResultIconFiles();
    // The first row that cannot be made ends the loop; the rows built so far are still attached
    // below.
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        if (!BuildResultRow(reinterpret_cast<struct ContentNode*>(n), duplicates, ShownIconFiles)) break;
    if (ContentList->gl_Count == 0) AddNothingFoundRow(duplicates ? MSG_NO_DUPLICATES : MSG_NO_MATCH);

    EnableRequesters();
    WhichCI = duplicates ? DuplicateCI : SearchCI;
    // Must be null before SetSortColumnArrow, which then takes the 1 as the column number itself
    // and does not look it up as a column id.
    WhichCIList = nullptr;
    SortColumn = 1;
    SetSortColumnArrow(1);
    ShowVertSeparators = FALSE;
    AttachSpecialRows();
}

}  // namespace

void FreeEmptyResultLabel() {
    if (EmptyResultLabel) intuition::DisposeObject(EmptyResultLabel);
    EmptyResultLabel = nullptr;
}

void BuildSearchList() { BuildResultList(false); }

void RefreshResultRows(const std::unordered_set<const struct ContentNode*>& records) {
    if (!lblist2 || records.empty()) return;
    // Lets the walk stop early: with 3 records it ends after the third match instead of going
    // through all rows.
    size_t left = records.size();
    for (exec::Node* row = lblist2->lh_Head; row->ln_Succ && left; row = row->ln_Succ) {
        auto* r = static_cast<struct ContentNode*>(RowRecord(row));
        if (!r || !records.count(r)) continue;
        --left;
        intuition::Object* oldImage = r->cn_Image;
        intuition::Object* oldLabel = r->cn_Label1;
        // The new objects are attached before the old ones go, so the row never points at a freed
        // object. This also spares a shared picture shown by this row alone: its count goes from 1
        // to 2 and back to 1, not through 0, which would dispose of it.
        DressResultRow(row, r, LBLocation == LBL_DUPLICATES, ShownIconFiles);
        // The picture may be shared, so it is released by count; the label belongs to this row
        // alone and is disposed of directly.
        DropRowPicture(oldImage);
        if (oldLabel) intuition::DisposeObject(oldLabel);
    }
}
void BuildDuplicateFileList() { BuildResultList(true); }
