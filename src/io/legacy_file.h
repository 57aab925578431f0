#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "base/geometry.h"
#include "io/document_file.h"

namespace vemo {

class CLayer;
class CVemoDoc;

struct LegacyLoad {
    std::unique_ptr<CLayer> layer;  // null on failure
    std::string message;            // French, when layer is null
    // The archive's error kind when the bytes did not read as a 1.x card.
    std::optional<ArchiveErrorKind> archiveError;
};

// Reads a 1.x document ("Contents" bytes) and turns it into a layer of the given page size.
LegacyLoad ReadLegacyLayer(std::span<const uint8_t> contents, Size page);
// Reads a .vem file (compound file or plain archive).
LegacyLoad ReadLegacyFile(const std::string& path, Size page);
// Imports a .vem file as a new layer of the document: the layer is added (and made active)
// only when the file reads; otherwise the document stays as it was and the French message says
// why (a full document of eight layers is one such failure). The caller runs the
// document-changed step.
std::string ImportLegacyLayer(CVemoDoc& doc, const std::string& path);
// A .vem file as a document of its own: a new document holding the old card as its one layer,
// changed (so that saving asks for a name) and named after the file without its extension.
DocumentLoad OpenLegacyDocument(const std::string& path);

}  // namespace vemo
