// The SHA-1 message digest (FIPS 180), fed in pieces.
#pragma once

#include "platform/exec/types.h"

namespace utility {

struct MessageDigest_SHA {
    UBYTE mdsha_Code[20] = {};  // the digest, after Final
    void* mdsha_Context = nullptr;
};

// Init starts a digest (a record that was never finished is restarted and
// its state freed); Final writes mdsha_Code and frees the state. Update and
// Final on a record that was not started do nothing.
void MessageDigest_SHA_Init(MessageDigest_SHA* sha);
void MessageDigest_SHA_Update(MessageDigest_SHA* sha, CONST_APTR data, ULONG numBytes);
void MessageDigest_SHA_Final(MessageDigest_SHA* sha);

}  // namespace utility
