#pragma once

#include <vector>

#include "ui/command_table.h"

namespace vemo {

// The transformation commands of the layer menu, the toolbar and the transformation popup:
// mode, add (with its dialog), delete, properties, add and delete a control point.
void AddTransformationCommands(std::vector<CommandRow>& table);

class CMainFrame;
// The keys shared by every family of modes, in the transformation modes: "Modifier"
// (Alt+Entrée) opens the properties in mode 70; the others do nothing there.
void RunTransformationKey(CMainFrame& frame, int id);
bool TransformationKeyEnabled(CMainFrame& frame, int id);

}  // namespace vemo
