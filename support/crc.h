// Table-driven CRCs of the hash texts, fed in pieces so that files of any
// size can be streamed: CRC-16/ARC, and a CRC-32 that starts from 0 instead
// of the usual all-ones (so its value differs from the archivers' CRC-32).
#pragma once

#include <cstddef>
#include <cstdint>

namespace vek {

// Running register of CRC-16/ARC: start from Crc16Start, feed every block,
// the register is then the CRC (no final XOR).
constexpr uint16_t Crc16Start = 0;
uint16_t DoCRC16_1(uint16_t crc, const void* data, size_t length);

// Running register of our CRC-32; the CRC is Crc32Finish of the register.
constexpr uint32_t Crc32Start = 0;
uint32_t DoCRC32_2(uint32_t crc, const void* data, size_t length);
constexpr uint32_t Crc32Finish(uint32_t crc) { return crc ^ 0xFFFFFFFFu; }

}  // namespace vek
