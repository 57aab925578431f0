#pragma once

#include <string>
#include <vector>

#include "editing/edit_mode.h"

// The program's own clipboard formats: their names, and the paste rule that goes by them.
namespace vemo {

inline constexpr const char* kClipboardThread = "VemoThread";
inline constexpr const char* kClipboardPattern = "VemoPattern";
inline constexpr const char* kClipboardFiller = "VemoFiller";

enum class ClipboardKind { kNone, kThread, kPattern, kFiller };

// The first of the program's formats in the clipboard's order of formats.
ClipboardKind FirstPrivateFormat(const std::vector<std::string>& formats);

// "C&oller" goes by that first format alone: a thread onto the current thread in the thread
// modes 1, 11 and 12, patterns in mode 20, a filler in mode 50. A clipboard that offers a
// thread first pastes nothing in mode 20 even when it holds patterns too.
bool CanPasteKind(ClipboardKind first, EditMode mode, bool hasCurrentThread);

}  // namespace vemo
