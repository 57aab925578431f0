#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "persistence/compound_file.h"
#include "persistence/messages.h"

namespace vemo {

class CVemoDoc;

struct DocumentLoad {
    std::unique_ptr<CVemoDoc> document;  // null on failure
    std::string message;                 // French, for the user, when document is null
};

// Reads a whole document from "Contents" bytes into a new document; nothing is kept on failure.
DocumentLoad ReadDocument(std::span<const uint8_t> contents);
// Opens a document file; the document's display name is the file name.
DocumentLoad OpenDocument(const std::string& path);

// The "Contents" bytes of a document.
std::vector<uint8_t> WriteDocument(CVemoDoc& doc);
// Saves a document file safely (the old file survives any failure) and clears the modified
// mark on success.
IoStatus SaveDocument(CVemoDoc& doc, const std::string& path);

}  // namespace vemo
