#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "persistence/archive.h"
#include "persistence/compound_file.h"
#include "persistence/messages.h"

namespace vemo {

class CVemoDoc;

struct DocumentLoad {
    std::unique_ptr<CVemoDoc> document;  // null on failure
    std::string message;                 // French, for the user, when document is null
    // French, for the user, when only part of the stream could be read: the document holds
    // what could be, is marked modified, and must not be saved over the damaged file unasked.
    std::string warning;
    // The archive's error kind when the bytes did not read as a document; none for a file that
    // could not be read, or for running out of memory.
    std::optional<ArchiveErrorKind> archiveError;
    bool PartlyRead() const { return !warning.empty(); }
};

// What the user is told when a card's bytes fail with the archive's error `kind`: a record that
// is no card ("Format de fichier inattendu.") or the open failure.
const char* ArchiveErrorMessage(ArchiveErrorKind kind);

// Reads a whole document from "Contents" bytes into a new document; nothing is kept on failure.
// Bytes after the last layer, or a layer count beyond eight, open what could be read with a
// warning. Running out of memory is the open-failure message, never an abort.
DocumentLoad ReadDocument(std::span<const uint8_t> contents);
// Opens a document file; the document's display name is the file name.
DocumentLoad OpenDocument(const std::string& path);

// The "Contents" bytes of a document.
std::vector<uint8_t> WriteDocument(CVemoDoc& doc);
// Saves a document file safely (the old file survives any failure) and clears the modified
// mark on success.
IoStatus SaveDocument(CVemoDoc& doc, const std::string& path);

}  // namespace vemo
