// The text page: a text file read-only in the preview pane (declared in
// preview/preview_services.h and preview/text_page.h).
#include "preview/text_page.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "app/app_services.h"
#include "listing/content_gadget.h"
#include "platform/dos/dos.h"
#include "platform/gadgets/allclasses.h"
#include "platform/gadgets/requester.h"
#include "preview/pane_gadgets.h"
#include "preview/preview_services.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/requesters.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

// Loads a text file, or the start of a long one, into a zero-filled buffer and shows it in the
// editor gadget. PreviewText blocks the window, clears the former text, sizes and fills a new
// buffer, adds a note if the file was cut and hands the result to SetEditor. PreviewTextBuffer
// owns the text until ClearPreviewText frees it.
STRPTR PreviewTextBuffer = nullptr;

namespace {

constexpr LONG MSG_CONTINUE = 32;
constexpr LONG MSG_DOS_ERROR = 64;

intuition::Gadget* Editor() { return reinterpret_cast<intuition::Gadget*>(Objects[OID_PRE_TEXT_EDITOR]); }

// A font without a name is the screen's own: a file shown after a fixed-width
// listing must not keep that listing's font.
void SetEditor(CONST_STRPTR text, graphics::TextAttr* font) {
    if (!Objects[OID_PRE_TEXT_EDITOR]) return;
    intuition::SetGadgetAttrs(Editor(), MainWindowWindow(), nullptr, gadgets::GA_TEXTEDITOR_TextAttr,
                              font && font->ta_Name ? font : nullptr, gadgets::GA_TEXTEDITOR_Contents, text,
                              utility::TAG_END);
}

// The note after the part of a file too long to show whole.
void AppendLengthNote(STRPTR buffer, ULONG shown, QUAD size) {
    // At most 120 bytes, the NUL included, which stays within the 128 that PreviewText allocates
    // beyond the text.
    std::snprintf(buffer + shown, 120, "\n\n[Too large to show whole: the first %lu of %lld bytes are shown.]\n",
                  static_cast<unsigned long>(shown), static_cast<long long>(size));
}

// Reads up to `want` bytes; FALSE (IoErr set) when the read fails.
BOOL ReadInto(BPTR file, STRPTR buffer, ULONG want) {
    ULONG got = 0;
    // Read may deliver less than asked, so it is repeated until want is reached or 0 marks the end
    // of the file. A file that ends early is still terminated, as the buffer starts zeroed.
    while (got < want) {
        LONG n = dos::Read(file, buffer + got, static_cast<LONG>(want - got));
        if (n < 0) return FALSE;
        if (n == 0) break;
        got += static_cast<ULONG>(n);
    }
    return TRUE;
}

}  // namespace

void ClearPreviewText() {
    // The editor is emptied first, so it never shows a text whose buffer is gone.
    SetEditor("", nullptr);
    delete[] PreviewTextBuffer;
    PreviewTextBuffer = nullptr;
}

BOOL PreviewText(CONST_STRPTR path, BOOL monospaced) {
    SetPreviewPaneNone();
    ShowPreviewPage(PREVIEWPAGE_TEXT);
    if (!Vek_FileExists(path)) {
        ShowPreviewPage(PREVIEWPAGE_NONE);
        return FALSE;
    }
    // Each return from here on has to lift this block again.
    Vek_BlockWindow(MainWindow, 1);
    ClearPreviewText();
    const QUAD size = Vek_GetFileSize(path);
    // The limit is compared as QUAD, before narrowing to ULONG, so a file past 4 GB cannot wrap to
    // a small size; a negative size counts as 0. A file of 3000000 bytes gives want 1048576 and a
    // buffer of 1048704.
    const ULONG want = size > QUAD(PREVIEW_TEXT_LIMIT) ? PREVIEW_TEXT_LIMIT : static_cast<ULONG>(size > 0 ? size : 0);
    PreviewTextBuffer = want ? new (std::nothrow) char[want + 128]() : nullptr;
    // Reached for an empty file as well as for lack of memory.
    if (!PreviewTextBuffer) {
        Vek_BlockWindow(MainWindow, 0);
        return FALSE;
    }
    BPTR file = dos::Open(path, dos::MODE_OLDFILE);
    if (!file) {
        Vek_BlockWindow(MainWindow, 0);
        return TRUE;
    }
    if (ReadInto(file, PreviewTextBuffer, want)) {
        if (QUAD(want) < size) AppendLengthNote(PreviewTextBuffer, want, size);
        SetEditor(PreviewTextBuffer, monospaced ? &MonoPreviewTextFont : &PreviewTextFont);
    } else {
        Vek_IOError(MainWindow, MainWindowWindow(), RequesterTitle, gadgets::REQIMAGE_ERROR, 0, dos::IoErr(), "%s",
                    Vek_LocaleString(MSG_CONTINUE), Vek_LocaleString(MSG_DOS_ERROR));
    }
    dos::Close(file);
    Vek_BlockWindow(MainWindow, 0);
    return TRUE;
}

LONG PreviewTextLines() {
    IPTR lines = 0;
    if (Objects[OID_PRE_TEXT_EDITOR]) intuition::GetAttr(gadgets::GA_TEXTEDITOR_Prop_Entries, Objects[OID_PRE_TEXT_EDITOR], &lines);
    return static_cast<LONG>(lines);
}
