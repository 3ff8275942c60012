// The steps the repository lists share (declared in online/repository_browser.h).
#include "online/repository_browser.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "fileops/progress_window.h"
#include "listing/byte_units.h"
#include "listing/current_records.h"
#include "listing/list_release.h"
#include "listing/records.h"
#include "online/aminet_index.h"
#include "online/download_target.h"
#include "online/http_answer.h"
#include "online/http_get.h"
#include "online/online_messages.h"
#include "online/online_services.h"
#include "platform/dos/dates.h"
#include "platform/dos/files.h"
#include "platform/dos/namespace.h"
#include "platform/dos/objects.h"
#include "platform/locale/locale.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/generic_list.h"
#include "support/requesters.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace online {

namespace {

// Carries out the work the repository lists have in common: keeping an index for the day, showing
// one level of it as records and fetching a readme. A RepositoryProfile supplies what differs,
// such as file names, parsers, the sort step and pointers to the globals to update.
// RepositoryListFiles comes first and makes the cache file ready; RepositoryBrowser then reads
// that file into ContentList. A full index is downloaded raw and must pass through
// ProcessFullIndex before it can be read, while the recent one is read as it came.
constexpr ULONG kErrorImage = 3;
constexpr LONG MSG_ON_DOWNLOADING_INDEX = 683, MSG_ON_INDEX_FAILED = 684, MSG_ON_PROCESSING_INDEX = 685;
constexpr LONG MSG_ON_NO_INDEX = 686, MSG_ON_NO_README = 687, MSG_ON_NO_DRAWER = 374;
constexpr std::size_t kBlock = 65536;

const char* CacheFile(const RepositoryProfile& profile) {
    return *profile.which ? profile.fullCache : profile.recentCache;
}

// The cache serves the day it was fetched on: the whole date, not the day of
// the year, so a file from a year ago is fetched again.
bool FetchedToday(const char* amigaPath) {
    std::string host;
    struct stat facts {};
    // A missing cache file counts as not fetched today, which leads to the first download.
    if (!dos::AmigaToHostPath(amigaPath, host) || stat(host.c_str(), &facts) != 0) return false;
    const std::time_t now = std::time(nullptr);
    std::tm then{}, today{};
    localtime_r(&facts.st_mtime, &then);
    localtime_r(&now, &today);
    return then.tm_year == today.tm_year && then.tm_yday == today.tm_yday;
}

// The buffer is emptied even when the write fails, so the caller can go on filling it. Empty text
// succeeds without a write.
bool WriteAll(BPTR file, std::string& text) {
    const bool ok = text.empty() || dos::Write(file, text.data(), LONG(text.size())) == LONG(text.size());
    text.clear();
    return ok;
}

// Whole lines, each cut to the converters' bound, from a file read in blocks.
template <typename LineFn>
bool ForEachLine(BPTR file, LineFn&& onLine) {
    // The line lives outside the block loop, so one that spans two blocks is joined. Characters
    // beyond kAminetLineMax are dropped up to the next line end.
    std::string block(kBlock, '\0'), line;
    bool overlong = false;
    for (;;) {
        const LONG got = dos::Read(file, block.data(), LONG(kBlock));
        if (got < 0) return false;
        if (got == 0) break;
        for (LONG i = 0; i < got; ++i) {
            const char c = block[std::size_t(i)];
            if (c == '\n') {
                // The callback can end the reading by returning false, which the caller sees like
                // a read error.
                if (!onLine(std::string_view(line))) return false;
                line.clear();
                overlong = false;
            } else if (!overlong && line.size() < kAminetLineMax) {
                line.push_back(c);
            } else {
                overlong = true;
            }
        }
    }
    // The last line may lack its line end and is still handed on.
    return line.empty() || onLine(std::string_view(line));
}

std::string ReadWhole(const char* amigaPath, bool& opened) {
    std::string text;
    BPTR file = dos::Open(amigaPath, dos::MODE_OLDFILE);
    // Tells a file that could not be opened from an empty one, as both give empty text.
    opened = file != 0;
    if (!file) return text;
    ForEachLine(file, [&text](std::string_view line) {
        text.append(line);
        text.push_back('\n');
        return true;
    });
    dos::Close(file);
    return text;
}

bool FetchIndex(const RepositoryProfile& profile) {
    const bool full = *profile.which != 0;
    // The full index goes to the raw file, because its cache name is reserved for the converted
    // form that the browser reads.
    const char* destination = full ? profile.fullRaw : profile.recentCache;
    const std::string url = ServiceUrl(profile.service, full ? profile.fullUrl : profile.recentUrl);
    // Cleared before the window opens, since HTTPGet would take an old value for a Cancel.
    ProgDone = 0;
    if (ProgressWindowReq(Vek_LocaleString(MSG_ON_DOWNLOADING_INDEX), "", "", "", TRUE, FALSE) != 1) return false;
    const LONG code = HTTPGet(url.c_str(), destination, TRUE, 2);
    if (code != 0 && code != 99) {
        ProgressWindowClose();
        ShowHttpFailure(MSG_ON_INDEX_FAILED);
        return false;
    }
    if (code == 99) dos::DeleteFile(destination);
    // Cancel can also be pressed after the last block was reported, when the code is already 0;
    // this catches it before the conversion starts.
    if (ProgDone) {
        ProgressWindowClose();
        return false;
    }
    if (full) {
        // Gauge 2 followed the download; gauge 1 shows the whole job, half done before the
        // conversion and full after it.
        ProgressWindowLevel(1, 50);
        ProgressWindowText(1, Vek_LocaleString(MSG_ON_PROCESSING_INDEX));
        ProcessFullIndex(profile);
        ProgressWindowLevel(1, 100);
    }
    ProgressWindowClose();
    return true;
}

template <typename Node>
void SetRecordDate(const RepositoryProfile& profile, Node* record, const std::string& text) {
    std::time_t seconds = 0;
    if (!profile.entryTime(text, seconds) || seconds <= dos::AMIGA_EPOCH_OFFSET)
        return;  // before 1978: no date rather than a wrapped one
    const timespec when{seconds, 0};
    const struct dos::DateStamp stamp = dos::DateStampFromUnix(when);
    record->rn_Date = dos::DateStampToSeconds(&stamp);
    if (!Locale || !Prefs) return;
    // FormatDate delivers its text one character at a time through putCharHook into the shared
    // buffer, so the position and the text are reset first.
    LocaleFormatBufferPos = 0;
    LocaleFormatBuffer[0] = '\0';
    locale::FormatDate(Locale, Prefs->ActiveDateFormat, &stamp, &putCharHook);
    BoundedCopy(record->rn_DateText, LocaleFormatBuffer, sizeof record->rn_DateText);
}

template <typename Node>
bool AddRecord(const RepositoryProfile& profile, const AminetEntry& entry, Node*& current) {
    // The cast through void* keeps the address as it is, so Node has to begin with the generic
    // node that the list functions work on.
    auto* record =
        static_cast<Node*>(static_cast<void*>(Vek_CreateGenericListNode(sizeof(Node), entry.name.c_str())));
    if (!record) return false;
    BoundedCopy(record->rn_Name, entry.name.c_str(), sizeof record->rn_Name);
    BoundedCopy(record->rn_Path, entry.path.c_str(), sizeof record->rn_Path);
    // The prefix sets records of different repositories apart: "[OS4]" and "game/foo.lha" give
    // "[OS4]game/foo.lha". A key too long for the field is cut.
    std::snprintf(record->rn_Key, sizeof record->rn_Key, "%s%s", profile.keyPrefix, entry.path.c_str());
    record->rn_EntryType = entry.drawer ? 0 : 1;
    BoundedCopy(record->rn_Directory, entry.directory.c_str(), sizeof record->rn_Directory);
    BoundedCopy(record->rn_VersionText, entry.version.c_str(), sizeof record->rn_VersionText);
    BoundedCopy(record->rn_Description, entry.description.c_str(), sizeof record->rn_Description);
    if (!entry.drawer) {
        // Reads the leading digits only; a size without any gives 0.
        record->rn_Size = std::strtoull(entry.size.c_str(), nullptr, 10);
        BytesToUnit(record->rn_Size);
        // BTUBuffer is shared, so its text is copied before the next conversion overwrites it.
        BoundedCopy(record->rn_SizeText, BTUBuffer, sizeof record->rn_SizeText);
        SetRecordDate(profile, record, entry.time);
    }
    Vek_AddGenericListNode(ContentList, record, GL_ADD_TAIL);
    current = record;
    return true;
}

// The recent index is one flat list of files.
AminetLevel ReadRecentIndex(const RepositoryProfile& profile, const std::string& text) {
    AminetLevel level;
    // A flat list has no drawer that could be missing, so the browser's "no drawer" message never
    // appears for it.
    level.found = true;
    std::string_view rest = text;
    unsigned skipped = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // The heading lines are counted by position, blank ones included, so this test must come
        // before the one for blank lines.
        if (skipped < profile.recentSkip) {
            ++skipped;
            continue;
        }
        if (!line.empty()) level.entries.push_back(profile.recentLine(line));  // a blank line names no file
    }
    return level;
}

}  // namespace

BOOL ProcessFullIndex(const RepositoryProfile& profile) {
    BPTR raw = dos::Open(profile.fullRaw, dos::MODE_OLDFILE);
    // The output is opened only once the raw file is, so a missing download does not empty an
    // existing cache.
    BPTR converted = raw ? dos::Open(profile.fullCache, dos::MODE_NEWFILE) : 0;
    bool ok = raw && converted;
    if (ok) {
        const IndexConversion conversion = profile.conversion();
        std::string out;
        ok = ForEachLine(raw, [&](std::string_view line) {
            conversion.line(line, out);
            // Output is gathered and written once it reaches 65536 bytes, which spares a write for
            // each line. A failed write returns false and ends the reading.
            return out.size() < kBlock || WriteAll(converted, out);
        });
        *profile.files = conversion.finish(out);
        ok = ok && WriteAll(converted, out);
    }
    if (raw) dos::Close(raw);
    // Closing may write out buffered data, so a failure here counts as a failed conversion.
    if (converted && !dos::Close(converted)) ok = false;
    dos::DeleteFile(profile.fullRaw);
    return ok ? TRUE : FALSE;
}

BOOL RepositoryListFiles(const RepositoryProfile& profile, CONST_STRPTR path) {
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    BoundedCopy(profile.completePath, path ? path : "", profile.completeSize);
    // The download is tried only when the cache is not from today; if it fails, no history entry
    // is made.
    if (!FetchedToday(CacheFile(profile)) && !FetchIndex(profile)) {
        Vek_BlockWindow(Objects[OID_WINDOW], 0);
        return FALSE;
    }
    const bool full = *profile.which != 0;
    AddHistoryNode(Vek_LocaleString(full ? profile.fullLabel : profile.recentLabel),
                   full ? profile.fullKey : profile.recentKey, profile.listKind);
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    return TRUE;
}

template <typename Node>
void RepositoryBrowser(const RepositoryProfile& profile, STRPTR browsePath, Node*& current) {
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    bool opened = false;
    // Read before the old records are freed, so that an unreadable index leaves the present list
    // standing.
    const std::string text = ReadWhole(CacheFile(profile), opened);
    if (!opened) {
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kErrorImage, 0, "%s",
                        Vek_LocaleString(MSG_ON_CONTINUE), Vek_LocaleString(MSG_ON_NO_INDEX));
        Vek_BlockWindow(Objects[OID_WINDOW], 0);
        return;
    }
    FreeContentList(TRUE);
    std::string shown = browsePath ? browsePath : "";
    *profile.level = ULONG(std::count(shown.begin(), shown.end(), '/'));
    // The path comes with a closing slash, and the level counts slashes: "game/action/" is level
    // 2. Only the caller's buffer loses the last slash; the copy in shown keeps it for
    // ReadAminetLevel. The buffer must therefore be writable.
    if (browsePath && !shown.empty() && shown.back() == '/') browsePath[shown.size() - 1] = '\0';
    const bool full = *profile.which != 0;
    const AminetLevel level = full ? ReadAminetLevel(text, shown) : ReadRecentIndex(profile, text);
    if (full) *profile.files = level.files;
    for (const AminetEntry& entry : level.entries) {
        // When a record cannot be created, those already added stay and are shown.
        if (!AddRecord(profile, entry, current)) {
            ShowOnlineError(43);
            break;
        }
    }
    if (!level.found)
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, profile.missingDrawerImage, 0, "%s",
                        Vek_LocaleString(MSG_ON_CONTINUE), Vek_LocaleString(MSG_ON_NO_DRAWER));
    // Set before the rows are built, so that the sort and build steps and the refreshes after them
    // run with this list as the current one.
    LBLocation = profile.listKind;
    profile.sortAndBuild();
    RefreshBytes();
    DetailsPaneBrowsers();
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}

// The template's body is visible only here, so each record type needs its own instantiation for
// other files to link against. A new repository adds a line.
template void RepositoryBrowser<struct AminetNode>(const RepositoryProfile&, STRPTR, struct AminetNode*&);
template void RepositoryBrowser<struct OS4DepotNode>(const RepositoryProfile&, STRPTR, struct OS4DepotNode*&);

void RepositoryPreview(const RepositoryProfile& profile, const char* recordPath, const char* readmeFile) {
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    // A failed download leaves its destination as it was, so without this the previous file's
    // readme would be shown for the new one.
    dos::DeleteFile(readmeFile);
    const std::string readme = recordPath ? profile.readmePath(recordPath) : "";
    if (!readme.empty()) {
        // The profile's readme path has no leading slash; it is added here, outside the encoded
        // part.
        const std::string url = ServiceUrl(profile.service, "/" + EncodeUrlPath(readme));
        if (HTTPGet(url.c_str(), readmeFile, FALSE, 1) != 0) ShowHttpFailure(MSG_ON_NO_README);
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}

}  // namespace online
