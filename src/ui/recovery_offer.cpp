/*
 * At start, lists the cards that ended editors left in the frame's autosave folder, skipping this
 * editor's own session, then opens or deletes the ticked ones as the dialog's choice says; nothing
 * is shown without an autosave or without cards.
 */
#include "ui/recovery_offer.h"

#include "ui/autosave.h"
#include "ui/main_frame.h"
#include "ui/recovery_dialog.h"
#include "ui/recovery_files.h"

namespace vemo {

int OfferRecovery(CMainFrame& frame) {
    CAutosave* autosave = frame.Autosave();
    if (!autosave) return 0;
    const std::vector<RecoverableCard> cards =
        FindRecoverableCards(autosave->Folder(), autosave->Session());
    if (cards.empty()) return 0;
    CRecoveryDialog dialog(cards, &frame);
    dialog.exec();
    int opened = 0;
    switch (dialog.Chosen()) {
        case CRecoveryDialog::Choice::kIgnore:
            break;
        case CRecoveryDialog::Choice::kRecover:
            for (size_t i : dialog.Ticked())
                if (frame.OpenRecovered(cards[i])) ++opened;
            // At once, so that the old snapshots are replaced by this editor's own.
            autosave->SaveNow();
            break;
        case CRecoveryDialog::Choice::kDelete:
            // Deletion failures are dropped; only opened cards count in the result.
            for (size_t i : dialog.Ticked()) DeleteRecoverableCard(cards[i]);
            break;
    }
    return opened;
}

}  // namespace vemo
