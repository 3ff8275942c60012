// The block steps of SHA-256 (private to the digest): the portable one and
// the one with x86 SHA instructions, chosen once by the processor.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vek::sha256_detail {

using ProcessFn = void (*)(uint32_t state[8], const unsigned char* data, size_t blocks);

void ProcessPortable(uint32_t state[8], const unsigned char* data, size_t blocks);
// nullptr when the processor lacks the instructions (or is no x86).
ProcessFn HardwareProcess();
// The step in use: the hardware one when there is one.
ProcessFn ActiveProcess();

extern const uint32_t kRoundConstants[64];

}  // namespace vek::sha256_detail
