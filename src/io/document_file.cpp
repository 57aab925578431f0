#include "io/document_file.h"

#include <filesystem>

#include "model/document.h"
#include "model/model_classes.h"
#include "persistence/archive.h"

namespace vemo {

namespace {

// What part of the stream a loaded document left unread, for the user; empty when none.
std::string UnreadPart(const CVemoDoc& doc, size_t bytesLeft) {
    std::string detail;
    if (doc.LayersInFile() > static_cast<size_t>(doc.LayerCount())) {
        detail = "le fichier annonce " + std::to_string(doc.LayersInFile()) + " calques, " +
                 std::to_string(doc.LayerCount()) + " ont pu être lus.";
    } else if (bytesLeft > 0) {
        detail = std::to_string(bytesLeft) + " octets suivent le dernier calque.";
    }
    return detail.empty() ? detail : kPartlyReadMessage + detail;
}

}  // namespace

DocumentLoad ReadDocument(std::span<const uint8_t> contents) {
    DocumentLoad result;
    try {
        auto doc = std::make_unique<CVemoDoc>();
        Archive ar(ModelClasses(), contents);
        doc->DeleteContents();
        doc->Serialize(ar);
        result.warning = UnreadPart(*doc, ar.BytesLeft());
        doc->OnDocumentLoaded();
        // A damaged card comes back as a recovered one: saving it is a change to confirm.
        if (result.PartlyRead()) doc->SetModifiedFlag(true);
        result.document = std::move(doc);
    } catch (const ArchiveError& e) {
        result.message = e.kind() == ArchiveErrorKind::kGeneric ? kOpenFailedMessage
                                                                 : kUnexpectedFormatMessage;
    } catch (const std::bad_alloc&) {
        result.message = kOpenFailedMessage;
    }
    if (!result.document) result.warning.clear();
    return result;
}

DocumentLoad OpenDocument(const std::string& path) {
    try {
        std::vector<uint8_t> contents;
        const IoStatus io = ReadContentsStream(path, contents);
        if (!io.ok()) return {nullptr, io.message, {}};
        DocumentLoad result = ReadDocument(contents);
        if (result.document)
            result.document->SetDisplayName(std::filesystem::path(path).filename().string());
        return result;
    } catch (const std::bad_alloc&) {
        return {nullptr, kOpenFailedMessage, {}};
    }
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
