// The picture page: a picture scaled into the pane, turned upright, with its
// info line and EXIF list (declared in preview/preview_services.h).
#include <cstdio>
#include <cstring>
#include <string>

#include "app/app_services.h"
#include "browse/cursors.h"
#include "listing/current_records.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "platform/dos/cmdline.h"
#include "platform/gadgets/requester.h"
#include "prefs/prefs_record.h"
#include "preview/exif_data.h"
#include "preview/pane_gadgets.h"
#include "preview/picture_texts.h"
#include "preview/preview_services.h"
#include "preview/selected_record.h"
#include "preview/tool_paths.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/command_runner.h"
#include "support/file_facts.h"
#include "support/preview_image_class.h"
#include "support/requesters.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

namespace {

// Shows one picture file on the picture page, with optional rotation, info line and EXIF rows.
// SetPreviewImage empties the pane, reads the EXIF data, lets jpegtran write an upright copy if
// wanted, and then has the picture gadget load the file. EXIFRot carries the rotation from the
// EXIF step to the jpegtran command and the info line, and the Vek_PreviewImage globals carry the
// loaded picture's measures back from the gadget.
constexpr LONG MSG_CONTINUE = 32;
constexpr LONG MSG_NO_EXIF_DATA = 1110;
constexpr LONG MSG_COULD_NOT_ROTATE = 1331;

// The info line's text: the label shows it from here, not from a copy.
char infoLine[1024] = "";

// All three paths are quoted, so a name with spaces stays one argument. A rotation of 90 gives
// "-rotate 90", with the copy written to OV_jpegtran and the picture itself left alone.
std::string JpegtranCommand(ULONG rotation, CONST_STRPTR picture) {
    return dos::QuoteArgument(ToolPath("jpegtran")) + " -rotate " + std::to_string(rotation) + " -outfile " +
           dos::QuoteArgument(OV_jpegtran) + " " + dos::QuoteArgument(picture);
}

// The upright copy in OV_jpegtran; FALSE (after the requester) when jpegtran failed.
BOOL TurnUpright(CONST_STRPTR picture) {
    // An exit code of 0 counts as success.
    if (Vek_SystemTags(JpegtranCommand(EXIFRot, picture).c_str(), FALSE) == 0) return TRUE;
    Vek_EasyRequest(MainWindow, nullptr, RequesterTitle, gadgets::REQIMAGE_ERROR, 0, "%s",
                    Vek_LocaleString(MSG_CONTINUE), Vek_LocaleString(MSG_COULD_NOT_ROTATE));
    return FALSE;
}

void ShowInfoLine(const char* typeText, const char* sizeText) {
    const PictureFacts facts{typeText,
                             Vek_PreviewImageOrigWidth,
                             Vek_PreviewImageOrigHeight,
                             Vek_PreviewImageOrigDepth,
                             sizeText,
                             Vek_PreviewImagePreviewWidth,
                             Vek_PreviewImagePreviewHeight,
                             EXIFRot};
    // A pen of -1 in the preferences becomes pen 0 for the label, while the picture gadget is
    // given the -1 unchanged.
    const LONG background = Prefs->ImageBackgroundPen == -1 ? 0 : Prefs->ImageBackgroundPen;
    BoundedCopy(infoLine, PictureInfoLine(facts).c_str(), sizeof infoLine);
    SetPreviewLabel(OID_PRE_PICTURE_LABEL, infoLine, Prefs->ImageDetailsTextPen, background);
}

// Only JPEGs are handed to the EXIF reader; for other types the list says there is no data and the
// rotation is 0, which also keeps jpegtran from being run on them.
void ReadExif(CONST_STRPTR path, bool jpeg) {
    if (jpeg) {
        GetEXIFData(path);
    } else {
        ClearEXIFData(Vek_LocaleString(MSG_NO_EXIF_DATA));
        EXIFRot = 0;
    }
}

// The page as it is before a picture is shown on it.
void PreparePage() {
    BlankPreviewPicture(OID_PRE_PICTURE_PIC, Prefs->ImageBackgroundPen);
    if (Prefs->ShowImageDetails) SetPreviewLabel(OID_PRE_PICTURE_LABEL, "", Prefs->ImageDetailsTextPen, 0);
    if (Prefs->ShowEXIFData) ClearEXIFData("");
    BoundedCopy(EXIFRotation, "0", sizeof EXIFRotation);
    // A rotation left over from the previous picture must not reach this one's jpegtran test or
    // info line.
    EXIFRot = 0;
}

}  // namespace

BOOL SetPreviewImage(CONST_STRPTR path) {
    if (!Prefs || !Prefs->PreviewPane) return TRUE;
    SetPreviewPaneNone();
    ShowPreviewPage(PREVIEWPAGE_PICTURE);
    EXIFDataPaneOpen = Objects[OID_PRE_PICTURE_EXIF] != nullptr;
    // This exit comes before the window is blocked, so it has nothing to unblock; every later
    // return must release the window first.
    if (!path || !Vek_FileExists(path)) {
        ShowPreviewPage(PREVIEWPAGE_NONE);
        return FALSE;
    }
    Vek_BlockWindow(MainWindow, 1);
    PreparePage();
    char shown[1024];
    BoundedCopy(shown, path, sizeof shown);
    BoundedCopy(EXIFDataPath, path, sizeof EXIFDataPath);
    // The type and size texts come from the selected entry, not from path, so the caller should
    // pass the picture of that entry. Without a selection the type is empty and the picture is not
    // treated as a JPEG.
    const struct ContentNode* record = PreviewSelectedRecord();
    const char* typeText = record ? record->cn_TypeText : "";
    const bool jpeg = std::strstr(typeText, "JPEG") != nullptr;
    ReadExif(shown, jpeg);
    // jpegtran runs only when the preference is on and there is a rotation to apply. If it fails,
    // shown still names the original file, and the picture appears unturned.
    if (Prefs->RotateJPEG && EXIFRot != 0 && TurnUpright(path)) BoundedCopy(shown, OV_jpegtran, sizeof shown);

    // A picture that cannot be read leaves the empty page, never an earlier picture.
    Vek_PreviewImageOrigDepth = 0;
    ShowPreviewPicture(OID_PRE_PICTURE_PIC, shown, Prefs->ImageBackgroundPen);
    // The depth was set to 0 just before loading, so a depth still 0 means the gadget could not
    // read the file.
    if (Vek_PreviewImageOrigDepth == 0) {
        BlankPreviewPicture(OID_PRE_PICTURE_PIC, Prefs->ImageBackgroundPen);
        ShowPreviewPage(PREVIEWPAGE_NONE);
        Vek_BlockWindow(MainWindow, 0);
        return TRUE;
    }
    if (Prefs->ShowImageDetails) ShowInfoLine(typeText, record ? record->cn_SizeText : "");
    // The rows were gathered by ReadExif above; they are attached only now that the picture is
    // known to be readable.
    if ((Prefs->ShowEXIFData || EXIFDataPaneOpen) && jpeg) AttachInfoList(OID_PRE_PICTURE_EXIF, PreviewEXIFDataList);
    EnableMetadataMenuItem(TRUE);
    Vek_BlockWindow(MainWindow, 0);
    return TRUE;
}
