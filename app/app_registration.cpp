// Registration with application.library, the application file and the
// notifications of the copy.
#include "app/app_registration.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/app_services.h"
#include "app/copy_identity.h"
#include "app/program_paths.h"
#include "fileops/progress_close.h"
#include "platform/application/notify.h"
#include "platform/dos/dates.h"
#include "platform/dos/files.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"

// Keeps this copy registered with application.library and posts its notifications.
// LoadApplicationPrefs reads the dock setting before the preferences exist, RegisterApp turns it
// into icon options and fetches the message port, and UnregisterApp clears both appID and the
// port. ReRegisterApp runs these steps again to change the icon, carrying waiting messages across
// in HeldMessages. A zero appID means not registered, and RinghioMessage then posts nothing.
ULONG appID = 0;
exec::MsgPort* AppLibPort = nullptr;
BOOL appShowInAmiDock = TRUE;
BOOL appShowIcon = TRUE;
application::ApplicationIconInfo AppIconInfo;
BOOL IconifiedAppDocky = FALSE;

namespace {

constexpr LONG MSG_DESCRIPTION = 998;
constexpr size_t kNotificationBytes = 256;

// appShowIcon is the inverse of what is shown, since it is passed as the no-icon option. With the
// setting off but the copy iconified, shown is TRUE, appShowIcon becomes FALSE and iconType 1.
void DecideDockIcon() {
    // Before the preferences exist only the application file counts.
    const BOOL shown = Prefs ? (appShowInAmiDock || IconifiedAppDocky) : appShowInAmiDock;
    appShowIcon = shown ? FALSE : TRUE;
    AppIconInfo.iconType = shown ? 1 : 0;
}

// Messages taken off the old port, in order, for the next registration.
std::vector<std::pair<ULONG, std::string>> HeldMessages;

// Only messages of these types are read as ApplicationOpenPrintDocMsg; for other types the
// fileName field must not be touched.
bool CarriesText(ULONG type) {
    return type == application::APPLIBMT_OpenDoc || type == application::APPLIBMT_CustomMsg;
}

// Sends to the current appID, so it must run after registration has succeeded. Clearing the list
// keeps the next registration from sending the messages twice.
void PutHeldMessages() {
    for (const auto& [type, text] : HeldMessages) application::SendApplicationMsg(appID, type, text.c_str());
    HeldMessages.clear();
}

// Stops at the first character that is no digit: "12x" gives 12, "x" gives 0. The caller's line
// holds at most four characters, so the value cannot overflow.
unsigned long LeadingNumber(const char* text) {
    unsigned long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) value = value * 10 + static_cast<unsigned long>(*text - '0');
    return value;
}

}  // namespace

// The first line's leading decimal number; a file without one (empty, or
// "x") reads as 0. Further lines are read and ignored.
void LoadApplicationPrefs() {
    BPTR file = dos::Open(APPLICATION_FILE, dos::MODE_OLDFILE);
    // Without the file the setting keeps the value it had, TRUE at start.
    if (!file) return;
    char line[5] = "";
    unsigned long value = 0;
    // A longer first line arrives in pieces and only the first piece counts: "12345" reads as
    // 1234, which still means on.
    for (bool first = true; dos::FGets(file, line, sizeof line); first = false)
        if (first) value = LeadingNumber(line);
    appShowInAmiDock = value ? TRUE : FALSE;
    dos::Close(file);
}

void SaveApplicationPrefs() {
    // Without a preferences record there is nothing to save, and the existing file is left as it
    // is.
    if (!Prefs) return;
    BPTR file = dos::Open(APPLICATION_FILE, dos::MODE_NEWFILE);
    if (!file) return;
    char line[5];
    std::snprintf(line, sizeof line, "%lu\n", static_cast<unsigned long>(Prefs->ShowInAmiDock ? 1 : 0));
    dos::FPuts(file, line);
    dos::Close(file);
}

BOOL RegisterApp() {
    DecideDockIcon();
    appID = application::RegisterApplication(
        "Orvane", {{application::REGAPP_URLIdentifier, reinterpret_cast<IPTR>(APPLICATION_URL_IDENTIFIER)},
                   {application::REGAPP_Description, reinterpret_cast<IPTR>(Vek_LocaleString(MSG_DESCRIPTION))},
                   {application::REGAPP_NoIcon, static_cast<IPTR>(appShowIcon)},
                   {application::REGAPP_AppIconInfo, reinterpret_cast<IPTR>(&AppIconInfo)},
                   {application::REGAPP_FileName, reinterpret_cast<IPTR>(ProgramComplete)},
                   {application::REGAPP_HasPrefsWindow, TRUE},
                   {application::REGAPP_HasIconifyFeature, TRUE},
                   {application::REGAPP_CanCreateNewDocs, TRUE},
                   {application::REGAPP_PrefsFileName, reinterpret_cast<IPTR>(ProgramPrefsFile)}});
    // On failure the held messages stay in the list for a later attempt.
    if (!appID) return FALSE;
    application::GetApplicationAttrs(appID, {{application::APPATTR_Port, reinterpret_cast<IPTR>(&AppLibPort)}});
    application::SetApplicationAttrs(appID,
                                     {{application::APPATTR_MainPrefsDict, reinterpret_cast<IPTR>(myPrefsDict)}});
    // Comes last, when the new registration has its id and its port has been fetched.
    PutHeldMessages();
    return TRUE;
}

void HoldApplicationMessages() {
    if (!AppLibPort) return;
    while (exec::Message* msg = exec::GetMsg(AppLibPort)) {
        auto* message = reinterpret_cast<application::ApplicationMsg*>(msg);
        const char* text = CarriesText(message->type)
                               ? reinterpret_cast<application::ApplicationOpenPrintDocMsg*>(message)->fileName
                               : nullptr;
        // Type and text are copied before the reply, because after it the message belongs to its
        // sender again.
        HeldMessages.emplace_back(message->type, text ? text : "");
        exec::ReplyMsg(msg);
    }
}

void UnregisterApp() {
    // Makes a second call harmless, for instance at shutdown when no registration is left.
    if (!appID) return;
    application::UnregisterApplication(appID);
    appID = 0;
    AppLibPort = nullptr;
}

BOOL ReRegisterApp() {
    // Must come before UnregisterApp, which clears the port the messages are read from.
    HoldApplicationMessages();
    UnregisterApp();
    dos::Delay(5);
    // If this fails, the copy stays unregistered, with appID 0 and no port.
    return RegisterApp();
}

LONG RinghioMessage(CONST_STRPTR title, CONST_STRPTR format, CONST_STRPTR pubScreen, CONST_STRPTR image,
                    CONST_STRPTR backMessage, ...) {
    PostWaitingNote();  // a finished operation's note still waiting for its count comes first
    if (!Prefs || !Prefs->EnableRinghio || !appID || !format) return 0;
    // The text is formatted into 1024 bytes, with vsnprintf cutting what is longer, and then
    // shortened to the 256 bytes of a notification. A text of 300 characters is whole after the
    // first step and cut in the second.
    char whole[1024], text[kNotificationBytes];
    va_list values;
    va_start(values, backMessage);
    std::vsnprintf(whole, sizeof whole, format, values);
    va_end(values);
    BoundedCopy(text, whole, sizeof text);
    application::Notify(appID, {{application::APPNOTIFY_Title, title},
                                {application::APPNOTIFY_Text, text},
                                {application::APPNOTIFY_PubScreenName, pubScreen},
                                {application::APPNOTIFY_ImageFile, image},
                                {application::APPNOTIFY_BackMsg, backMessage ? backMessage : ""},
                                {application::APPNOTIFY_CloseOnDC, TRUE}});
    // The result is 0 whether or not a notification was posted, so callers cannot tell from it.
    return 0;
}
