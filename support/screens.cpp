/*
 * Locks the public screen the program opens on, finds its GUI font, and makes a screen private
 * once it has no visitors. Vek_LockPubScreen sets the shared DefaultPubScreen, OnWB and TopEdge,
 * and Vek_ReleasePubScreen gives the lock back. The other two work on whatever screen the caller
 * passes.
 */
#include "support/screens.h"

#include "app/app_services.h"
#include "platform/exec/semaphores.h"
#include "platform/intuition/intuitext.h"

intuition::Screen* DefaultPubScreen = nullptr;
BOOL OnWB = FALSE;
UBYTE TopEdge = 0;

BOOL Vek_LockPubScreen() {
    if (DefaultPubScreenID[0] != '\0') {
        DefaultPubScreen = intuition::LockPubScreen(DefaultPubScreenID);
        OnWB = FALSE;
    } else {
        DefaultPubScreen = intuition::LockPubScreen(nullptr);
        OnWB = TRUE;
    }
    if (!DefaultPubScreen) return FALSE;
    TopEdge = UBYTE(DefaultPubScreen->BarHeight);
    return TRUE;
}

void Vek_ReleasePubScreen() {
    if (DefaultPubScreen) {
        intuition::UnlockPubScreen(nullptr, DefaultPubScreen);
        // Cleared so that a second release does nothing.
        DefaultPubScreen = nullptr;
    }
}

BOOL Vek_GetSystemFont(intuition::Screen* screen) {
    if (!screen) return FALSE;
    intuition::DrawInfo* dri = intuition::GetScreenDrawInfo(screen);
    if (!dri) return FALSE;
    graphics::TextAttr* font = nullptr;
    ULONG got = intuition::GetGUIAttrs(nullptr, dri, intuition::GUIA_DefaultFont, &font, utility::TAG_END);
    intuition::FreeScreenDrawInfo(screen, dri);
    // Falls back to the screen's own font when the GUI attributes yield none.
    if (got == 0 || !font) {
        font = nullptr;
        intuition::GetScreenAttr(screen, intuition::SA_Font, &font, sizeof(font));
    }
    Vek_SystemFont = font;
    return TRUE;
}

BOOL Vek_CheckForVisitors(intuition::Screen* screen) {
    if (!screen) return FALSE;
    exec::List* list = intuition::LockPubScreenList();
    intuition::PubScreenNode* found = nullptr;
    if (list) {
        // The last link of an exec list is a marker without a successor, so the walk ends before
        // treating it as a screen.
        for (exec::Node* n = list->lh_Head; n && n->ln_Succ; n = n->ln_Succ) {
            auto* psn = reinterpret_cast<intuition::PubScreenNode*>(n);
            if (psn->psn_Screen == screen) {
                found = psn;
                break;
            }
        }
    }
    if (found && found->psn_VisitorCount != 0) {
        intuition::UnlockPubScreenList();
        return TRUE;
    }
    // No visitor may open between the check and the change of status.
    exec::Forbid();
    // Released only after Forbid, so there is no gap between the two protections.
    intuition::UnlockPubScreenList();
    if (found) intuition::PubScreenStatus(screen, intuition::PSNF_PRIVATE);
    exec::Permit();
    return FALSE;
}
