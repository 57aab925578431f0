#pragma once

#include <vector>

#include "ui/command_table.h"

namespace vemo {

// "&Edition": undo and redo, copy, cut and paste through the clipboard by mode, the special
// paste of threads, and the card copied as a picture.
void AddEditCommands(std::vector<CommandRow>& rows);

}  // namespace vemo
