// The cover-art download of the selected MP3 or FLAC file: the album search,
// the requester and the saved picture (DownloadCoverArt, declared in
// preview/preview_services.h).
#include <cstring>
#include <string>

#include "app/app_services.h"
#include "fileops/copy_item.h"
#include "listing/column_sets.h"
#include "listing/drawer_reading.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "online/http_get.h"
#include "platform/dos/errors.h"
#include "platform/dos/objects.h"
#include "prefs/prefs_record.h"
#include "preview/cover_art_requester.h"
#include "preview/cover_art_search.h"
#include "preview/musicbrainz_releases.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/datatype_services.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

// Fetches a cover picture for one MP3 or FLAC file and stores it in the drawer. The steps run in a
// fixed order, each needing the one before: tags, album and artist confirmed by the user, release
// search, choice in the requester, saving. Between them data travels in globals and files: the
// search answer in OV_MusicBrainz, the releases in MusicBrainzList, the picture in
// OV_MusicBrainzPreview and the wanted size in the DCA_ variables. A step that is cancelled or
// fails ends the whole run with FALSE.
constexpr ULONG kInfoImage = 1, kErrorImage = 3;
constexpr ULONG kEntryFile = 1, kGroupSound = 3;
constexpr LONG MSG_CONTINUE = 32, MSG_NO_FILE = 70, MSG_NOT_AUDIO = 1154, MSG_ENTER_CHANGES = 1155,
               MSG_SEARCH_FAILED = 1156, MSG_PARSE_FAILED = 1157, MSG_NOT_FOUND = 1158, MSG_ARTIST = 1163,
               MSG_ALBUM = 1164;
constexpr char kTagsPicture[] = "PROGDIR:Images/Req_ID3Tags.png";
// A release search answers some tens of kilobytes; more is no answer of it.
constexpr ULONG kAnswerBytesMax = 4u << 20;

// A plain, case-sensitive substring search, so "MP3" may stand anywhere in the type text; neither
// argument may be null.
bool Has(const char* text, const char* word) { return std::strstr(text, word) != nullptr; }

void Tell(ULONG image, LONG message) {
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, image, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                    Vek_LocaleString(message));
}

// With ColInfo_GetMP3 set the tags are taken as read already with the listing. Otherwise they are
// read here, so that the edit requester has an album and artist to start from.
void ReadTagsWhenNotListed(struct ContentNode* record) {
    if (ColInfo_GetMP3 || record->cn_DTGroup != kGroupSound) return;
    if (Has(record->cn_TypeText, "MP3")) GetMP3Tags(record);
    if (Has(record->cn_TypeText, "FLAC")) GetFLACTags(record);
}

// Album and artist as the user leaves them; FALSE after Cancel.
bool AskAlbumAndArtist(const struct ContentNode* record, std::string& album, std::string& artist) {
    // The two shared requester buffers carry the texts both ways: filled from the tags before
    // EditNode and read back after it. Tags longer than the buffers are cut.
    BoundedCopy(AslReqFile, AudioOf(record).cn_Album, sizeof AslReqFile);
    BoundedCopy(AslReqDrawer, AudioOf(record).cn_Artist, sizeof AslReqDrawer);
    if (EditNode(Vek_LocaleString(MSG_ENTER_CHANGES), kTagsPicture, Vek_LocaleString(MSG_ALBUM),
                 Vek_LocaleString(MSG_ARTIST), 0, 0, 0, 0) != 1)
        return false;
    // At most 127 bytes of each text go into the search. The buffer serves twice, so the album
    // must be in its string before the artist is copied over it.
    char kept[128];
    BoundedCopy(kept, AslReqFile, sizeof kept);
    album = kept;
    BoundedCopy(kept, AslReqDrawer, sizeof kept);
    artist = kept;
    return true;
}

// The releases found for album and artist in MusicBrainzList; FALSE after
// telling why there are none.
bool SearchReleases(const std::string& album, const std::string& artist) {
    // Anything but 0 is a failed download. What has arrived of the answer is deleted, and the user
    // sees the reason HTTPGetBounded left in HTTPGetErrorMessage.
    if (HTTPGetBounded(preview::ReleaseSearchUrl(album, artist).c_str(), OV_MusicBrainz, kAnswerBytesMax) != 0) {
        dos::DeleteFile(OV_MusicBrainz);
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kErrorImage, 0, "%s\n\n%s",
                        Vek_LocaleString(MSG_CONTINUE), Vek_LocaleString(MSG_SEARCH_FAILED), HTTPGetErrorMessage);
        return false;
    }
    // The rows of the last search go before new ones are parsed in. The chosen node is cleared
    // with them, as it may point into the list just emptied.
    Vek_ClearGenericList(MusicBrainzList);
    ChosenMusicBrainzNode = nullptr;
    const LONG parsed = ParseMusicBrainzMetadata();
    if (parsed == MB_PARSE_FAILED) Tell(kErrorImage, MSG_PARSE_FAILED);
    if (parsed == MB_NO_RELEASE)
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kErrorImage, 0, Vek_LocaleString(MSG_NOT_FOUND),
                        Vek_LocaleString(MSG_CONTINUE), album.c_str(), artist.c_str());
    return parsed == MB_RELEASES_ADDED;
}

// The downloaded cover as the drawer's cover picture, whose name is the
// program's own, never one the server gave.
bool SaveCover(CONST_STRPTR drawer) {
    char target[1024];
    // CoverArtName 0 means Folder.jpg, any other value Cover.jpg. When the joined path can't be
    // made, nothing is written.
    if (!Vek_JoinFilename(target, drawer, Prefs->CoverArtName == 0 ? "Folder.jpg" : "Cover.jpg")) return false;
    // With scaling on, the picture is converted to a JPEG using DCA_Width and DCA_Height;
    // otherwise the download is copied without conversion. The two calls report success
    // differently, 0 against COPY_DONE, hence the separate comparisons.
    const bool saved = DCA_DoScale ? Vek_ConvertImage(OV_MusicBrainzPreview, target, "jpeg", TRUE, DCA_Width,
                                                      DCA_Height, FALSE, 1) == 0
                                   : CopyItem(OV_MusicBrainzPreview, target, nullptr, FALSE, FALSE) == COPY_DONE;
    if (!saved)
        Vek_IOError(Objects[OID_WINDOW], nullptr, RequesterTitle, kErrorImage, 0, dos::IoErr(), "%s",
                    Vek_LocaleString(MSG_CONTINUE), target);
    return saved;
}

BOOL DownloadFor(CONST_STRPTR drawer, struct ContentNode* record) {
    // Removes the answer of an earlier search, so that it can't be taken for the one of this run.
    dos::DeleteFile(OV_MusicBrainz);
    ReadTagsWhenNotListed(record);
    std::string album, artist;
    if (!AskAlbumAndArtist(record, album, artist)) return FALSE;
    if (!SearchReleases(album, artist)) return FALSE;
    // 1 means the user accepted a cover, which then lies in OV_MusicBrainzPreview. The test must
    // come first, as SaveCover reads that file and the DCA_ values the requester sets on
    // acceptance.
    if (DownloadCoverArtReq() != 1 || !SaveCover(drawer)) return FALSE;
    // With MonitorDrawer off the drawer is read again here, so that the new picture shows up in
    // the listing; with it on this is left out.
    if (!Prefs->MonitorDrawer) {
        ScanDrawer();
        DetailsPane2();
    }
    return TRUE;
}

}  // namespace

BOOL DownloadCoverArt(CONST_STRPTR path, struct ContentNode* record) {
    SetPreviewPanePause();
    if (!record || record->cn_EntryType != kEntryFile) {
        Tell(kInfoImage, MSG_NO_FILE);
        return FALSE;
    }
    if (!Has(record->cn_TypeText, "MP3") && !Has(record->cn_TypeText, "FLAC")) {
        Tell(kInfoImage, MSG_NOT_AUDIO);
        return FALSE;
    }
    // The main window stays blocked for the whole run. The steps sit in DownloadFor so that each
    // of its early returns still comes back to the unblocking call below.
    Vek_BlockWindow(MainWindow, 1);
    const BOOL saved = DownloadFor(path ? path : "", record);
    Vek_BlockWindow(MainWindow, 0);
    return saved;
}
