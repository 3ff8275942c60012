// The records of bookmarks and favorites. The master lists hold them in the
// user's order; the shown Bookmarks and Favorites lists hold copies.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "support/generic_list.h"

struct BookmarksNode : GenericNode {
    ULONG bn_Reserved[2];          // zero in every record the program makes
    UWORD bn_Selected;
    intuition::Object* bn_Image;   // the content row's icon; not copied
    ULONG bn_Kind;                 // list kind of the location (13 a drawer)
    char bn_Name[128];
    char bn_Path[1024];            // the drawer for kind 13, else empty
    char bn_Key[128];              // "[Bkm]" and the name
};

struct FavoritesNode : GenericNode {
    ULONG fn_Reserved[2];          // zero in every record the program makes
    UWORD fn_Selected;
    intuition::Object* fn_NavImage;  // navigation row icon and label, owned while the tree exists
    intuition::Object* fn_NavLabel;
    intuition::Object* fn_Image;   // the content row's icon; not copied
    ULONG fn_Kind;
    char fn_Name[128];
    char fn_Path[1024];            // the drawer for kind 13; "Workbench" for the Workbench favorite
    char fn_Key[1024];             // "[Fav]" and the path, or "Workbench"
};
