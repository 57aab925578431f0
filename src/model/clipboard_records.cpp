/*
 * Turns threads and object lists into archive byte records for the clipboard, and back again.
 * Writers fill a fresh archive over the model classes and return its bytes. Readers open an
 * archive on the given bytes and catch any archive error, turning it into nullopt or null, so each
 * reader returns either a complete result or nothing.
 */
#include "model/clipboard_records.h"

#include "model/model_classes.h"
#include "persistence/archive.h"

namespace vemo {

std::vector<uint8_t> ThreadClipboardRecord(std::span<const CPin> pins) {
    // The pins are copied into a temporary thread, which is serialized and then discarded.
    CVemoThread thread(0, std::vector<CPin>(pins.begin(), pins.end()));
    Archive ar(ModelClasses());
    thread.Serialize(ar);
    return ar.Bytes();
}

// Bytes after the record are allowed: the clipboard's block may be longer than what was
// written into it.
std::optional<CVemoThread> ReadThreadClipboardRecord(std::span<const uint8_t> bytes) {
    try {
        Archive ar(ModelClasses(), bytes);
        CVemoThread thread;
        thread.Serialize(ar);
        return thread;
    } catch (const ArchiveError&) {
        return std::nullopt;
    }
}

std::vector<uint8_t> ObjectListClipboardRecord(std::span<CObject* const> objects) {
    Archive ar(ModelClasses());
    ar.WriteCount(objects.size());
    for (CObject* o : objects) ar.WriteObject(o);
    return ar.Bytes();
}

std::optional<std::vector<std::unique_ptr<CObject>>> ReadObjectListClipboardRecord(
    std::span<const uint8_t> bytes, const RuntimeClass* family) {
    try {
        Archive ar(ModelClasses(), bytes);
        const size_t n = ar.ReadCount(2);  // at least the WORD tag of each reference
        std::vector<std::unique_ptr<CObject>> objects;
        objects.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            std::unique_ptr<CObject> o = ar.ReadObject(family);
            // A null reference in the list is dropped, so the result may hold fewer objects than
            // the count.
            if (o) objects.push_back(std::move(o));
        }
        return objects;
    } catch (const ArchiveError&) {
        // Objects already read are destroyed with the vector, so no partial list escapes.
        return std::nullopt;
    }
}

std::vector<uint8_t> ObjectClipboardRecord(CObject* object) {
    Archive ar(ModelClasses());
    ar.WriteObject(object);
    return ar.Bytes();
}

std::unique_ptr<CObject> ReadObjectClipboardRecord(std::span<const uint8_t> bytes,
                                                   const RuntimeClass* family) {
    try {
        Archive ar(ModelClasses(), bytes);
        return ar.ReadObject(family);
    } catch (const ArchiveError&) {
        return nullptr;
    }
}

}  // namespace vemo
