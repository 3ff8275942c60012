// The record behind every menu object, shared by the class and its Qt bridge.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/gadgets/menuclass.h"

namespace intuition {
struct Window;
}

namespace gadgets::menu {

struct Data {
    IPTR type = T_ITEM;
    std::string label;
    bool bar = false;
    ULONG id = 0;
    std::string key;
    Object* image = nullptr;
    bool freeImage = false;
    bool disabled = false;
    bool toggle = false;
    bool checkit = false;
    ULONG mx = 0;
    bool selected = false;
    bool hidden = false;
    IPTR userData = 0;
    bool picked = false;  // picked in the last menu session, until MM_NEXTSELECT has handed it out
    Object* parent = nullptr;
    std::vector<Object*> children;
    bool freeImages = false;  // root: images added to the tree belong to it
    bool uniqueIDs = false;   // root
};

Data* DataOf(Object* o);
// Held while a tree is read or changed (recursive).
std::recursive_mutex& TreeLock();
// Whether `o` is a menu object that still exists.
bool Live(Object* o);
Object* RootOf(Object* o);
bool Checkable(const Data* d);
// The user picked an item: marks it, moves check marks (toggle, mutual
// exclusion) and queues the menu pick on the window.
void Pick(Object* item, intuition::Window* win);
// Forgets the picks of a tree (a new menu session begins).
void ClearPicks(Object* root);
// The tree of `root` changed: menu bars showing it are brought in step.
void TreeChanged(Object* root);
// Registers the Qt bridge with window.class (once).
void RegisterBridge();

}  // namespace gadgets::menu
