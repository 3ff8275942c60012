/*
 * Fills the record fields that come from reading a file itself: type, picture dimensions, audio
 * tags and version. An options record, built from the preferences or for search results, says
 * which readers may run. IdentifyFileContents finds the type first, since the group it yields
 * decides which further reader applies, and hands one FileLook through them.
 * CopyFileContentsFields carries the results to another record under the same options.
 */
#include "listing/file_contents.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "listing/bounded_format.h"
#include "listing/column_sets.h"
#include "listing/file_look.h"
#include "listing/file_types.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/datatype_services.h"
#include "support/file_facts.h"
#include "support/paths.h"
#include "support/strings.h"
#include "support/version_strings.h"

namespace {

bool Has(CONST_STRPTR text, CONST_STRPTR part) { return Vek_Find(text, LONG(std::strlen(text)), part, 0) >= 0; }

// Info files are left out, and a file without a readable picture header keeps its cn_Dimensions as
// it was. The text is width, height and depth, such as "640x480x24".
void PictureDimensions(struct ContentNode* r, FileLook& look) {
    PictureSize size;
    if (Vek_IsInfoFile(ContentPath(r)) || !PictureHeaderOf(ContentPath(r), &look, &size, nullptr)) return;
    BoundedFormat(r->cn_Dimensions, sizeof r->cn_Dimensions, "%lux%lux%lu", (unsigned long)size.width,
                  (unsigned long)size.height, (unsigned long)size.depth);
}

// Goes by the type text, so GetFileType must have set it before. The tests are independent: a text
// naming two formats runs both readers.
void AudioTags(struct ContentNode* r) {
    if (Has(r->cn_TypeText, "MP3")) GetMP3Tags(r);
    if (Has(r->cn_TypeText, "FLAC")) GetFLACTags(r);
    if (Has(r->cn_TypeText, "WAV")) GetWAVTags(r);
    if (Has(r->cn_TypeText, "AIFF")) GetAIFFTags(r);
}

void Version(struct ContentNode* r, const FileLook& look) {
    VersionFields fields;
    if (!Vek_ReadVersion(ContentPath(r), &fields, &look.head) || !fields.version[0]) return;
    BoundedCopy(r->cn_VersionText, fields.version, sizeof r->cn_VersionText);
    // "nan" or "inf" would break the sort's ordering; such a text is no version.
    const float version = std::strtof(r->cn_VersionText, nullptr);
    // The text is kept even when the number falls back to 0: "45.12" sorts as 45.12, while "v2"
    // fails the digit test and "1e99" overflows to infinity. The cast keeps isdigit defined for
    // bytes above 127.
    r->cn_Version =
        std::isdigit(static_cast<unsigned char>(r->cn_VersionText[0])) && std::isfinite(version) ? version : 0.0f;
}

template <size_t N>
void CopyText(char (&to)[N], const char (&from)[N]) {
    // Copies the whole array, terminator included; N is deduced from both sides, so fields of
    // different sizes do not compile.
    std::memcpy(to, from, N);
}

// A record without sound facts gets no block; a block that rows may point
// into stays and is emptied.
void CopyAudio(struct ContentNode* to, const struct ContentNode* from) {
    if (from->cn_Audio)
        AudioToWrite(to) = *from->cn_Audio;
    else if (to->cn_Audio)
        *to->cn_Audio = ContentAudio{};
}

}  // namespace

// Prefs must be loaded here, as it is read without a test. The two preferences mean yes when they
// are 0.
FileContentsOptions CurrentFileContentsOptions() {
    return {.byContent = Prefs->DetermineDatatype == 0,
            .withDetails = Prefs->WhenScanningADrawer == 0,
            .dimensions = ColInfo_GetDimensions != 0,
            .audioTags = ColInfo_GetMP3 != 0,
            .version = ColInfo_GetVersion != 0,
            .icons = nullptr};
}

// Works without Prefs, with type reading then off. Version stays on, yet takes effect just for
// records whose group is DTG_SYSTEM.
FileContentsOptions SearchResultContentsOptions() {
    return {.byContent = Prefs && Prefs->DetermineDatatype == 0,
            .withDetails = false,
            .dimensions = false,
            .audioTags = false,
            .version = true,
            .icons = nullptr};
}

// The detail options are left out because they act under byContent alone; set without it, they
// cause no reading.
bool ReadsContents(const FileContentsOptions& o) { return o.byContent || o.version; }

void IdentifyFileContents(struct ContentNode* r, const FileContentsOptions& o) {
    FileLook look;  // each file is opened once for all its readers
    if (o.byContent) {
        GetFileType(r, o.icons, &look);
        if (o.withDetails) {
            if ((r->cn_DTGroup == DTG_PICTURE || r->cn_DTGroup == DTG_ANIMATION) && o.dimensions)
                PictureDimensions(r, look);
            if (r->cn_DTGroup == DTG_SOUND && o.audioTags) AudioTags(r);
        }
    }
    // With byContent off, the group tested is the one the record already carried, so it must have
    // been set beforehand.
    if (o.version && r->cn_DTGroup == DTG_SYSTEM) Version(r, look);
}

// Must cover each field IdentifyFileContents can change, or the copy would mix old and new facts.
// Empty values are copied too and so clear stale ones.
void CopyFileContentsFields(struct ContentNode* to, const struct ContentNode* from,
                            const FileContentsOptions& options) {
    if (options.version) {
        to->cn_Version = from->cn_Version;
        CopyText(to->cn_VersionText, from->cn_VersionText);
    }
    if (!options.byContent) return;
    to->cn_DTGroup = from->cn_DTGroup;
    // This and cn_IconName are copied as pointers, so the strings must outlive both records, as
    // the literals set by SetDrawerTexts do.
    to->cn_GroupName = from->cn_GroupName;
    CopyText(to->cn_TypeText, from->cn_TypeText);
    to->cn_IconName = from->cn_IconName;
    CopyText(to->cn_Dimensions, from->cn_Dimensions);
    CopyAudio(to, from);
}
