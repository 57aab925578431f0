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

// Whether the first bytes of a file that is not a compound file can begin a document record:
// the record's fields up to the layer count, then the class record of the first layer, which
// every document writes as a new "CLayer". Refuses only what cannot be a card; what the head
// is too short to show is left to the reader.
bool CanBeginDocument(std::span<const uint8_t> head, uint64_t fileSize) {
    try {
        Archive ar(ModelClasses(), head);
        ar.ReadDword();
        ar.ReadSize();
        ar.ReadPoint();
        ar.ReadString();
        ar.ReadLong();
        ar.ReadString();
        if (ar.ReadCount(0) == 0) return true;
        if (ar.ReadWord() != 0xFFFF) return false;
        ar.ReadWord();  // schema: the layer is versionable
        constexpr std::string_view kLayer = "CLayer";
        if (ar.ReadWord() != kLayer.size()) return false;
        return std::string_view(reinterpret_cast<const char*>(ar.ReadBlock(kLayer.size())),
                                kLayer.size()) == kLayer;
    } catch (const ArchiveError&) {
        // Ran out of head: a string longer than the head; only the whole file can tell.
        return head.size() < fileSize;
    }
}

}  // namespace

const char* ArchiveErrorMessage(ArchiveErrorKind kind) {
    return kind == ArchiveErrorKind::kGeneric ? kOpenFailedMessage : kUnexpectedFormatMessage;
}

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
        result.archiveError = e.kind();
        result.message = ArchiveErrorMessage(e.kind());
    } catch (const std::bad_alloc&) {
        result.message = kOpenFailedMessage;
    }
    if (!result.document) result.warning.clear();
    return result;
}

DocumentLoad OpenDocument(const std::string& path) {
    try {
        std::vector<uint8_t> contents;
        const IoStatus io = ReadContentsStream(path, contents, CanBeginDocument);
        if (!io.ok()) return {nullptr, io.message, {}, {}};
        DocumentLoad result = ReadDocument(contents);
        if (result.document)
            result.document->SetDisplayName(std::filesystem::path(path).filename().string());
        return result;
    } catch (const std::bad_alloc&) {
        return {nullptr, kOpenFailedMessage, {}, {}};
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
