// The reader of the album search's XML answer, on any bytes as the service
// would send them: every release's texts stay within their fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "preview/musicbrainz_releases.h"
#include "private_tree.h"
#include "support/generic_list.h"
#include "support/memory.h"

// What the program keeps in its globals, here the fuzzer's own.
char OV_MusicBrainz[128] = "Home:answer.xml";
GenericList* MusicBrainzList = nullptr;

namespace {

template <size_t N>
void CheckField(const char (&field)[N]) {
    if (strnlen(field, N) == N) std::abort();
}

void CheckRelease(const MusicBrainzNode& r) {
    for (const auto* field : {&r.mb_Id, &r.mb_Title, &r.mb_Status, &r.mb_ArtistId, &r.mb_ArtistName,
                              &r.mb_ReleaseGroupId, &r.mb_PrimaryType, &r.mb_Date, &r.mb_Area, &r.mb_TrackCount,
                              &r.mb_Format})
        CheckField(*field);
    CheckField(r.mb_ScoreText);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string home = FuzzPrivateHome();
    static const bool lists = [] {
        if (!Vek_MemorySetup(3720, 93000) || !(MusicBrainzList = Vek_CreateGenericList())) std::abort();
        return true;
    }();
    (void)lists;
    std::ofstream(home + "/answer.xml", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (ParseMusicBrainzMetadata() == MB_RELEASES_ADDED)
        for (auto* n = Vek_FirstGenericListNode(MusicBrainzList); n; n = Vek_NextGenericListNode(MusicBrainzList))
            CheckRelease(*static_cast<MusicBrainzNode*>(n));
    Vek_ClearGenericList(MusicBrainzList);
    return 0;
}
