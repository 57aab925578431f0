/*
 * Stores pin lists as a count followed by fixed-size little-endian records. Writing fills one
 * extended block in place, and reading walks one block.
 */
#include "model/pin_list_record.h"

#include "persistence/archive.h"

namespace vemo {
namespace {

constexpr size_t kPinRecordBytes = 20;

}  // namespace

void WritePinList(Archive& ar, const std::vector<CPin>& pins) {
    ar.WriteCount(pins.size());
    uint8_t* out = ar.Extend(pins.size() * kPinRecordBytes);
    for (const CPin& p : pins) {
        // The tag is written for every pin, but ReadPinList skips those four bytes.
        StoreLe32(out, kPinRecordTag);
        StoreLe32(out + 4, static_cast<uint32_t>(p.x));
        StoreLe32(out + 8, static_cast<uint32_t>(p.y));
        StoreLe32(out + 12, static_cast<uint32_t>(p.distance));
        StoreLe32(out + 16, p.flags);
        out += kPinRecordBytes;
    }
}

void ReadPinList(Archive& ar, std::vector<CPin>& pins) {
    const size_t n = ar.ReadCount(kPinRecordBytes);
    const uint8_t* in = ar.ReadBlock(n * kPinRecordBytes);
    // Reserves on top of the existing size because reading appends.
    pins.reserve(pins.size() + n);
    for (size_t i = 0; i < n; ++i, in += kPinRecordBytes) {
        // The fields are set directly rather than through the constructor, so the flags word is
        // kept exactly as stored, hidden and masked bits included.
        CPin p;
        p.x = static_cast<int32_t>(LoadLe32(in + 4));
        p.y = static_cast<int32_t>(LoadLe32(in + 8));
        p.distance = static_cast<int32_t>(LoadLe32(in + 12));
        p.flags = LoadLe32(in + 16);
        pins.push_back(p);
    }
}

}  // namespace vemo
