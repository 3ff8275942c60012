// The ASL calls: requester records, their settings and results, and the
// scripted answers that stand in for a person in tests.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "platform/asl/asl_internal.h"
#include "platform/dos/locks.h"
#include "platform/dos/paths.h"
#include "platform/intuition/scripted.h"

namespace asl {

using namespace detail;

namespace {

// One requester. The program holds the address of file, font or mode in here, and those records
// point into the strings and vectors beside them, so a Request must stay at its address until
// FreeAslRequest.
struct Request {
    ULONG type = ASL_FileRequest;
    Settings settings;
    FileRequester file;
    FontRequester font;
    ScreenModeRequester mode;
    // Storage the public records point into.
    std::string fileName, drawer, pattern, fontName;
    std::vector<std::string> argNames;
    std::vector<WBArg> args;
};

// Keyed by the address the program was given, so an unknown pointer is only looked up and not
// followed.
std::unordered_map<APTR, std::unique_ptr<Request>>& Requests() {
    static std::unordered_map<APTR, std::unique_ptr<Request>> r;
    return r;
}

APTR PublicRecord(Request* r) {
    switch (r->type) {
    case ASL_FontRequest: return &r->font;
    case ASL_ScreenModeRequest: return &r->mode;
    default: return &r->file;
    }
}

std::string Text(IPTR v) { return v ? reinterpret_cast<const char*>(v) : ""; }

// Changes only the settings whose tags appear; the rest carry over from AllocAslRequest or an
// earlier AslRequest. The window and title tags of the other requesters have the file requester's
// values, so they land in the same cases.
void ApplyTags(Settings& s, const TagItem* tags) {
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        const IPTR v = t->ti_Data;
        switch (t->ti_Tag) {
        case ASLFR_Window: s.window = reinterpret_cast<intuition::Window*>(v); break;
        case ASLFR_TitleText: s.title = Text(v); break;
        case ASLFR_PositiveText: s.positive = Text(v); break;
        case ASLFR_NegativeText: s.negative = Text(v); break;
        case ASLFR_SleepWindow: s.sleepWindow = v != 0; break;
        case ASLFR_InitialFile: s.initialFile = Text(v); break;
        case ASLFR_InitialDrawer: s.initialDrawer = Text(v); break;
        case ASLFR_InitialPattern: s.pattern = Text(v); break;
        case ASLFR_DoSaveMode: s.saveMode = v != 0; break;
        case ASLFR_DoMultiSelect: s.multiSelect = v != 0; break;
        case ASLFR_DoPatterns: s.doPatterns = v != 0; break;
        case ASLFR_DrawersOnly: s.drawersOnly = v != 0; break;
        case ASLFR_RejectIcons: s.rejectIcons = v != 0; break;
        case ASLFR_InitialShowVolumes: s.showVolumes = v != 0; break;
        case ASLFO_InitialName: s.fontName = Text(v); break;
        case ASLFO_InitialSize: s.fontSize = static_cast<UWORD>(v); break;
        case ASLFO_InitialStyle: s.fontStyle = static_cast<UBYTE>(v); break;
        case ASLFO_FixedWidthOnly: s.fixedWidthOnly = v != 0; break;
        case ASLFO_MinHeight: s.minHeight = static_cast<UWORD>(v); break;
        case ASLFO_MaxHeight: s.maxHeight = static_cast<UWORD>(v); break;
        case ASLSM_InitialDisplayID: s.displayID = static_cast<ULONG>(v); break;
        default: break;
        }
    }
}

// Each entry has a lock of its own, taken in StoreFile and given back here. Clearing the public
// fields keeps the program from seeing entries that are gone.
void ReleaseArgs(Request* r) {
    for (WBArg& a : r->args) dos::UnLock(a.wa_Lock);
    r->args.clear();
    r->argNames.clear();
    r->file.fr_NumArgs = 0;
    r->file.fr_ArgList = nullptr;
}

// Runs only for a confirmed request, so after a cancel the earlier results and their locks remain.
// With multi-select and files "a" and "b", fr_File is "a" and fr_NumArgs is 2; without
// multi-select fr_NumArgs stays 0.
void StoreFile(Request* r, const FileChoice& c) {
    ReleaseArgs(r);
    r->drawer = c.drawer;
    r->fileName = c.files.empty() ? "" : c.files.front();
    r->file.fr_Drawer = r->drawer.data();
    r->file.fr_File = r->fileName.data();
    if (r->settings.multiSelect) {
        // Copied whole before any pointer is taken, since wa_Name points into these strings and a
        // growing vector could move them.
        r->argNames = c.files;
        for (std::string& n : r->argNames) {
            r->args.push_back({dos::Lock(r->drawer.c_str(), dos::SHARED_LOCK), n.data()});
        }
        r->file.fr_NumArgs = static_cast<LONG>(r->args.size());
        r->file.fr_ArgList = r->args.empty() ? nullptr : r->args.data();
    }
    // What was chosen is where the next request starts.
    r->settings.initialDrawer = r->drawer;
    r->settings.initialFile = r->fileName;
    if (!c.pattern.empty()) r->settings.pattern = c.pattern;
    r->pattern = r->settings.pattern;
    r->file.fr_Pattern = r->pattern.data();
}

// The style is not part of the choice: it comes back as the tags set it. Name and size also become
// the start of the next request.
void StoreFont(Request* r, const FontChoice& c) {
    r->fontName = c.name;
    r->font.fo_Attr.ta_Name = r->fontName.c_str();
    r->font.fo_Attr.ta_YSize = c.size;
    r->font.fo_Attr.ta_Style = r->settings.fontStyle;
    r->settings.fontName = c.name;
    r->settings.fontSize = c.size;
}

// ---- scripted answers -------------------------------------------------------

intuition::ScriptedRequest Describe(const Request* r) {
    const Settings& s = r->settings;
    intuition::ScriptedRequest q;
    q.kind = r->type == ASL_FontRequest ? "font" : r->type == ASL_ScreenModeRequest ? "screenmode" : "file";
    q.title = s.title;
    if (r->type == ASL_FileRequest) {
        // Opening with multi-select on drawer "Work:" and no file name reads: open file multi in
        // "Work:" file "".
        q.body = std::string(s.saveMode ? "save" : "open") + (s.drawersOnly ? " drawer" : " file") +
                 (s.multiSelect ? " multi" : "") + " in \"" + s.initialDrawer + "\" file \"" + s.initialFile + "\"" +
                 (s.showVolumes ? " volumes" : "");
    } else if (r->type == ASL_FontRequest) {
        q.body = s.fontName + "/" + std::to_string(s.fontSize);
    }
    q.buttons = {s.positive.empty() ? "OK" : s.positive, s.negative.empty() ? "Cancel" : s.negative};
    return q;
}

// A file answer: one Amiga path, or one per line for multi-select.
bool ScriptedFile(Request* r, const std::string& text, FileChoice& c) {
    size_t start = 0;
    // The lines "RAM:a" and "RAM:b", 11 bytes with the newline, give start 0, 6 and then 12, which
    // ends the loop. An empty text runs once, finds no path and is refused.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string path = text.substr(start, end - start);
        start = end + 1;
        if (path.empty()) continue;
        std::string drawer, file;
        if (r->settings.drawersOnly) {
            drawer = path;
        } else {
            SplitAmigaPath(path, drawer, file);
        }
        if (c.drawer.empty()) c.drawer = drawer;
        // The first path sets the drawer and the comparison is exact, so "RAM:a" followed by
        // "ram:b" is refused.
        if (drawer != c.drawer) return false;  // one drawer per request
        if (!file.empty()) c.files.push_back(file);
        if (!r->settings.multiSelect) break;
    }
    return !c.drawer.empty();
}

// A font answer: "Name.font/size" (the size may be left out).
bool ScriptedFont(Request* r, const std::string& text, FontChoice& c) {
    // Without a slash rfind gives npos, so the whole text becomes the name and the size comes from
    // the settings.
    const size_t slash = text.rfind('/');
    c.name = text.substr(0, slash);
    c.size = r->settings.fontSize;
    if (slash != std::string::npos) {
        char* end = nullptr;
        const long size = std::strtol(text.c_str() + slash + 1, &end, 10);
        // "topaz.font/11" gives 11. "topaz.font/" (no digits, so 0), "topaz.font/11x" and sizes
        // above 65535, which do not fit a UWORD, are refused.
        if (*end || size <= 0 || size > 0xFFFF) return false;
        c.size = static_cast<UWORD>(size);
    }
    return !c.name.empty();
}

// Answers FALSE, as for a cancel, when the script has no answer, cancels or gives a text that
// cannot be used.
BOOL Scripted(Request* r) {
    std::optional<intuition::ScriptedAnswer> a = intuition::TakeScriptedAnswer(Describe(r));
    if (!a || a->cancel) return FALSE;
    switch (r->type) {
    case ASL_FileRequest: {
        FileChoice c;
        if (!ScriptedFile(r, a->text, c)) return FALSE;
        StoreFile(r, c);
        return TRUE;
    }
    case ASL_FontRequest: {
        FontChoice c;
        if (!ScriptedFont(r, a->text, c)) return FALSE;
        StoreFont(r, c);
        return TRUE;
    }
    default:
        // A script gives only the mode's ID; width, height and depth keep what they held before.
        r->mode.sm_DisplayID = static_cast<ULONG>(a->number);
        return TRUE;
    }
}

// A person's answer, or the script's in tests.
BOOL Answer(Request* r) {
    // While scripted answers are active no dialog opens, even when the script has no answer for
    // this request.
    if (intuition::ScriptedAnswersActive()) return Scripted(r);
    switch (r->type) {
    case ASL_FileRequest: {
        FileChoice c;
        if (!RunFileDialog(r->settings, c)) return FALSE;
        StoreFile(r, c);
        return TRUE;
    }
    case ASL_FontRequest: {
        FontChoice c;
        if (!RunFontDialog(r->settings, c)) return FALSE;
        StoreFont(r, c);
        return TRUE;
    }
    default: {
        ModeChoice c;
        if (!RunScreenModeDialog(r->settings, c)) return FALSE;
        r->mode.sm_DisplayID = c.id;
        r->mode.sm_DisplayWidth = c.width;
        r->mode.sm_DisplayHeight = c.height;
        r->mode.sm_DisplayDepth = c.depth;
        return TRUE;
    }
    }
}

}  // namespace

namespace detail {

// Both dos calls answer pointers into path, so the drawer's length is a plain difference.
// "Work:Docs/a.txt" gives drawer "Work:Docs" and file "a.txt", with the slash in neither;
// "RAM:a.txt" gives "RAM:" and "a.txt". The outputs must not be path itself.
void SplitAmigaPath(const std::string& path, std::string& drawer, std::string& file) {
    const char* p = path.c_str();
    const char* filePart = dos::FilePart(p);
    const char* pathPart = dos::PathPart(p);
    file = filePart;
    drawer.assign(p, static_cast<size_t>(pathPart - p));
}

}  // namespace detail

APTR AllocAslRequest(ULONG type, const TagItem* tags) {
    if (type > ASL_ScreenModeRequest) return nullptr;
    auto r = std::make_unique<Request>();
    r->type = type;
    ApplyTags(r->settings, tags);
    // Filled in before the first request, so the program can already read the initial font, and
    // finds empty strings instead of null for file and drawer.
    r->fontName = r->settings.fontName;
    r->font.fo_Attr.ta_Name = r->fontName.c_str();
    r->font.fo_Attr.ta_YSize = r->settings.fontSize;
    r->file.fr_File = r->fileName.data();
    r->file.fr_Drawer = r->drawer.data();
    // Moving the unique_ptr into the table does not move the Request, so this address stays good
    // as the key.
    APTR pub = PublicRecord(r.get());
    Requests().emplace(pub, std::move(r));
    return pub;
}

BOOL AslRequest(APTR requester, const TagItem* tags) {
    auto it = Requests().find(requester);
    if (it == Requests().end()) return FALSE;
    Request* r = it->second.get();
    ApplyTags(r->settings, tags);
    // Kept in a variable so that showVolumes is cleared after a cancel too, but only once the
    // request has used it. The other settings stay changed either way.
    const BOOL answered = Answer(r);
    // Where a request opens holds for that request only.
    r->settings.showVolumes = false;
    return answered;
}

// Gives back the locks, then frees the record with the strings it points to, so result pointers
// the program kept end here. Null and unknown pointers are ignored.
void FreeAslRequest(APTR requester) {
    auto it = Requests().find(requester);
    if (it == Requests().end()) return;
    ReleaseArgs(it->second.get());
    Requests().erase(it);
}

}  // namespace asl
