// The node record behind the label lists of chooser, click-tab, radio-button
// and speed-bar gadgets. Programs hold them as exec::Node* in exec lists and
// reach their fields only through each class's node calls.
#pragma once

#include <mutex>
#include <string>

#include "platform/exec/nodes.h"
#include "platform/gadgets/reaction.h"
#include "platform/utility/tagitem.h"

namespace gadgets::detail {

enum class NodeKind { Chooser, ClickTab, RadioButton, SpeedButton };

struct LabelNode {
    exec::Node node;           // first: the node is the record
    NodeKind kind;
    std::string text;          // copied; ln_Name points at it
    bool hasText = false;
    std::string hint;
    bool hasHint = false;
    Object* image = nullptr;
    Object* selImage = nullptr;
    bool disabled = false;
    bool selected = false;
    bool separator = false;
    bool toggle = false;
    bool readOnly = false;
    LONG number = 0;
    LONG spacing = 0;
    LONG highlight = 0;
    LONG mxGroup = 0;
    IPTR userData = 0;
    bool closeGadget = false;   // click tab: shows a close image
};

// Held while node fields are changed or read: programs change nodes of a
// detached list from other threads while the main thread may still show it.
std::recursive_mutex& NodeMutex();
using NodeLock = std::lock_guard<std::recursive_mutex>;

LabelNode* NewLabelNode(NodeKind kind);
// The record of a node of `kind`, or nullptr for none or another kind.
LabelNode* AsLabelNode(exec::Node* n, NodeKind kind);
void SetNodeText(LabelNode* n, const char* text);
void SetNodeHint(LabelNode* n, const char* hint);
void FreeLabelNode(exec::Node* n, NodeKind kind);
// A new node of `kind` holding `number`, its attributes set by `set`.
exec::Node* AllocLabelNode(NodeKind kind, LONG number, void (*set)(exec::Node*, const TagItem*),
                           const TagItem* tags);

// The text and hint as a program reads them back: nullptr when never given.
IPTR NodeTextOut(const LabelNode* n);
IPTR NodeHintOut(const LabelNode* n);

// Runs f(record, tag) for each tag, under the node lock; nothing when
// `node` is not a node of `kind`.
template <typename F>
void SetNodeTags(exec::Node* node, NodeKind kind, const TagItem* tags, F&& f) {
    NodeLock lock(NodeMutex());
    LabelNode* n = AsLabelNode(node, kind);
    if (!n) return;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) f(n, t->ti_Tag, t->ti_Data);
}
// Runs f(record, tag, out) for each tag whose storage is given.
template <typename F>
void GetNodeTags(exec::Node* node, NodeKind kind, const TagItem* tags, F&& f) {
    SetNodeTags(node, kind, tags, [&](LabelNode* n, Tag tag, IPTR data) {
        if (auto* out = reinterpret_cast<IPTR*>(data)) f(n, tag, out);
    });
}

// Walks an exec list of nodes (nullptr and ~0 are empty).
template <typename F>
void ForEachNode(exec::List* list, F&& f) {
    if (!list || list == reinterpret_cast<exec::List*>(~static_cast<IPTR>(0))) return;
    for (exec::Node* n = list->lh_Head; n && n->ln_Succ; n = n->ln_Succ) f(n);
}
inline bool IsDetached(exec::List* list) {
    return !list || list == reinterpret_cast<exec::List*>(~static_cast<IPTR>(0));
}

}  // namespace gadgets::detail
