#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "model/pin.h"
#include "model/thread.h"
#include "persistence/object.h"

// The bytes of the program's clipboard formats: archive records, so that a copy in one
// running editor pastes in another. Readers treat the bytes as hostile: truncated records,
// lying counts, unknown classes and classes of another family give nothing, never a partial
// result.
namespace vemo {

// "VemoThread": the record of a new thread (bobbins 0, colour 0) holding copies of `pins`,
// written by the thread's own Serialize with no object tag or class record before it.
std::vector<uint8_t> ThreadClipboardRecord(std::span<const CPin> pins);
std::optional<CVemoThread> ReadThreadClipboardRecord(std::span<const uint8_t> bytes);

// "VemoPattern": a count, then one object reference per object (tag, class record, record).
std::vector<uint8_t> ObjectListClipboardRecord(std::span<CObject* const> objects);
// Every object must be of a class derived from `family`; nullopt otherwise or on any fault.
std::optional<std::vector<std::unique_ptr<CObject>>> ReadObjectListClipboardRecord(
    std::span<const uint8_t> bytes, const RuntimeClass* family);

// "VemoFiller": one object reference.
std::vector<uint8_t> ObjectClipboardRecord(CObject* object);
// An object of a class derived from `family`; null for a null reference or any fault.
std::unique_ptr<CObject> ReadObjectClipboardRecord(std::span<const uint8_t> bytes,
                                                   const RuntimeClass* family);

}  // namespace vemo
