// The file and drawer conflict requesters (declared in
// fileops/conflict_requesters.h). Scripted answers: the number is the
// gadget id pressed; the text "forall", "newer" and "identical" tick that
// box first, "rename:<name>" types the name and accepts it.
#include "fileops/conflict_requesters.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "fileops/fileops_messages.h"
#include "fileops/keep_both_names.h"
#include "fileops/progress_window.h"
#include "listing/discovery.h"
#include "listing/drawer_reading.h"
#include "listing/file_types.h"
#include "listing/records.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/bevel.h"
#include "platform/gadgets/checkbox.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/string.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_requesters.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/datatype_services.h"
#include "support/file_facts.h"
#include "support/images.h"
#include "support/infodata_class.h"
#include "support/paths.h"
#include "support/requester_window.h"
#include "support/requesters.h"
#include "support/version_strings.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

// Ask presets it with the source's name. AcceptRename copies each typed text here before checking
// it, so it is an accepted name only after CONFLICT_RENAME.
char CCP_RenameAs[128] = "";
// Ask does not reset these four flags between questions; a tick stays in force until its box is
// cleared or other code resets it.
ULONG CCP_AlwaysSkipDestNewer = 0;
ULONG CCP_AlwaysSkipIdentical = 0;
ULONG CCP_DoForAll = 0;
ULONG CCP_DoForAllDrawers = 0;

namespace {

// Means no decision yet. It has to differ from every CONFLICT_ result, since the loops go on for
// as long as they see it.
constexpr LONG kStayOpen = -2;
constexpr UWORD KEY_ESCAPE = 27;
constexpr ULONG kWarningImage = 2;

// Message ids of the two requesters.
enum : LONG {
    MSG_DRAWER_EXISTS_HEAD = 412, MSG_DRAWER_EXISTS_NOTE = 413, MSG_COPY_MERGE = 414, MSG_COPY_KEEP_DRAWERS = 416,
    MSG_FILE_EXISTS_HEAD = 417, MSG_FILE_EXISTS_NOTE = 418, MSG_COPY_REPLACE = 419, MSG_DO_NOT_COPY = 420,
    MSG_COPY_KEEP_FILES = 421, MSG_COPY_AS = 422, MSG_MOVE_MERGE = 423, MSG_MOVE_KEEP_DRAWERS = 425,
    MSG_MOVE_REPLACE = 426, MSG_DO_NOT_MOVE = 427, MSG_MOVE_KEEP_FILES = 428, MSG_MOVE_AS = 429,
    MSG_FOR_ALL = 430, MSG_COPY_RENAME = 432, MSG_MOVE_RENAME = 433, MSG_EXAMPLE_NAME = 1498,
    MSG_SKIP_NEWER = 1489, MSG_SKIP_IDENTICAL = 1490, MSG_GET_VERSION = 1142, MSG_GET_HASH = 1143,
    MSG_VERSION = 267,
};

// The gadget ids and texts of one requester.
struct Shape {
    bool drawer;
    LONG head, note;
    LONG replaceLabel[2], skipLabel[2], keepLabel[2];  // copy, move
    // The text under each of these three buttons gets the button's id plus one, so the number
    // after each must stay free: in the file requester 5, 8 and 10 take 6, 9 and 11 as well.
    LONG replaceId, skipId, keepId;
    LONG renameId, cancelId, forAllId;
    LONG newerId, identicalId, versionId, hashId;      // 0: not in this requester
};

// clang-format off
constexpr Shape kFileShape = {false, MSG_FILE_EXISTS_HEAD, MSG_FILE_EXISTS_NOTE,
    {MSG_COPY_REPLACE, MSG_MOVE_REPLACE}, {MSG_DO_NOT_COPY, MSG_DO_NOT_MOVE}, {MSG_COPY_KEEP_FILES, MSG_MOVE_KEEP_FILES},
    5, 8, 10, 15, 17, 14, 12, 13, 16, 18};
// The same number can mean different things in the two requesters: 12 is the rename field here but
// the newer box in kFileShape. A scripted answer has to use the ids of the requester it meets.
constexpr Shape kDrawerShape = {true, MSG_DRAWER_EXISTS_HEAD, MSG_DRAWER_EXISTS_NOTE,
    {MSG_COPY_MERGE, MSG_MOVE_MERGE}, {MSG_DO_NOT_COPY, MSG_DO_NOT_MOVE}, {MSG_COPY_KEEP_DRAWERS, MSG_MOVE_KEEP_DRAWERS},
    5, 7, 9, 12, 13, 11, 0, 0, 0, 0};
// clang-format on

struct Conflict {
    const Shape& shape;
    const struct DOSNode* source;
    CONST_STRPTR destination;
    bool move;
    Object* window = nullptr;
    Object* renameField = nullptr;
    // Pairs each box with its gadget id, so that RunWindow can find the object whose state it has
    // to read.
    std::vector<std::pair<LONG, Object*>> checkBoxes;
    char renameBuffer[128] = "";
    // The images belong to this record, not to the buttons that show them. Ask disposes of them
    // after the window.
    std::vector<Object*> images;
};

// Removes the first marker to get a real path: "Work:Projects/[:]Docs/a.txt" becomes
// "Work:Projects/Docs/a.txt". A path without the marker comes back unchanged.
std::string SourcePathOf(const struct DOSNode* source) {
    std::string path = source->dn_Path;
    const size_t at = path.find("[:]");
    if (at != std::string::npos) path.erase(at, 3);
    return path;
}

// The warning stands over the conflict requester, which waits behind it.
void Warn(const Conflict& c, LONG message) {
    // Stays 0 when no requester is open, as in a scripted run; the main window's object is then
    // used instead.
    IPTR win = 0;
    if (c.window) GetAttr(WINDOW_Window, c.window, &win);
    Vek_EasyRequest(c.window ? c.window : Objects[OID_WINDOW], reinterpret_cast<Window*>(win), RequesterTitle,
                    kWarningImage, 0, "%s", Vek_LocaleString(MSG_FO_CONTINUE), Vek_LocaleString(message));
}

// The rename text accepted, or a warning and kStayOpen.
LONG AcceptRename(Conflict& c, CONST_STRPTR text) {
    BoundedCopy(CCP_RenameAs, text, sizeof CCP_RenameAs);
    if (!CCP_RenameAs[0]) return Warn(c, MSG_FO_EMPTY_VALUE), kStayOpen;
    // Either character would turn the name into a path leading to another drawer.
    if (std::strchr(CCP_RenameAs, ':') || std::strchr(CCP_RenameAs, '/')) return kStayOpen;  // the field refuses them
    char path[1024];
    char drawer[1024], name[128];
    // The new name is tried in the destination's own drawer: for "RAM:Docs/a.txt" and the text
    // "b.txt" the path tested is "RAM:Docs/b.txt". Only a free name ends the question; a taken one
    // warns and lets the user type again.
    Vek_SplitFilename(c.destination, drawer, name);
    Vek_JoinFilename(path, drawer, CCP_RenameAs);
    if (c.shape.drawer ? Vek_DrawerExists(path) : Vek_FileExists(path))
        return Warn(c, c.shape.drawer ? MSG_FO_DRAWER_EXISTS : MSG_FO_FILE_EXISTS), kStayOpen;
    return CONFLICT_RENAME;
}

// The conditional picks the variable that is assigned. Drawers and files have separate for-all
// flags, so a tick in the drawer requester does not answer for files.
void SetFlag(const Shape& shape, LONG id, BOOL on) {
    if (id == shape.forAllId) (shape.drawer ? CCP_DoForAllDrawers : CCP_DoForAll) = on;
    else if (id == shape.newerId) CCP_AlwaysSkipDestNewer = on;
    else if (id == shape.identicalId) CCP_AlwaysSkipIdentical = on;
}

bool AnyFlag(const Shape& shape) {
    return shape.drawer ? CCP_DoForAllDrawers != 0 : (CCP_DoForAll || CCP_AlwaysSkipDestNewer || CCP_AlwaysSkipIdentical);
}

// The result of a gadget, or kStayOpen.
LONG HandleGadget(Conflict& c, LONG id, CONST_STRPTR renameText) {
    // Shared by the window and the scripted answers. Ids are compared with those of the shape in
    // use; renameText matters only for the rename field.
    const Shape& s = c.shape;
    if (id == s.replaceId) return CONFLICT_REPLACE;
    if (id == s.skipId) return CONFLICT_SKIP;
    if (id == s.keepId) return CONFLICT_KEEP_BOTH;
    if (id == s.cancelId) return CONFLICT_CANCEL;
    if (id == s.renameId) return AcceptRename(c, renameText);
    // The drawer requester has 0 for both ids, so an id of 0 must not count as a match.
    if (id && (id == s.versionId || id == s.hashId)) {
        // The window takes no input while the version or hash is fetched. Neither decides the
        // conflict, so the question stays open afterwards.
        Vek_BlockWindow(c.window, 1);
        const std::string source = SourcePathOf(c.source);
        (id == s.versionId ? GetVersionCCP : GetHashCCP)(source.c_str(), c.destination);
        Vek_BlockWindow(c.window, 0);
    }
    return kStayOpen;
}

// ---- the window ----------------------------------------------------------------

Object* Text(LONG id, const std::vector<std::string>& lines, bool centred, bool boldFirst) {
    if (!InfoDataClass) return nullptr;
    Object* o = NewObject(InfoDataClass, nullptr, GA_ID, id, INFODATA_Transparent, TRUE, INFODATA_Frame, FALSE,
                          INFODATA_Lines, LONG(lines.size()), INFODATA_LineSpacing, 3, utility::TAG_END);
    // The object is made with its number of lines, then each line is filled by index. If NewObject
    // failed, the loop does not run and null is returned.
    for (size_t i = 0; o && i < lines.size(); ++i)
        SetAttrs(o, INFODATA_PickLine, LONG(i), INFODATA_Value, lines[i].c_str(), INFODATA_ValueAlign, centred ? 1 : 0,
                 INFODATA_ValueStyle, boldFirst && i == 0 ? 2 : 0, utility::TAG_END);
    return o;
}

// Picks the entry's own icon file if there is one, else the default icon named by fallback. The
// image is kept in c.images for Ask to release.
Object* IconFor(Conflict& c, const std::string& path, CONST_STRPTR fallback) {
    std::string icon = path;
    // "a.txt" gets "a.txt.info", while a name already ending in ".info" in any case is itself the
    // icon file. The size test comes first because size() - 5 would wrap round on a shorter path.
    if (icon.size() < 5 || strcasecmp(icon.c_str() + icon.size() - 5, ".info")) icon += ".info";
    const bool own = Vek_FileExists(icon.c_str());
    char defaultIcon[1024];
    std::snprintf(defaultIcon, sizeof defaultIcon, "ENVARC:Sys/%s", fallback);
    Object* image = Vek_LoadImage(own ? icon.c_str() : defaultIcon, 64, 64, FALSE, TRUE, !own);
    if (image) c.images.push_back(image);
    return image;
}

Object* KeepBothImage(Conflict& c, bool drawer) {
    Object* image = Vek_LoadImage(drawer ? "PROGDIR:Images/Img_MultiDrawer.png" : "PROGDIR:Images/Img_MultiProject.png",
                                  VEK_OWN_SIZE, VEK_OWN_SIZE, FALSE, TRUE, FALSE);
    if (image) c.images.push_back(image);
    return image;
}

// Builds one choice: a picture button with its text below, in a labelled frame. Children added to
// a layout are disposed of with it, so only the images need separate care.
Object* Column(LONG label, LONG buttonId, Object* image, Object* text) {
    Object* button = NewObject(ButtonClass(), nullptr, GA_ID, buttonId, GA_RelVerify, TRUE, BUTTON_RenderImage, image,
                               utility::TAG_END);
    // Equal minimum and maximum sizes hold the button at 80 by 80, so the columns match whatever
    // image they got, or none.
    return NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_BevelStyle, BVS_GROUP,
                     LAYOUT_Label, Vek_LocaleString(label), LAYOUT_HorizAlignment, LALIGN_CENTER, LAYOUT_AddChild,
                     button, CHILD_MinWidth, 80, CHILD_MinHeight, 80, CHILD_MaxWidth, 80, CHILD_MaxHeight, 80,
                     LAYOUT_AddChild, text, utility::TAG_END);
}

// Besides making the box it records it in c.checkBoxes; a box made elsewhere would have its ticks
// read as off.
Object* CheckBox(Conflict& c, LONG id, LONG label, ULONG on) {
    Object* box = NewObject(CheckBoxClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, GA_Text, Vek_LocaleString(label),
                     GA_Selected, on ? TRUE : FALSE, utility::TAG_END);
    c.checkBoxes.emplace_back(id, box);
    return box;
}

// A drawer gives one line, its date. A file gives three: size, date and a placeholder, which
// FileConflictSide replaces at index 2, so the count must not shrink. The cuts at 49 and 24
// characters limit the width of the column.
std::vector<std::string> Facts(const struct DOSNode* entry, bool drawer) {
    if (drawer) return {std::string(entry->dn_DateText).substr(0, 24)};
    char number[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(number, QUAD(entry->dn_Size));
    std::string size = std::string(entry->dn_SizeText) + " (" + number + " " + Vek_LocaleString(276) + ")";
    return {size.substr(0, 49), std::string(entry->dn_DateText).substr(0, 24), " "};
}

bool EndsWithInfo(CONST_STRPTR name) {
    const size_t length = std::strlen(name);
    return length >= 5 && !strcasecmp(name + length - 5, ".info");
}

// A program's version, or a picture's size and type; a single space otherwise.
std::string DetailLine(CONST_STRPTR path, const struct ContentNode& examined) {
    char line[128];
    // Drawers leave first, as they have neither a version nor a picture size.
    if (examined.cn_EntryType == ET_DRAWER) return " ";
    // Needs both a successful call and a text in Vek_GetVersionVersion, which the call fills in;
    // without either the picture test is tried next.
    if (examined.cn_DTGroup == DTG_SYSTEM && Vek_GetVersion(path) && Vek_GetVersionVersion[0]) {
        std::snprintf(line, sizeof line, "%s %s", Vek_LocaleString(MSG_VERSION), Vek_GetVersionVersion);
        return std::string(line).substr(0, 19);
    }
    // Icon files are left out by name, even when they are grouped as pictures. A picture of 640 by
    // 480 in 24 bits reads "640x480x24" followed by its type.
    if (examined.cn_DTGroup == DTG_PICTURE && !EndsWithInfo(examined.cn_Name) && Vek_DatatypesPictureSize(path)) {
        std::snprintf(line, sizeof line, "%lux%lux%lu %s", static_cast<unsigned long>(Vek_DPS_Width),
                      static_cast<unsigned long>(Vek_DPS_Height), static_cast<unsigned long>(Vek_DPS_Depth),
                      examined.cn_TypeText);
        return std::string(line).substr(0, 69);
    }
    return " ";
}

// A drawer shows only its date; either record (the source) or path (the destination).
ConflictSide DrawerConflictSide(const struct DOSNode* record, CONST_STRPTR path) {
    // Starts zeroed, so a destination that cannot be examined shows an empty date rather than
    // stray memory.
    struct DOSNode texts {};
    if (record) {
        // The record is const and DiscoverFillTexts writes into what it is given, so it works on a
        // copy.
        texts = *record;
        DiscoverFillTexts(&texts);
    } else if (ExamineSingleFull(path, FALSE) && ExamineSingleNode) {
        BoundedCopy(texts.dn_DateText, ExamineSingleNode->cn_DateText, sizeof texts.dn_DateText);
    }
    return {Facts(&texts, true), "def_drawer.info"};
}

}  // namespace

// Serves both sides. With a record, the source, size and date come from the record and the disk
// adds only icon and detail; without one, the destination, everything comes from the examination.
ConflictSide FileConflictSide(CONST_STRPTR path, const struct DOSNode* record) {
    struct DOSNode texts {};
    ConflictSide side;
    if (record) {
        texts = *record;  // an entry inside a pasted drawer comes without its texts
        DiscoverFillTexts(&texts);
        // Holds only if the examination below fails; otherwise the icon found on disk replaces it.
        side.defaultIcon = record->dn_IconName;
    }
    std::string detail = " ";
    if (ExamineSingleFull(path, TRUE) && ExamineSingleNode) {
        // Refers to the shared result of the last examination, so its values have to be used
        // before another entry is examined.
        const struct ContentNode& examined = *ExamineSingleNode;
        if (!record) {
            texts.dn_Size = examined.cn_Size;
            BoundedCopy(texts.dn_SizeText, examined.cn_SizeText, sizeof texts.dn_SizeText);
            BoundedCopy(texts.dn_DateText, examined.cn_DateText, sizeof texts.dn_DateText);
        }
        // Each side's own kind: a file may meet a drawer of its name.
        side.defaultIcon = examined.cn_IconName;
        detail = DetailLine(path, examined);
    }
    side.lines = Facts(&texts, false);
    // Relies on Facts giving three lines for a file.
    side.lines[2] = detail;
    return side;
}

namespace {

Object* MakeWindow(Conflict& c) {
    const Shape& s = c.shape;
    // Index into the label pairs of the shape: 0 takes the copy text, 1 the move text.
    const int m = c.move ? 1 : 0;
    char example[128];
    KeepBothExample(c.source->dn_Name, s.drawer, example);
    Object* heading = Text(2, {Vek_LocaleString(s.head), Vek_LocaleString(s.note)}, false, true);
    Object* name = Text(3, {c.source->dn_Name}, true, false);
    const std::string source = SourcePathOf(c.source);
    // The source is described from its record, the destination from its path on disk; the first
    // fills the replace column, the second the skip column.
    const ConflictSide from = s.drawer ? DrawerConflictSide(c.source, nullptr) : FileConflictSide(source.c_str(), c.source);
    const ConflictSide to = s.drawer ? DrawerConflictSide(nullptr, c.destination) : FileConflictSide(c.destination, nullptr);
    Object* replace = Column(s.replaceLabel[m], s.replaceId, IconFor(c, source, from.defaultIcon.c_str()),
                             Text(s.replaceId + 1, from.lines, true, false));
    Object* skip = Column(s.skipLabel[m], s.skipId, IconFor(c, c.destination, to.defaultIcon.c_str()),
                          Text(s.skipId + 1, to.lines, true, false));
    Object* keep = Column(s.keepLabel[m], s.keepId, KeepBothImage(c, s.drawer),
                          Text(s.keepId + 1, {Vek_LocaleString(c.move ? MSG_MOVE_AS : MSG_COPY_AS), example}, true, false));
    Object* columns = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_EvenSize, TRUE,
                                LAYOUT_AddChild, replace, LAYOUT_AddChild, skip, LAYOUT_AddChild, keep, utility::TAG_END);
    Object* boxes = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, utility::TAG_END);
    // The two skip boxes open with the present state of their flags, while the for-all box starts
    // clear. A drawer requester has neither id and shows for-all alone.
    if (s.newerId) SetAttrs(boxes, LAYOUT_AddChild, CheckBox(c, s.newerId, MSG_SKIP_NEWER, CCP_AlwaysSkipDestNewer), utility::TAG_END);
    if (s.identicalId)
        SetAttrs(boxes, LAYOUT_AddChild, CheckBox(c, s.identicalId, MSG_SKIP_IDENTICAL, CCP_AlwaysSkipIdentical), utility::TAG_END);
    SetAttrs(boxes, LAYOUT_AddChild, CheckBox(c, s.forAllId, MSG_FOR_ALL, 0), utility::TAG_END);
    BoundedCopy(c.renameBuffer, c.source->dn_Name, sizeof c.renameBuffer);
    // The limit of 128 equals the size of renameBuffer and of CCP_RenameAs, so a typed name is not
    // cut on its way there.
    c.renameField = NewObject(StringClass(), nullptr, GA_ID, s.renameId, GA_RelVerify, TRUE, GA_TabCycle, TRUE,
                              STRINGA_MaxChars, 128, STRINGA_TextVal, c.renameBuffer, utility::TAG_END);
    Object* rename = NewObject(LayoutClass(), nullptr, LAYOUT_BevelStyle, BVS_GROUP, LAYOUT_Label,
                               Vek_LocaleString(c.move ? MSG_MOVE_RENAME : MSG_COPY_RENAME), LAYOUT_AddChild,
                               c.renameField, utility::TAG_END);
    Object* group = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_BevelStyle,
                              BVS_GROUP, LAYOUT_AddChild, heading, LAYOUT_AddChild, name, LAYOUT_AddChild, columns,
                              LAYOUT_AddChild, boxes, LAYOUT_AddChild, rename, utility::TAG_END);
    Object* buttons = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_EvenSize, TRUE,
                                LAYOUT_HorizAlignment, LALIGN_CENTER, utility::TAG_END);
    auto button = [](LONG id, LONG label) {
        return NewObject(ButtonClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, GA_Text, Vek_LocaleString(label),
                         utility::TAG_END);
    };
    // For files Cancel stands between the version and hash buttons; for drawers it is alone in the
    // row.
    if (s.versionId) SetAttrs(buttons, LAYOUT_AddChild, button(s.versionId, MSG_GET_VERSION), utility::TAG_END);
    // A lone Cancel keeps its own width, in the middle.
    SetAttrs(buttons, LAYOUT_AddChild, button(s.cancelId, MSG_FO_CANCEL), CHILD_WeightedWidth, s.versionId ? 100 : 0,
             utility::TAG_END);
    if (s.hashId) SetAttrs(buttons, LAYOUT_AddChild, button(s.hashId, MSG_GET_HASH), utility::TAG_END);
    Object* root = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_AddChild, group,
                             LAYOUT_AddChild, buttons, CHILD_WeightedHeight, 0, utility::TAG_END);
    // A null result is turned into CONFLICT_NO_WINDOW by Ask.
    if (!root) return nullptr;
    return NewRequesterWindow(root);
}

LONG RunWindow(Conflict& c) {
    auto* win = reinterpret_cast<Window*>(DoMethod(c.window, WM_OPEN));
    if (!win) return CONFLICT_NO_WINDOW;
    LONG result = kStayOpen;
    // The body runs again on each wake-up and returns true once there is a result, which ends the
    // loop.
    ModalLoop([&] {
        UWORD code = 0;
        // The result is tested before more input is fetched, so events after the deciding one are
        // not handled. WMHI_LASTMSG means the queue is empty for now.
        for (ULONG r; result == kStayOpen && (r = ULONG(DoMethod(c.window, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
            const ULONG kind = r & WMHI_CLASSMASK;
            if (kind == WMHI_CLOSEWINDOW || (kind == WMHI_VANILLAKEY && code == KEY_ESCAPE)) {
                result = CONFLICT_CANCEL;
            } else if (kind == WMHI_GADGETUP) {
                const LONG id = LONG(r & WMHI_GADGETMASK);
                // Boxes are dealt with here and not in HandleGadget, because the release brings
                // only the id and the tick has to be read from the object.
                if (id == c.shape.forAllId || id == c.shape.newerId || id == c.shape.identicalId) {
                    IPTR on = 0;
                    for (auto& [boxId, box] : c.checkBoxes)
                        if (boxId == id) GetAttr(GA_Selected, box, &on);
                    SetFlag(c.shape, id, on ? TRUE : FALSE);
                    // One typed name cannot serve several entries, so the rename field is greyed
                    // while a flag is set and comes back when the last one is cleared.
                    SetGadgetAttrs(reinterpret_cast<Gadget*>(c.renameField), win, nullptr, GA_Disabled,
                                   AnyFlag(c.shape), utility::TAG_END);
                } else {
                    // The field keeps its own copy of what is typed.
                    IPTR typed = 0;
                    GetAttr(STRINGA_TextVal, c.renameField, &typed);
                    result = HandleGadget(c, id, typed ? reinterpret_cast<CONST_STRPTR>(typed) : "");
                }
            }
        }
        // Closing the paste's progress window cancels the question with the paste.
        if (result == kStayOpen && ProgressWindowCancelledMeanwhile()) result = CONFLICT_CANCEL;
        return result != kStayOpen;
    });
    // Only closes the window; the object lives on until Ask disposes of it.
    DoMethod(c.window, WM_CLOSE);
    return result;
}

// Takes answers until one decides the conflict. A refused rename, or a version or hash request,
// moves on to the next answer.
LONG AnswerFromScript(Conflict& c) {
    std::vector<std::string> buttons;
    for (;;) {
        ScriptedRequest request{"window", RequesterTitle,
                                std::string(Vek_LocaleString(c.shape.head)) + "\n" + c.source->dn_Name, buttons};
        auto answer = TakeScriptedAnswer(request);
        // A script that has run out cancels, so the loop cannot wait for ever.
        if (!answer || answer->cancel) return CONFLICT_CANCEL;
        const std::string& text = answer->text;
        // Ticks the box, then the same answer's number is still pressed below: "forall" with
        // number 5 sets the flag and returns CONFLICT_REPLACE.
        if (text == "forall") SetFlag(c.shape, c.shape.forAllId, TRUE);
        if (text == "newer") SetFlag(c.shape, c.shape.newerId, TRUE);
        if (text == "identical") SetFlag(c.shape, c.shape.identicalId, TRUE);
        const bool rename = text.rfind("rename:", 0) == 0;
        // Skips the seven characters of "rename:", so "rename:b.txt" hands over "b.txt", and the
        // rename id replaces the answer's number.
        const LONG result = HandleGadget(c, rename ? c.shape.renameId : answer->number, rename ? text.c_str() + 7 : "");
        if (result != kStayOpen) return result;
    }
}

// Runs one question from start to end, scripted or in a window, and releases what it made on every
// path.
LONG Ask(const Shape& shape, const struct DOSNode* source, CONST_STRPTR destination) {
    ProgressWindowShowNow();  // the question stands over the entry it is about
    BoundedCopy(CCP_RenameAs, source->dn_Name, sizeof CCP_RenameAs);
    // Any action other than 0 selects the move wording.
    Conflict c{shape, source, destination, source->dn_Action != 0};
    LONG result;
    if (ScriptedAnswersActive()) {
        result = AnswerFromScript(c);
    } else {
        EnsureGui();
        c.window = MakeWindow(c);
        result = c.window ? RunWindow(c) : CONFLICT_NO_WINDOW;
        // The window goes before the images, since its buttons refer to them until then.
        if (c.window) DisposeObject(c.window);
    }
    for (Object* image : c.images) DisposeImage(image);
    // Reported after the cleanup; the caller still receives CONFLICT_NO_WINDOW and has to handle
    // it.
    if (result == CONFLICT_NO_WINDOW)
        ProgramRequest(Vek_LocaleString(MSG_FO_NO_WINDOW), Vek_LocaleString(MSG_FO_CONTINUE));
    return result;
}

}  // namespace

LONG CCP_FileExistsReq(const struct DOSNode* source, CONST_STRPTR destination) {
    return Ask(kFileShape, source, destination);
}

LONG CCP_DrawerExistsReq(const struct DOSNode* source, CONST_STRPTR destination) {
    return Ask(kDrawerShape, source, destination);
}

// The text is built from the catalog and uses nothing of the name but its extension. out must have
// room for 128 bytes.
void KeepBothExample(CONST_STRPTR name, BOOL drawer, STRPTR out) {
    char extension[128] = "";
    // Drawers are never asked for an extension, so they end in " (n)" like a file without one; a
    // file with one ends in " (x)" and that extension.
    const bool hasExtension = !drawer && Vek_GetFileExtension(name, extension) && extension[0];
    // Only shown: a long translation may end it early.
    const std::string example = std::string(Vek_LocaleString(MSG_EXAMPLE_NAME)) + Vek_LocaleString(MSG_FO_COPY_SUFFIX) +
                                (hasExtension ? std::string(" (x)") + extension : std::string(" (n)"));
    BoundedCopy(out, example.c_str(), 128);
}
