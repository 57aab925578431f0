#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/geometry.h"
#include "persistence/object.h"

namespace vemo {

inline uint32_t LoadLe32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline void StoreLe32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

enum class ArchiveErrorKind { kEndOfFile, kBadIndex, kBadClass, kBadSchema, kGeneric };

// Raised while reading or writing; aborts the whole load or save. Caught at the boundary of
// the operation that opened the archive (document open, clipboard read), never further out.
class ArchiveError : public std::runtime_error {
public:
    ArchiveError(ArchiveErrorKind kind, const std::string& detail)
        : std::runtime_error(detail), kind_(kind) {}
    ArchiveErrorKind kind() const { return kind_; }

private:
    ArchiveErrorKind kind_;
};

// The object-persistence byte stream of the document file and the clipboard records:
// little-endian integers without padding, length-prefixed Windows-1252 strings, counts, and
// object references with class records sharing one index space. Model strings are UTF-8;
// conversion to and from Windows-1252 happens here.
class Archive {
public:
    // Storing: bytes accumulate in an internal buffer (see Bytes()).
    explicit Archive(const ClassRegistry& classes);
    // Loading from bytes the caller keeps alive for the archive's lifetime.
    Archive(const ClassRegistry& classes, std::span<const uint8_t> data);
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsStoring() const { return storing_; }
    bool IsLoading() const { return !storing_; }

    const std::vector<uint8_t>& Bytes() const { return out_; }
    size_t BytesLeft() const { return in_.size() - pos_; }

    void WriteByte(uint8_t v);
    void WriteWord(uint16_t v);
    void WriteLong(int32_t v);
    void WriteDword(uint32_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    void Write(const void* buffer, size_t n);
    void WritePoint(Point p);       // LONG x, LONG y
    void WriteSize(Size s);         // LONG cx, LONG cy
    void WriteRect(const Rect& r);  // left, top, right, bottom
    void WriteString(const std::string& utf8);

    uint8_t ReadByte();
    uint16_t ReadWord();
    int32_t ReadLong();
    uint32_t ReadDword();
    float ReadFloat();
    double ReadDouble();
    // Copies up to n bytes; returns how many were there.
    size_t Read(void* buffer, size_t n);
    // Copies exactly n bytes or raises end of file.
    void ReadExact(void* buffer, size_t n);
    // The next n bytes in place (valid while the loaded data lives), or end of file. For
    // records of many fixed-size items, decoded with LoadLe32.
    const uint8_t* ReadBlock(size_t n);
    // Room for n more bytes at the end of the stored data, filled with StoreLe32.
    uint8_t* Extend(size_t n);
    Point ReadPoint();
    Size ReadSize();
    Rect ReadRect();
    std::string ReadString();

    void WriteCount(size_t n);
    // Reads a count and checks that at least count x minElementBytes bytes remain, so a lying
    // count cannot make the reader allocate without bound.
    size_t ReadCount(size_t minElementBytes = 1);

    // Writes a reference to obj (null allowed), its class record and record on first sight.
    void WriteObject(CObject* obj);
    // Writes a reference to an object already written into this archive (an enclosing record),
    // or the null reference when obj is null or not written here: never a whole new record.
    void WriteBackReference(const CObject* obj);
    // Reads one owning reference: null, or a new object of a registered class derived from
    // `expected` (any class when expected is null). A second reference to an earlier object
    // is refused: every stored object has exactly one owner, and two owners of one object
    // would be a double delete waiting to happen.
    std::unique_ptr<CObject> ReadObject(const RuntimeClass* expected);
    // Reads a reference back to an object whose own record encloses the one being read (the
    // layer around its transformation): null, or that object without ownership. Anything else
    // (a new object, an object whose record is finished, another class) is refused, so a file
    // cannot hand out a pointer that outlives or duplicates its owner.
    CObject* ReadBackReference(const RuntimeClass* expected);

    template <class T>
    std::unique_ptr<T> ReadObjectOf() {
        std::unique_ptr<CObject> o = ReadObject(&T::kClass);
        return std::unique_ptr<T>(static_cast<T*>(o.release()));
    }

    // Inside a reader's Serialize: the schema number the file holds for the object's class,
    // then 0xFFFFFFFF on further calls.
    uint32_t GetObjectSchema();

    // Nesting limit of object references while reading.
    static constexpr int kMaxDepth = 64;

private:
    void Need(size_t n);
    void AssignIndex();
    // The tag of an object reference, the 0x7FFF big form widened to 32 bits.
    uint32_t ReadTag(uint16_t& wordTag);
    // A second reference (index 0 is null): WORD n, or WORD 0x7FFF + DWORD n when large.
    void WriteObjectIndex(uint32_t index);
    size_t ReadLengthPrefix();

    const ClassRegistry& classes_;
    bool storing_;
    std::vector<uint8_t> out_;
    std::span<const uint8_t> in_;
    size_t pos_ = 0;

    // Shared index space; index 0 is the null pointer.
    uint32_t nextIndex_ = 1;
    std::unordered_map<const CObject*, uint32_t> storedObjects_;
    std::unordered_map<const RuntimeClass*, uint32_t> storedClasses_;
    struct LoadedEntry {
        const RuntimeClass* cls;  // set for class entries, null for objects
        uint32_t schema;          // schema the file gives for that class
        CObject* open = nullptr;  // an object entry while its record is being read
    };
    std::vector<LoadedEntry> loaded_;  // by index - 1
    uint32_t currentSchema_ = 0xFFFFFFFFu;
    int depth_ = 0;
};

// A list or array of owned objects: a count, then one reference per element.
template <class T>
void WriteObjectList(Archive& ar, const std::vector<std::unique_ptr<T>>& list) {
    ar.WriteCount(list.size());
    for (const auto& o : list) ar.WriteObject(o.get());
}

// Reading appends each element to the list as it stands. A null reference is skipped.
template <class T>
void ReadObjectList(Archive& ar, std::vector<std::unique_ptr<T>>& list) {
    const size_t n = ar.ReadCount(2);  // at least the WORD tag of each reference
    list.reserve(list.size() + n);
    for (size_t i = 0; i < n; ++i) {
        std::unique_ptr<T> o = ar.ReadObjectOf<T>();
        if (o) list.push_back(std::move(o));
    }
}

template <class T>
void SerializeObjectList(Archive& ar, std::vector<std::unique_ptr<T>>& list) {
    if (ar.IsStoring())
        WriteObjectList(ar, list);
    else
        ReadObjectList(ar, list);
}

}  // namespace vemo
