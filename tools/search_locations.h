// Where the advanced search and the duplicate finder look: a typed drawer
// ("Search in") and the ticked rows of a tree of bookmarks, favorites and
// volumes. Both requesters build this part alike and fill
// SearchLocationsList from it on OK.
#pragma once

#include <string>
#include <vector>

#include "platform/exec/lists.h"
#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/window.h"
#include "support/generic_list.h"

struct SearchLocationsNode : GenericNode {
    char sl_Name[256];   // what the user saw
    char sl_Path[1024];  // the drawer searched
};

// The paths of SearchLocationsList in order.
std::vector<std::string> SearchLocationPaths();

// The gadget ids of the part in one requester.
struct SearchLocationIds {
    LONG tree, searchIn, drawer, pick;
};

class SearchLocationsForm {
public:
    explicit SearchLocationsForm(const SearchLocationIds& ids) : ids_(ids) {}
    ~SearchLocationsForm();
    SearchLocationsForm(const SearchLocationsForm&) = delete;
    SearchLocationsForm& operator=(const SearchLocationsForm&) = delete;

    // The tree's rows and the location list; false when either cannot be
    // made (after "Could not open window." for the list).
    bool Prepare();
    // The framed tree and the "Search in" row, made into the layout.
    bool AddTo(intuition::Object* layout);
    void Opened(intuition::Window* win) { window_ = win; }
    // The drawer button: the chosen drawer becomes the field's text.
    void PickDrawer();

    // What the "Search in" box and field show.
    bool SearchInTicked() const;
    std::string Drawer() const { return drawer_; }

    enum class Outcome { Chosen, NoneGiven, Failed };
    // OK's first steps: SearchLocationsList refilled from the typed drawer
    // (when its box is ticked) and the ticked rows. NoneGiven after "No
    // search location specified." (with the requester's image); Failed after
    // "Could not create Exec list node.".
    Outcome Collect(intuition::Object* requesterWindow, bool searchIn, CONST_STRPTR drawer, ULONG noLocationImage);

private:
    bool AddRow(CONST_STRPTR text, CONST_STRPTR path, bool header);

    SearchLocationIds ids_;
    exec::List rows_{};
    bool rowsMade_ = false;
    std::vector<std::string> rowPaths_;  // the rows' user data
    char drawer_[1024] = "";
    intuition::Object* tree_ = nullptr;
    intuition::Object* searchIn_ = nullptr;
    intuition::Object* drawerField_ = nullptr;
    intuition::Window* window_ = nullptr;
};
