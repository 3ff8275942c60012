/*
 * Keeps the table of applications registered in this process and delivers messages to them,
 * whether sent here or by other processes. RegisterApplication copies the tags into a
 * Registration, stores it under a fresh ID and then publishes its port; the other calls find the
 * record by ID or name. Messages are built by NewSentMsg and stay with the record until the
 * program has replied. One mutex guards table and records, and it is released before ports are
 * published or removed and before preferences are written.
 */
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/application/application.h"
#include "platform/application/dock.h"
#include "platform/application/remote.h"
#include "platform/dos/errors.h"
#include "platform/exec/publicports.h"

namespace application {

namespace {

// NewSentMsg stores the text pointer through fileName for custom messages as well, so the build
// must stop if the two structures place it differently.
static_assert(offsetof(ApplicationOpenPrintDocMsg, fileName) == offsetof(ApplicationCustomMsg, customMsg));

// One message the desktop sent, with the text it points at.
struct SentMsg {
    ApplicationOpenPrintDocMsg body{};  // large enough for every kind
    std::string text;
};

struct Registration {
    std::string name, url, description, programFile, prefsFile;
    bool noIcon = false, hasPrefsWindow = false, canHide = false, newDocs = false;
    ApplicationIconInfo iconInfo;
    bool hidden = false;
    exec::MsgPort* port = nullptr;
    std::string portName;  // public to other processes of the user
    PrefsObject* mainDict = nullptr;
    // Held by pointer because the port's queue links to the messages themselves: growing or
    // sweeping the vector leaves each message at its address.
    std::vector<std::unique_ptr<SentMsg>> sent;
};

// Not recursive, so code holding it must not call a function that locks it. A port's listener
// takes its own lock first and then this one; the other order could deadlock.
std::mutex gMutex;
std::map<ULONG, Registration> gApps;
ULONG gNextID = 1;

IPTR Data(const utility::TagItem* t) { return t->ti_Data; }
std::string Text(const utility::TagItem* t) {
    return t->ti_Data ? reinterpret_cast<const char*>(t->ti_Data) : "";
}

// Walks a tag list, following TAG_MORE and passing over IGNORE and SKIP.
template <typename F>
void EachTag(const utility::TagItem* tags, F f) {
    // The loop has no step of its own; each case moves t. A null list ends at once.
    for (const utility::TagItem* t = tags; t;) {
        switch (t->ti_Tag) {
            case utility::TAG_END: return;
            case utility::TAG_MORE: t = reinterpret_cast<const utility::TagItem*>(t->ti_Data); continue;
            case utility::TAG_IGNORE: ++t; continue;
            // The skip tag counts as well: with ti_Data 2, t moves on 3 items, past this one and
            // the next two.
            case utility::TAG_SKIP: t += 1 + t->ti_Data; continue;
            default: f(t); ++t;
        }
    }
}

// Frees the messages the program has answered.
void Sweep(Registration& app) {
    auto& sent = app.sent;
    for (size_t i = 0; i < sent.size();) {
        if (exec::MessageReplied(&sent[i]->body.almsg.msg)) {
            sent.erase(sent.begin() + long(i));
        } else {
            ++i;
        }
    }
}

// A message of `type` for the registration's port, kept until answered.
// Called with gMutex held.
exec::Message* NewSentMsg(Registration& app, ULONG type, const std::string& text) {
    // Replied messages are freed only when a new one is made, so the last ones stay until the next
    // send or until unregistering.
    Sweep(app);
    auto sent = std::make_unique<SentMsg>();
    sent->text = text;
    ApplicationMsg& m = sent->body.almsg;
    m.msg.mn_Node.ln_Type = exec::NT_MESSAGE;
    m.msg.mn_ReplyPort = nullptr;  // answered messages are marked free and swept here
    m.senderAppID = 0;
    m.type = type;
    if (type == APPLIBMT_OpenDoc || type == APPLIBMT_CustomMsg) {
        // Both kinds carry their text in the same place.
        m.msg.mn_Length = sizeof(ApplicationOpenPrintDocMsg);
        // Points at the stored copy, since the caller's text may be gone before the program reads
        // the message.
        sent->body.fileName = sent->text.data();
    } else {
        m.msg.mn_Length = sizeof(ApplicationMsg);
    }
    app.sent.push_back(std::move(sent));
    return &m.msg;
}

// Messages from other processes arrive as frames; each becomes the same
// message the desktop's own sends make.
void PublishPort(ULONG id, Registration& app) {
    // For name "Draw", process 1234 and ID 3 the port is called "APPLICATION/Draw/1234/3".
    app.portName = ApplicationPortPrefix(app.name) + std::to_string(::getpid()) + "/" + std::to_string(id);
    // The port gets a plain pointer to the name, so app must already be the record in the map:
    // moving a short string would move its characters.
    app.port->mp_Node.ln_Name = app.portName.data();
    // Captures the ID instead of the record, because a frame may arrive while the application is
    // unregistering; the lookup then fails and no message is made.
    exec::SetFrameTranslator(app.port, [id](ULONG kind, const std::string& body, pid_t) -> exec::Message* {
        ULONG type = 0;
        std::string text;
        if (kind != FRAME_KIND_APPLICATION || !DecodeApplicationMsg(body, type, text)) return nullptr;
        std::lock_guard<std::mutex> lock(gMutex);
        auto it = gApps.find(id);
        return it == gApps.end() ? nullptr : NewSentMsg(it->second, type, text);
    });
    exec::AddPort(app.port);
}

std::vector<utility::TagItem> Terminated(std::initializer_list<utility::TagItem> tags) {
    std::vector<utility::TagItem> list(tags);
    list.push_back({utility::TAG_END, 0});
    return list;
}

}  // namespace

// Answers the new ID, or 0 for an empty name or when no port can be made; IDs start at 1 to keep 0
// free for that. Two registrations may share a name.
ULONG RegisterApplication(CONST_STRPTR name, const utility::TagItem* tags) {
    if (!name || !*name) return 0;
    Registration app;
    app.name = name;
    EachTag(tags, [&](const utility::TagItem* t) {
        switch (t->ti_Tag) {
            case REGAPP_URLIdentifier: app.url = Text(t); break;
            case REGAPP_Description: app.description = Text(t); break;
            case REGAPP_NoIcon: app.noIcon = Data(t) != 0; break;
            case REGAPP_AppIconInfo:
                if (Data(t)) app.iconInfo = *reinterpret_cast<const ApplicationIconInfo*>(Data(t));
                app.iconInfo.info = nullptr;  // the caller's text is not kept
                break;
            case REGAPP_FileName: app.programFile = Text(t); break;
            case REGAPP_HasPrefsWindow: app.hasPrefsWindow = Data(t) != 0; break;
            case REGAPP_HasIconifyFeature: app.canHide = Data(t) != 0; break;
            case REGAPP_CanCreateNewDocs: app.newDocs = Data(t) != 0; break;
            case REGAPP_PrefsFileName: app.prefsFile = Text(t); break;
            default: break;
        }
    });
    app.port = exec::CreateMsgPort();
    if (!app.port) return 0;
    // Starts empty; the file is not read here. Without a file name there is no dictionary until
    // SetApplicationAttrs supplies one.
    if (!app.prefsFile.empty()) app.mainDict = PrefsDictionary();
    ULONG id = 0;
    Registration* stored = nullptr;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        id = gNextID++;
        stored = &gApps.emplace(id, std::move(app)).first->second;
    }
    // The map's nodes stay put; only this thread touches the new record's port yet.
    PublishPort(id, *stored);
    if (!stored->noIcon) detail::ShowDockIcon(id, stored->name);
    return id;
}

ULONG RegisterApplication(CONST_STRPTR name, std::initializer_list<utility::TagItem> tags) {
    auto list = Terminated(tags);
    return RegisterApplication(name, list.data());
}

// Closes the port to other processes, takes the record out of the table, then frees what it held
// with the lock released.
BOOL UnregisterApplication(ULONG appID, const utility::TagItem* /*tags*/) {
    exec::MsgPort* port = nullptr;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        auto it = gApps.find(appID);
        if (it == gApps.end()) return FALSE;
        port = it->second.port;
    }
    // No more messages from other processes (outside gMutex: the listener
    // takes its own lock before it asks for gMutex).
    exec::RemPort(port);
    Registration app;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        auto it = gApps.find(appID);
        if (it == gApps.end()) return FALSE;
        // Once the record is out of the table no sender can find it, so nothing new reaches the
        // port while it is drained below.
        app = std::move(it->second);
        gApps.erase(it);
    }
    detail::RemoveDockIcon(appID);
    // Messages still waiting are answered before the port goes away.
    while (exec::Message* m = exec::GetMsg(app.port)) exec::ReplyMsg(m);
    exec::DeleteMsgPort(app.port);
    PrefsRelease(app.mainDict);
    return TRUE;
}

// Each tag's ti_Data is the address to fill. Answers how many were filled: name, hidden and an
// unknown tag give 2. Strings and dictionary are borrowed from the record and are not kept alive
// for the caller.
ULONG GetApplicationAttrs(ULONG appID, const utility::TagItem* tags) {
    std::lock_guard<std::mutex> lock(gMutex);
    auto it = gApps.find(appID);
    if (it == gApps.end()) return 0;
    const Registration& app = it->second;
    ULONG answered = 0;
    EachTag(tags, [&](const utility::TagItem* t) {
        void* out = reinterpret_cast<void*>(t->ti_Data);
        if (!out) return;
        switch (t->ti_Tag) {
            case APPATTR_Port: *static_cast<exec::MsgPort**>(out) = app.port; break;
            case APPATTR_MainPrefsDict: *static_cast<PrefsObject**>(out) = app.mainDict; break;
            case APPATTR_Name: *static_cast<CONST_STRPTR*>(out) = app.name.c_str(); break;
            case APPATTR_Hidden: *static_cast<LONG*>(out) = app.hidden; break;
            case APPATTR_NoIcon: *static_cast<LONG*>(out) = app.noIcon; break;
            case APPATTR_IconType: *static_cast<LONG*>(out) = app.iconInfo.iconType; break;
            case APPATTR_PrefsFileName:
                *static_cast<CONST_STRPTR*>(out) = app.prefsFile.empty() ? nullptr : app.prefsFile.c_str();
                break;
            default: return;
        }
        ++answered;
    });
    return answered;
}

ULONG GetApplicationAttrs(ULONG appID, std::initializer_list<utility::TagItem> tags) {
    auto list = Terminated(tags);
    return GetApplicationAttrs(appID, list.data());
}

ULONG SetApplicationAttrs(ULONG appID, const utility::TagItem* tags) {
    std::lock_guard<std::mutex> lock(gMutex);
    auto it = gApps.find(appID);
    if (it == gApps.end()) return 0;
    Registration& app = it->second;
    ULONG done = 0;
    EachTag(tags, [&](const utility::TagItem* t) {
        switch (t->ti_Tag) {
            case APPATTR_MainPrefsDict: {
                // The registration keeps a dictionary of its own: a NULL
                // (the program's "no dictionary at hand") does not drop it.
                auto* dict = reinterpret_cast<PrefsObject*>(t->ti_Data);
                if (!dict || PrefsKindOf(dict) != PREFS_DICTIONARY || dict == app.mainDict) return;
                // Retained before the old one is released, because the new dictionary may be an
                // entry of the old and could be freed with it.
                PrefsRetain(dict);
                PrefsRelease(app.mainDict);
                app.mainDict = dict;
                break;
            }
            case APPATTR_Hidden: app.hidden = t->ti_Data != 0; break;
            default: return;
        }
        ++done;
    });
    return done;
}

ULONG SetApplicationAttrs(ULONG appID, std::initializer_list<utility::TagItem> tags) {
    auto list = Terminated(tags);
    return SetApplicationAttrs(appID, list.data());
}

// Writes with the lock released, so that file access does not hold up other calls. An unknown ID,
// no dictionary and no file name all give the same error.
LONG WriteApplicationPrefs(ULONG appID) {
    PrefsObject* dict = nullptr;
    std::string file;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        auto it = gApps.find(appID);
        if (it == gApps.end() || !it->second.mainDict || it->second.prefsFile.empty())
            return dos::ERROR_OBJECT_NOT_FOUND;
        dict = it->second.mainDict;
        // Keeps the dictionary alive if SetApplicationAttrs or UnregisterApplication drops the
        // registration's reference during the write.
        PrefsRetain(dict);
        file = it->second.prefsFile;
    }
    LONG err = WritePrefs(dict, file.c_str(), TRUE);
    PrefsRelease(dict);
    return err;
}

// The map runs in ID order, so among applications of the same name the lowest ID is found. Case
// counts.
ULONG FindApplication(CONST_STRPTR name) {
    if (!name) return 0;
    std::lock_guard<std::mutex> lock(gMutex);
    for (const auto& [id, app] : gApps)
        if (app.name == name) return id;
    return 0;
}

BOOL ApplicationHasDockIcon(ULONG appID) {
    std::lock_guard<std::mutex> lock(gMutex);
    auto it = gApps.find(appID);
    return it != gApps.end() && !it->second.noIcon;
}

BOOL ClickApplicationDockIcon(ULONG appID) {
    // Only the type is chosen under the lock. SendApplicationMsg locks again itself, and answers
    // FALSE if the application has gone in between.
    ULONG type = 0;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        auto it = gApps.find(appID);
        if (it == gApps.end() || it->second.noIcon) return FALSE;
        type = it->second.hidden ? APPLIBMT_Unhide : APPLIBMT_ToFront;
    }
    return SendApplicationMsg(appID, type);
}

BOOL SendApplicationMsg(ULONG appID, ULONG type, CONST_STRPTR text) {
    std::lock_guard<std::mutex> lock(gMutex);
    auto it = gApps.find(appID);
    if (it == gApps.end()) return FALSE;
    // Sent under the lock, so UnregisterApplication cannot take the record and its port away
    // between lookup and send.
    exec::PutMsg(it->second.port, NewSentMsg(it->second, type, text ? text : ""));
    return TRUE;
}

}  // namespace application
