#pragma once

#include <vector>

#include "ui/command_table.h"

namespace vemo {

// The rows of the layer menu ("Cal&que") and toolbar, the background image commands (import,
// delete, image mode) and the card's own commands (title, card size, move on the page).
void AddLayerCommands(std::vector<CommandRow>& table);

}  // namespace vemo
