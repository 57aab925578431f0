#pragma once

#include <vector>

namespace vemo {

class CMainFrame;
struct CommandRow;

// The "&Corde" and "E&pingle" menus, the keys of the thread modes (arrows, Suppr, Alt+Entrée),
// and the thread-set operations ("Prolonger toutes les cordes...", "&Trier", "Co&mpenser").
void AddThreadCommands(std::vector<CommandRow>& rows);

// The thread-set operations on the active document's active layer, each one undo step.
void ExtendAllThreadsCommand(CMainFrame& frame);
void SortThreadsCommand(CMainFrame& frame);
void CompensateCommand(CMainFrame& frame);

}  // namespace vemo
