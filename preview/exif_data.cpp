// jhead run on a picture and its output read into the EXIF list (declared in
// preview/exif_data.h).
#include "preview/exif_data.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/app_services.h"
#include "listing/content_gadget.h"
#include "listing/lists_setup.h"
#include "platform/dos/cmdline.h"
#include "platform/dos/dos.h"
#include "platform/gadgets/requester.h"
#include "preview/exif_lines.h"
#include "preview/pane_gadgets.h"
#include "preview/preview_services.h"
#include "preview/tool_paths.h"
#include "support/catalog.h"
#include "support/command_runner.h"
#include "support/requesters.h"
#include "window/gadget_ids.h"

ULONG EXIFRot = 0;
char EXIFRotation[5] = "0";
char EXIFDataPath[1024] = "";

namespace {

constexpr LONG MSG_CONTINUE = 32;
constexpr LONG MSG_COULD_NOT_READ_EXIF = 1109;
constexpr LONG MSG_NO_EXIF_DATA = 1110;

// jhead is handed this copy's own link to the picture, never the picture's
// name: a name with a line end in it would otherwise print as lines of its own.
std::string LinkName() { return std::string(OV_EXIF) + "_in"; }

std::string JheadCommand(CONST_STRPTR picture) {
    return dos::QuoteArgument(ToolPath("jhead")) + " -q -se " + dos::QuoteArgument(picture) + " >" + dos::QuoteArgument(OV_EXIF);
}

// jhead's output beyond this is not read: no picture has that many facts.
constexpr LONG kMaxOutputBytes = 256 * 1024;

void ReadOutput(ExifLineReader& reader) {
    BPTR file = dos::Open(OV_EXIF, dos::MODE_OLDFILE);
    if (!file) return;
    std::string text(kMaxOutputBytes, '\0');
    LONG got = 0;
    for (LONG n; got < kMaxOutputBytes && (n = dos::Read(file, text.data() + got, kMaxOutputBytes - got)) > 0;)
        got += n;
    dos::Close(file);
    text.resize(static_cast<size_t>(got));
    reader.Output(text);
}

void FillList(const ExifLineReader& reader) {
    for (const ExifRow& row : reader.Rows())
        if (!AddInfoRow(PreviewEXIFDataList, row.label, row.value, row.separator)) return;
}

}  // namespace

void ClearEXIFData(CONST_STRPTR text) {
    if (!EXIFDataPaneOpen) return;
    DetachInfoList(OID_PRE_PICTURE_EXIF, PreviewEXIFDataList);
    AddInfoRow(PreviewEXIFDataList, "", text ? text : "", "");
    AttachInfoList(OID_PRE_PICTURE_EXIF, PreviewEXIFDataList);
}

BOOL GetEXIFData(CONST_STRPTR path) {
    dos::DeleteFile(OV_EXIF);
    const std::string link = LinkName();
    dos::DeleteFile(link.c_str());
    const bool linked = dos::MakeLink(link.c_str(), reinterpret_cast<IPTR>(path), dos::LINK_SOFT);
    if (!linked && std::strpbrk(path, "\r\n")) {
        ClearEXIFData(Vek_LocaleString(MSG_NO_EXIF_DATA));
        return TRUE;
    }
    const LONG rc = Vek_SystemTags(JheadCommand(linked ? link.c_str() : path).c_str(), FALSE);
    if (linked) dos::DeleteFile(link.c_str());
    if (rc != 0) {
        Vek_EasyRequest(MainWindow, nullptr, RequesterTitle, gadgets::REQIMAGE_ERROR, 0, "%s",
                        Vek_LocaleString(MSG_CONTINUE), Vek_LocaleString(MSG_COULD_NOT_READ_EXIF));
        ClearEXIFData(Vek_LocaleString(MSG_NO_EXIF_DATA));
        return FALSE;
    }
    DetachInfoList(OID_PRE_PICTURE_EXIF, PreviewEXIFDataList);
    ExifLineReader reader(path);
    ReadOutput(reader);
    FillList(reader);
    if (reader.Rotation()) {
        EXIFRot = reader.Rotation();
        std::snprintf(EXIFRotation, sizeof EXIFRotation, "%s", reader.RotationText());
    }
    return TRUE;
}
