// What a drawer record owns besides its fixed fields: its path, the comment,
// a key other than its name, and the facts of a sound file. Most entries of a
// large drawer have no comment, key or facts and a path far shorter than the
// longest one taken, so none of them costs a full-width field.
#include <cstdlib>
#include <cstring>

#include "listing/bulk_records.h"
#include "listing/records.h"
#include "platform/exec/exec.h"
#include "support/bounded_copy.h"
#include "support/bulk_nodes.h"

namespace {

const ContentAudio kNoAudio{};

// A copy of text in a block of at least size bytes.
STRPTR CopyOfText(CONST_STRPTR text, size_t size = 0) {
    const size_t bytes = std::strlen(text) + 1;
    auto* copy = static_cast<STRPTR>(exec::AllocVec(ULONG(bytes > size ? bytes : size), exec::MEMF_CLEAR));
    if (copy) std::memcpy(copy, text, bytes);
    return copy;
}

void ReleaseNode(GenericNode* node) { ReleaseContentNode(static_cast<struct ContentNode*>(node)); }

// Gives to copies of what to points at (it shares from's pointers on entry).
void OwnCopies(struct ContentNode* to) {
    to->cn_Image = nullptr;  // a copy has no row
    to->cn_ThumbnailWaiting = 0;
    to->cn_Label1 = nullptr;
    to->cn_Label2 = nullptr;
    if (to->cn_Comment) {
        to->cn_Comment = CopyOfText(to->cn_Comment, to->cn_CommentSize);
        if (!to->cn_Comment) to->cn_CommentSize = 0;
    }
    if (to->cn_PathText) to->cn_PathText = strdup(to->cn_PathText);
    if (to->cn_KeyText) to->cn_KeyText = CopyOfText(to->cn_KeyText);
    if (to->cn_HashText) to->cn_HashText = CopyOfText(to->cn_HashText);
    if (to->cn_Audio) to->cn_Audio = new ContentAudio(*to->cn_Audio);
    // In a block of its own: the place behind the record may be from's.
    const CONST_STRPTR name = to->cn_Name;
    to->cn_Name = "";
    to->cn_NameOwned = 0;
    auto* own = *name ? static_cast<STRPTR>(std::malloc(kContentNameWidth)) : nullptr;
    if (!own) return;
    BoundedCopy(own, name, kContentNameWidth);
    to->cn_Name = own;
    to->cn_NameOwned = 1;
}

}  // namespace

namespace {

struct ContentNode* NewRecord(CONST_STRPTR name, GenericNode* (*create)(ULONG, CONST_STRPTR)) {
    static const bool registered = (Vek_ReleaseNodesOfType(NT_CONTENT_RECORD, &ReleaseNode), true);
    (void)registered;
    auto* record = static_cast<struct ContentNode*>(create(sizeof(struct ContentNode), name));
    if (!record) return nullptr;
    record->ln_Type = NT_CONTENT_RECORD;
    record->cn_Name = record->ln_Name ? record->ln_Name : "";
    return record;
}

}  // namespace

struct ContentNode* NewContentNode(CONST_STRPTR name) { return NewRecord(name, &Vek_CreateGenericListNode); }

struct ContentNode* NewContentNodeBulk(CONST_STRPTR name) { return NewRecord(name, &Vek_CreateGenericListNodeBulk); }

void ReleaseContentNode(struct ContentNode* record) {
    if (!record) return;
    std::free(record->cn_PathText);
    record->cn_PathText = nullptr;
    exec::FreeVec(record->cn_Comment);
    record->cn_Comment = nullptr;
    record->cn_CommentSize = 0;
    exec::FreeVec(record->cn_KeyText);
    record->cn_KeyText = nullptr;
    exec::FreeVec(record->cn_HashText);
    record->cn_HashText = nullptr;
    delete record->cn_Audio;
    record->cn_Audio = nullptr;
    if (record->cn_NameOwned) std::free(const_cast<STRPTR>(record->cn_Name));
    record->cn_NameOwned = 0;
    record->cn_Name = "";
}

void CopyContentNode(struct ContentNode* to, const struct ContentNode* from) {
    if (!to || !from || to == from) return;
    ReleaseContentNode(to);
    const exec::Node links = *to;
    std::memcpy(static_cast<void*>(to), static_cast<const void*>(from), sizeof(struct ContentNode));
    static_cast<exec::Node&>(*to) = links;
    OwnCopies(to);
}

ContentNode::ContentNode(const ContentNode& other) : GenericNode(other) {
    std::memcpy(static_cast<void*>(this), static_cast<const void*>(&other), sizeof(ContentNode));
    ln_Name = nullptr;  // the name copy behind other is other's
    OwnCopies(this);
}

struct ContentNode& ContentNode::operator=(const struct ContentNode& other) {
    CopyContentNode(this, &other);
    return *this;
}

ContentNode::~ContentNode() { ReleaseContentNode(this); }

const ContentAudio& AudioOf(const struct ContentNode* record) {
    return record && record->cn_Audio ? *record->cn_Audio : kNoAudio;
}

ContentAudio& AudioToWrite(struct ContentNode* record) {
    if (!record->cn_Audio) record->cn_Audio = new ContentAudio{};
    return *record->cn_Audio;
}

// A name that fits the copy behind the record goes there; any other gets a
// block of the full width, which every later name fits. An old place is never
// freed before the record: rows show the name from where it was.
void SetContentName(struct ContentNode* record, CONST_STRPTR name) {
    if (!record) return;
    const char* text = name ? name : "";
    const size_t length = Utf8CutLength(text, strnlen(text, kContentNameWidth - 1));
    STRPTR place = nullptr;
    if (record->cn_NameOwned)
        place = const_cast<STRPTR>(record->cn_Name);
    else if (record->ln_Name && length <= std::strlen(record->ln_Name))
        place = record->ln_Name;
    else if (length == 0)
        return void(record->cn_Name = "");
    else if ((place = static_cast<STRPTR>(std::malloc(kContentNameWidth))))
        record->cn_NameOwned = 1;
    else
        return;  // no memory: the record keeps its name
    std::memmove(place, text, length);  // name may be the record's own
    place[length] = '\0';
    record->cn_Name = place;
}

CONST_STRPTR ContentPath(const struct ContentNode* record) {
    return record && record->cn_PathText ? record->cn_PathText : "";
}

// Plain malloc, not AllocVec: one path per entry of a large drawer, and the
// block header would be a fifth of a typical one.
void SetContentPath(struct ContentNode* record, CONST_STRPTR path) {
    if (!record) return;
    const char* text = path ? path : "";
    size_t length = std::strlen(text);
    if (length >= kContentPathWidth) length = Utf8CutLength(text, kContentPathWidth - 1);
    STRPTR copy = nullptr;  // made before the old one goes: path may be the record's own
    if (length && (copy = static_cast<STRPTR>(std::malloc(length + 1)))) {
        std::memcpy(copy, text, length);
        copy[length] = '\0';
    }
    std::free(record->cn_PathText);
    record->cn_PathText = copy;
}

CONST_STRPTR ContentHash(const struct ContentNode* record) {
    return record && record->cn_HashText ? record->cn_HashText : "";
}

void SetContentHash(struct ContentNode* record, CONST_STRPTR hash) {
    constexpr size_t kHashWidth = 66;  // the longest digest's hexadecimal digits and the terminator
    char bounded[kHashWidth];
    BoundedCopy(bounded, hash ? hash : "", sizeof bounded);
    exec::FreeVec(record->cn_HashText);
    record->cn_HashText = bounded[0] ? CopyOfText(bounded) : nullptr;
}

CONST_STRPTR ContentKey(const struct ContentNode* record) {
    if (!record) return "";
    if (record->cn_KeyIsName) return record->cn_Name;
    return record->cn_KeyText ? record->cn_KeyText : "";
}

void SetContentKey(struct ContentNode* record, CONST_STRPTR key, size_t width) {
    if (width > kContentKeyWidth) width = kContentKeyWidth;
    char bounded[kContentKeyWidth];
    BoundedCopy(bounded, key ? key : "", width);
    if (std::strcmp(bounded, record->cn_Name) == 0) {
        SetContentKeyToName(record);
        return;
    }
    exec::FreeVec(record->cn_KeyText);
    record->cn_KeyText = bounded[0] ? CopyOfText(bounded) : nullptr;
    record->cn_KeyIsName = 0;
}

void SetContentKeyToName(struct ContentNode* record) {
    exec::FreeVec(record->cn_KeyText);
    record->cn_KeyText = nullptr;
    record->cn_KeyIsName = 1;
}
