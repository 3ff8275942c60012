// Opening the About window's links and following the pointer over them.
#include "app/about_window.h"

#include <string>

#include "platform/dos/files.h"

namespace {

// openurl.library has no host form: a link always goes through the URL:
// handler, which hands it to the desktop's opener as one argument. A
// failure is not reported.
void OpenLink(CONST_STRPTR address) {
    const std::string name = std::string("URL:") + address;
    if (BPTR file = dos::Open(name.c_str(), dos::MODE_OLDFILE)) dos::Close(file);
}

}  // namespace

void OpenWebSite() { OpenLink(kAboutLinks[0].address); }
void OpenEmail() { OpenLink(kAboutLinks[1].address); }
void OpenPayPal() { OpenLink(kAboutLinks[2].address); }
void OpenAmazon() { OpenLink(kAboutLinks[3].address); }

BOOL LinkHover::Move(const LinkBox (&boxes)[ABOUT_LINK_COUNT], LONG x, LONG y) {
    LONG over = -1;
    for (LONG i = 0; i < ABOUT_LINK_COUNT && over < 0; ++i) {
        const LinkBox& b = boxes[i];
        if (x >= b.left && x <= b.left + b.width - 1 && y >= b.top && y <= b.top + b.height - 1) over = i;
    }
    if (over >= 0 && highlighted < 0) {
        highlighted = over;
        return TRUE;
    }
    if (over < 0 && highlighted >= 0) {
        highlighted = -1;
        return TRUE;
    }
    return FALSE;
}
