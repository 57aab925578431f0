#pragma once

// The names of the program's own clipboard formats; the data are the archive records.
namespace vemo {

inline constexpr const char* kClipboardThread = "VemoThread";
inline constexpr const char* kClipboardPattern = "VemoPattern";
inline constexpr const char* kClipboardFiller = "VemoFiller";

}  // namespace vemo
