#pragma once

#include <string>
#include <string_view>

// Windows-1252 ("ANSI") is the byte encoding of the archive and the XML export; the model keeps
// UTF-8. Undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 code points of the same
// value and back, so any byte string survives a round trip.
namespace vemo {

std::string Cp1252ToUtf8(std::string_view bytes);
// A character without a Windows-1252 form becomes '?'. Malformed UTF-8 bytes become '?' too.
std::string Utf8ToCp1252(std::string_view utf8);
// UTF-16LE text (the archive's wide strings) to UTF-8, passing through Windows-1252 as the
// archive does: characters without a Windows-1252 form become '?'.
std::string Utf16LeToUtf8ViaCp1252(std::string_view utf16le);

}  // namespace vemo
