#include "io/document_file.h"

#include <filesystem>

#include "model/document.h"
#include "model/model_classes.h"
#include "persistence/archive.h"

namespace vemo {

DocumentLoad ReadDocument(std::span<const uint8_t> contents) {
    DocumentLoad result;
    auto doc = std::make_unique<CVemoDoc>();
    try {
        Archive ar(ModelClasses(), contents);
        doc->DeleteContents();
        doc->Serialize(ar);
    } catch (const ArchiveError& e) {
        result.message = e.kind() == ArchiveErrorKind::kGeneric ? kOpenFailedMessage
                                                                 : kUnexpectedFormatMessage;
        return result;
    } catch (const std::bad_alloc&) {
        result.message = kOpenFailedMessage;
        return result;
    }
    doc->OnDocumentLoaded();
    result.document = std::move(doc);
    return result;
}

DocumentLoad OpenDocument(const std::string& path) {
    std::vector<uint8_t> contents;
    const IoStatus io = ReadContentsStream(path, contents);
    if (!io.ok()) return {nullptr, io.message};
    DocumentLoad result = ReadDocument(contents);
    if (result.document)
        result.document->SetDisplayName(std::filesystem::path(path).filename().string());
    return result;
}

std::vector<uint8_t> WriteDocument(CVemoDoc& doc) {
    Archive ar(ModelClasses());
    doc.Serialize(ar);
    return ar.Bytes();
}

IoStatus SaveDocument(CVemoDoc& doc, const std::string& path) {
    std::vector<uint8_t> contents;
    try {
        contents = WriteDocument(doc);
    } catch (const ArchiveError&) {
        return {IoStatus::Kind::kOther, kSaveFailedMessage};
    }
    IoStatus io = WriteContentsStream(path, contents);
    if (io.ok()) {
        doc.SetModifiedFlag(false);
        doc.SetDisplayName(std::filesystem::path(path).filename().string());
    }
    return io;
}

}  // namespace vemo
