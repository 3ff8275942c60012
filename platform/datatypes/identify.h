// Identification rules: our own signature table for Amiga formats, then
// libmagic's MIME type, then the file name's extension, then text bytes.
// libmagic is asked through a cut of its database where that gives the
// answer the whole database gives.
#pragma once

#include <cstddef>
#include <string>

#include "platform/datatypes/datatypes.h"

namespace datatypes {

// One known datatype; the table entries live for the whole program.
struct KnownType {
    DataTypeHeader header;
};

// How many leading bytes identification looks at.
constexpr size_t kIdentifyBytes = 64 * 1024;

// The datatype of data (its first bytes; `name` is the file name or empty),
// or nullptr when none knows it.
const KnownType* IdentifyData(const unsigned char* data, size_t size, const std::string& name);
// The answer IdentifyData gives, always through libmagic's whole database
// (slower): what the cut database is checked against.
const KnownType* IdentifyDataByWholeDatabase(const unsigned char* data, size_t size, const std::string& name);
// The datatype called `name` (any case), or nullptr.
const KnownType* FindKnownType(const char* name);
// Lets go of what identification on several threads at once made (a copy
// of the type database for each, about 8 MB), keeping what one needs.
void ReleaseSpareIdentifiers();

}  // namespace datatypes
