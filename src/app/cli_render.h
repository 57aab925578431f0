#pragma once

#include <string>
#include <vector>

// vemo-cli render and thumbnail. Each returns the exit status: 0, or 2 after a French message
// on stderr with nothing written.
namespace vemo {

int CommandRender(const std::vector<std::string>& args);
int CommandThumbnail(const std::vector<std::string>& args);

}  // namespace vemo
