#pragma once

namespace vemo {

class CMainFrame;

// At start: lists the cards that editors which did not close left in the frame's recovery
// folder and does what the user chooses (recovery_dialog.h). Returns how many cards opened.
int OfferRecovery(CMainFrame& frame);

}  // namespace vemo
