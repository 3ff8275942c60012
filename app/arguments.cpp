// ArgumentParser: the Shell arguments through the DOS template, or from the
// Workbench the PATH, PUBSCREEN and LANGUAGE tooltypes after a stack check.
#include "app/arguments.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstring>

#include "app/app_services.h"
#include "app/copy_identity.h"
#include "browse/tabs_node.h"
#include "listing/lists_setup.h"
#include "platform/dos/readargs.h"
#include "platform/icon/icon.h"
#include "platform/utility/strings.h"
#include "support/catalog.h"
#include "support/generic_list.h"
#include "support/images.h"
#include "support/requesters.h"

// Turns the start-up arguments into globals that hold the paths, window and icon placement, screen
// name and language. ArgumentParser takes one of two routes, depending on whether there is a
// Workbench message: ReadArgs fills a slot array that TakeShellArguments unpacks, or the tooltypes
// of the program's icon are looked up. Both routes store paths as tab records in
// CommandLineTabsList, which must exist beforehand. The texts belong to the parsed arguments or to
// the icon, so they are copied before either is freed. FALSE reports a failure to the caller; a
// global whose argument is absent keeps its initial value.
BOOL PathSpecified = FALSE;
LONG Win_X = -1, Win_Y = -1, Win_W = -1, Win_H = -1;
BOOL StartIconified = FALSE;
LONG Icon_X = -2, Icon_Y = -2;
BOOL OpenWindowAtStart = FALSE;
// Counts the paths taken from the Shell. It is the loop index in TakeShellArguments and keeps its
// value after the loop; the Workbench route leaves it at 0.
LONG pf = 0;

namespace {

// ReadArgs fills the array by position, so this order must match the items of ARGUMENT_TEMPLATE.
// SLOTS comes last and gives the array size, here 10.
enum Slot { PATH, WIN_X, WIN_Y, WIN_W, WIN_H, ICONIFY, ICON_X, ICON_Y, PUBSCREEN, LANGUAGE, SLOTS };

struct TabsNode* CommandLineTabsNode = nullptr;

// Cuts text that is too long and still terminates it: a size of 1024 keeps at most 1023
// characters.
void CopyText(char* destination, size_t size, const char* text) {
    std::snprintf(destination, size, "%s", text);
}

// Appends a tab record for the path; FALSE after the requester when it
// cannot be made.
BOOL AddCommandLineTab(const char* path) {
    CommandLineTabsNode = reinterpret_cast<struct TabsNode*>(Vek_CreateGenericListNode(sizeof(struct TabsNode), ""));
    if (!CommandLineTabsNode || !CommandLineTabsList) {
        CommandLineTabsNode = nullptr;
        Vek_EasyRequest(nullptr, nullptr, RequesterTitle, 3, 0, "%s", Vek_LocaleString(31), Vek_LocaleString(43));
        return FALSE;
    }
    CopyText(CommandLineTabsNode->CurrentPath, 1024, path);
    Vek_AddGenericListNode(CommandLineTabsList, CommandLineTabsNode, 3);
    return TRUE;
}

// A numeric slot holds a pointer to the number, or 0 when the argument was not given. Testing the
// pointer and not the value lets WIN_X 0 set Win_X to 0, while a missing WIN_X leaves it at -1.
void TakeNumber(IPTR slot, LONG& global) {
    if (slot) global = *reinterpret_cast<LONG*>(slot);
}

// FALSE when a record could not be made; a DO_OPEN_WINDOW ends the parsing.
BOOL TakeShellArguments(const IPTR* slots) {
    // The PATH slot is an array of strings ended by a null pointer.
    if (auto** paths = reinterpret_cast<char**>(slots[PATH])) {
        for (pf = 0; paths[pf]; ++pf) {
            char path[1024];
            CopyText(path, sizeof path, paths[pf]);
            // The word is matched in any letter case. Returning here skips the remaining slots and
            // the PathSpecified flag: for "Work: DO_OPEN_WINDOW" one tab record is added, pf stays
            // at 1 and PathSpecified remains FALSE.
            if (utility::Stricmp(path, "DO_OPEN_WINDOW") == 0) {
                OpenWindowAtStart = TRUE;
                return TRUE;
            }
            if (!AddCommandLineTab(path)) return FALSE;
        }
        if (pf > 0) PathSpecified = TRUE;
    }
    TakeNumber(slots[WIN_X], Win_X);
    TakeNumber(slots[WIN_Y], Win_Y);
    TakeNumber(slots[WIN_W], Win_W);
    TakeNumber(slots[WIN_H], Win_H);
    if (slots[ICONIFY]) StartIconified = TRUE;
    TakeNumber(slots[ICON_X], Icon_X);
    TakeNumber(slots[ICON_Y], Icon_Y);
    if (slots[PUBSCREEN]) CopyText(DefaultPubScreenID, sizeof DefaultPubScreenID, reinterpret_cast<char*>(slots[PUBSCREEN]));
    if (slots[LANGUAGE]) CopyText(Vek_PreferredLanguage, sizeof Vek_PreferredLanguage, reinterpret_cast<char*>(slots[LANGUAGE]));
    return TRUE;
}

BOOL ShellArguments() {
    dos::RDArgs* args = dos::AllocRDArgs();
    if (!args) return FALSE;
    char usage[1024];
    BuildUsageText(usage, sizeof usage);
    // DOS shows this text when the user asks for more help at the template prompt, so the buffer
    // has to live until ReadArgs returns.
    args->RDA_ExtHelp = usage;
    // The slots must start at zero, because ReadArgs leaves those of absent arguments untouched
    // and zero is what marks them as not given.
    IPTR slots[SLOTS] = {};
    BOOL result = TRUE;
    if (dos::ReadArgs(ARGUMENT_TEMPLATE, slots, args)) {
        // Must run before FreeArgs, which releases the strings and numbers the slots point to.
        result = TakeShellArguments(slots);
        dos::FreeArgs(args);
    } else {
        // Arguments that do not fit are ignored; the user is shown the usage.
        std::fputs(usage, stdout);
        std::fflush(stdout);
    }
    // Needed on both routes, since AllocRDArgs made the structure; FreeArgs is called only after a
    // successful ReadArgs.
    dos::FreeRDArgs(args);
    return result;
}

// Tells the user the current and needed sizes, then returns FALSE in every case so that the caller
// can pass the result straight on.
BOOL StackTooSmall() {
    char current[VEK_NUMBER_BUFFER_SIZE], needed[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(current, CurrentStackSize());
    Vek_LocalizeNumber(needed, MINIMUM_STACK);
    Vek_EasyRequest(nullptr, nullptr, RequesterTitle, 3, 0, Vek_LocaleString(3), Vek_LocaleString(31), ProgramName,
                    current, needed);
    return FALSE;
}

BOOL WorkbenchArguments() {
    if (CurrentStackSize() < MINIMUM_STACK) return StackTooSmall();
    icon::DiskObject* programIcon = Vek_GetProgramIcon(ProgramName, ProgramDir);
    // Without an icon there are no tooltypes to read; the defaults stand and the start goes on.
    if (!programIcon) return TRUE;
    BOOL result = TRUE;
    if (STRPTR path = icon::FindToolType(programIcon->do_ToolTypes, "PATH")) {
        // A failed record does not return at once: the other tooltypes are still read and the icon
        // is freed below before FALSE is passed on.
        result = AddCommandLineTab(path);
        if (result) PathSpecified = TRUE;
    }
    if (STRPTR name = icon::FindToolType(programIcon->do_ToolTypes, "PUBSCREEN")) {
        CopyText(DefaultPubScreenID, sizeof DefaultPubScreenID, name);
    }
    if (STRPTR language = icon::FindToolType(programIcon->do_ToolTypes, "LANGUAGE")) {
        CopyText(Vek_PreferredLanguage, sizeof Vek_PreferredLanguage, language);
    }
    icon::FreeDiskObject(programIcon);
    return result;
}

}  // namespace

// Uses the soft stack limit of the process. If it is unlimited or cannot be read, 8u << 20 =
// 8,388,608 bytes is assumed instead.
ULONG CurrentStackSize() {
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 8u << 20;
    return static_cast<ULONG>(limit.rlim_cur);
}

// ProgramName must be set before this is called; text beyond size - 1 characters is cut.
void BuildUsageText(char* buffer, size_t size) {
    std::snprintf(buffer, size,
                  "\nUsage: %s [PATH <Path>]\n"
                  "       [WIN_X <X Coord>] [WIN_Y <Y Coord>] [WIN_W <Window Width>] [WIN_H <Window Height>]\n"
                  "       [ICONIFY] [ICON_X <X Coord>] [ICON_Y <Y Coord>]\n"
                  "       [PUBSCREEN <Name>] [LANGUAGE <language>]\n"
                  "           Path = Open this path at startup\n"
                  "          Win_X = X coordinate for window\n"
                  "          Win_Y = Y coordinate for window\n"
                  "          Win_W = Width for window\n"
                  "          Win_H = Height for window\n"
                  "        Iconify = Start in iconified mode\n"
                  "         Icon_X = X coordinate for AppIcon\n"
                  "         Icon_Y = Y coordinate for AppIcon\n"
                  "      PubScreen = Name of public screen to open window on\n"
                  "       Language = Preferred locale strings language\n\n",
                  ProgramName);
}

BOOL ArgumentParser() { return wbmsg ? WorkbenchArguments() : ShellArguments(); }
