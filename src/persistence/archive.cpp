/*
 * Implements the archive's byte stream: little-endian primitives, length-prefixed strings and
 * counts, and tagged object references. Storing appends to out_ through Extend. Loading advances
 * pos_ over the caller's span, and Need raises end of file before any read passes the end. Class
 * records and objects draw indices from the one counter nextIndex_, so writer and reader must
 * assign them in the same order: the class record, then the object, then its Serialize body. While
 * loading, loaded_ mirrors that index space, and an object entry stays open only while its own
 * Serialize runs.
 */
#include "persistence/archive.h"

#include <cstring>

#include "persistence/cp1252.h"

namespace vemo {
namespace {

constexpr uint16_t kNullTag = 0x0000;
// A WORD tag of 0xFFFF announces a class record inline, 0x7FFF announces a DWORD tag after it, and
// 0x8000 marks a class index in the WORD form, which ReadTag moves up to the 0x80000000 bit of the
// wide form.
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kBigIndexTag = 0x7FFF;
constexpr uint16_t kClassTagBit = 0x8000;
constexpr uint32_t kBigClassTagBit = 0x80000000u;
constexpr uint32_t kMaxIndex = 0x3FFFFFFEu;  // first index an archive refuses to hand out
// Longest name a new-class record may carry; ReadObject reads it into a stack buffer one byte
// larger.
constexpr size_t kMaxClassName = 63;

[[noreturn]] void Fail(ArchiveErrorKind kind, const char* detail) {
    throw ArchiveError(kind, detail);
}

}  // namespace

Archive::Archive(const ClassRegistry& classes) : classes_(classes), storing_(true) {}

Archive::Archive(const ClassRegistry& classes, std::span<const uint8_t> data)
    : classes_(classes), storing_(false), in_(data) {}

Archive::~Archive() = default;

// --- primitives ---------------------------------------------------------------------------

uint8_t* Archive::Extend(size_t n) {
    const size_t at = out_.size();
    // Capacity at least doubles, so many small writes stay cheap; with 8 bytes held in capacity 8,
    // a 4-byte write reserves 16 rather than 12.
    if (out_.capacity() < at + n) out_.reserve(std::max(at + n, out_.capacity() * 2));
    out_.resize(at + n);
    // The pointer is valid only until the next write, which may reallocate out_.
    return out_.data() + at;
}

void Archive::Write(const void* buffer, size_t n) {
    if (n != 0) std::memcpy(Extend(n), buffer, n);
}

void Archive::WriteByte(uint8_t v) {
    out_.push_back(v);
}

void Archive::WriteWord(uint16_t v) {
    uint8_t* p = Extend(2);
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void Archive::WriteDword(uint32_t v) {
    StoreLe32(Extend(4), v);
}

void Archive::WriteLong(int32_t v) {
    WriteDword(static_cast<uint32_t>(v));
}

void Archive::WriteFloat(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    WriteDword(bits);
}

void Archive::WriteDouble(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    // Low half first, so the eight bytes are the double's bit pattern in little-endian order, as
    // ReadDouble expects.
    WriteDword(static_cast<uint32_t>(bits));
    WriteDword(static_cast<uint32_t>(bits >> 32));
}

void Archive::WritePoint(Point p) {
    WriteLong(p.x);
    WriteLong(p.y);
}

void Archive::WriteSize(Size s) {
    WriteLong(s.cx);
    WriteLong(s.cy);
}

void Archive::WriteRect(const Rect& r) {
    WriteLong(r.left);
    WriteLong(r.top);
    WriteLong(r.right);
    WriteLong(r.bottom);
}

void Archive::Need(size_t n) {
    // Comparing n with the bytes left, rather than pos_ + n with the size, keeps a huge n from
    // overflowing the sum.
    if (n > in_.size() - pos_) Fail(ArchiveErrorKind::kEndOfFile, "end of file");
}

size_t Archive::Read(void* buffer, size_t n) {
    // Unlike the other readers, a short read is not an error: the copy stops at the end of the
    // data.
    const size_t got = std::min(n, in_.size() - pos_);
    if (got != 0) std::memcpy(buffer, in_.data() + pos_, got);
    pos_ += got;
    return got;
}

void Archive::ReadExact(void* buffer, size_t n) {
    Need(n);
    Read(buffer, n);
}

uint8_t Archive::ReadByte() {
    Need(1);
    return in_[pos_++];
}

uint16_t Archive::ReadWord() {
    Need(2);
    const uint16_t v = static_cast<uint16_t>(in_[pos_] | (in_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

uint32_t Archive::ReadDword() {
    Need(4);
    const uint32_t v = LoadLe32(in_.data() + pos_);
    pos_ += 4;
    return v;
}

const uint8_t* Archive::ReadBlock(size_t n) {
    Need(n);
    const uint8_t* p = in_.data() + pos_;
    pos_ += n;
    return p;
}

int32_t Archive::ReadLong() {
    return static_cast<int32_t>(ReadDword());
}

float Archive::ReadFloat() {
    const uint32_t bits = ReadDword();
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

double Archive::ReadDouble() {
    const uint64_t lo = ReadDword();
    const uint64_t bits = lo | (static_cast<uint64_t>(ReadDword()) << 32);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

Point Archive::ReadPoint() {
    Point p;
    p.x = ReadLong();
    p.y = ReadLong();
    return p;
}

Size Archive::ReadSize() {
    Size s;
    s.cx = ReadLong();
    s.cy = ReadLong();
    return s;
}

Rect Archive::ReadRect() {
    Rect r;
    r.left = ReadLong();
    r.top = ReadLong();
    r.right = ReadLong();
    r.bottom = ReadLong();
    return r;
}

// --- strings ------------------------------------------------------------------------------
// Length prefix: BYTE n (n < 255); FF + WORD n (n < 0xFFFE); FF FF FF + DWORD n.
// FF + WORD FFFE announces a wide string: a second prefix, then n UTF-16LE units.

void Archive::WriteString(const std::string& utf8) {
    // The length counts Windows-1252 bytes after conversion; 300 converted bytes give FF, then
    // WORD 300.
    const std::string bytes = Utf8ToCp1252(utf8);
    const size_t n = bytes.size();
    // 0xFF is reserved as the escape in the byte form, and 0xFFFE (wide marker) and 0xFFFF (DWORD
    // follows) in the word form.
    if (n < 0xFF) {
        WriteByte(static_cast<uint8_t>(n));
    } else if (n < 0xFFFE) {
        WriteByte(0xFF);
        WriteWord(static_cast<uint16_t>(n));
    } else {
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteDword(static_cast<uint32_t>(n));
    }
    Write(bytes.data(), n);
}

size_t Archive::ReadLengthPrefix() {
    const uint8_t b = ReadByte();
    if (b < 0xFF) return b;
    const uint16_t w = ReadWord();
    // SIZE_MAX serves as the wide marker, which ReadString checks before it uses the value as a
    // length.
    if (w == 0xFFFE) return SIZE_MAX;  // wide marker
    if (w < 0xFFFF) return w;
    return ReadDword();
}

std::string Archive::ReadString() {
    size_t n = ReadLengthPrefix();
    bool wide = false;
    if (n == SIZE_MAX) {
        wide = true;
        n = ReadLengthPrefix();
        if (n == SIZE_MAX) Fail(ArchiveErrorKind::kGeneric, "nested wide-string marker");
        // Checked before doubling, so n * 2 cannot overflow.
        if (n > (in_.size() - pos_) / 2) Fail(ArchiveErrorKind::kEndOfFile, "string beyond end");
        n *= 2;
    }
    Need(n);
    const std::string_view raw(reinterpret_cast<const char*>(in_.data() + pos_), n);
    pos_ += n;
    return wide ? Utf16LeToUtf8ViaCp1252(raw) : Cp1252ToUtf8(raw);
}

// --- counts -------------------------------------------------------------------------------

void Archive::WriteCount(size_t n) {
    // A count of 70000 is written as FF FF, then DWORD 70000.
    if (n < 0xFFFF) {
        WriteWord(static_cast<uint16_t>(n));
    } else {
        WriteWord(0xFFFF);
        WriteDword(static_cast<uint32_t>(n));
    }
}

size_t Archive::ReadCount(size_t minElementBytes) {
    const uint16_t w = ReadWord();
    const size_t n = w == 0xFFFF ? ReadDword() : w;
    // Dividing the bytes left avoids overflow; with 10 bytes left and minElementBytes 2, a count
    // of 5 passes and 6 fails. A minElementBytes of 0 turns the check off.
    if (minElementBytes != 0 && n > BytesLeft() / minElementBytes)
        Fail(ArchiveErrorKind::kEndOfFile, "count beyond end of file");
    return n;
}

// --- object references --------------------------------------------------------------------

void Archive::AssignIndex() {
    if (nextIndex_ >= kMaxIndex) Fail(ArchiveErrorKind::kBadIndex, "index space exhausted");
    ++nextIndex_;
}

void Archive::WriteObject(CObject* obj) {
    if (obj == nullptr) {
        WriteWord(kNullTag);
        return;
    }
    // An object written before is written as its index alone; ReadObject refuses such a repeated
    // reference.
    if (auto it = storedObjects_.find(obj); it != storedObjects_.end()) {
        WriteObjectIndex(it->second);
        return;
    }
    const RuntimeClass* cls = obj->GetRuntimeClass();
    if (!cls->IsSerializable()) Fail(ArchiveErrorKind::kGeneric, "class without a record");
    if (auto it = storedClasses_.find(cls); it != storedClasses_.end()) {
        // Class index 40000 is too big for the WORD form, so it is written as WORD 7FFF, then
        // DWORD 0x80009C40.
        if (it->second < kBigIndexTag) {
            WriteWord(static_cast<uint16_t>(kClassTagBit | it->second));
        } else {
            WriteWord(kBigIndexTag);
            WriteDword(kBigClassTagBit | it->second);
        }
    } else {
        WriteWord(kNewClassTag);
        const size_t nameLength = std::strlen(cls->name);
        WriteWord(static_cast<uint16_t>(cls->FileSchema()));
        WriteWord(static_cast<uint16_t>(nameLength));
        Write(cls->name, nameLength);
        // The class record takes its index before the object does, the order ReadObject follows.
        storedClasses_.emplace(cls, nextIndex_);
        AssignIndex();
    }
    // The index is recorded before Serialize, so records nested in this one can already name it
    // through WriteBackReference.
    storedObjects_.emplace(obj, nextIndex_);
    AssignIndex();
    obj->Serialize(*this);
}

uint32_t Archive::ReadTag(uint16_t& wordTag) {
    wordTag = ReadWord();
    if (wordTag == kBigIndexTag) return ReadDword();
    // WORD 0x8003 widens to 0x80000003 and WORD 5 to 5; the FFFF new-class tag widens to
    // 0x80007FFF, which ReadObject tells apart through wordTag.
    return (static_cast<uint32_t>(wordTag & kClassTagBit) << 16) | (wordTag & 0x7FFF);
}

CObject* Archive::ReadBackReference(const RuntimeClass* expected) {
    uint16_t wordTag;
    const uint32_t tag = ReadTag(wordTag);
    if (tag == 0) return nullptr;
    if ((tag & kBigClassTagBit) != 0)
        Fail(ArchiveErrorKind::kBadIndex, "new object where a back-reference belongs");
    if (tag >= nextIndex_) Fail(ArchiveErrorKind::kBadIndex, "object index beyond the last");
    // Here tag is at least 1 and below nextIndex_, so tag - 1 is a valid position in loaded_.
    const LoadedEntry& entry = loaded_[tag - 1];
    if (entry.cls != nullptr) Fail(ArchiveErrorKind::kBadIndex, "index names a class");
    // open is set only while the object's own Serialize runs, so only an enclosing record passes.
    if (entry.open == nullptr)
        Fail(ArchiveErrorKind::kBadIndex, "back-reference to a finished record");
    if (expected != nullptr && !entry.open->IsKindOf(expected))
        Fail(ArchiveErrorKind::kBadClass, "back-reference of an unexpected class");
    return entry.open;
}

void Archive::WriteBackReference(const CObject* obj) {
    const auto it = obj != nullptr ? storedObjects_.find(obj) : storedObjects_.end();
    WriteObjectIndex(it == storedObjects_.end() ? 0 : it->second);
}

void Archive::WriteObjectIndex(uint32_t index) {
    if (index < kBigIndexTag) {
        WriteWord(static_cast<uint16_t>(index));
    } else {
        WriteWord(kBigIndexTag);
        WriteDword(index);
    }
}

std::unique_ptr<CObject> Archive::ReadObject(const RuntimeClass* expected) {
    // Each nested object recurses through Serialize, so the depth bounds the stack a file can
    // demand.
    if (depth_ >= kMaxDepth) Fail(ArchiveErrorKind::kGeneric, "object references nested too deep");

    uint16_t wordTag;
    const uint32_t tag = ReadTag(wordTag);

    const RuntimeClass* cls = nullptr;
    uint32_t schema = 0;
    // Any nonzero plain index names a class or an object read earlier, and both are refused; the
    // range check only picks the message.
    if ((tag & kBigClassTagBit) == 0) {
        if (tag == 0) return nullptr;
        if (tag >= nextIndex_) Fail(ArchiveErrorKind::kBadIndex, "object index beyond the last");
        // A second reference to an object already handed to an owner.
        Fail(ArchiveErrorKind::kBadIndex, "repeated object reference");
    }

    if (wordTag == kNewClassTag) {
        const uint16_t fileSchema = ReadWord();
        const uint16_t nameLength = ReadWord();
        // Keeps the read within the stack buffer below.
        if (nameLength > kMaxClassName) Fail(ArchiveErrorKind::kBadClass, "class name too long");
        char name[kMaxClassName + 1];
        ReadExact(name, nameLength);
        cls = classes_.Find(std::string_view(name, nameLength));
        if (cls == nullptr || !cls->IsSerializable())
            Fail(ArchiveErrorKind::kBadClass, "unknown class");
        if (fileSchema != cls->FileSchema() && !cls->IsVersionable())
            Fail(ArchiveErrorKind::kBadSchema, "schema mismatch");
        schema = fileSchema;
        // Checked before push_back, so a failing AssignIndex cannot leave loaded_ one entry ahead
        // of nextIndex_.
        if (nextIndex_ >= kMaxIndex) Fail(ArchiveErrorKind::kBadIndex, "index space exhausted");
        loaded_.push_back({cls, schema});
        AssignIndex();
    } else {
        const uint32_t classIndex = tag & ~kBigClassTagBit;
        if (classIndex == 0 || classIndex >= nextIndex_)
            Fail(ArchiveErrorKind::kBadIndex, "class index out of range");
        const LoadedEntry& entry = loaded_[classIndex - 1];
        if (entry.cls == nullptr) Fail(ArchiveErrorKind::kBadIndex, "index names an object");
        cls = entry.cls;
        schema = entry.schema;
    }

    if (expected != nullptr && !cls->IsDerivedFrom(expected))
        Fail(ArchiveErrorKind::kBadClass, "object of an unexpected class");

    std::unique_ptr<CObject> obj = cls->create();
    // A position rather than a reference, since nested reads push into loaded_ and may reallocate
    // it.
    const size_t entry = loaded_.size();
    loaded_.push_back({nullptr, 0, obj.get()});
    AssignIndex();

    // Saved and restored, so a nested object's schema does not leak into the enclosing record.
    const uint32_t savedSchema = currentSchema_;
    currentSchema_ = schema;
    ++depth_;
    obj->Serialize(*this);
    --depth_;
    currentSchema_ = savedSchema;
    loaded_[entry].open = nullptr;  // the record is finished: no back-reference may name it
    return obj;
}

uint32_t Archive::GetObjectSchema() {
    const uint32_t s = currentSchema_;
    currentSchema_ = 0xFFFFFFFFu;
    return s;
}

}  // namespace vemo
