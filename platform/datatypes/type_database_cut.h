// Cuts of the installed compiled libmagic database for fast identification:
// only the entry groups whose answer identification acts on, and every named
// group, in the installed order. What else the entries answer is answered
// as kUndecidedMime, so that the caller can tell an answer of the database
// from libmagic's own text and default answers.
#pragma once

#include <cstddef>
#include <vector>

namespace datatypes {

// Stands for every MIME type of a kept entry that `decides` turns down.
inline constexpr char kUndecidedMime[] = "x-cut/undecided";

using CompiledDatabase = std::vector<unsigned char>;

// The groups a cut keeps, besides those that read the data again through
// the whole database (indirect) and those of a MIME field not known here.
enum class CutKind {
    kDecisive,  // a type `decides` takes, or a text/* of a binary test
    kNotText,   // a type `decides` takes, any other type but a text/*, or a
                // named group's use; every answer then kUndecidedMime
};
// True for a MIME type that names a datatype other than a text.
using MimeDecides = bool (*)(const char* mime);

// The cut of one compiled database (the bytes of a .mgc file), or an empty
// one when the bytes are not a database of the layout this code knows.
CompiledDatabase CutCompiledDatabase(const unsigned char* data, size_t size, MimeDecides decides,
                                     CutKind kind = CutKind::kDecisive);

// The cut of each database libmagic loads by default, in its order, or none
// at all when any of them cannot be cut (a source magic file with entries,
// a database of another layout, a directory of magic files).
std::vector<CompiledDatabase> CutInstalledDatabases(MimeDecides decides, CutKind kind = CutKind::kDecisive);

}  // namespace datatypes
