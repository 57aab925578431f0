#pragma once

#include <vector>

namespace vemo {

class CMainFrame;
struct CommandRow;

// The "&Remplissage" menu and the filler popup: new zones, tallies, monogram and texts, filler
// mode, modify, mirror, rotate, delete, and the outline points.
void AddFillerCommands(std::vector<CommandRow>& rows);

// The keys every family shares (Suppr, Alt+Entrée, the arrows) in the filler modes: delete
// the current filler, its dialog, nudge it by a pixel. `id` is the shared command's id.
void RunFillerKey(CMainFrame& frame, int id);
bool FillerKeyEnabled(CMainFrame& frame, int id);

}  // namespace vemo
