// The texts of a drawer row: Details cells by column id and the label images
// of the Tiles, Content and Thumbnail styles.
#include <cstring>

#include "listing/bounded_format.h"
#include "listing/column_info_record.h"
#include "listing/column_sets.h"
#include "listing/content_row_parts.h"
#include "listing/current_records.h"
#include "listing/file_types.h"
#include "listing/global_lists.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/listbrowser.h"
#include "support/catalog.h"
#include "window/window_services.h"

// Turns a drawer record into the texts of its row: cell tags for the Details styles, label images
// for the others. AppendDetailsCells and PointSoundCells walk ShowDetailsColumnsList with the same
// skipping and counting, so a column number worked out by one names the same cell in the other,
// and both take their texts from CellOf. Apart from the comment, the cells are given pointers to
// the record's texts without a request to copy them, so a record has to outlive its row.
LONG DetailsNameColumnNum = 1;

namespace {

using gadgets::LCJ_LEFT;
using gadgets::LCJ_RIGHT;
using utility::TagItem;

constexpr LONG MSG_TYPE = 268;
constexpr LONG MSG_DATE = 269;
constexpr LONG MSG_SIZE = 270;
constexpr LONG MSG_DRAWER = 377;
constexpr size_t kEditableChars = 107;

struct Cell {
    CONST_STRPTR text;
    IPTR justify;
    bool copied = false;  // a text the record may free while the row shows it
};

// Ids 8 to 23 come from the record's sound facts, the rest from the record itself. The name, id 1,
// is absent because AppendDetailsCells writes that cell with its editing tags. An unknown id gives
// an empty left-aligned cell, so the column still exists and the ones after it keep their numbers.
Cell CellOf(const struct ContentNode* r, ULONG id) {
    const ContentAudio& a = AudioOf(r);
    switch (id) {
    case 2: return {r->cn_SizeText, LCJ_RIGHT};
    case 3: return {r->cn_DateText, LCJ_LEFT};
    case 4: return {r->cn_TypeText, LCJ_LEFT};
    case 5: return {r->cn_ProtectionText, LCJ_LEFT};
    case 6: return {r->cn_Comment ? r->cn_Comment : "", LCJ_LEFT, true};
    case 7: return {r->cn_Dimensions, LCJ_RIGHT};
    case 8: return {a.cn_Title, LCJ_LEFT};
    case 9: return {a.cn_DurationText, LCJ_RIGHT};
    case 10: return {a.cn_Artist, LCJ_LEFT};
    case 11: return {a.cn_AlbumArtist, LCJ_LEFT};
    case 12: return {a.cn_Album, LCJ_LEFT};
    case 13: return {a.cn_Track, LCJ_RIGHT};
    case 14: return {a.cn_Disc, LCJ_RIGHT};
    case 15: return {a.cn_Year, LCJ_RIGHT};
    case 16: return {a.cn_Genre, LCJ_LEFT};
    case 17: return {a.cn_CommentTag, LCJ_LEFT};
    case 18: return {a.cn_Composer, LCJ_LEFT};
    case 19: return {a.cn_BitRateText, LCJ_RIGHT};
    case 20: return {a.cn_SampleRateText, LCJ_RIGHT};
    case 21: return {a.cn_Encoder, LCJ_LEFT};
    case 22: return {a.cn_Mode, LCJ_LEFT};
    case 23: return {a.cn_Codec, LCJ_LEFT};
    case 24: return {r->cn_VersionText, LCJ_LEFT};
    default: return {"", LCJ_LEFT};
    }
}

void Add(std::vector<TagItem>& tags, utility::Tag tag, IPTR data) { tags.push_back({tag, data}); }

}  // namespace

void AppendDetailsCells(std::vector<TagItem>& tags, struct ContentNode* r, const EntryStyle& style, LONG background) {
    // Column 0 holds the row's picture, which BuildRow has already described, so the first shown
    // text column becomes 1.
    LONG column = 0;
    for (auto* n = ShowDetailsColumnsList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* c = reinterpret_cast<ColumnInfoNode*>(n);
        // A hidden column takes no number. With ids 0, 1, 2 and 4 in the list and 2 hidden, the
        // name lands in column 1 and the type in column 2.
        if (!c->ci_Shown || c->ci_ID == 0) continue;
        ++column;
        Add(tags, gadgets::LBNA_Column, IPTR(column));
        if (c->ci_ID == 1) {
            // The name may stand anywhere in the column order, so its place is noted afresh with
            // each row.
            DetailsNameColumnNum = column;
            // The record outlives its row, as for every other cell: the
            // cell shows its name and takes a copy of its own only when
            // edited.
            Add(tags, gadgets::LBNCA_Text, IPTR(r->cn_Name));
            Add(tags, gadgets::LBNCA_Editable, TRUE);
            Add(tags, gadgets::LBNCA_MaxChars, kEditableChars);
            Add(tags, gadgets::LBNCA_SoftStyle, style.softStyle);
            Add(tags, gadgets::LBNCA_HorizJustify, LCJ_LEFT);
        } else {
            const Cell cell = CellOf(r, c->ci_ID);
            // The copy request goes in ahead of the text it applies to.
            if (cell.copied) Add(tags, gadgets::LBNCA_CopyText, TRUE);
            Add(tags, gadgets::LBNCA_Text, IPTR(cell.text));
            Add(tags, gadgets::LBNCA_HorizJustify, cell.justify);
        }
        Add(tags, gadgets::LBNCA_FGPen, IPTR(style.pen));
        Add(tags, gadgets::LBNCA_BGPen, IPTR(background));
    }
    // The filler column at the right end (taken by the last data column
    // when the icon record is hidden).
    if (column + 1 < TotalColumnsDetails) {
        // Only the background is set, so the row's colour runs on to the right edge. With
        // TotalColumnsDetails at 6 and four shown columns, 5 < 6 and column 5 is filled; with five
        // shown, 6 < 6 fails and no column past the last is named.
        Add(tags, gadgets::LBNA_Column, IPTR(column + 1));
        Add(tags, gadgets::LBNCA_BGPen, IPTR(background));
    }
}

void PointSoundCells(exec::Node* row, const struct ContentNode* r) {
    // These bounds have to match the ids that CellOf answers from AudioOf. A sound id outside them
    // would keep its old text here.
    constexpr ULONG kFirstSoundColumn = 8, kLastSoundColumn = 23;
    LONG column = 0;
    for (auto* n = ShowDetailsColumnsList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* c = reinterpret_cast<ColumnInfoNode*>(n);
        // This test has to stay the same as in AppendDetailsCells, or the numbers shift and a text
        // goes into a neighbouring cell.
        if (!c->ci_Shown || c->ci_ID == 0) continue;
        ++column;
        if (c->ci_ID < kFirstSoundColumn || c->ci_ID > kLastSoundColumn) continue;
        // Only the text pointer is replaced; pens and justification stay as the row was made.
        gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Column, column, gadgets::LBNCA_Text,
                                         IPTR(CellOf(r, c->ci_ID).text), utility::TAG_END);
    }
}

// The first node with exactly the same path wins, upper and lower case being distinct. The result
// points into the LinksList node, so it is good only as long as that node. The search runs through
// the list for each link row that asks.
CONST_STRPTR LinkTargetOf(const struct ContentNode* r) {
    for (auto* n = LinksList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* l = reinterpret_cast<struct LinksNode*>(n);
        if (std::strcmp(l->ln_LinkPath, ContentPath(r)) == 0) return l->ln_Target;
    }
    return "";
}

intuition::Object* MakeNameLabel(struct ContentNode* r, LONG style, const EntryStyle& entry) {
    char info[1024];
    CONST_STRPTR comment = r->cn_Comment ? r->cn_Comment : "";
    if (style == VIEWSTYLE_CONTENT) {
        // The third fact depends on the kind of data: dimensions for pictures and animations,
        // playing time for sounds, the version for everything else. Drawers do not use it.
        CONST_STRPTR third = r->cn_VersionText;
        if (r->cn_DTGroup == DTG_PICTURE || r->cn_DTGroup == DTG_ANIMATION) third = r->cn_Dimensions;
        if (r->cn_DTGroup == DTG_SOUND) third = AudioOf(r).cn_DurationText;
        if (r->cn_EntryType == ET_DRAWER)
            BoundedFormat(info, sizeof info, "%s  ", "");
        else
            BoundedFormat(info, sizeof info, "%s %s     %s", Vek_LocaleString(MSG_TYPE), r->cn_TypeText, third);
    } else if (r->cn_EntryType == ET_DRAWER) {
        BoundedFormat(info, sizeof info, "%s\n%s\n%s ", Vek_LocaleString(MSG_DRAWER), r->cn_DateText, comment);
    } else {
        // Drawers were dealt with above, so what is not a plain file here is looked up as a link
        // and shows its target in place of the comment.
        CONST_STRPTR last = r->cn_EntryType == ET_FILE ? comment : LinkTargetOf(r);
        BoundedFormat(info, sizeof info, "%s     %s\n%s     %s     %s\n%s ", r->cn_TypeText, r->cn_Dimensions,
                      r->cn_SizeText, r->cn_DateText, r->cn_VersionText, last);
    }
    // The tags work in order: the soft style covers the name and is set back to 0 before the info
    // text. The underscore setting keeps an underscore in a file name from being taken as a
    // shortcut mark.
    return intuition::NewObject(::LabelClass, nullptr, gadgets::LABEL_VerticalSpacing, 2, gadgets::LABEL_Underscore,
                                ~IPTR(0), intuition::IA_FGPen, entry.pen, gadgets::LABEL_SoftStyle, entry.softStyle,
                                gadgets::LABEL_Text, r->cn_Name, gadgets::LABEL_Text, "\n", gadgets::LABEL_SoftStyle,
                                0, gadgets::LABEL_Text, info, utility::TAG_END);
}

intuition::Object* MakeContentLabel2(struct ContentNode* r) {
    char text[256];
    // A drawer shows no size; blanks on the second line keep its label two lines high like a
    // file's.
    if (r->cn_EntryType == ET_DRAWER)
        BoundedFormat(text, sizeof text, "%s %s\n  ", Vek_LocaleString(MSG_DATE), r->cn_DateText);
    else
        BoundedFormat(text, sizeof text, "%s %s\n%s %s", Vek_LocaleString(MSG_DATE), r->cn_DateText,
                      Vek_LocaleString(MSG_SIZE), r->cn_SizeText);
    return intuition::NewObject(::LabelClass, nullptr, gadgets::LABEL_VerticalSpacing, 2, gadgets::LABEL_Underscore,
                                ~IPTR(0), gadgets::LABEL_Text, text, utility::TAG_END);
}
