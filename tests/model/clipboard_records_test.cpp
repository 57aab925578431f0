/*
 * Tests the byte records used for clipboard copies of threads and object lists. Expected bytes are
 * assembled from little-endian pieces and compared with what the writers produce, then read back.
 * The readers take the expected class family and must return nothing for any truncation, a count
 * larger than the bytes, an unknown or foreign class, or a reference to an object not yet read.
 */
#include "model/clipboard_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/layer.h"

namespace vemo {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Le32(uint32_t v) {
    // Little-endian: the low byte first, so 0x8001 gives 01 80 00 00.
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A new-class reference: the FFFF tag, the schema, the name.
// x, y, distance and flags of every pin.
std::vector<std::vector<int64_t>> Fields(const std::vector<CPin>& pins) {
    std::vector<std::vector<int64_t>> out;
    for (const CPin& p : pins) out.push_back({p.x, p.y, p.distance, p.flags});
    return out;
}

// The name length is written as a 16-bit little-endian value with its high byte 0, so only names
// under 256 bytes fit. For "CVemoThread" the record is 6 + 11 = 17 bytes.
Bytes NewClass(uint16_t schema, const std::string& name) {
    Bytes b = {0xFF, 0xFF, uint8_t(schema), uint8_t(schema >> 8), uint8_t(name.size()), 0};
    for (char c : name) b.push_back(static_cast<uint8_t>(c));
    return b;
}

TEST(ThreadClipboardRecord, IsTheBareThreadRecordOfANewThreadWithThePinsOnly) {
    const std::vector<CPin> pins = {CPin(0, 0, 3, 7, false), CPin(100, -5, 1, 0, true)};
    // A 16-bit pin count of 2, then each pin as a tag followed by x, y, distance and flags. The
    // second pin's true argument adds 0x8000 to type 1, giving 0x8001, and -5 is stored in two's
    // complement.
    const Bytes expected = Cat({{0x02, 0x00},
                                Le32(CVemoThread::kPinRecordTag),
                                Le32(0),
                                Le32(0),
                                Le32(7),
                                Le32(3),
                                Le32(CVemoThread::kPinRecordTag),
                                Le32(100),
                                Le32(uint32_t(-5)),
                                Le32(0),
                                Le32(0x8001),
                                Le32(0),    // bobbins of a new thread
                                Le32(0)});  // colour of a new thread
    EXPECT_EQ(ThreadClipboardRecord(pins), expected);

    // Reading back gives the same pins and the zero bobbins of a new thread.
    const std::optional<CVemoThread> back = ReadThreadClipboardRecord(expected);
    ASSERT_TRUE(back);
    EXPECT_EQ(Fields(back->Pins()), Fields(pins));
    EXPECT_EQ(back->Bobbins(), 0);
}

TEST(ThreadClipboardRecord, AcceptsTheZeroBytesOfALargerBlockAfterTheRecord) {
    Bytes b = ThreadClipboardRecord(std::vector<CPin>{CPin(1, 2, 0, 0, false)});
    // Zero padding after the record, as in a larger clipboard block, must not make the reader
    // fail.
    b.resize(4096, 0);
    const auto back = ReadThreadClipboardRecord(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PinCount(), 1u);
}

TEST(ThreadClipboardRecord, HostileBytesGiveNothing) {
    const Bytes good =
        ThreadClipboardRecord(std::vector<CPin>{CPin(1, 2, 0, 0, false), CPin(3, 4, 0, 0, false)});
    // Every truncation of a good record.
    for (size_t n = 0; n < good.size(); ++n) {
        const Bytes cut(good.begin(), good.begin() + n);
        EXPECT_FALSE(ReadThreadClipboardRecord(cut)) << n << " bytes";
    }
    const Bytes lies[] = {
        {0xFF, 0xFF},                                    // a DWORD count cut short
        Cat({{0xFF, 0xFF}, Le32(0x7FFFFFFF), Le32(0)}),  // two billion pins in eight bytes
        Cat({{0xFE, 0xFF}, Le32(0)}),                    // 65534 pins, none there
    };
    for (const Bytes& b : lies) EXPECT_FALSE(ReadThreadClipboardRecord(b));
}

TEST(ObjectClipboardRecords, ListAndSingleReferenceRoundTrip) {
    CVemoThread a(2), b(3);
    a.AddPin(CPin(10, -10, 0, 0, false));
    b.AddPin(CPin(20, -20, 0, 0, false));
    CObject* list[] = {&a, &b};
    const Bytes bytes = ObjectListClipboardRecord(list);
    // A list record starts with its 16-bit object count, here 2.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 2), (Bytes{0x02, 0x00}));
    const auto back = ReadObjectListClipboardRecord(bytes, &CVemoThread::kClass);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    // The second entry is b, so its bobbins are 3.
    EXPECT_EQ(static_cast<CVemoThread&>(*(*back)[1]).Bobbins(), 3);

    const Bytes one = ObjectClipboardRecord(&b);
    EXPECT_EQ(Bytes(one.begin(), one.begin() + 17),
              NewClass(2, "CVemoThread"));  // the class record comes first
    const std::unique_ptr<CObject> o = ReadObjectClipboardRecord(one, &CVemoThread::kClass);
    ASSERT_TRUE(o);
    EXPECT_EQ(static_cast<CVemoThread&>(*o).Pins()[0].x, 20);
}

// Each row is bytes that must paste nothing under the given family.
TEST(ObjectClipboardRecords, HostileBytesGiveNothing) {
    CVemoThread t(2);
    t.AddPin(CPin(1, 1, 0, 0, false));
    CLayer layer;
    CObject* threads[] = {&t};
    CObject* layers[] = {&layer};
    const Bytes threadList = ObjectListClipboardRecord(threads);
    const Bytes layerList = ObjectListClipboardRecord(layers);
    const Bytes oneThread = ObjectClipboardRecord(&t);

    struct Row {
        const char* what;
        Bytes bytes;
    };
    // A count of 9 with bytes for only two threads must fail, and so must a bare thread record,
    // which has no class record for the list reader.
    const Row listRows[] = {
        {"empty", {}},
        {"a list of another family", layerList},
        {"a count beyond the bytes",
         Cat({{0x09, 0x00}, Bytes(threadList.begin() + 2, threadList.end())})},
        {"an unknown class", Cat({{0x01, 0x00}, NewClass(1, "CVemoNothing"), Le32(0)})},
        {"a class name longer than any", Cat({{0x01, 0x00}, NewClass(1, std::string(200, 'C'))})},
        {"a reference to an object not yet read", Cat({{0x01, 0x00}, {0x05, 0x00}})},
        {"a bare thread record", ThreadClipboardRecord(t.Pins())},
    };
    for (const Row& r : listRows)
        EXPECT_FALSE(ReadObjectListClipboardRecord(r.bytes, &CVemoThread::kClass)) << r.what;
    // Every proper prefix of a good list, down to zero bytes, is refused.
    for (size_t n = 0; n < threadList.size(); ++n)
        EXPECT_FALSE(ReadObjectListClipboardRecord(
            Bytes(threadList.begin(), threadList.begin() + n), &CVemoThread::kClass))
            << n << " bytes";

    // A thread reference where a layer is expected: the wrong family.
    EXPECT_FALSE(ReadObjectClipboardRecord(oneThread, &CLayer::kClass));
    for (size_t n = 0; n < oneThread.size(); ++n)
        EXPECT_FALSE(ReadObjectClipboardRecord(Bytes(oneThread.begin(), oneThread.begin() + n),
                                               &CVemoThread::kClass))
            << n << " bytes";
}

}  // namespace
}  // namespace vemo
