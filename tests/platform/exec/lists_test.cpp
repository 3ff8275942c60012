/*
 * Exercises the doubly linked lists in their full and minimal forms. Most changes are checked by
 * walking the list forwards with Names and backwards with NamesBackwards, so a link mended in one
 * direction but not the other shows up. The lists link nodes that the tests own, so a node has to
 * stay alive and in place while it is linked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exec/exec.h"

using namespace exec;

namespace {

std::vector<std::string> Names(List* list) {
    std::vector<std::string> out;
    // The walk stops at the entry without a successor, which is the list's own end marker and not
    // a node with a name. An empty list therefore gives an empty vector.
    for (Node* n = list->lh_Head; n->ln_Succ; n = n->ln_Succ) out.push_back(n->ln_Name);
    return out;
}

std::vector<std::string> NamesBackwards(List* list) {
    std::vector<std::string> out;
    // Putting each name in front turns the backward walk into forward order, so the result
    // compares directly with Names.
    for (Node* n = list->lh_TailPred; n->ln_Pred; n = n->ln_Pred) out.insert(out.begin(), n->ln_Name);
    return out;
}

// ln_Name points into the object's own string. A copied or moved Named would keep a pointer to the
// old one's text, so build it where it will stay.
struct Named {
    Node node;
    std::string name;
    Named(const char* n, BYTE pri = 0) : name(n) {
        node.ln_Name = name.data();
        node.ln_Pri = pri;
    }
};

}  // namespace

TEST(Lists, NewListIsEmptyAndEndsGiveNothing) {
    List list;
    NewList(&list);
    EXPECT_TRUE(IsListEmpty(&list));
    EXPECT_EQ(RemHead(&list), nullptr);
    EXPECT_EQ(RemTail(&list), nullptr);
    EXPECT_EQ(GetHead(&list), nullptr);
    EXPECT_EQ(GetTail(&list), nullptr);
}

TEST(Lists, AddRemoveAndInsertKeepBothDirections) {
    List list;
    NewList(&list);
    Named a("a"), b("b"), c("c"), d("d");
    AddTail(&list, &b.node);
    AddHead(&list, &a.node);
    AddTail(&list, &d.node);
    // The last argument is the node to follow: c goes in after b and before d.
    Insert(&list, &c.node, &b.node);
    EXPECT_EQ(Names(&list), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(NamesBackwards(&list), Names(&list));

    Remove(&a.node);  // first
    Remove(&d.node);  // last
    EXPECT_EQ(Names(&list), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(NamesBackwards(&list), Names(&list));
    // At the ends the neighbour is null, not the list's end marker: c is now last and b first.
    EXPECT_EQ(GetSucc(&c.node), nullptr);
    EXPECT_EQ(GetPred(&b.node), nullptr);

    Insert(&list, &a.node, nullptr);  // no predecessor: at the head
    EXPECT_EQ(RemHead(&list), &a.node);
    EXPECT_EQ(RemTail(&list), &c.node);
    EXPECT_EQ(RemTail(&list), &b.node);
    EXPECT_TRUE(IsListEmpty(&list));
}

TEST(Lists, EnqueueOrdersByPriorityFirstComeFirstAmongEquals) {
    struct Case {
        std::vector<std::pair<const char*, int>> added;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{{"a", 0}, {"b", 0}, {"c", 0}}, {"a", "b", "c"}},
        {{{"low", -5}, {"high", 10}, {"mid", 0}}, {"high", "mid", "low"}},
        {{{"x1", 5}, {"y", 0}, {"x2", 5}, {"z", -3}, {"y2", 0}}, {"x1", "x2", "y", "y2", "z"}},
        {{{"min", -128}, {"max", 127}}, {"max", "min"}},
    };
    for (const Case& c : cases) {
        List list;
        NewList(&list);
        // The list holds the nodes' addresses, and the vector moves its elements when it grows.
        // Owning them by pointer keeps each Named where it is.
        std::vector<std::unique_ptr<Named>> nodes;
        for (auto [name, pri] : c.added) {
            nodes.push_back(std::make_unique<Named>(name, static_cast<BYTE>(pri)));
            // A node goes behind those of higher or equal priority. Adding x1 at 5, y at 0 and x2
            // at 5 gives x1, x2, y.
            Enqueue(&list, &nodes.back()->node);
        }
        EXPECT_EQ(Names(&list), c.expected);
        EXPECT_EQ(NamesBackwards(&list), c.expected);
    }
}

TEST(Lists, FindNameIsExactAndContinues) {
    List list;
    NewList(&list);
    Named a("same"), b("other"), c("same"), d("Same");
    for (Named* n : {&a, &b, &c, &d}) AddTail(&list, &n->node);
    EXPECT_EQ(FindName(&list, "same"), &a.node);
    // Given a node, the search starts behind it, so passing the last hit finds the next: from a it
    // skips b and finds c. From c there is just "Same" left, which differs in case.
    EXPECT_EQ(FindName(&a.node, "same"), &c.node);
    EXPECT_EQ(FindName(&c.node, "same"), nullptr);
    EXPECT_EQ(FindName(&list, "Same"), &d.node);
    EXPECT_EQ(FindName(&list, "none"), nullptr);
}

TEST(Lists, MinListCarriesFullNodes) {
    MinList list;
    NewMinList(&list);
    EXPECT_TRUE(IsMinListEmpty(&list));
    Named a("a"), b("b"), c("c");
    // The casts rely on a Node beginning with the same two links as a MinNode.
    AddTail(&list, reinterpret_cast<MinNode*>(&b.node));
    AddHead(&list, reinterpret_cast<MinNode*>(&a.node));
    Insert(&list, reinterpret_cast<MinNode*>(&c.node), reinterpret_cast<MinNode*>(&b.node));
    std::vector<std::string> names;
    // GetHead and GetSucc give null at the end, so this loop tests the node itself, unlike the
    // walk in Names.
    for (MinNode* n = GetHead(&list); n; n = GetSucc(n)) names.push_back(reinterpret_cast<Node*>(n)->ln_Name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
    Remove(reinterpret_cast<MinNode*>(&b.node));
    EXPECT_EQ(RemTail(&list), reinterpret_cast<MinNode*>(&c.node));
    EXPECT_EQ(RemHead(&list), reinterpret_cast<MinNode*>(&a.node));
    EXPECT_EQ(RemHead(&list), nullptr);
    EXPECT_TRUE(IsMinListEmpty(&list));
}

// The splice keeps both directions linked, to either list's end, and leaves
// the source an empty list that takes nodes again.
TEST(Lists, AppendListMovesEveryNodeInOrder) {
    Named a("a"), b("b"), c("c"), d("d");
    List to, from;
    NewList(&to);
    NewList(&from);
    AppendList(&to, &from);
    EXPECT_TRUE(IsListEmpty(&to));
    AddTail(&from, &a.node);
    AddTail(&from, &b.node);
    AppendList(&to, &from);  // into an empty list
    EXPECT_TRUE(IsListEmpty(&from));
    AddTail(&from, &c.node);
    AddTail(&from, &d.node);
    AppendList(&to, &from);
    const std::vector<std::string> all{"a", "b", "c", "d"};
    EXPECT_EQ(Names(&to), all);
    EXPECT_EQ(NamesBackwards(&to), all);
    EXPECT_TRUE(IsListEmpty(&from));
    AppendList(&to, &from);  // an empty source changes nothing
    EXPECT_EQ(Names(&to), all);
    // Node d came over in the splice and is the last one. Removing it shows that its links lead to
    // the new list's end and no longer to the source's.
    Remove(&d.node);
    AddTail(&from, &d.node);
    EXPECT_EQ(Names(&from), std::vector<std::string>{"d"});
    EXPECT_EQ(NamesBackwards(&to), (std::vector<std::string>{"a", "b", "c"}));
}
