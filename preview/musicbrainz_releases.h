// The releases of an album search, read from the service's XML answer.
#pragma once

#include "platform/exec/types.h"
#include "support/generic_list.h"

// One release found; every text is cut to fit its field.
struct MusicBrainzNode : GenericNode {
    char mb_Id[128];
    char mb_ScoreText[6];
    ULONG mb_Score;
    char mb_Title[128];
    char mb_Status[128];
    char mb_ArtistId[128];
    char mb_ArtistName[128];
    char mb_ReleaseGroupId[128];
    char mb_PrimaryType[128];
    char mb_Date[128];
    char mb_Area[128];
    char mb_TrackCount[128];
    char mb_Format[128];
};

// The chosen release once the requester is answered (nullptr before).
extern struct MusicBrainzNode* ChosenMusicBrainzNode;

constexpr LONG MB_PARSE_FAILED = 0, MB_RELEASES_ADDED = 1, MB_NO_RELEASE = 10;

// Reads OV_MusicBrainz into MusicBrainzList (emptied by the caller). No
// entity of the answer's document type is expanded.
LONG ParseMusicBrainzMetadata();
