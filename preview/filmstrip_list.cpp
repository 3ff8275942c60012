// The filmstrip's picture list (declared in preview/filmstrip_list.h).
#include "preview/filmstrip_list.h"

#include <new>

#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/records.h"
#include "listing/lists_setup.h"
#include "platform/dos/paths.h"
#include "platform/exec/lists.h"
#include "platform/intuition/gadgetclass.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "tandrel/tandrel.h"
#include "window/window_services.h"

// Builds and frees the picture nodes that the picture-flow gadget shows, and leads from a picture
// back to its content record. Each node owns three heap strings and carries the FilmstripOffset in
// force when it was added; FindFilmstripContentNodeByOffset turns such an index into a record of
// ContentList. FilmstripOffset is only read here, so the caller sets it before adding a node.
LONG FilmstripOffset = 0;
ULONG FilmstripTotalNodes = 0;

namespace {

constexpr size_t kPathChars = 1024;
constexpr size_t kLabelChars = 128;

// Null text becomes an empty string, so a null result means only that memory ran out.
STRPTR CopyOf(CONST_STRPTR text, size_t size) {
    auto* copy = new (std::nothrow) char[size];
    if (copy) BoundedCopy(copy, text ? text : "", size);
    return copy;
}

// Also takes a half-built node, since deleting a null string does nothing.
void FreeNode(tandrel::TandrelNode* node) {
    delete[] node->tn_Path;
    delete[] reinterpret_cast<char*>(node->tn_UserData2);
    delete[] node->tn_Tooltip;
    delete node;
}

}  // namespace

BOOL ContentNodeToFilmstripList(CONST_STRPTR picturePath, CONST_STRPTR fullPath) {
    if (!FilmstripList) return FALSE;
    auto* node = new (std::nothrow) tandrel::TandrelNode{};
    if (!node) return FALSE;
    node->tn_UserData1 = static_cast<IPTR>(FilmstripOffset);
    node->tn_Path = CopyOf(picturePath, kPathChars);
    node->tn_UserData2 = reinterpret_cast<IPTR>(CopyOf(fullPath, kPathChars));
    node->tn_Tooltip = CopyOf(dos::FilePart(fullPath), kLabelChars);
    if (!node->tn_Path || !node->tn_UserData2 || !node->tn_Tooltip) {
        FreeNode(node);
        return FALSE;
    }
    // FreeFilmstripList casts the list's node pointer straight back to a TandrelNode, so tn_Node
    // has to stay at the start of that struct.
    exec::AddTail(FilmstripList, reinterpret_cast<exec::Node*>(&node->tn_Node));
    ++FilmstripTotalNodes;
    return TRUE;
}

void FreeFilmstripList() {
    // The gadget lets go of its items before the nodes go.
    if (Objects[OID_PICTUREFLOW])
        intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[OID_PICTUREFLOW]), MainWindowWindow(),
                                  nullptr, tandrel::TANDREL_Nodes, 0, utility::TAG_END);
    // With a count of 0 the list is not touched, so the count must rise with each append.
    if (FilmstripTotalNodes == 0 || !FilmstripList) return;
    while (exec::Node* n = exec::RemHead(FilmstripList)) FreeNode(reinterpret_cast<tandrel::TandrelNode*>(n));
    FilmstripTotalNodes = 0;
}

struct ContentNode* FindFilmstripContentNodeByOffset(LONG index) {
    // The strip may outlive the list it was built from: a stale index finds nothing.
    if (!ContentList || index < 0) return nullptr;
    return static_cast<struct ContentNode*>(Vek_GetGenericListNode(ContentList, index));
}
