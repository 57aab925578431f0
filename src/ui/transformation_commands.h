#pragma once

#include <vector>

#include "ui/command_table.h"

namespace vemo {

// The transformation commands of the layer menu, the toolbar and the transformation popup:
// mode, add (with its dialog), delete, properties, add and delete a control point.
void AddTransformationCommands(std::vector<CommandRow>& table);

}  // namespace vemo
