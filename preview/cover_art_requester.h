// The two-page requester of the cover-art download: pick a release of the
// search, then look at its front cover and choose its size.
#pragma once

#include "platform/exec/types.h"

extern ULONG DCA_DoScale, DCA_Width, DCA_Height;  // the answers of the second page

// Over MusicBrainzList: 1 for OK (ChosenMusicBrainzNode and the DCA_ answers
// set, the cover in OV_MusicBrainzPreview), 0 for Cancel, -1 when the
// requester cannot be built.
LONG DownloadCoverArtReq();

// Cover answers beyond this are refused.
constexpr ULONG kCoverBytesMax = 32u << 20;
