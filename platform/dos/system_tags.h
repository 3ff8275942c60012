// SystemTags: runs an AmigaDOS command line as a host program, from an
// argument vector (never through a shell).
#pragma once

#include <type_traits>
#include <vector>

#include "platform/exec/types.h"
#include "platform/utility/tagitem.h"

namespace dos {

constexpr utility::Tag SYS_Dummy = utility::TAG_USER + 0x4500;
constexpr utility::Tag SYS_Input = SYS_Dummy + 1;        // BPTR file handle; ZERO: NIL:
constexpr utility::Tag SYS_Output = SYS_Dummy + 2;       // BPTR; ZERO: the input stream
constexpr utility::Tag SYS_Asynch = SYS_Dummy + 3;       // BOOL: return at once
constexpr utility::Tag SYS_UserShell = SYS_Dummy + 4;    // accepted; no shell is ever used
constexpr utility::Tag SYS_CustomShell = SYS_Dummy + 5;  // accepted; no shell is ever used
constexpr utility::Tag SYS_Error = SYS_Dummy + 6;        // BPTR; absent: the output stream
// Host extension: "NAME=value" texts (an array ended by nullptr) added to the
// environment of this one command, for a secret that must not stand in its
// arguments, where any user's ps shows it.
constexpr utility::Tag SYS_HostEnvironment = SYS_Dummy + 7;
// Host extension: a function, void (*)(), called at least every 20 ms while a
// synchronous command runs. No task of the system draws the caller's windows
// meanwhile; the function lets them be drawn and read (a Cancel button).
constexpr utility::Tag SYS_HostWhileWaiting = SYS_Dummy + 8;

constexpr utility::Tag NP_Dummy = utility::TAG_USER + 0x4600;
constexpr utility::Tag NP_StackSize = NP_Dummy + 1;  // accepted; host stacks are large
constexpr utility::Tag NP_Name = NP_Dummy + 2;       // accepted
constexpr utility::Tag NP_Priority = NP_Dummy + 3;   // accepted
constexpr utility::Tag NP_CloseInput = NP_Dummy + 4;
constexpr utility::Tag NP_CloseOutput = NP_Dummy + 5;
constexpr utility::Tag NP_CloseError = NP_Dummy + 6;  // asynchronous: close SYS_Error at the end

// Runs command. Synchronous: waits and returns the command's return code.
// Asynchronous: returns 0 once started; a reaper waits for the end and then
// closes SYS_Input and SYS_Output (and SYS_Error with NP_CloseError) unless
// NP_CloseInput / NP_CloseOutput say FALSE. -1 when the line is malformed or
// the command cannot be started (IoErr tells why); the caller then keeps
// its handles. Redirections in the line (<, >, >>) take precedence over the
// tags. "run <command>" starts the command on its own and returns 0.
LONG SystemTagList(CONST_STRPTR command, const utility::TagItem* tags);

template <typename... Args>
LONG SystemTags(CONST_STRPTR command, Args... args) {
    auto toData = [](auto v) -> IPTR {
        if constexpr (std::is_pointer_v<decltype(v)>)
            return reinterpret_cast<IPTR>(v);
        else
            return static_cast<IPTR>(v);
    };
    const IPTR raw[] = {toData(args)..., 0, 0};
    std::vector<utility::TagItem> tags;
    for (size_t i = 0; i + 1 < sizeof raw / sizeof raw[0] && raw[i] != utility::TAG_END; i += 2)
        tags.push_back({static_cast<utility::Tag>(raw[i]), raw[i + 1]});
    tags.push_back({utility::TAG_END, 0});
    return SystemTagList(command, tags.data());
}

}  // namespace dos
