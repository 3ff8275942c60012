// The start-up probe of the sound datatype (declared in
// preview/sound_datatype_probe.h and preview/preview_services.h).
#include "preview/sound_datatype_probe.h"

#include <cstdlib>
#include <cstring>

#include "preview/preview_services.h"
#include "support/version_strings.h"

BOOL FoundEnhancerSoundDatatype = FALSE;

BOOL IsEnhancerSoundDatatype(CONST_STRPTR version, CONST_STRPTR comment) {
    if (!version || !comment) return FALSE;
    char* end = nullptr;
    const long major = std::strtol(version, &end, 10);
    const long revision = *end == '.' ? std::strtol(end + 1, nullptr, 10) : 0;
    // Both numbers are tested on their own, as the datatype's releases number them.
    return major > 53 && revision > 5 && std::strstr(comment, "A-Eon Technology Limited") ? TRUE : FALSE;
}

void CheckSoundDatatypeVersion() {
    if (!Vek_GetVersion("CLASSES:DataTypes/sound.datatype") || !Vek_GetVersionVersion[0]) return;
    if (IsEnhancerSoundDatatype(Vek_GetVersionVersion, Vek_GetVersionComment)) FoundEnhancerSoundDatatype = TRUE;
}
