/*
 * Brings a 1.x card into the current model as a layer. ReadLegacyFile fetches the "Contents" bytes
 * and ReadLegacyLayer deserializes them into a CVemoOldDoc. The old card then drops its empty
 * threads and is converted into a layer of the given page size. ImportLegacyLayer adds that layer
 * to an open document, while OpenLegacyDocument builds a fresh document around it. A failure
 * returns a null layer with a French message.
 */
#include "io/legacy_file.h"

#include <filesystem>
#include <vector>

#include "model/document.h"
#include "model/layer_operations.h"
#include "model/legacy_document.h"
#include "model/model_classes.h"
#include "persistence/archive.h"
#include "persistence/compound_file.h"
#include "persistence/messages.h"

namespace vemo {

LegacyLoad ReadLegacyLayer(std::span<const uint8_t> contents, Size page) {
    CVemoOldDoc old;
    try {
        Archive ar(ModelClasses(), contents);
        // If Serialize throws, the partly read old document is discarded and nothing is converted.
        old.Serialize(ar);
    } catch (const ArchiveError& e) {
        return {nullptr, ArchiveErrorMessage(e.kind()), e.kind()};
    } catch (const std::bad_alloc&) {
        return {nullptr, kOpenFailedMessage, {}};
    }
    old.RemoveEmptyThreads();
    return {old.TakeAsLayer(page), {}, {}};
}

LegacyLoad ReadLegacyFile(const std::string& path, Size page) {
    std::vector<uint8_t> contents;
    const IoStatus io = ReadContentsStream(path, contents);
    if (!io.ok()) return {nullptr, io.message, {}};
    return ReadLegacyLayer(contents, page);
}

std::string ImportLegacyLayer(CVemoDoc& doc, const std::string& path) {
    // The count is checked before the file is read, so a full document is refused without touching
    // the disk.
    if (doc.LayerCount() >= CVemoDoc::kMaxLayers)
        return "Le document a déjà huit calques : impossible d'en importer un autre.";
    LegacyLoad loaded = ReadLegacyFile(path, doc.PageSize());
    if (!loaded.layer) return loaded.message;
    AddLayer(doc, std::move(loaded.layer));
    return {};
}

DocumentLoad OpenLegacyDocument(const std::string& path) {
    auto doc = std::make_unique<CVemoDoc>();
    // The new document's own page size sizes the converted layer.
    LegacyLoad loaded = ReadLegacyFile(path, doc->PageSize());
    if (!loaded.layer) return {nullptr, loaded.message, {}, loaded.archiveError};
    // The old card takes the place of the new document's empty layer.
    if (!doc->AppendLayer(std::move(loaded.layer))) return {nullptr, kOpenFailedMessage, {}, {}};
    // The new layer is appended before the default one is removed, so the document never stands
    // without a layer.
    doc->RemoveLayer(0);
    doc->DocumentChanged();
    doc->SetDisplayName(std::filesystem::path(path).stem().string());
    return {std::move(doc), {}, {}, {}};
}

}  // namespace vemo
