// Machine facts, as the expansion library reports them, from the host:
// the processor's name, the memory size, the processor's extensions; and
// the system versions the Computer page shows through the global variables
// "Kickstart" (the host kernel's release) and "Workbench" (the host
// system's name and version).
#pragma once

#include <string>
#include <type_traits>

#include "platform/exec/types.h"
#include "platform/utility/tagitem.h"

namespace expansion {

constexpr utility::Tag GMIT_Dummy = utility::TAG_USER + 0x57000;
constexpr utility::Tag GMIT_Machine = GMIT_Dummy + 1;        // (ULONG*) MACHINETYPE_
constexpr utility::Tag GMIT_MachineString = GMIT_Dummy + 2;  // (CONST_STRPTR*) the processor's name
// (UQUAD*) total memory in bytes: 64 bits, since hosts have more than 4 GiB.
constexpr utility::Tag GMIT_MemorySize = GMIT_Dummy + 3;
constexpr utility::Tag GMIT_Extensions = GMIT_Dummy + 4;     // (CONST_STRPTR*) e.g. "SSE2 AVX AVX2"

constexpr ULONG MACHINETYPE_HOST = 0x484F5354;  // "HOST": a machine of the host layer

// Fills what the tags ask for; answers how many were filled. The texts stay
// valid for the life of the process.
ULONG GetMachineInfoTagList(const utility::TagItem* tags);
template <typename T>
constexpr IPTR PackTagWord(T v) {
    if constexpr (std::is_pointer_v<T>) return reinterpret_cast<IPTR>(v);
    else return static_cast<IPTR>(v);
}
template <typename... A>
ULONG GetMachineInfoTags(A... args) {
    IPTR t[] = {PackTagWord(args)..., 0, 0};
    return GetMachineInfoTagList(reinterpret_cast<const utility::TagItem*>(t));
}

// Sets the global variables "Kickstart" and "Workbench" (ENV:) from the host.
BOOL SetSystemVersionVariables();

// Where the facts are read (tests point these at fixtures).
struct MachineSources {
    std::string cpuinfo = "/proc/cpuinfo";
    std::string osRelease = "/etc/os-release";
    std::string kernelRelease = "/proc/sys/kernel/osrelease";
};
void SetMachineSources(const MachineSources& sources);

}  // namespace expansion
