// The host side of a data object; each group's objects derive from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/datatypes/dtobject.h"

namespace datatypes {

class DTObjectImpl {
public:
    virtual ~DTObjectImpl() = default;
    // Writes the value of `tag` to *storage; false for an attribute it lacks.
    virtual bool Get(Tag tag, IPTR* storage) = 0;
    // 0 when taken, -1 when the attribute is not the object's, else an error.
    virtual LONG Set(Tag tag, IPTR data) = 0;
    // Runs a method; `known` is false for a method the object lacks.
    virtual IPTR Method(APTR msg, bool& known) = 0;
    // Encodes the object for DTM_WRITE and saving; false with `error` set.
    virtual bool Encode(ULONG mode, std::vector<uint8_t>& out, long& error) = 0;
};

// Where a new object comes from, as NewDTObject's tags tell it.
struct DTSource {
    ULONG sourceType = DTST_FILE;
    ULONG groupID = 0;                // 0: any
    std::string name;                 // DTST_FILE: the file
    const uint8_t* address = nullptr; // DTST_MEMORY
    size_t size = 0;
    std::string typeName;             // DTST_RAM: the datatype's name
    const TagItem* tags = nullptr;    // all tags, for the group's own
};

// Calls f(tag, data) for each item, following TAG_MORE, TAG_SKIP and TAG_IGNORE.
template <typename F>
void forEachTag(const TagItem* t, F f) {
    while (t) {
        switch (t->ti_Tag) {
            case utility::TAG_END: return;
            case utility::TAG_IGNORE: ++t; break;
            case utility::TAG_MORE: t = reinterpret_cast<const TagItem*>(t->ti_Data); break;
            case utility::TAG_SKIP: t += 1 + t->ti_Data; break;
            default: f(t->ti_Tag, t->ti_Data); ++t;
        }
    }
}

// The picture group's maker; nullptr with `error` set.
DTObjectImpl* NewPictureObject(const DTSource& source, long& error);
// The sound group's maker (DTST_FILE only); nullptr with `error` set.
DTObjectImpl* NewSoundObject(const DTSource& source, long& error);

// Reads a whole file of an Amiga name; false with the DOS error.
bool ReadDTFile(const std::string& name, std::vector<uint8_t>& out, long& error);

// Records the failure of a call for IoErr; 0 clears it.
void SetDTError(long error);

}  // namespace datatypes
