// Internals of the FTPMount handler: sites, server listings, connections
// and the dos calls on FTPMount paths. Not for use outside platform/dos.
#pragma once

#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/diskinfo.h"
#include "platform/dos/examine.h"
#include "platform/exec/types.h"
#include "platform/utility/tagitem.h"

namespace dos::detail {

// ---- sites (ftp_sites.cpp) -------------------------------------------------
struct FtpSite {
    std::string host;
    ULONG port = 21;
    std::string user;       // empty: anonymous
    std::string password;   // kept in memory only
    LONG timeout = 0;       // seconds
    std::string label;      // the user's name for the site; empty when none was handed over
};

// An FTPMount path taken apart. site text empty: the device root.
struct FtpPath {
    std::string siteText;   // as written after "FTPMount:"
    std::string remote;     // "a/b" below the server's root; empty for the root
    bool DeviceRoot() const { return siteText.empty(); }
    std::string Amiga() const;  // the path put together again
    std::string Name() const;   // the last part (the site text for a site root)
};
// A remote path as the server's commands take it: from the server's root.
inline std::string Absolute(const std::string& remote) { return "/" + remote; }

constexpr std::string_view kFtpDevice = "FTPMount:";
bool IsFtpMountName(std::string_view name);
// 0 or an AmigaDOS error (a name part with control characters, a path too long).
LONG ParseFtpPath(std::string_view name, FtpPath& path);
// The login the site text stands for; 0 or an error (no such host icon).
LONG SiteOf(const std::string& siteText, FtpSite& site);
// Keeps what the user is to be told of a call's failure on the site (a
// refused login with the server's reply, a lost or unreachable server);
// any other outcome forgets it.
void NoteFtpOutcome(const FtpSite& site, LONG error, const std::string& reply);
// How long a refused login is taken as refused again without asking the
// server: the several calls of one step (a look, then a listing) try once,
// not once each, on a server that waits seconds before each refusal.
constexpr std::chrono::milliseconds kFtpRefusalLife{5000};
// The site's login, with this password, was refused less than that ago.
bool LoginRefusedLately(const FtpSite& site);
// The names of the host icons (without ".info").
std::vector<std::string> HostIconNames();

// ---- names (ftp_names.cpp) --------------------------------------------------
// The file-system port standing for the handler; no volume of the host has it.
constexpr BPTR kFtpMountPort = ~BPTR(0);
// The FTPMount path name stands for: an "FTPMount:" path, or a name relative
// to a current directory on FTPMount. false when the handler does not serve it.
bool FtpMountName(std::string_view name, std::string& absolute);
// The FTPMount path the input tags of a call name (a name, a lock, ZERO for
// the current directory, or with fhTag a handle), when they name one.
bool FtpMountInput(const utility::TagItem* tags, utility::Tag nameTag, utility::Tag lockTag, utility::Tag fhTag,
                   std::string& remote);

// ---- listings (ftp_listing.cpp) --------------------------------------------
struct RemoteEntry {
    std::string name;
    bool drawer = false;
    bool link = false;
    QUAD size = 0;
    time_t modified = 0;
    ULONG protection = 0;   // FIBF_ bits, from what the server tells of its modes or the login's rights
    LONG mode = -1;         // the Unix mode bits the server gave (-1: none)
};
// A name a server gave that may stand for a remote object here.
bool IsSafeRemoteName(std::string_view name);
// Entries of an MLSD answer, or of a Unix-style LIST answer; unsafe names skipped.
std::vector<RemoteEntry> ParseMachineListing(std::string_view text);
std::vector<RemoteEntry> ParseUnixListing(std::string_view text, time_t now);

// ---- kept listings (ftp_listing_cache.cpp) ----------------------------------
// How long a drawer's listing is used again.
constexpr std::chrono::milliseconds kFtpListingLife{5000};
// FtpList, answered from a listing of the same login not older than the life.
// With kept (for look-ups), also from one that holds files stored since;
// *kept tells whether the answer is a kept listing rather than one made now,
// where a missing name may have come from another client since.
LONG FtpListKept(const FtpSite& site, const std::string& drawer, std::vector<RemoteEntry>& entries,
                 bool* kept = nullptr);
// Writes a file this handler stored into its drawer's kept listing.
void NoteStored(const FtpSite& site, const std::string& remote, QUAD size);
// Drops the kept listings a change of remote may have made old: its drawer's
// and its own and those below it.
void ForgetListings(const FtpSite& site, const std::string& remote);
void ForgetAllListings();
// Sets the life (zero: nothing kept) and drops every kept listing.
void SetFtpListingLife(std::chrono::milliseconds life);

// ---- connections (ftp_connection.cpp) ---------------------------------------
// Each returns 0 or an AmigaDOS error (also set as IoErr). Paths are
// "a/b" below the server's root.
LONG FtpList(const FtpSite& site, const std::string& drawer, std::vector<RemoteEntry>& entries);
// The server's facts of one object (MLST): ERROR_OBJECT_NOT_FOUND when it is
// not there, ERROR_ACTION_NOT_KNOWN from a server without the command.
LONG FtpLookUpOne(const FtpSite& site, const std::string& remote, RemoteEntry& entry);
// Takes the bytes of a file as they come, with the size the server told
// (-1: none); false stops the transfer.
using RetrieveSink = std::function<bool(const char* data, size_t length, QUAD size)>;
// Gives the bytes to store: how many it put in buffer, 0 at the end, -1 to stop.
using StoreSource = std::function<long(char* buffer, size_t length)>;
// With stop, a transfer ends with ERROR_BREAK soon after it is set.
LONG FtpRetrieve(const FtpSite& site, const std::string& file, const RetrieveSink& sink,
                 const std::atomic<bool>* stop = nullptr);
// Stores under a temporary name beside the file, then renames it into place;
// a transfer that fails takes the temporary away where the server still answers.
LONG FtpStoreFrom(const FtpSite& site, const std::string& file, const StoreSource& source, QUAD size,
                  const std::atomic<bool>* stop);
LONG FtpStore(const FtpSite& site, const std::string& file, int fd);
// Commands without a transfer (DELE, RMD, MKD, RNFR and RNTO, MFMT); failed
// is the error for a command the server refused.
LONG FtpCommands(const FtpSite& site, const std::vector<std::string>& commands, LONG failed);
// A SITE command: unknown is the error for a server without it.
LONG FtpSiteCommand(const FtpSite& site, const std::string& command, LONG failed, LONG unknown);

// ---- transfers beside a handle (ftp_transfers.cpp) ----------------------------
class HandleTransfer;
// Starts fetching remote into fd and waits for its first bytes (or its
// end): error is 0 or why it failed. listedSize gives the size when the
// server tells none with the transfer.
std::shared_ptr<HandleTransfer> StartDownload(const FtpSite& site, const std::string& remote, int fd,
                                              const std::function<QUAD()>& listedSize, LONG& error);
// A transfer that sends fd's bytes to remote as they are written; commit is
// set to what sends the rest and puts the file in place.
std::shared_ptr<HandleTransfer> StartUpload(const FtpSite& site, const std::string& remote, int fd,
                                            std::function<LONG(int)>& commit);

// ---- work files of uploads (ftp_work_files.cpp) -------------------------------
// Who wrote a work file: the machine's lasting id (16 hex digits; empty when
// the system keeps none), the process's number and its start in seconds.
struct WorkFileOwner {
    std::string machine;
    long pid = 0;
    unsigned long long started = 0;
};
WorkFileOwner ThisProcess();
// The temporary an upload of file ("a/b") is written to beside it.
std::string WorkFileBeside(const std::string& file);
std::string WorkFileName(std::string_view file, const WorkFileOwner& owner, unsigned long number);
// A listed name of that form, written by any copy on any machine; never shown.
bool IsWorkFileName(std::string_view name, WorkFileOwner* owner = nullptr);
// One written on this machine by a process that has surely ended.
bool IsLeftoverWorkFile(std::string_view name);

// ---- the dos calls (ftp_handler.cpp) ----------------------------------------
BPTR FtpLock(std::string_view name, LONG access);
ExamineData* FtpExamine(std::string_view name);
// The entries of a drawer, each ready to be handed out by ExamineDir.
bool FtpReadDrawer(std::string_view name, std::vector<std::unique_ptr<ExamineData>>& entries);
BPTR FtpOpen(std::string_view name, LONG mode);
// OpenReplacement for FTPMount: written locally, stored only when committed.
BPTR FtpOpenReplacement(std::string_view name, BOOL mayReplace, BOOL* replacing);
BOOL FtpDelete(std::string_view name);
BOOL FtpRename(std::string_view from, std::string_view to);
BPTR FtpCreateDir(std::string_view name);
BOOL FtpSetDate(std::string_view name, const struct DateStamp& date);
BOOL FtpSetProtection(std::string_view name, ULONG protection);
BOOL FtpSetComment(std::string_view name, std::string_view comment);
// Examine of an open file: the server's facts, its size that of the handle.
ExamineData* FtpExamineOpenFile(std::string_view name, QUAD size);
// Disk facts of a site (or of the device root): the server tells no sizes.
BOOL FtpInfo(std::string_view name, InfoData* info);

// ---- local copies (ftp_local_copy.cpp) ----------------------------------------
// Fetches the FTPMount file name into a drawer of its own in T:, under its
// own name, for a host program that opens it; host is that copy's path.
bool FtpLocalCopy(const std::string& name, std::string& host);
// Writes all of data to fd (again where a write takes only part).
bool WriteWhole(int fd, const char* data, size_t length);

// A lock on an FTPMount object (no host object behind it).
BPTR MakeRemoteLock(const std::string& amiga, LONG access);

}  // namespace dos::detail
