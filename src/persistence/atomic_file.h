#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vemo {

// Replaces the file at `path` with `bytes` so that a crash or a full disk never leaves a
// half-written file: the bytes go to a temporary file in the same folder, are flushed to the
// disk, and the temporary is renamed over the target. A symbolic link is followed, so the link
// stays and its target is replaced. A target without write permission is refused (EACCES)
// rather than silently replaced. Returns 0 or the errno of the first failure; on failure the
// temporary is removed and the old file is untouched.
int WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace vemo
