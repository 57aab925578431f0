#pragma once

#include <string>

namespace vemo {

class CVemoDoc;

// One JSON object describing a document: page, title, bobbins and, per layer, its counts.
std::string DocumentInfoJson(const CVemoDoc& doc);

// A JSON string literal (quotes included) of UTF-8 text.
std::string JsonString(const std::string& utf8);

}  // namespace vemo
