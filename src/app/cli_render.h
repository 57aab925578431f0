#pragma once

#include <string>
#include <vector>

// vemo-cli render and thumbnail. Each returns the exit status: 0, or 2 after a French message
// on stderr with nothing written.
namespace vemo {

class CVemoDoc;

int CommandRender(const std::vector<std::string>& args);
int CommandThumbnail(const std::vector<std::string>& args);
// The card as printing puts it on paper, to a .png, .svg or .pdf file by the path's extension.
int RenderToFile(const CVemoDoc& doc, const std::string& path);

}  // namespace vemo
