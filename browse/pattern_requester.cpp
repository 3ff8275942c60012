// The small requester that asks for the pattern of "Select by pattern".
#include "app/app_services.h"
#include "browse/selection.h"
#include "support/catalog.h"
#include "support/text_requester.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_ENTER_PATTERN = 379, MSG_CASE_SENSITIVE = 380;
constexpr LONG IMG_PATTERN_PICTURE = 108;
enum : LONG { GID_TEXT = 4, GID_CASE = 5, GID_OK = 6, GID_CANCEL = 7 };
constexpr LONG kPatternChars = 128;

}  // namespace

LONG PatternReq(BOOL allowEmpty) {
    // Emptied first, because this buffer is also the text field's start value and would otherwise
    // show whatever was last left in it.
    GlobalStringBuffer[0] = '\0';
    TextRequester r;
    r.checkId = GID_CASE;
    r.okId = GID_OK;
    r.cancelId = GID_CANCEL;
    r.picture = ImgObjects[IMG_PATTERN_PICTURE];
    r.prompt = Vek_LocaleString(MSG_ENTER_PATTERN);
    // The field works directly on GlobalStringBuffer, which is where Pattern picks up the text
    // after a result of 1.
    r.fields.push_back({.textId = GID_TEXT, .text = GlobalStringBuffer, .maxChars = kPatternChars,
                        .allowEmpty = allowEmpty != 0});
    r.checkLabel = Vek_LocaleString(MSG_CASE_SENSITIVE);
    // Passed by address, so the tick box starts from the last used setting and its new state needs
    // no copying back.
    r.checked = &PAT_CaseSensitive;
    return RunTextRequester(r);
}
