// Basic types shared by the whole host layer and the program.
#pragma once

#include <cstddef>
#include <cstdint>

using ULONG = uint32_t;
using LONG = int32_t;
using UWORD = uint16_t;
using WORD = int16_t;
using UBYTE = uint8_t;
using BYTE = int8_t;
using UQUAD = uint64_t;
using QUAD = int64_t;
using BOOL = int16_t;
using STRPTR = char*;
using CONST_STRPTR = const char*;
using APTR = void*;
using CONST_APTR = const void*;
// Pointers are 64-bit here: anything that may carry a pointer (tag data,
// method results, attribute values) is pointer-sized.
using IPTR = uintptr_t;
using SIPTR = intptr_t;
// A handle of the dos layer (file handle or lock); 0 means none.
using BPTR = uintptr_t;
constexpr BPTR ZERO = 0;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
