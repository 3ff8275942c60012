// "Convert image...": every selected picture converted through the
// datatypes into another format, optionally scaled, beside its source or
// into another drawer. The source is kept unless the user asks to delete it
// and the converted file is a different file; a failed conversion or copy is
// reported and not counted.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/app_services.h"
#include "app/ringhio_image.h"
#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "browse/tabs_node.h"
#include "fileops/copy_item.h"
#include "fileops/progress_close.h"
#include "fileops/progress_window.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/list_release.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "listing/selection.h"
#include "listing/special_rows.h"
#include "platform/dos/dos.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/datatype_services.h"
#include "support/file_facts.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "tools/image_conversion.h"
#include "tools/image_formats.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

// Walks the current list and takes its selected pictures one at a time through identifying,
// measuring, asking, converting to a scratch file and copying to the final name. ConvertImage runs
// the walk and the progress window; ConvertOne handles a single picture and answers with a Step
// that tells the walk how to go on. The settings travel in the CI_ globals: MeasurePicture fills
// some before the requester opens, the requester changes them, and ConvertOne reads them
// afterwards. When something changed, ShowChanges reports the count and brings the list up to
// date.
constexpr ULONG kInfoImage = 1, kWarningImage = 2, kErrorImage = 3;
constexpr LONG MSG_CONTINUE = 32, MSG_CONTINUE_ABORT = 33, MSG_EXISTS = 453, MSG_CONVERTING = 1341,
               MSG_GIF_DEPTH = 1354, MSG_NOT_IMAGE = 1355, MSG_UNSUPPORTED = 1356, MSG_FAILED = 1357,
               MSG_CONVERTED = 1358, MSG_OVERWRITE_SKIP_ABORT = 1359;
constexpr ULONG kPictureGroup = 6;
// NEXT goes on with the following record. STOP_WALK leaves the loop but still reaches ShowChanges
// for what was converted so far, while END_RUN closes the progress window and returns at once.
enum Step { NEXT, STOP_WALK, END_RUN };

// Everything asked is asked over the progress window; the picture the
// question is about must stand in it, not a name still waiting its turn.
intuition::Object* ProgressWindowObject() {
    ProgressWindowShowNow();
    return ProgressObjects[0];
}

void Tell(ULONG image, LONG message, CONST_STRPTR name = nullptr) {
    // With a name the catalog text is itself the format string and takes the name as its argument.
    // Without one it is passed through "%s", so a percent sign in it is printed as it stands.
    if (name)
        Vek_EasyRequest(ProgressWindowObject(), nullptr, RequesterTitle, image, 0, Vek_LocaleString(message),
                        Vek_LocaleString(MSG_CONTINUE), name);
    else
        Vek_EasyRequest(ProgressWindowObject(), nullptr, RequesterTitle, image, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                        Vek_LocaleString(message));
}

// The converted picture waits here before it is copied to its name; one per
// program copy, so two copies converting at once never share it.
std::string ScratchName() { return "T:OVx_CI." + std::to_string(::getpid()); }

// Fills the record's size from the file; CI_Depth, and the size to convert
// to when the picture keeps its dimensions.
void MeasurePicture(struct ContentNode& r, bool all) {
    if (Vek_DatatypesPictureSize(ContentPath(&r))) {
        const std::string size = std::to_string(Vek_DPS_Width) + "x" + std::to_string(Vek_DPS_Height) + "x" +
                                 std::to_string(Vek_DPS_Depth);
        BoundedCopy(r.cn_Dimensions, size.c_str(), sizeof r.cn_Dimensions);
    }
    // When the datatypes gave no size, the text already in the record is parsed instead.
    // "640x480x24" gives 640, 480 and 24; a number that is absent stays 0.
    unsigned long width = 0, height = 0, depth = 0;
    std::sscanf(r.cn_Dimensions, "%lux%lux%lu", &width, &height, &depth);
    CI_Depth = static_cast<LONG>(depth);
    // After All the size accepted in the requester must hold for the remaining pictures, so only
    // the depth is still taken from each of them.
    if (!all && CI_KeepOriginalDimensions) {
        CI_Width = static_cast<LONG>(width);
        CI_Height = static_cast<LONG>(height);
    }
}

bool SameFile(const std::string& a, const std::string& b) {
    // Compares the locked objects and not the names, so two spellings of one path count as the
    // same file. The locks are shared because both may fall on one file; a path that cannot be
    // locked gives false.
    BPTR first = dos::Lock(a.c_str(), dos::SHARED_LOCK);
    BPTR second = first ? dos::Lock(b.c_str(), dos::SHARED_LOCK) : 0;
    const bool same = first && second && dos::SameLock(first, second) == dos::LOCK_SAME;
    dos::UnLock(second);
    dos::UnLock(first);
    return same;
}

// Converts one selected picture; what the walk does next.
Step ConvertOne(struct ContentNode& r, bool& all, LONG& converted) {
    ProgressWindowLevel(2, 0);
    Vek_Identify(ContentPath(&r));
    if (Vek_DTGroupIDValue != kPictureGroup) return Tell(kInfoImage, MSG_NOT_IMAGE, r.cn_Name), NEXT;
    MeasurePicture(r, all);
    if (!all) {
        Vek_BlockWindow(ProgressWindowObject(), 1);
        const LONG answer = ConvertImageReq(r);
        Vek_BlockWindow(ProgressWindowObject(), 0);
        // Cancel and a window that did not open end the run. OK and All both go on to convert this
        // picture; All also keeps the requester from opening for the later ones.
        if (answer == 0 || answer == -1) return END_RUN;
        if (answer == 3) return NEXT;
        if (answer == 2) all = true;
    }
    LONG format = CI_OutputFormat;
    // The assignment runs only when the original format is kept; otherwise format stays the chosen
    // CI_OutputFormat. A negative index must not get past here, since it selects an entry of
    // kImageFormats below.
    if (CI_KeepOriginalFormat && (format = ImageFormatOfType(r.cn_TypeText)) < 0)
        return Tell(kInfoImage, MSG_UNSUPPORTED, r.cn_Name), NEXT;
    ProgressWindowText(2, r.cn_Name);
    // The requester merely warns about this combination, and after All it is not shown, so the
    // refusal has to be made here for each picture.
    if (CI_Depth > 8 && format == kImageFormatGif) return Tell(kWarningImage, MSG_GIF_DEPTH), NEXT;
    const std::string scratch = ScratchName();
    if (LONG error = Vek_ConvertImage(ContentPath(&r), scratch.c_str(), kImageFormats[format].datatype,
                                      !CI_KeepOriginalDimensions, ULONG(CI_Width), ULONG(CI_Height), TRUE, 2)) {
        dos::DeleteFile(scratch.c_str());
        Vek_IOErr = error;
        const LONG go = Vek_IOError(ProgressWindowObject(), nullptr, RequesterTitle, kErrorImage, 0, error, "%s",
                                    Vek_LocaleString(MSG_CONTINUE_ABORT), Vek_LocaleString(MSG_FAILED));
        return go == 0 ? STOP_WALK : NEXT;
    }
    const std::string output = ConvertedImageName(ContentPath(&r), CI_OutputPath, CI_KeepOriginalFormat != 0, format);
    // Found out before the copy writes to the output name; the answer later keeps the source from
    // being deleted.
    const bool ontoSource = SameFile(output, ContentPath(&r));
    if (Vek_FileExists(output.c_str())) {
        const LONG choice = Vek_EasyRequest(ProgressWindowObject(), nullptr, RequesterTitle, kWarningImage, 0, "%s",
                                            Vek_LocaleString(MSG_OVERWRITE_SKIP_ABORT), Vek_LocaleString(MSG_EXISTS));
        // 1 overwrites, 2 skips this picture and 0 aborts the walk; without an overwrite the
        // scratch file has no further use.
        if (choice != 1) {
            dos::DeleteFile(scratch.c_str());
            return choice == 2 ? NEXT : STOP_WALK;
        }
    }
    if (CopyItem(scratch.c_str(), output.c_str(), nullptr, FALSE, TRUE) != COPY_DONE) {
        // Read before DeleteFile, which can replace the error code of the failed copy.
        const LONG error = dos::IoErr();
        dos::DeleteFile(scratch.c_str());
        const LONG go = Vek_IOError(ProgressWindowObject(), nullptr, RequesterTitle, kErrorImage, 0, error, "%s",
                                    Vek_LocaleString(MSG_CONTINUE_ABORT), Vek_LocaleString(MSG_FAILED));
        return go == 0 ? STOP_WALK : NEXT;
    }
    // Never the source when the converted picture took its place.
    if (CI_DeleteOriginalImage && !ontoSource) dos::DeleteFile(ContentPath(&r));
    ++converted;
    Changes = TRUE;
    return NEXT;
}

void ShowChanges(LONG converted) {
    char count[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(count, converted);
    RinghioMessage("Orvane", Vek_LocaleString(MSG_CONVERTED), "FRONT", RinghioImageBuffer, "", count);
    // Search and duplicate lists are not the contents of one drawer, so they are built anew
    // instead of scanning CurrentPath.
    if (LBLocation != LBL_CONTENT) {
        FreeContentList(FALSE);
        LBLocation == LBL_SEARCH ? BuildSearchList() : BuildDuplicateFileList();
        SetMenuState();
        SetToolbarState();
        return;
    }
    // With an output drawer set, the new files went there, and the shown list is kept without a
    // new scan.
    if (CI_OutputPath[0]) return DetailsPane2();
    SetRescanAllTabsByPath(CurrentPath, TabsNode ? TabsNode->TabID : 0);
    FreeContentList(TRUE);
    ScanDrawer();
    DetailsPane2();
}

}  // namespace

void ConvertImage() {
    if ((LBLocation != LBL_SEARCH && LBLocation != LBL_DUPLICATES && LBLocation != LBL_CONTENT) || AtFTPMount ||
        !ContentList)
        return;
    SetPreviewPanePause();
    // Must be set before the first requester opens, which disables All and Skip when it is 1.
    NumConSel = NumSelected;
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    Changes = FALSE;
    CheckLastCharPath();
    ProgDone = 0;
    if (ProgressWindowReq("", "", "", "", TRUE, FALSE) != 1) return Vek_BlockWindow(Objects[OID_WINDOW], 0);
    ProgComplete = 0;
    ProgTotal = NumConSel;
    ProgressWindowText(1, Vek_LocaleString(MSG_CONVERTING));
    bool all = false;
    LONG converted = 0;
    // Records stay in the list during the walk even when their source file is deleted; the list is
    // freed in ShowChanges, after the loop.
    for (exec::MinNode* n = exec::GetHead(&ContentList->gl_List); n; n = exec::GetSucc(n)) {
        auto& r = *reinterpret_cast<struct ContentNode*>(n);
        if (!r.cn_Selected || Vek_IsInfoFile(ContentPath(&r))) continue;
        const Step step = ConvertOne(r, all, converted);
        if (step == END_RUN) {
            ProgressWindowClose();
            return Vek_BlockWindow(Objects[OID_WINDOW], 0);
        }
        if (step == STOP_WALK) break;
        ++ProgComplete;
        // Whole percent, rounded down: 3 of 8 pictures give 300 / 8 = 37. A total of 0 shows 100
        // instead of dividing by it.
        ProgressWindowLevel(1, ProgTotal ? static_cast<LONG>(ULONG(ProgComplete) * 100 / ULONG(ProgTotal)) : 100);
        if (ProgDone) break;
    }
    ProgressWindowCloseWhenSeen();
    if (Changes) ShowChanges(converted);
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}
