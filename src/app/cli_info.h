#pragma once

#include <string>

namespace vemo {

class CVemoDoc;

// One JSON object describing a document: page, title, bobbins, whether the file could be read
// only in part, and, per layer, its counts.
std::string DocumentInfoJson(const CVemoDoc& doc, bool partlyRead = false);

// A JSON string literal (quotes included) of UTF-8 text.
std::string JsonString(const std::string& utf8);

}  // namespace vemo
