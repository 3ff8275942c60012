/*
 * Creates, fills and frees the records behind gadget list nodes. Programs hold only the embedded
 * exec node, which sits first in the record, so one address serves for both and a kind check
 * guards the way back.
 */
#include "platform/gadgets/labelnode.h"

namespace gadgets::detail {

std::recursive_mutex& NodeMutex() {
    static std::recursive_mutex m;
    return m;
}

LabelNode* NewLabelNode(NodeKind kind) {
    auto* n = new LabelNode;
    n->kind = kind;
    n->node.ln_Name = n->text.data();
    return n;
}

LabelNode* AsLabelNode(exec::Node* n, NodeKind kind) {
    auto* r = reinterpret_cast<LabelNode*>(n);
    return r && r->kind == kind ? r : nullptr;
}

void SetNodeText(LabelNode* n, const char* text) {
    n->text = text ? text : "";
    n->hasText = text != nullptr;
    // Assigning the string may move its buffer, so ln_Name must be set again after each change.
    // Null text leaves ln_Name at an empty string.
    n->node.ln_Name = n->text.data();
}

void SetNodeHint(LabelNode* n, const char* hint) {
    n->hint = hint ? hint : "";
    n->hasHint = hint != nullptr;
}

void FreeLabelNode(exec::Node* n, NodeKind kind) { delete AsLabelNode(n, kind); }

exec::Node* AllocLabelNode(NodeKind kind, LONG number, void (*set)(exec::Node*, const TagItem*),
                           const TagItem* tags) {
    LabelNode* n = NewLabelNode(kind);
    n->number = number;
    set(&n->node, tags);
    return &n->node;
}

IPTR NodeTextOut(const LabelNode* n) { return n->hasText ? reinterpret_cast<IPTR>(n->text.c_str()) : 0; }

IPTR NodeHintOut(const LabelNode* n) { return n->hasHint ? reinterpret_cast<IPTR>(n->hint.c_str()) : 0; }

}  // namespace gadgets::detail
