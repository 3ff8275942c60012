// The parts of a private machine for the real main window that the window
// fixture and the window-input fixture share: a temporary tree whose data
// volume ("data:") is a second file system, the memory pool with the
// preferences at their defaults and the program's lists, and the classes and
// pictures the window is built from (the build's program drawer).
#pragma once

#include <initializer_list>
#include <string>

struct MachineTree {
    std::string tmp;   // the temporary drawer, removed by ReleaseMachine
    std::string root;  // the host's "/" of the machine
};

// Makes the tree in /tmp/orvane-<tag>-XXXXXX with `drawers` below its root
// (home/user and run/user always) and points the namespace at it. A failure
// is fatal to the calling test.
void MakeMachineTree(const char* tag, std::initializer_list<const char*> drawers, MachineTree& out);
// Rewrites the mount table: "/" and /data and, with extra, /extra.
void WriteMachineMounts(const MachineTree& tree, bool extra);

// The memory pool, the preferences at their defaults (a fixed date format),
// the generic, other and chooser lists, the column sets and LinksList.
void MakeMachineLists();
void FreeMachineLists();

// The desktop locked as ActiveScreen, the BOOPSI classes, the image table
// and the tandrel.gadget library of the program drawer.
void OpenMachineClasses();
void CloseMachineClasses();

// The screen unlocked, the scripted answers off and the tree removed.
void ReleaseMachine(const MachineTree& tree);
