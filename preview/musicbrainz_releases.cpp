// The search answer's releases (declared in preview/musicbrainz_releases.h).
#include "preview/musicbrainz_releases.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <string>

#include "listing/lists_setup.h"
#include "platform/dos/files.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"

// Turns the saved XML answer of an album search into records at the tail of MusicBrainzList.
// ParseMusicBrainzMetadata loads the whole file into memory, parses it, and makes one record for
// each release element, in the answer's order. The helpers copy single values into the record's
// fixed fields, cutting what is too long.
struct MusicBrainzNode* ChosenMusicBrainzNode = nullptr;

namespace {

template <std::size_t N>
void Keep(char (&field)[N], const char* text) {
    BoundedCopy(field, text ? text : "", N);
}

// Only the first credited artist is taken; one without an id is passed over whole, its name
// included.
void ReadArtist(MusicBrainzNode* r, pugi::xml_node release) {
    const pugi::xml_node artist = release.child("artist-credit").child("name-credit").child("artist");
    const pugi::xml_attribute id = artist.attribute("id");
    if (!id) return;
    Keep(r->mb_ArtistId, id.value());
    Keep(r->mb_ArtistName, artist.child_value("name"));
}

void ReadGroup(MusicBrainzNode* r, pugi::xml_node release) {
    const pugi::xml_node group = release.child("release-group");
    const pugi::xml_attribute id = group.attribute("id");
    if (!id) return;
    Keep(r->mb_ReleaseGroupId, id.value());
    Keep(r->mb_PrimaryType, group.child_value("primary-type"));
}

// A missing element yields an empty pugixml node, and reading a child or value of that gives empty
// text, so the chained lookups need no checks.
void ReadRelease(MusicBrainzNode* r, pugi::xml_node release) {
    Keep(r->mb_Id, release.attribute("id").value());
    Keep(r->mb_ScoreText, release.attribute("ext:score").value());
    // The number comes from the text as already cut to its field, at most five characters: "100"
    // gives 100, and text without leading digits gives 0.
    r->mb_Score = ULONG(std::strtoul(r->mb_ScoreText, nullptr, 10));
    Keep(r->mb_Title, release.child_value("title"));
    Keep(r->mb_Status, release.child_value("status"));
    ReadArtist(r, release);
    ReadGroup(r, release);
    // Only the first release event supplies the date and area, just as the first medium alone
    // supplies the format below.
    const pugi::xml_node event = release.child("release-event-list").child("release-event");
    Keep(r->mb_Date, event.child_value("date"));
    Keep(r->mb_Area, event.child("area").child_value("name"));
    const pugi::xml_node media = release.child("medium-list");
    Keep(r->mb_TrackCount, media.child_value("track-count"));
    Keep(r->mb_Format, media.child("medium").child_value("format"));
}

bool ReadAnswer(std::string& text) {
    const BPTR file = dos::Open(OV_MusicBrainz, dos::MODE_OLDFILE);
    if (!file) return false;
    char block[8192];
    LONG got = 0;
    while ((got = dos::Read(file, block, sizeof block)) > 0) text.append(block, std::size_t(got));
    dos::Close(file);
    // Read gives 0 at the end of the file and a negative value on an error, so an answer read only
    // in part is refused.
    return got == 0;
}

}  // namespace

LONG ParseMusicBrainzMetadata() {
    std::string text;
    if (!ReadAnswer(text)) return MB_PARSE_FAILED;
    pugi::xml_document document;
    // The default parse expands only the five predefined entities and
    // character references, never the answer's own.
    if (!document.load_buffer(text.data(), text.size())) return MB_PARSE_FAILED;
    const pugi::xml_node list = document.document_element().child("release-list");
    // A missing count attribute reads as 0 and so also means that no release was found.
    if (!list || list.attribute("count").as_ullong() == 0) return MB_NO_RELEASE;
    for (pugi::xml_node release = list.child("release"); release; release = release.next_sibling("release")) {
        auto* record = static_cast<MusicBrainzNode*>(Vek_CreateGenericListNode(sizeof(MusicBrainzNode), nullptr));
        // When no record can be made, reading stops and the releases added before it stay in the
        // list.
        if (!record) break;
        ReadRelease(record, release);
        Vek_AddGenericListNode(MusicBrainzList, record, GL_ADD_TAIL);
    }
    return MB_RELEASES_ADDED;
}
