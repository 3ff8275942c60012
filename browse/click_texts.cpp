/*
 * Composes the texts for the content list's selection in shared buffers and hands them to the
 * details, status and thumbnail displays. Composing and showing are separate steps:
 * SeveralEntriesTexts and LeftStatus leave the details and status gadgets alone, and
 * ShowDetailsAndStatus passes the finished buffers on, so callers fill first and show afterwards.
 * The numbers come from NumSelected and TotalNodes and the byte texts from SelectedBytesBuffer and
 * TotalBytesBuffer, which must be current before a call.
 */
#include "browse/click_texts.h"

#include <cstdio>

#include "listing/bounded_format.h"
#include "listing/drawer_reading.h"
#include "listing/row_state.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "tools/tools_services.h"
#include "window/window_services.h"
#include "support/count_words.h"

char* const DetailsTexts[9] = {Details1Buffer, Details2Buffer, Details3Buffer, Details4Buffer, Details5Buffer,
                               Details6Buffer, Details7Buffer, Details8Buffer, Details9Buffer};

namespace {
constexpr LONG MSG_ITEMS = 282, MSG_ITEMS_SELECTED = 284, MSG_SELECTED = 285;

void Localized(char (&text)[VEK_NUMBER_BUFFER_SIZE], LONG number) { Vek_LocalizeNumber(text, number); }
}  // namespace

void ClearDetailsTexts() {
    for (char* text : DetailsTexts) text[0] = '\0';
}

// The size is fixed at 128, so text must point to at least that many bytes.
void CountText(char* text, LONG count, LONG messageId) { FormatCount(text, 128, count, messageId); }

void ThumbnailChain(std::initializer_list<CONST_STRPTR> pictures) {
    // Null entries are skipped, and the walk stops at the first picture SetThumbnailImage accepts.
    for (CONST_STRPTR picture : pictures)
        if (picture && SetThumbnailImage(picture)) return;
    SetThumbnailImageBlank();
}

// "Work:Tools" gives "Work:Tools.info". The result is the shared buffer itself, so a second call
// overwrites the first.
CONST_STRPTR IconOfPath(CONST_STRPTR path) {
    BoundedFormat(ThumbnailImageBuffer, sizeof ThumbnailImageBuffer, "%s.info", path);
    return ThumbnailImageBuffer;
}

void SeveralEntriesTexts(CONST_STRPTR picture, bool withBytes) {
    ThumbnailChain({picture});
    // Cleared first, so the slots not filled below do not keep lines of a single entry.
    ClearDetailsTexts();
    CountText(Details1Buffer, NumSelected, MSG_ITEMS_SELECTED);
    CountText(Details7Buffer, TotalNodes, MSG_ITEMS);
    if (withBytes) {
        BoundedCopy(Details2Buffer, SelectedBytesBuffer, sizeof Details2Buffer);
        BoundedCopy(Details8Buffer, TotalBytesBuffer, sizeof Details8Buffer);
    }
}

void LeftStatus(bool withBytes) {
    char rows[VEK_NUMBER_BUFFER_SIZE], selected[VEK_NUMBER_BUFFER_SIZE];
    Localized(rows, TotalNodes);
    Localized(selected, NumSelected);
    CONST_STRPTR word = Vek_LocaleString(MSG_SELECTED);
    // None selected takes the other branches and reads "0/12".
    if (NumSelected == 1) {
        if (withBytes)
            BoundedFormat(StatusBarBuffer1, sizeof StatusBarBuffer1, "1/%s %s | %s / %s", rows, word,
                          SelectedBytesBuffer, TotalBytesBuffer);
        else
            BoundedFormat(StatusBarBuffer1, sizeof StatusBarBuffer1, "1/%s %s", rows, word);
    } else if (withBytes) {
        BoundedFormat(StatusBarBuffer1, sizeof StatusBarBuffer1, "%s/%s %s | %s / %s", selected, rows, word,
                      SelectedBytesBuffer, TotalBytesBuffer);
    } else {
        BoundedFormat(StatusBarBuffer1, sizeof StatusBarBuffer1, "%s/%s %s", selected, rows, word);
    }
}

// A Ctrl-click takes its row out of the selection as a click with persistent
// selection does: either way the entry clicked is no longer selected.
bool DeselectSummaryHolds(bool clickedRowSelected) { return !clickedRowSelected && NumSelected == 1; }

void ShowDeselectSummary(bool withBytes) {
    SetPreviewPaneNone();
    ClearDetailsTexts();
    CountText(Details7Buffer, TotalNodes, MSG_ITEMS);
    if (withBytes) BoundedCopy(Details8Buffer, TotalBytesBuffer, sizeof Details8Buffer);
    SetDetailsGadBufferAll();
    LeftStatus(withBytes);
    // No entry is left to describe, so the right field must not keep its earlier text.
    StatusBarBuffer2[0] = '\0';
    SetStatusBar(StatusBarBuffer1, StatusBarBuffer2);
}

void ShowDetailsAndStatus() {
    SetDetailsGadBufferAll();
    SetStatusBar(StatusBarBuffer1, StatusBarBuffer2);
}

void AskEnableStates() {
    SetMenuState();
    SetToolbarState();
}
