// The drawer and file page: one entry's facts with its icon, the version of
// a plain file, the tags of a sound and the size of a picture (declared in
// preview/preview_services.h).
#include "listing/entry_names.h"
#include "preview/file_page.h"

#include <cstring>
#include <string>
#include <string_view>

#include "listing/lists_setup.h"
#include "listing/records.h"
#include "preview/info_texts.h"
#include "preview/pane_gadgets.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/datatype_services.h"
#include "support/file_facts.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "support/version_strings.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

namespace {

// Fills the page for one drawer or file: first its icon, then rows of facts, attached to the
// gadget once complete. The entry type decides whether size and version are shown, and the
// datatype group whether sound tags or picture dimensions follow. Tags and dimensions missing from
// the record are read from the file and kept in the record, so a later visit can use them without
// reading again.
constexpr LONG MSG_NAME = 249, MSG_TYPE = 252, MSG_SIZE = 254, MSG_DATE = 255, MSG_PROTECTION = 256,
               MSG_FILENOTE = 257, MSG_DIMENSIONS = 258, MSG_VERSION = 260, MSG_BYTES = 276;
constexpr ULONG GROUP_SOUND = 3, GROUP_PICTURE = 6;

// These are the entry types shown with a drawer's icon. Type 1 is the one that gets size and
// version rows.
bool IsDrawerKind(ULONG entryType) { return entryType == 0 || entryType == 2 || entryType == 4; }

struct TagReader {
    const char* key;  // occurs in the type text
    BOOL (*read)(struct ContentNode*);
};
// Tried from the top, and the first key found in the type text decides, so at most one reader
// runs.
constexpr TagReader kTagReaders[] = {
    {"MP3", GetMP3Tags}, {"FLAC", GetFLACTags}, {"WAV", GetWAVTags}, {"AIFF", GetAIFFTags}};

void AddRow(LONG label, std::string_view value) { AddInfoRow(PreviewDrawerFileInfoList, Vek_LocaleString(label), value); }

std::string SizeText(const ContentNode& record) {
    // The short text comes first and the exact count in brackets, as in "1.2 MB (1,234,567
    // bytes)".
    return std::string(Field(record.cn_SizeText)) + " (" + GroupedNumber(static_cast<QUAD>(record.cn_Size)) + " " +
           Vek_LocaleString(MSG_BYTES) + ")";
}

void AddSoundRows(ContentNode& record) {
    AddBlankInfoRow(PreviewDrawerFileInfoList);
    // The file is read when either the duration or the title is empty, so a sound without a title
    // tag is read again on each visit.
    if (!AudioOf(&record).cn_DurationText[0] || !AudioOf(&record).cn_Title[0]) {
        const std::string type(Field(record.cn_TypeText));
        for (const TagReader& reader : kTagReaders) {
            if (type.find(reader.key) == std::string::npos) continue;
            reader.read(&record);
            break;
        }
    }
    // Taken after the reader has run. The table below holds views with fixed lengths, and views
    // made earlier would miss the tags just read.
    const ContentAudio& audio = AudioOf(&record);
    const struct {
        LONG label;
        std::string_view value;
    } rows[] = {
        {657, Field(audio.cn_Title)},       {658, Field(audio.cn_DurationText)},
        {659, Field(audio.cn_Artist)},      {660, Field(audio.cn_AlbumArtist)},
        {661, Field(audio.cn_Album)},       {662, Field(audio.cn_Track)},
        {663, Field(audio.cn_Disc)},        {664, Field(audio.cn_Year)},
        {665, Field(audio.cn_Genre)},       {666, Field(audio.cn_CommentTag)},
        {667, Field(audio.cn_Composer)},    {668, Field(audio.cn_BitRateText)},
        {669, Field(audio.cn_SampleRateText)}, {670, Field(audio.cn_Encoder)},
        {671, Field(audio.cn_Mode)},        {672, Field(audio.cn_Codec)},
    };
    // Empty tags get their row too, so the list has the same layout for every sound.
    for (const auto& row : rows) AddRow(row.label, row.value);
}

// A picture that cannot be read leaves the text empty rather than taking the
// size of whatever picture was measured before.
void AddPictureRows(ContentNode& record) {
    AddBlankInfoRow(PreviewDrawerFileInfoList);
    // Measures only when the record has no dimensions yet. The Vek_DPS_ globals are used only
    // after a successful call, giving for example "640x480x24" for width, height and depth.
    if (!record.cn_Dimensions[0] && Vek_DatatypesPictureSize(ContentPath(&record))) {
        const std::string size = std::to_string(Vek_DPS_Width) + "x" + std::to_string(Vek_DPS_Height) + "x" +
                                 std::to_string(Vek_DPS_Depth);
        BoundedCopy(record.cn_Dimensions, size.c_str(), sizeof record.cn_Dimensions);
    }
    AddRow(MSG_DIMENSIONS, Field(record.cn_Dimensions));
}

void PreviewDrawerFileShowInfo(ContentNode& record) {
    // Blocked until the last line because version, tags and picture size may be read from the
    // file. An early return in between would leave the window blocked.
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    AddRow(MSG_NAME, std::string_view(record.cn_Name));
    AddRow(MSG_TYPE, Field(record.cn_TypeText));
    if (record.cn_EntryType == 1) {
        AddRow(MSG_SIZE, SizeText(record));
        // Leaves its result in the global Vek_GetVersionFull, so the row has to follow before
        // another version is read.
        Vek_GetVersion(ContentPath(&record));
        AddRow(MSG_VERSION, Vek_GetVersionFull);
    }
    AddRow(MSG_DATE, Field(record.cn_DateText));
    AddRow(MSG_PROTECTION, Field(record.cn_ProtectionText));
    AddRow(MSG_FILENOTE, record.cn_Comment ? record.cn_Comment : "");
    // An icon file can belong to the picture group as well, but it gets no dimensions row.
    if (record.cn_DTGroup == GROUP_SOUND)
        AddSoundRows(record);
    else if (record.cn_DTGroup == GROUP_PICTURE && !Vek_IsInfoFile(ContentPath(&record)))
        AddPictureRows(record);
    AttachInfoList(OID_PRE_DRAWERFILE_LIST, PreviewDrawerFileInfoList);
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}

}  // namespace

std::string DrawerFileIconPath(const ContentNode& record) {
    const bool drawer = IsDrawerKind(record.cn_EntryType);
    const std::string path(ContentPath(&record));
    const bool isIcon = Vek_IsInfoFile(drawer ? ContentPath(&record) : EntryName(&record));
    // An entry that is itself an icon file is shown as its own icon. Otherwise "Work:Song.mp3"
    // looks for "Work:Song.mp3.info".
    const std::string own = isIcon ? path : path + ".info";
    if (Vek_FileExists(own.c_str())) return own;
    // The fallback path is returned without checking that it exists. For a file it depends on
    // cn_IconName: "def_music.info" gives "ENVARC:Sys/def_music.info".
    return drawer ? std::string("ENVARC:Sys/def_drawer.info") : "ENVARC:Sys/" + std::string(record.cn_IconName.c_str());
}

void PreviewDrawerFile(struct ContentNode* record) {
    EnterInfoPage(PREVIEWPAGE_DRAWERFILE, OID_PRE_DRAWERFILE_PIC);
    // As the page is entered first, a null record still switches to it but adds no picture or
    // rows.
    if (!record) return;
    ShowPreviewPicture(OID_PRE_DRAWERFILE_PIC, DrawerFileIconPath(*record).c_str(), -1);
    PreviewDrawerFileShowInfo(*record);
}
