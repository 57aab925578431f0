#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace vemo {

struct IoStatus {
    enum class Kind { kOk, kNotFound, kAccessDenied, kDiskFull, kOther };
    Kind kind = Kind::kOk;
    std::string message;  // French, for the message box; empty when ok
    bool ok() const { return kind == Kind::kOk; }
};

// Class identifier written into the root storage of every document file. Readers ignore it.
inline constexpr char kDocumentClassId[] = "{6A1F3C52-8B47-4E2D-9C11-5D0B7E3A2F84}";

// Asked about the first bytes (up to 64 KiB) of a file that is not a compound file, and the
// file's size: false when they cannot begin a "Contents" stream, true when they may.
using RawContentsCheck = std::function<bool(std::span<const uint8_t> head, uint64_t fileSize)>;

// Reads the "Contents" stream (name compared without regard to case) of a compound file.
// A file that is not a compound file is taken whole as the stream, unless `acceptHead` refuses
// its first bytes: then it is not read further. The file is never changed. A damaged compound
// file, one without that stream, or a refused head fails with "Format de fichier inattendu.".
IoStatus ReadContentsStream(const std::string& path, std::vector<uint8_t>& contents,
                            const RawContentsCheck& acceptHead = {});

// Writes a compound file whose root storage carries kDocumentClassId and holds one stream
// "Contents". The old file is replaced only once the new one is complete on the disk.
IoStatus WriteContentsStream(const std::string& path, std::span<const uint8_t> contents);

}  // namespace vemo
