#pragma once

#include <vector>

namespace vemo {

class CMainFrame;
struct CommandRow;

// The "&Motif" menu and the pattern popup: new line, arc and Bezier, select, modify, delete,
// group, ungroup, align, centre, mirror and turn.
void AddPatternCommands(std::vector<CommandRow>& rows);

// The keys every family shares (Suppr, Alt+Entrée, the arrows) in the pattern modes: delete
// the selection, its dialog, nudge it by a pixel. `id` is the shared command's id.
void RunPatternKey(CMainFrame& frame, int id);
bool PatternKeyEnabled(CMainFrame& frame, int id);

}  // namespace vemo
