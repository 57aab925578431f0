#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vemo {

// The program's formats on the system clipboard: the archive bytes carried in a QMimeData under
// the format's name, so that another running editor sees them.
void PutRecordOnClipboard(const char* format, const std::vector<uint8_t>& bytes);
// The bytes under `format`; empty when the clipboard holds none.
std::vector<uint8_t> RecordOnClipboard(const char* format);
// The clipboard's formats in the clipboard's own order.
std::vector<std::string> ClipboardFormats();

}  // namespace vemo
