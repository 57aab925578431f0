/*
 * Tests for the binary archive: little-endian primitives, length-prefixed Windows-1252 strings,
 * counts, and object references that share one index space with class records. Four small serial
 * classes are registered once in TestClasses(), and every Archive here resolves class names
 * against that registry. Writing tests compare exact bytes and then read them back. Reading tests
 * build byte streams with Cat and Ascii and check the ArchiveErrorKind that LoadError reports.
 */
#include "persistence/archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/cp1252.h"

namespace vemo {
namespace {

using Bytes = std::vector<uint8_t>;

// A small stored class for exercising references: one LONG.
class CTestItem : public CObject {
    VEMO_DECLARE_SERIAL(CTestItem)
public:
    // On load the schema is asked for twice: ReferencesShareOneIndexSpace expects the stored
    // schema on the first call and 0xFFFFFFFF on the second, so the archive reports it only once
    // per object.
    void Serialize(Archive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteLong(value);
        } else {
            schemaSeen = ar.GetObjectSchema();
            schemaAgain = ar.GetObjectSchema();
            value = ar.ReadLong();
        }
    }
    int32_t value = 0;
    uint32_t schemaSeen = 0;
    uint32_t schemaAgain = 0;
};
// The versionable flag lets a stored schema other than 2 load and be reported, as
// VersionableSchemaIsRemembered does with 1 and 3.
VEMO_IMPLEMENT_SERIAL(CTestItem, CObject, 2 | kVersionableSchema)

// Holds a nested reference, for depth tests.
class CTestBox : public CObject {
    VEMO_DECLARE_SERIAL(CTestBox)
public:
    void Serialize(Archive& ar) override {
        if (ar.IsStoring())
            ar.WriteObject(inner.get());
        else
            inner = ar.ReadObject(nullptr);
    }
    // Read with no expected class, so a chain of boxes nests one Serialize call inside another;
    // NestingIsDepthLimited relies on that.
    std::unique_ptr<CObject> inner;
};
// Without the versionable flag, a stored schema of 2 for this class fails with kBadSchema in
// MalformedReferencesFailWithTheirKind.
VEMO_IMPLEMENT_SERIAL(CTestBox, CObject, 1)  // not versionable

// Owns one child whose record begins with a reference back to its owner, then a second
// reference to whatever `other` names (a test of what a back-reference may name).
class CTestOwner : public CObject {
    VEMO_DECLARE_SERIAL(CTestOwner)
public:
    void Serialize(Archive& ar) override;
    std::unique_ptr<CObject> child;
};
class CTestChild : public CObject {
    VEMO_DECLARE_SERIAL(CTestChild)
public:
    void Serialize(Archive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteBackReference(owner);
            ar.WriteBackReference(other);
        } else {
            // The expected class makes the archive check that the index names a CTestOwner,
            // besides naming an open record.
            owner = ar.ReadBackReference(&CTestOwner::kClass);
            other = ar.ReadBackReference(nullptr);
        }
    }
    CObject* owner = nullptr;
    CObject* other = nullptr;
};
// Defined after CTestChild so it can pass CTestChild::kClass as the expected class of the child.
void CTestOwner::Serialize(Archive& ar) {
    if (ar.IsStoring())
        ar.WriteObject(child.get());
    else
        child = ar.ReadObject(&CTestChild::kClass);
}
VEMO_IMPLEMENT_SERIAL(CTestOwner, CObject, 1)
VEMO_IMPLEMENT_SERIAL(CTestChild, CObject, 1)

const ClassRegistry& TestClasses() {
    // Built once, on the first call, by the lambda. A class left out here cannot be read and fails
    // as kBadClass, as the "unknown class" case shows.
    static const ClassRegistry r = [] {
        ClassRegistry c;
        c.Register(&CTestItem::kClass);
        c.Register(&CTestBox::kClass);
        c.Register(&CTestOwner::kClass);
        c.Register(&CTestChild::kClass);
        return c;
    }();
    return r;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes Ascii(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// If the read succeeds, the test is marked failed and kGeneric is returned, so a case expecting
// kGeneric still cannot pass without an error.
ArchiveErrorKind LoadError(const Bytes& bytes) {
    Archive ar(TestClasses(), bytes);
    try {
        ar.ReadObject(nullptr);
    } catch (const ArchiveError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no error";
    return ArchiveErrorKind::kGeneric;
}

// Values follow each other with no alignment. For example, WriteWord(0x1234) gives 34 12 and
// WriteLong(-2) gives FE FF FF FF. A Point is two LONGs, and reading past the end throws.
TEST(ArchiveTest, PrimitivesAreLittleEndianWithoutPadding) {
    Archive out(TestClasses());
    out.WriteByte(0xAB);
    out.WriteWord(0x1234);
    out.WriteLong(-2);
    out.WriteDword(0xA5A5A5A5u);
    out.WriteFloat(1.0f);
    out.WriteDouble(-2.5);
    out.WritePoint({1, -1});
    EXPECT_EQ(out.Bytes(), (Bytes{0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0xA5, 0xA5, 0xA5, 0xA5,
                                  0x00, 0x00, 0x80, 0x3F, 0,    0,    0,    0,    0,    0,    0x04,
                                  0xC0, 1,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF}));
    Archive in(TestClasses(), out.Bytes());
    EXPECT_EQ(in.ReadByte(), 0xAB);
    EXPECT_EQ(in.ReadWord(), 0x1234);
    EXPECT_EQ(in.ReadLong(), -2);
    EXPECT_EQ(in.ReadDword(), 0xA5A5A5A5u);
    EXPECT_EQ(in.ReadFloat(), 1.0f);
    EXPECT_EQ(in.ReadDouble(), -2.5);
    EXPECT_EQ(in.ReadPoint(), (Point{1, -1}));
    EXPECT_THROW(in.ReadByte(), ArchiveError);
}

TEST(ArchiveTest, StringLengthPrefixes) {
    struct Case {
        size_t length;
        Bytes prefix;
    };
    // One byte holds lengths up to 254. At 255 the byte FF is followed by a WORD, so 255 gives FF
    // FF 00. The WORD values FFFE and FFFF are kept as markers, so 65534 goes on to FF FF FF and a
    // DWORD.
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        const std::string s(c.length, 'x');
        Archive out(TestClasses());
        out.WriteString(s);
        ASSERT_EQ(out.Bytes().size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(Bytes(out.Bytes().begin(), out.Bytes().begin() + c.prefix.size()), c.prefix);
        Archive in(TestClasses(), out.Bytes());
        EXPECT_EQ(in.ReadString(), s);
        // No bytes left shows the reader took exactly the prefix plus the text.
        EXPECT_EQ(in.BytesLeft(), 0u);
    }
}

TEST(ArchiveTest, StringsSpeakWindows1252) {
    Archive out(TestClasses());
    // UTF-8 is converted to Windows-1252 before writing: é and € become one byte each, and a
    // character with no code page byte becomes '?'. The prefix 3 therefore counts the converted
    // bytes.
    out.WriteString("é€中");
    EXPECT_EQ(out.Bytes(), (Bytes{3, 0xE9, 0x80, '?'}));

    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // All 256 byte values survive the round trip through UTF-8, so text read from an archive loses
    // nothing when converted back.
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(ArchiveTest, WideStringReadsAsAnsiText) {
    // FF FE FF announces UTF-16LE; then a normal prefix of 4 units.
    const Bytes bytes{0xFF, 0xFE, 0xFF, 4, 'a', 0, 0xE9, 0, 0xAC, 0x20, 0x2D, 0x4E};
    // The units 'a', 0xE9, 0x20AC and 0x4E2D are read as UTF-16 and narrowed the same way
    // WriteString narrows. The unit with no code page byte becomes '?'.
    Archive in(TestClasses(), bytes);
    EXPECT_EQ(in.ReadString(), "aé€?");
}

TEST(ArchiveTest, ShortStringIsEndOfFile) {
    // The prefix promises five bytes, but only two follow.
    const Bytes bytes{5, 'a', 'b'};
    Archive in(TestClasses(), bytes);
    EXPECT_THROW(in.ReadString(), ArchiveError);
}

TEST(ArchiveTest, Counts) {
    // A WORD holds counts up to 0xFFFE, and FFFF escapes to a DWORD. For example, 70000 is
    // 0x11170, so it is written as FF FF 70 11 01 00.
    for (auto [n, expected] : {std::pair<size_t, Bytes>{0, {0, 0}},
                               {0xFFFE, {0xFE, 0xFF}},
                               {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
                               {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}}}) {
        Archive out(TestClasses());
        out.WriteCount(n);
        EXPECT_EQ(out.Bytes(), expected);
        Archive in(TestClasses(), out.Bytes());
        EXPECT_EQ(in.ReadCount(0), n);
    }
    // A count the remaining bytes cannot hold is refused before anything is allocated.
    const Bytes lying{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3};
    // The DWORD claims 0x7FFFFFFF while three bytes remain.
    Archive in(TestClasses(), lying);
    EXPECT_THROW(in.ReadCount(2), ArchiveError);
}

// Class records and objects are numbered in one sequence from 1. CTestItem's class record is 1 and
// a is 2. b names class 1 with the high bit set (01 80) and becomes 3, the second a is written as
// 02 00, and null is 00 00.
TEST(ArchiveTest, ReferencesShareOneIndexSpace) {
    CTestItem a, b;
    a.value = 7;
    b.value = 9;
    Archive out(TestClasses());
    out.WriteObject(&a);
    out.WriteObject(&b);
    out.WriteObject(&a);
    out.WriteObject(nullptr);
    const Bytes expected = Cat({
        {0xFF, 0xFF, 0x02, 0x00, 0x09, 0x00},
        Ascii("CTestItem"),
        {7, 0, 0, 0},              // class 1, obj 2
        {0x01, 0x80, 9, 0, 0, 0},  // obj 3
        {0x02, 0x00},              // obj 2 again
        {0x00, 0x00},
    });
    EXPECT_EQ(out.Bytes(), expected);

    Archive in(TestClasses(), out.Bytes());
    auto ra = in.ReadObjectOf<CTestItem>();
    auto rb = in.ReadObjectOf<CTestItem>();
    EXPECT_EQ(ra->value, 7);
    EXPECT_EQ(rb->value, 9);
    EXPECT_EQ(ra->schemaSeen, 2u);
    EXPECT_EQ(ra->schemaAgain, 0xFFFFFFFFu);
    // Every stored object has one owner: a repeated reference cannot be read as a second one.
    EXPECT_THROW(in.ReadObject(nullptr), ArchiveError);
}

// Indices: class CTestOwner 1, owner 2, class CTestChild 3, child 4. The child's two
// back-references are 02 00 (the owner) and 00 00 (the stranger, which was never written).
TEST(ArchiveTest, BackReferenceNamesOnlyAnEnclosingRecord) {
    CTestOwner owner;
    auto child = std::make_unique<CTestChild>();
    child->owner = &owner;
    CTestItem stranger;  // never written: its back-reference is written as null
    child->other = &stranger;
    owner.child = std::move(child);
    Archive out(TestClasses());
    out.WriteObject(&owner);
    const Bytes written = Cat({{0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00},
                               Ascii("CTestOwner"),  // 1, 2
                               {0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00},
                               Ascii("CTestChild"),  // 3, 4
                               {0x02, 0x00, 0x00, 0x00}});
    EXPECT_EQ(out.Bytes(), written);

    Archive in(TestClasses(), written);
    auto read = in.ReadObjectOf<CTestOwner>();
    const auto* readChild = static_cast<const CTestChild*>(read->child.get());
    EXPECT_EQ(readChild->owner, read.get());
    EXPECT_EQ(readChild->other, nullptr);

    // What a back-reference may not name: the child itself is fine (it is open), but not a
    // class, an index not handed out yet, a new object, an owner of another class, or a record
    // already finished.
    struct Case {
        const char* what;
        Bytes ownerRef;
        bool ok;
    };
    // Index 4 is the child itself: it is open but fails the CTestOwner check. FF 7F followed by a
    // DWORD of 2 is the same owner in big form and is accepted.
    const Case cases[] = {
        {"itself, open but not an owner", {0x04, 0x00}, false},
        {"a class index", {0x01, 0x00}, false},
        {"beyond the last index", {0x05, 0x00}, false},
        {"a new object", {0x01, 0x80}, false},
        {"the owner in big form", {0xFF, 0x7F, 0x02, 0x00, 0x00, 0x00}, true},
    };
    for (const Case& c : cases) {
        // Each mutant drops the last four bytes, which hold both back-references. It puts the
        // case's owner reference in their place and follows it with a null for `other`.
        const Bytes bytes = Cat({Bytes(written.begin(), written.end() - 4), c.ownerRef, {0, 0}});
        Archive mutant(TestClasses(), bytes);
        if (c.ok)
            EXPECT_NO_THROW(mutant.ReadObject(nullptr)) << c.what;
        else
            EXPECT_THROW(mutant.ReadObject(nullptr), ArchiveError) << c.what;
    }

    // A finished record: the first owner is done when the second one's child names it.
    const Bytes twice = Cat({written, {0x01, 0x80}, {0x03, 0x80}, {0x05, 0x00, 0x02, 0x00}});
    Archive finished(TestClasses(), twice);
    EXPECT_NE(finished.ReadObject(nullptr), nullptr);
    EXPECT_THROW(finished.ReadObject(nullptr), ArchiveError);
}

// Class 1 and objects 2 to 0x8001 use up the WORD form. box2 then writes FF 7F and a DWORD with
// the class bit, 0x80008002 (02 80 00 80), becomes 0x8004 and writes a null inner. items.back() is
// FF 7F then 01 80 00 00.
TEST(ArchiveTest, BigIndexForm) {
    // 0x8000 objects use up the one-WORD indices; later classes and objects go in big form.
    std::vector<CTestItem> items(0x8000);
    Archive out(TestClasses());
    for (auto& i : items) out.WriteObject(&i);
    CTestBox box1, box2;
    out.WriteObject(&box1);  // new class 0x8002 (a class record needs no index), object 0x8003
    out.WriteObject(&box2);  // class 0x8002 in big form
    out.WriteObject(&items.back());  // object 0x8001 again, in big form
    const Bytes& b = out.Bytes();
    EXPECT_EQ(Bytes(b.end() - 14, b.end()),
              (Bytes{0xFF, 0x7F, 0x02, 0x80, 0x00, 0x80, 0x00, 0x00,  // box2, null inner
                     0xFF, 0x7F, 0x01, 0x80, 0x00, 0x00}));

    Archive in(TestClasses(), b);
    for (size_t i = 0; i < items.size(); ++i) ASSERT_NE(in.ReadObject(nullptr), nullptr);
    EXPECT_NE(in.ReadObjectOf<CTestBox>(), nullptr);
    EXPECT_NE(in.ReadObjectOf<CTestBox>(), nullptr);
    EXPECT_THROW(in.ReadObject(nullptr), ArchiveError);  // the repeated reference
}

TEST(ArchiveTest, VersionableSchemaIsRemembered) {
    // The second record names class 0x8001 and carries no schema, yet it still reports the stored
    // schema. The schema is remembered with the class index.
    for (uint16_t schema : {1, 3}) {
        const Bytes bytes = Cat({{0xFF, 0xFF, static_cast<uint8_t>(schema), 0, 9, 0},
                                 Ascii("CTestItem"),
                                 {1, 0, 0, 0},
                                 {0x01, 0x80, 2, 0, 0, 0}});
        Archive in(TestClasses(), bytes);
        EXPECT_EQ(in.ReadObjectOf<CTestItem>()->schemaSeen, schema);
        EXPECT_EQ(in.ReadObjectOf<CTestItem>()->schemaSeen, schema);
    }
}

TEST(ArchiveTest, MalformedReferencesFailWithTheirKind) {
    const Bytes longName(64, 'C');
    struct Case {
        const char* what;
        Bytes bytes;
        ArchiveErrorKind kind;
    };
    // Class index 0 is refused because numbering starts at 1. A 64-byte name is refused as
    // kBadClass even though every byte is present.
    const Case cases[] = {
        {"name of 64 bytes", Cat({{0xFF, 0xFF, 1, 0, 64, 0}, longName}),
         ArchiveErrorKind::kBadClass},
        {"unknown class", Cat({{0xFF, 0xFF, 1, 0, 6, 0}, Ascii("CThing")}),
         ArchiveErrorKind::kBadClass},
        {"schema mismatch", Cat({{0xFF, 0xFF, 2, 0, 8, 0}, Ascii("CTestBox"), {0, 0}}),
         ArchiveErrorKind::kBadSchema},
        {"class index unseen", {0x05, 0x80}, ArchiveErrorKind::kBadIndex},
        {"class index 0", {0x00, 0x80}, ArchiveErrorKind::kBadIndex},
        {"object index unseen", {0x03, 0x00}, ArchiveErrorKind::kBadIndex},
        {"big class index unseen", {0xFF, 0x7F, 0x09, 0, 0, 0x80}, ArchiveErrorKind::kBadIndex},
        {"truncated record", Cat({{0xFF, 0xFF, 2, 0, 9, 0}, Ascii("CTestItem"), {1, 0}}),
         ArchiveErrorKind::kEndOfFile},
        {"truncated name", Cat({{0xFF, 0xFF, 2, 0, 9, 0}, Ascii("CTest")}),
         ArchiveErrorKind::kEndOfFile},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadError(c.bytes), c.kind) << c.what;
}

TEST(ArchiveTest, ExpectedClassIsChecked) {
    CTestBox box;
    Archive out(TestClasses());
    out.WriteObject(&box);
    Archive in(TestClasses(), out.Bytes());
    try {
        // The record holds a CTestBox while a CTestItem is demanded.
        in.ReadObject(&CTestItem::kClass);
        FAIL();
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.kind(), ArchiveErrorKind::kBadClass);
    }
}

TEST(ArchiveTest, NestingIsDepthLimited) {
    // Box within box, deeper than the limit: an error, not a stack overflow.
    Bytes bytes = Cat({{0xFF, 0xFF, 1, 0, 8, 0}, Ascii("CTestBox")});
    // Each 01 80 starts a new CTestBox, whose Serialize reads the next one. The result is
    // kGeneric, not kEndOfFile, so the reader stops before it reaches the unterminated end.
    for (int i = 0; i < 100000; ++i) bytes.insert(bytes.end(), {0x01, 0x80});
    EXPECT_EQ(LoadError(bytes), ArchiveErrorKind::kGeneric);
}

TEST(ArchiveTest, ObjectWithoutRecordIsRefused) {
    // CBare declares no serial class, so writing it throws.
    class CBare : public CObject {
    public:
        void Serialize(Archive&) override {}
    } bare;
    Archive out(TestClasses());
    EXPECT_THROW(out.WriteObject(&bare), ArchiveError);
}

}  // namespace
}  // namespace vemo
