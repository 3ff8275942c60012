// Building the namespace: the system tree, the per-user runtime
// directories, one device and volume per real mount, and the default assigns.
#include "platform/dos/namespace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/dos/errors.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/internal.h"
#include "platform/dos/locks.h"
#include "platform/exec/runtime_dir.h"

namespace fs = std::filesystem;

namespace dos {

namespace detail {

NamespaceState& State() {
    static NamespaceState* state = new NamespaceState;  // outlives every thread
    return *state;
}

// Guards State() and the entry list. It is recursive because EnsureInitialised holds it while
// InitNamespace takes it again, and public calls hold it while calling EnsureInitialised.
std::recursive_mutex& ListMutex() {
    static std::recursive_mutex* mutex = new std::recursive_mutex;
    return *mutex;
}

void EnsureInitialised() {
    std::lock_guard guard(ListMutex());
    if (!State().initialised) InitNamespace(HostConfigFromEnvironment());
}

// Rebuilds the dol_Next chain from st.entries, which owns the nodes; the chain itself holds plain
// pointers. Run it after entries are added, removed or reordered, or the chain may lead to a freed
// node. With no entries, head.dol_Next becomes null.
void Relink() {
    NamespaceState& st = State();
    DosList* prev = &st.head;
    for (auto& e : st.entries) {
        prev->dol_Next = e.get();
        prev = e.get();
    }
    prev->dol_Next = nullptr;
}

// Picks the longest root that holds host and returns its index plus one, so that 0 can mean ZERO.
// With roots "/" and "/home", "/home/u" gives "/home", while "/homework" gives "/" because the
// character after "/home" is not a slash. Roots without a volume name are passed over: their mount
// is not present now.
BPTR PortForHost(const std::string& host) {
    NamespaceState& st = State();
    size_t best = 0, bestLen = 0;
    for (size_t i = 0; i < st.ports.size(); ++i) {
        const std::string& r = st.ports[i].host;
        bool inside = host == r || (host.compare(0, r.size(), r) == 0 && (r == "/" || host[r.size()] == '/'));
        if (inside && r.size() >= bestLen && !st.ports[i].volume.empty()) {
            best = i + 1;
            bestLen = r.size();
        }
    }
    return best;
}

// The reverse of PortForHost's numbering: port 1 is ports[0]. The pointer leads into
// State().ports, so use it while holding ListMutex.
const Root* PortRoot(BPTR port) {
    NamespaceState& st = State();
    if (port == ZERO || port > st.ports.size()) return nullptr;
    return &st.ports[port - 1];
}

}  // namespace detail

using namespace detail;

namespace {

// An unset variable and an empty one both come back as "", so the callers' empty() tests treat
// them alike.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Resolves links and dots in the part of the path that exists and keeps the missing rest, so it
// also works for directories not made yet. On an error the path comes back unchanged.
std::string Canonical(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(path, ec);
    return ec ? path : p.string();
}

// Creates dir with mode 0700. An existing dir must be ours and closed to
// everybody else already: it is refused, never changed (it may be shared).
bool MakePrivateDir(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(fs::path(dir).parent_path(), ec);
    ::mkdir(dir.c_str(), 0700);
    struct stat st {};
    // The result of mkdir is not looked at, because this check decides for new and existing
    // directories alike. lstat makes a symbolic link fail S_ISDIR even when it leads to a proper
    // directory. errno is set for the callers, which turn it into IoErr.
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077)) {
        errno = EACCES;
        return false;
    }
    return true;
}

// Merges from into to: files already there are kept, not overwritten. A file that cannot be copied
// does not end the walk, since increment sets ec afresh; an error of the walk itself does. A
// drawer holding nothing but .gitkeep arrives empty.
void CopyTree(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::create_directories(to, ec);
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        fs::path rel = fs::relative(it->path(), from, ec);
        if (rel.filename() == ".gitkeep") continue;
        fs::path target = fs::path(to) / rel;
        if (it->is_directory()) fs::create_directories(target, ec);
        else fs::copy_file(it->path(), target, fs::copy_options::skip_existing, ec);
    }
}

std::string KernelVersion() {
    struct utsname u {};
    if (::uname(&u) != 0) return "0";
    std::string r = u.release;
    // "6.8.0-45-generic" becomes "6.8.0"; a release without a dash is kept whole.
    return r.substr(0, r.find('-'));
}

// ---- the mount table -------------------------------------------------------

struct Mount {
    std::string root, point, fstype, source, options;
};

// The mount table writes blanks and similar characters as a backslash and three octal digits:
// "My\040Disk" becomes "My Disk", as octal 040 is 32.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() + 0 && std::isdigit(static_cast<unsigned char>(s[i + 1]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Splits each line at blanks first and unescapes afterwards, so a path with an escaped blank stays
// one field. The number of optional fields before the "-" varies, so type and source are counted
// from the dash. For "36 35 8:1 / /mnt/a rw shared:1 - ext4 /dev/sda1 rw" the point is f[4],
// "/mnt/a", and the source is dash + 2, "/dev/sda1". Short lines are skipped, and an unreadable
// file gives an empty list.
std::vector<Mount> ReadMountInfo(const std::string& file) {
    std::vector<Mount> mounts;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::vector<std::string> f;
        std::string w;
        while (ls >> w) f.push_back(w);
        auto dash = std::find(f.begin(), f.end(), "-");
        if (f.size() < 7 || dash == f.end() || f.end() - dash < 3) continue;
        Mount m;
        m.root = Unescape(f[3]);
        m.point = Unescape(f[4]);
        m.options = f[5];
        m.fstype = *(dash + 1);
        m.source = Unescape(*(dash + 2));
        mounts.push_back(m);
    }
    return mounts;
}

// Unlike a strict "inside" test, dir itself counts. dir must come without a trailing slash, as the
// character after it is compared with '/'.
bool IsDirOrInside(const std::string& path, const std::string& dir) {
    return path == dir || (path.compare(0, dir.size(), dir) == 0 && path.size() > dir.size() && path[dir.size()] == '/');
}

bool IsNetworkFs(const std::string& t) {
    return t == "cifs" || t == "smb3" || t == "nfs" || t == "nfs4" || t == "9p" || t == "fuse.sshfs" ||
           t == "fuse.curlftpfs" || t == "fuse.rclone";
}

// Real file systems only: block-backed or network mounts of whole file
// systems, outside the kernel's own trees.
bool IsRealMount(const Mount& m) {
    static const char* pseudoDirs[] = {"/proc", "/sys", "/dev", "/run", "/snap", "/var/lib/docker"};
    // "/run/media" is the exception within "/run": a stick at "/run/media/u/STICK" passes, while
    // other mounts under "/run" are refused.
    for (const char* d : pseudoDirs)
        if (IsDirOrInside(m.point, d) && !IsDirOrInside(m.point, "/run/media")) return false;
    if (m.root != "/") return false;  // a bind mount of a subdirectory
    if (m.fstype == "squashfs") return false;
    if (IsNetworkFs(m.fstype)) return true;
    if (m.fstype == "overlay") return m.point == "/";
    return m.source.rfind("/dev/", 0) == 0;
}

std::string BaseName(const std::string& p) {
    size_t s = p.find_last_of('/');
    return s == std::string::npos ? p : p.substr(s + 1);
}

// The entry in sysBlockDir is a link into the device tree, and the path of a USB disk has a "/usb"
// part there. When the link cannot be resolved, its raw text is searched instead.
bool IsUsbBlock(const HostConfig& cfg, const std::string& source) {
    std::error_code ec;
    fs::path link = fs::path(cfg.sysBlockDir) / BaseName(source);
    fs::path real = fs::canonical(link, ec);
    std::string text = ec ? fs::read_symlink(link, ec).string() : real.string();
    return text.find("/usb") != std::string::npos;
}

// Finds the volume name of a mount. Each entry of labelDir is a link to a device, and both sides
// are made canonical before comparing, because the source may itself be a link, as with
// "/dev/mapper" names. A relative link such as "../../sda1" is taken from labelDir. Without a
// matching label the name is "Root" for "/" and the last part of the mount point otherwise.
std::string LabelOf(const HostConfig& cfg, const Mount& m) {
    std::error_code ec;
    if (m.source.rfind("/dev/", 0) == 0) {
        fs::path src = fs::weakly_canonical(m.source, ec);
        for (auto it = fs::directory_iterator(cfg.labelDir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            std::error_code ec2;
            fs::path target = it->path();
            if (fs::is_symlink(target, ec2)) {
                fs::path link = fs::read_symlink(target, ec2);
                target = link.is_absolute() ? link : target.parent_path() / link;
            }
            if (fs::weakly_canonical(target, ec2) == src && !ec2) {
                std::string name = it->path().filename().string(), out;
                for (size_t i = 0; i < name.size(); ++i) {  // udev writes "\x20" for blanks
                    // For "My\x20Disk" the two digits "20" are read as hexadecimal, 32, a blank;
                    // the loop then steps over the rest of the escape.
                    if (name.compare(i, 2, "\\x") == 0 && i + 3 < name.size()) {
                        out += static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16));
                        i += 3;
                    } else {
                        out += name[i];
                    }
                }
                return HostToAmigaName(out);
            }
        }
    }
    if (m.point == "/") return "Root";
    return HostToAmigaName(BaseName(m.point));
}

// Uses the creation time of the root directory where the file system reports one, and its
// modification time otherwise. If statx fails, the entry keeps the date it came with.
struct DosList VolumeDateOf(struct DosList e, const std::string& dir) {
    struct statx sx {};
    if (::statx(AT_FDCWD, dir.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) == 0) {
        timespec ts{};
        if (sx.stx_mask & STATX_BTIME) ts = {static_cast<time_t>(sx.stx_btime.tv_sec), sx.stx_btime.tv_nsec};
        else ts = {static_cast<time_t>(sx.stx_mtime.tv_sec), sx.stx_mtime.tv_nsec};
        e.dol_VolumeDate = DateStampFromUnix(ts);
    }
    return e;
}

// A mount keeps its device name for the session; a new one takes the
// lowest free number of its kind.
std::string DeviceNameFor(const std::string& prefix, const std::string& key) {
    // The names live in State().deviceNames, which a rebuild leaves alone and InitNamespace
    // clears. The number of a mount that has gone stays taken: with sda1 as DH0 and sdb1 as DH1, a
    // new sdc1 becomes DH2 even after sda1 is unmounted, and sda1 is DH0 again when it returns. A
    // key whose kind has changed gets a new name.
    auto& names = State().deviceNames;
    auto it = names.find(key);
    if (it != names.end() && it->second.rfind(prefix, 0) == 0) return it->second;
    for (ULONG n = 0;; ++n) {
        std::string name = prefix + std::to_string(n);
        bool used = false;
        for (const auto& [k, v] : names) used = used || (v == name && k != key);
        if (!used) return names[key] = name;
    }
}

// Devices and volumes for the real mounts, in a stable order.
std::vector<DosList> MountEntries(const HostConfig& cfg) {
    std::vector<Mount> mounts;
    for (const Mount& m : ReadMountInfo(cfg.mountInfo)) {
        if (!IsRealMount(m)) continue;
        bool dup = false;
        for (Mount& seen : mounts)
            if (seen.point == m.point) seen = m, dup = true;  // the later mount hides the earlier
        if (!dup) mounts.push_back(m);
    }
    // Device numbers are handed out in this order, so on the first build the file system at "/"
    // gets number 0 of its kind. The rest go by source, whatever order they were mounted in.
    std::stable_sort(mounts.begin(), mounts.end(), [](const Mount& a, const Mount& b) {
        if ((a.point == "/") != (b.point == "/")) return a.point == "/";
        return a.source != b.source ? a.source < b.source : a.point < b.point;
    });
    std::vector<DosList> out;
    const std::string kernel = KernelVersion();
    for (const Mount& m : mounts) {
        DosList d;
        d.dol_FsType = m.fstype;
        d.dol_Source = m.source;
        // With a mount root of "/tmp/t", "/" becomes "/tmp/t" and "/mnt/a" becomes "/tmp/t/mnt/a".
        // Points that are not reachable directories are dropped below, since a volume needs a root
        // directory.
        d.dol_HostPath = Canonical(cfg.mountRoot.empty() ? m.point : cfg.mountRoot + (m.point == "/" ? "" : m.point));
        struct stat st {};
        if (::stat(d.dol_HostPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        d.dol_IsFileSystem = TRUE;
        d.dol_Handler = m.fstype;
        std::string prefix = "DH";
        // Worked out before the chain because it also matters for loop devices. The loop test
        // comes before the optical one, so an ISO image on "/dev/loop0" is a disk image with the
        // prefix ICD and not a CD drive. The SMB and FTP types must likewise be tested before
        // IsNetworkFs, which would claim both as NET.
        bool optical = m.source.rfind("/dev/sr", 0) == 0 || m.fstype == "iso9660" || m.fstype == "udf";
        if (m.fstype == "cifs" || m.fstype == "smb3") {
            prefix = "SMB", d.dol_Class = DeviceClass::NetworkShare, d.dol_Handler = "smbfs";
            d.dol_HandlerCommand = "smbfs " + m.source;
        } else if (m.fstype == "fuse.curlftpfs") {
            prefix = "FTP", d.dol_Class = DeviceClass::Ftp, d.dol_Handler = "FTPMount";
        } else if (IsNetworkFs(m.fstype)) {
            prefix = "NET", d.dol_Class = DeviceClass::OtherNetwork;
        } else if (m.source.rfind("/dev/loop", 0) == 0) {
            prefix = optical ? "ICD" : "IDF", d.dol_Class = DeviceClass::DiskImage;
            d.dol_ExecDevice = "diskimage.device";
        } else if (optical) {
            prefix = "CD", d.dol_Class = DeviceClass::Optical, d.dol_ExecDevice = "cd.device";
        } else if (IsUsbBlock(cfg, m.source)) {
            prefix = "USB", d.dol_Class = DeviceClass::Usb, d.dol_ExecDevice = "usbdisk.device";
        } else {
            d.dol_Class = DeviceClass::HardDisk;
            d.dol_ExecDevice = m.source.find("nvme") != std::string::npos ? "nvme.device" : "scsi.device";
        }
        // Block devices keep their name by device, so a disc put into an empty drive keeps it.
        d.dol_DeviceName = DeviceNameFor(prefix, m.source.rfind("/dev/", 0) == 0 ? m.source : m.source + "\n" + m.point);
        // The unit is the number after the prefix: "USB3" gives 3. stoul throws if something else
        // follows, so no prefix may begin with another one: DeviceNameFor would then hand back a
        // kept name of the longer kind.
        d.dol_Unit = static_cast<ULONG>(std::stoul(d.dol_DeviceName.substr(prefix.size())));
        d.dol_HandlerVersion = d.dol_Handler + " " + kernel;
        // The added commas let ",ro," match a whole option at either end of the list, and keep
        // "errors=remount-ro" from matching.
        std::string opts = "," + m.options + ",";
        d.dol_ReadOnly = opts.find(",ro,") != std::string::npos ? TRUE : FALSE;
        d.dol_VolumeName = LabelOf(cfg, m);
        out.push_back(VolumeDateOf(d, d.dol_HostPath));
    }
    return out;
}

// Volume names stay unique so that each names one root.
void MakeVolumeNamesUnique(std::vector<DosList>& devs) {
    // Earlier entries keep their names and later ones get a number. Setting j to the largest value
    // makes ++j wrap to 0, so a new name is checked against all earlier ones again. With "Data",
    // "Data_2", "Data", the third first becomes "Data_2", clashes with the second and ends as
    // "Data_3". Case is ignored in the comparison.
    for (size_t i = 0; i < devs.size(); ++i) {
        std::string base = devs[i].dol_VolumeName;
        int n = 1;
        for (size_t j = 0; j < i; ++j)
            if (NameEqualsNoCase(devs[j].dol_VolumeName, devs[i].dol_VolumeName)) {
                devs[i].dol_VolumeName = base + "_" + std::to_string(++n);
                j = static_cast<size_t>(-1);
            }
    }
}

// Puts a device entry and, when there is a host path, a volume entry with the same data into the
// list. The chain is not updated here; RebuildDevices calls Relink after the last one.
void AddDeviceAndVolume(const DosList& d) {
    NamespaceState& st = State();
    auto dev = std::make_unique<DosList>(d);
    dev->dol_Type = DLT_DEVICE;
    dev->dol_Name = d.dol_DeviceName;
    if (d.dol_HostPath.empty()) {  // a drive without media
        st.entries.push_back(std::move(dev));
        return;
    }
    auto vol = std::make_unique<DosList>(d);
    vol->dol_Type = DLT_VOLUME;
    vol->dol_Name = d.dol_VolumeName;
    st.entries.push_back(std::move(dev));
    st.entries.push_back(std::move(vol));
    bool known = false;
    // A root seen before gets its slot in ports back, so a port number keeps meaning the same host
    // directory across rebuilds. New roots are added only at the end.
    for (Root& r : st.ports)
        if (r.host == d.dol_HostPath) r.device = d.dol_DeviceName, r.volume = d.dol_VolumeName, known = true;
    if (!known) st.ports.push_back({d.dol_HostPath, d.dol_DeviceName, d.dol_VolumeName});
}

// Collects the devices in list order: RAM, the real mounts, then empty optical drives. Volume
// labels are applied before the names are made unique, since a label can repeat a name already in
// use.
std::vector<DosList> AllDevices() {
    const HostConfig& cfg = State().config;
    std::vector<DosList> devs;
    DosList ram;
    ram.dol_DeviceName = "RAM";
    ram.dol_VolumeName = "RAM Disk";
    ram.dol_HostPath = Canonical(cfg.runtimeDir + "/RAM");
    ram.dol_IsFileSystem = TRUE;
    ram.dol_Class = DeviceClass::Ram;
    ram.dol_Handler = "ram-handler";
    ram.dol_HandlerVersion = "ram-handler " + KernelVersion();
    ram.dol_FsType = "tmpfs";
    devs.push_back(VolumeDateOf(ram, ram.dol_HostPath));
    for (DosList& d : MountEntries(cfg)) devs.push_back(d);
    ApplyVolumeLabels(devs);
    MakeVolumeNamesUnique(devs);
    // Optical drives with no disc in them: devices without a volume.
    std::error_code ec;
    for (auto it = fs::directory_iterator(cfg.sysBlockDir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind("sr", 0) != 0) continue;
        bool mounted = false;
        // Compares the last part of the source, so "/dev/sr0" matches the block entry "sr0". A
        // drive that is already in devs must not be listed twice.
        for (const DosList& d : devs) mounted = mounted || BaseName(d.dol_Source) == name;
        if (mounted) continue;
        DosList drive;
        drive.dol_Source = "/dev/" + name;
        drive.dol_IsFileSystem = TRUE;
        drive.dol_Class = DeviceClass::Optical;
        drive.dol_ExecDevice = "cd.device";
        drive.dol_Handler = "cdfs";
        // The key is the device path that MountEntries uses too, so the drive and a disc mounted
        // from it share one name. dol_HostPath stays empty, which AddDeviceAndVolume takes as "no
        // media".
        drive.dol_DeviceName = DeviceNameFor("CD", drive.dol_Source);
        drive.dol_Unit = static_cast<ULONG>(std::stoul(drive.dol_DeviceName.substr(2)));
        devs.push_back(drive);
    }
    return devs;
}

// Replaces the device and volume entries and keeps the assigns. The old entries are freed, so a
// pointer to one must not be held across this call; assigns are only moved between vectors and
// keep their addresses. The caller holds ListMutex.
void RebuildDevices() {
    NamespaceState& st = State();
    auto& e = st.entries;
    e.erase(std::remove_if(e.begin(), e.end(),
                           [](const auto& d) { return d->dol_Type == DLT_DEVICE || d->dol_Type == DLT_VOLUME; }),
            e.end());
    // The slots stay and only the names are cleared, because a port number is an index into this
    // vector. AddDeviceAndVolume fills in the names of the roots still mounted; PortForHost passes
    // over the others.
    for (Root& r : st.ports) r.device.clear(), r.volume.clear();
    std::vector<std::unique_ptr<DosList>> assigns;
    assigns.swap(e);
    auto nil = std::make_unique<DosList>();
    nil->dol_Type = DLT_DEVICE;
    nil->dol_Name = "NIL";
    nil->dol_DeviceName = "NIL";
    nil->dol_Handler = "nil-handler";
    e.push_back(std::move(nil));
    for (const DosList& d : AllDevices()) AddDeviceAndVolume(d);
    for (auto& a : assigns) e.push_back(std::move(a));
    Relink();
}

void AddDefaultAssigns(const HostConfig& cfg) {
    const std::string sys = cfg.systemDir;
    struct Default {
        const char* name;
        std::string dir;
        bool madeWhenMissing;
    };
    // Scripts are looked for in REXX: by the program and by rx, so it must
    // exist even in a system tree made without its skeleton.
    const Default assigns[] = {
        {"SYS", sys, false},
        {"ENVARC", sys + "/Prefs/Env-Archive", false},
        {"ENV", cfg.runtimeDir + "/ENV", false},
        {"T", cfg.runtimeDir + "/T", false},
        {"Home", cfg.homeDir, false},
        {"C", sys + "/C", false},
        {"S", sys + "/S", true},
        {"L", sys + "/L", false},
        {"LIBS", sys + "/Libs", false},
        {"DEVS", sys + "/Devs", false},
        {"FONTS", sys + "/Fonts", false},
        {"CLASSES", sys + "/Classes", false},
        {"LOCALE", sys + "/Locale", false},
        {"REXX", sys + "/S", true},
    };
    // Entries with an empty directory, such as Home without a home directory, are left out, and so
    // are those for which no lock is given. The drawer is created before Canonical and MakeLock
    // see it.
    for (const Default& a : assigns) {
        if (a.dir.empty()) continue;
        std::error_code ec;
        if (a.madeWhenMissing) fs::create_directories(a.dir, ec);
        BPTR lock = MakeLock(Canonical(a.dir), SHARED_LOCK);
        if (lock) AssignLock(a.name, lock);
    }
}

}  // namespace

HostConfig HostConfigFromEnvironment() {
    HostConfig c;
    std::string home = Env("HOME");
    c.homeDir = Env("ORVANE_HOME");
    if (c.homeDir.empty()) c.homeDir = home;
    c.systemDir = Env("ORVANE_SYSTEM");
    if (c.systemDir.empty()) {
        std::string data = Env("XDG_DATA_HOME");
        if (data.empty()) data = home + "/.local/share";
        c.systemDir = data + "/orvane/System";
    }
    c.skeletonDir = Env("ORVANE_SKELETON");
#ifdef ORVANE_SKELETON_DIR
    if (c.skeletonDir.empty()) c.skeletonDir = ORVANE_SKELETON_DIR;
#endif
    c.runtimeDir = exec::RuntimeDirFromEnvironment();
    c.progDir = Env("ORVANE_PROGDIR");
    if (c.progDir.empty()) {
        std::error_code ec;
        // The link leads to the running program's file, so its parent is the program's drawer. If
        // it cannot be read, progDir stays empty.
        c.progDir = fs::read_symlink("/proc/self/exe", ec).parent_path().string();
    }
    c.mountInfo = Env("ORVANE_MOUNTINFO");
    if (c.mountInfo.empty()) c.mountInfo = "/proc/self/mountinfo";
    c.mountRoot = Env("ORVANE_MOUNT_ROOT");
    c.sysBlockDir = Env("ORVANE_SYS_BLOCK");
    if (c.sysBlockDir.empty()) c.sysBlockDir = "/sys/class/block";
    c.labelDir = Env("ORVANE_DISK_LABELS");
    if (c.labelDir.empty()) c.labelDir = "/dev/disk/by-label";
    return c;
}

// Does not set up the namespace: before InitNamespace has run, the answer comes straight from the
// environment, and afterwards it is the canonical path in use.
std::string SessionRuntimeDir() {
    std::lock_guard guard(ListMutex());
    return State().initialised ? State().config.runtimeDir : exec::RuntimeDirFromEnvironment();
}

// Sets up everything anew, also when called a second time. The order matters: old locks are
// released, then the directories are made, then devices and their ports, then the assigns that
// point into them. A FALSE return comes before RebuildDevices, so the list is empty then.
BOOL InitNamespace(const HostConfig& config) {
    std::lock_guard guard(ListMutex());
    NamespaceState& st = State();
    st.config = config;
    st.deviceNames.clear();
    st.config.systemDir = Canonical(config.systemDir);
    st.config.runtimeDir = Canonical(config.runtimeDir);
    st.config.homeDir = config.homeDir.empty() ? "" : Canonical(config.homeDir);
    st.config.progDir = config.progDir.empty() ? "" : Canonical(config.progDir);
    if (!st.config.mountRoot.empty()) st.config.mountRoot = Canonical(config.mountRoot);
    // Set before the steps below, so that anything they call that reaches EnsureInitialised does
    // not start a second setup inside this one.
    st.initialised = true;

    // Locks held by the old assigns go with them.
    for (auto& e : st.entries) {
        if (e->dol_Lock) UnLock(e->dol_Lock);
        for (BPTR l : e->dol_AssignList) UnLock(l);
    }
    st.entries.clear();
    Relink();

    const HostConfig& cfg = st.config;
    std::error_code ec;
    // The skeleton is copied only when there is no system directory at all; an existing tree is
    // not filled up from it.
    if (!fs::exists(cfg.systemDir, ec) && !cfg.skeletonDir.empty() && fs::is_directory(cfg.skeletonDir, ec))
        CopyTree(cfg.skeletonDir, cfg.systemDir);
    fs::create_directories(cfg.systemDir + "/Prefs/Env-Archive", ec);
    // The runtime directory is checked first because the others lie inside it. The chain stops at
    // the first failure, so errno still belongs to that one.
    if (!MakePrivateDir(cfg.runtimeDir) || !MakePrivateDir(cfg.runtimeDir + "/RAM") ||
        !MakePrivateDir(cfg.runtimeDir + "/T")) {
        SetIoErrFromErrno(errno);
        return FALSE;
    }
    // ENV: starts each session as a copy of ENVARC:.
    bool freshEnv = !fs::exists(cfg.runtimeDir + "/ENV", ec);
    if (!MakePrivateDir(cfg.runtimeDir + "/ENV")) {
        SetIoErrFromErrno(errno);
        return FALSE;
    }
    if (freshEnv) CopyTree(cfg.systemDir + "/Prefs/Env-Archive", cfg.runtimeDir + "/ENV");

    RebuildDevices();
    AddDefaultAssigns(cfg);
    ApplyStartupAssigns(cfg.systemDir + "/S/User-Startup");
    return TRUE;
}

// Rebuilds the list in any case and returns TRUE only if the volumes differ in device name, name,
// host path or order. A change that touches no volume, such as another empty drive, gives FALSE.
BOOL RefreshMounts() {
    std::lock_guard guard(ListMutex());
    EnsureInitialised();
    auto snapshot = [] {
        std::vector<std::string> v;
        for (auto& e : State().entries)
            if (e->dol_Type == DLT_VOLUME) v.push_back(e->dol_DeviceName + "=" + e->dol_Name + "@" + e->dol_HostPath);
        return v;
    };
    auto before = snapshot();
    RebuildDevices();
    return before != snapshot() ? TRUE : FALSE;
}

// Turns a host path into "Volume:a/b" or, with deviceForm, "DH0:a/b". The root comes from
// PortForHost, so the deepest mounted volume holding the path is used. For the root "/home" of
// volume "Data", "/home/u/x" becomes "Data:u/x" and "/home" itself "Data:".
BOOL HostToAmigaPath(const std::string& hostPath, std::string& amigaPath, BOOL deviceForm) {
    std::lock_guard guard(ListMutex());
    EnsureInitialised();
    // The drawers are resolved; the last component keeps its own name, so
    // that a soft link is named as itself.
    std::string host = Canonical(hostPath);
    size_t slash = hostPath.find_last_of('/');
    // A path ending in a slash, "." or ".." has no name of its own to keep, so it stays fully
    // resolved.
    if (slash != std::string::npos && slash + 1 < hostPath.size()) {
        std::string last = hostPath.substr(slash + 1);
        if (last != "." && last != "..") {
            std::string dir = Canonical(slash == 0 ? "/" : hostPath.substr(0, slash));
            host = dir == "/" ? "/" + last : dir + "/" + last;
        }
    }
    const Root* root = PortRoot(PortForHost(host));
    if (!root) return Fail(ERROR_DEVICE_NOT_MOUNTED);
    std::string out = (deviceForm ? root->device : root->volume) + ":";
    std::string rel = host.size() > root->host.size() ? host.substr(root->host.size()) : "";
    size_t i = 0;
    bool first = true;
    // Runs of slashes are skipped and single ones written between the parts, because a doubled
    // slash in the result would mean a step to the parent. For the root "/", rel starts without a
    // slash, which the loop accepts as well.
    while (i < rel.size()) {
        while (i < rel.size() && rel[i] == '/') ++i;
        size_t j = rel.find('/', i);
        if (j == std::string::npos) j = rel.size();
        if (j > i) {
            if (!first) out += '/';
            out += HostToAmigaName(rel.substr(i, j - i));
            first = false;
        }
        i = j;
    }
    amigaPath = out;
    return TRUE;
}

namespace {

constexpr char kKernelTable[] = "/proc/self/mountinfo";

// Where every mount of the configured table lies on the host (the mount root
// put in front); false when the table cannot be read.
bool ConfiguredMountPoints(const HostConfig& cfg, std::vector<std::string>& points) {
    // Asked separately because ReadMountInfo returns an empty list both for an empty table and for
    // one it cannot open. The points are not filtered by IsRealMount: bind mounts and kernel trees
    // count too.
    if (::access(cfg.mountInfo.c_str(), R_OK) != 0) return false;
    for (const Mount& m : ReadMountInfo(cfg.mountInfo))
        points.push_back(cfg.mountRoot.empty() ? m.point : cfg.mountRoot + (m.point == "/" ? "" : m.point));
    return true;
}

// Where the kernel has mounts for this process, whatever the configuration
// names; false when its table cannot be read.
bool KernelMountPoints(std::vector<std::string>& points) {
    if (::access(kKernelTable, R_OK) != 0) return false;
    for (const Mount& m : ReadMountInfo(kKernelTable)) points.push_back(m.point);
    return true;
}

}  // namespace

namespace detail {

// Appends to points and returns true if at least one table could be read. The configuration is
// copied under the lock, which is released before the tables are read. With two tables a point may
// be listed twice.
bool AllMountPoints(std::vector<std::string>& points) {
    HostConfig cfg;
    {
        std::lock_guard guard(ListMutex());
        EnsureInitialised();
        cfg = State().config;
    }
    const bool kernel = KernelMountPoints(points);
    // The same table again would only list the same points twice.
    if (kernel && cfg.mountInfo == kKernelTable && cfg.mountRoot.empty()) return true;
    return ConfiguredMountPoints(cfg, points) || kernel;
}

}  // namespace detail

BOOL AmigaToHostPath(CONST_STRPTR amigaPath, std::string& hostPath) {
    if (!amigaPath) return Fail(ERROR_REQUIRED_ARG_MISSING);
    std::lock_guard guard(ListMutex());
    EnsureInitialised();
    LONG err = Resolve(amigaPath, Want::Existing, hostPath);
    return err ? Fail(err) : TRUE;
}

// Tests the last name exactly as written, without looking for other upper or lower case; only the
// drawer before it goes through Resolve.
BOOL ExistsAsSpelt(CONST_STRPTR amigaPath) {
    if (!amigaPath) return FALSE;
    const std::string path = amigaPath;
    const size_t cut = path.find_last_of("/:");
    const std::string name = path.substr(cut == std::string::npos ? 0 : cut + 1);
    std::string host;
    // A parent step before the name ("a//b", "/b", "V:/b") is the walk's to make.
    const bool parentStep = cut != std::string::npos && path[cut] == '/' &&
                            (cut == 0 || path[cut - 1] == '/' || path[cut - 1] == ':');
    if (name.empty() || parentStep) return AmigaToHostPath(amigaPath, host);
    // The colon belongs to the drawer and the slash does not: "Work:x" gives "Work:" and
    // "Work:a/x" gives "Work:a".
    const std::string drawer = cut == std::string::npos ? "" : path.substr(0, path[cut] == ':' ? cut + 1 : cut);
    const std::string hostName = AmigaToHostName(name);
    if (hostName.size() > NAME_MAX) return FALSE;
    {
        std::lock_guard guard(ListMutex());
        EnsureInitialised();
        if (Resolve(drawer, Want::Existing, host)) return FALSE;
    }
    struct stat st {};
    // lstat counts a soft link as existing even when its target is gone. For the host root the
    // prefix is empty, so the path is "/x" and not "//x".
    return ::lstat(((host == "/" ? "" : host) + "/" + hostName).c_str(), &st) == 0 ? TRUE : FALSE;
}

}  // namespace dos
