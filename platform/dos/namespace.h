// The host side of the namespace: where the system tree, the runtime
// directories and the mount table come from. Every setting can be
// overridden by an ORVANE_* environment variable (see README.md); tests pass
// a HostConfig of their own.
#pragma once

#include <string>

#include "platform/exec/types.h"

namespace dos {

struct HostConfig {
    std::string systemDir;      // SYS: (ORVANE_SYSTEM; $XDG_DATA_HOME/orvane/System)
    std::string skeletonDir;    // copied into systemDir on first run (ORVANE_SKELETON)
    std::string runtimeDir;     // per-user 0700 dir holding RAM, ENV, T (ORVANE_RUNTIME_DIR)
    std::string homeDir;        // Home: (ORVANE_HOME; $HOME)
    std::string progDir;        // PROGDIR: of the program (ORVANE_PROGDIR; the executable's drawer)
    std::string mountInfo;      // mount table (ORVANE_MOUNTINFO; /proc/self/mountinfo)
    std::string mountRoot;      // prefix of every mount point (ORVANE_MOUNT_ROOT; none)
    std::string sysBlockDir;    // block device facts (ORVANE_SYS_BLOCK; /sys/class/block)
    std::string labelDir;       // label links (ORVANE_DISK_LABELS; /dev/disk/by-label)
};

// The configuration from the environment, with the defaults filled in.
HostConfig HostConfigFromEnvironment();
// (Re)builds the namespace: system tree, runtime dirs, mounts and default
// assigns. Locks taken before stay valid. FALSE with IoErr on failure.
BOOL InitNamespace(const HostConfig& config);
// The runtime directory of the session: the one the namespace was built
// with, or the environment's before it is built. What other program copies
// must see (unique names) lives there, beside RAM: and ENV:.
std::string SessionRuntimeDir();
// Re-reads the mount table; TRUE when devices or volumes changed.
BOOL RefreshMounts();

// Amiga path -> host path of an existing object (following the rules of
// Lock). FALSE with IoErr when it cannot be resolved.
BOOL AmigaToHostPath(CONST_STRPTR amigaPath, std::string& hostPath);
// Whether the object is there under exactly this spelling of its last name,
// its drawer found as Lock finds it. For a caller that read the name from the
// drawer: no other case is searched for, which would read the whole drawer
// again whenever it changed since the last look.
BOOL ExistsAsSpelt(CONST_STRPTR amigaPath);
// Host path -> Amiga path in volume form ("Work:a/b") or device form
// ("DH0:a/b"). FALSE (ERROR_DEVICE_NOT_MOUNTED) when no volume holds it.
BOOL HostToAmigaPath(const std::string& hostPath, std::string& amigaPath, BOOL deviceForm = FALSE);

}  // namespace dos
