// One FTP site of the user's list, opened through FTPMount.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "support/generic_list.h"

struct FTPSitesNode : GenericNode {
    LONG fs_Reserved;
    UWORD fs_Selected;
    // Rows made by the row builders and disposed of with the list's rows.
    intuition::Object* fs_NavImage;
    intuition::Object* fs_NavLabel;
    intuition::Object* fs_Image;
    intuition::Object* fs_Label;
    char fs_Name[128];
    char fs_Key[135];        // "[FTP]" and the name
    char fs_Host[128];
    LONG fs_Port;
    LONG fs_Timeout;
    BOOL fs_Anonymous;
    char fs_User[128];
    char fs_Password[128];   // kept in memory only; never written to the preferences
    char fs_RemoteDrawer[1024];
};
