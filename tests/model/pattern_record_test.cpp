// Pattern records and XML elements: byte layouts, round trips, and hostile input failing
// cleanly (this file is also built under the sanitizers).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "io/document_file.h"
#include "model/arc_pattern.h"
#include "model/bezier_pattern.h"
#include "model/document.h"
#include "model/group_pattern.h"
#include "model/line_pattern.h"
#include "model/model_classes.h"
#include "persistence/archive.h"
#include "persistence/dom.h"
#include "persistence/xml_writer.h"

namespace vemo {
namespace {

using Bytes = std::vector<uint8_t>;

// A three-pin line, a nested group around a four-pin arc with apportion 2, and a five-pin
// quadratic Bezier; Recalc runs once every child is in, before any test reads the group's points.
std::unique_ptr<CGroupPattern> SampleGroup() {
    auto line = std::make_unique<CLinePattern>(3);
    line->SetOrigin({0, -100});
    line->SetDestination({100, -100});
    auto arc = std::make_unique<CArcPattern>(4);
    arc->SetApportion(2);
    arc->SetOrigin({0, 0});
    arc->SetDestination({300, -200});
    auto bezier = std::make_unique<CBezierPattern>(5);
    for (Point p : {Point{0, 0}, Point{100, 100}, Point{200, 0}}) bezier->AddControlPoint(p);
    auto inner = std::make_unique<CGroupPattern>();
    inner->AddChild(std::move(arc));
    auto g = std::make_unique<CGroupPattern>();
    g->AddChild(std::move(line));
    g->AddChild(std::move(inner));
    g->AddChild(std::move(bezier));
    g->Recalc();
    return g;
}

// One object written through an Archive built on ModelClasses, returned as its raw bytes.
Bytes Store(CObject& o) {
    Archive ar(ModelClasses());
    ar.WriteObject(&o);
    return ar.Bytes();
}

// Reads one object back and requires it to be a CVemoPattern.
std::unique_ptr<CVemoPattern> Load(const Bytes& b) {
    Archive ar(ModelClasses(), b);
    return ar.ReadObjectOf<CVemoPattern>();
}

TEST(PatternRecordTest, LineRecordLayout) {
    CLinePattern line(2);
    line.SetOrigin({1, -2});
    line.SetDestination({10, -2});
    // 0xFFFF opens a new class record, followed by the schema word and the 12-byte name
    // "CLinePattern" with no terminator. The point count is 16-bit and the pin count 32-bit, and
    // -2 is stored as two's complement FE FF FF FF.
    const Bytes expected{
        0xFF, 0xFF, 0x01, 0x00, 0x0C, 0x00, 'C',  'L',  'i', 'n', 'e', 'P', 'a', 't', 't', 'e', 'r',
        'n',                                             // class record, schema 1
        0x02, 0x00,                                      // two points
        0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF,  // (1, -2)
        0x0A, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF,  // (10, -2)
        0x02, 0x00, 0x00, 0x00,                          // pin count
        0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF,  // origin
        0x0A, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF,  // destination
    };
    EXPECT_EQ(Store(line), expected);
}

// A document holding the sample group and a plain CVemoPattern must read back and then write out
// the very same bytes.
TEST(PatternRecordTest, EveryKindRoundTripsByteForByte) {
    CVemoDoc doc;
    doc.ActiveLayer().AddPattern(SampleGroup());
    auto generic = std::make_unique<CVemoPattern>(3);
    generic->SetPoints({{5, 5}, {6, -6}});
    doc.ActiveLayer().AddPattern(std::move(generic));
    const Bytes first = WriteDocument(doc);
    DocumentLoad loaded = ReadDocument(first);
    // When the document is null, message holds the reason.
    ASSERT_TRUE(loaded.document) << loaded.message;
    const CLayer& layer = loaded.document->ActiveLayer();
    ASSERT_EQ(layer.Patterns().size(), 2u);
    EXPECT_TRUE(layer.Patterns()[0]->IsGroup());
    EXPECT_EQ(layer.Patterns()[0]->Points(), doc.ActiveLayer().Patterns()[0]->Points());
    EXPECT_EQ(layer.Patterns()[1]->Points(), (std::vector<Point>{{5, 5}, {6, -6}}));
    EXPECT_EQ(WriteDocument(*loaded.document), first);
}

TEST(PatternRecordTest, ArcRecomputesAfterReadingAndLineKeepsItsStoredPoints) {
    CArcPattern arc(3);
    arc.SetOrigin({0, 0});
    arc.SetDestination({100, 100});
    CLinePattern line(3);
    line.SetOrigin({0, 0});
    line.SetDestination({100, 0});
    // One stored point is overwritten with (7, 7) before storing: the line reads it back
    // unchanged, while the arc recomputes its points from its ends.
    for (CVemoPattern* p : {static_cast<CVemoPattern*>(&arc), static_cast<CVemoPattern*>(&line)}) {
        std::vector<Point> stale = p->Points();
        stale[1] = {7, 7};  // a stale stored point
        p->SetPoints(stale);
        auto back = Load(Store(*p));
        // The second pin keeps (7, 7) exactly when p is the line.
        EXPECT_EQ(back->Points()[1] == (Point{7, 7}), p == &line) << back->GetName();
    }
}

// Writes a record under another class's name, so that a reader meets what a hostile file holds.
class ForgedRecord : public CObject {
public:
    // The class entry carries the forged name, schema 1 marked versionable, a factory that yields
    // null and CObject as base; Serialize runs body, so the archive writes a header naming the
    // real class over whatever body writes.
    ForgedRecord(const char* name, std::function<void(Archive&, ForgedRecord*)> body)
        : cls_{name, 1 | kVersionableSchema, [] { return std::unique_ptr<CObject>(); },
               &CObject::kClass},
          body_(std::move(body)) {}
    const RuntimeClass* GetRuntimeClass() const override { return &cls_; }
    void Serialize(Archive& ar) override { body_(ar, this); }

private:
    // Each instance has its own class entry, so each case can name a different class.
    RuntimeClass cls_;
    std::function<void(Archive&, ForgedRecord*)> body_;
};

// The leading count and long match the point count and pin count that open a line record in
// LineRecordLayout, so each forged body gets past them before its fault. Every case must throw an
// ArchiveError of a specific kind.
TEST(PatternRecordTest, HostileRecordsFailWithTheFormatMessage) {
    CVemoThread thread(2);
    thread.AddPin(CPin(1, 1, 0, 0, false));
    struct Case {
        const char* what;
        const char* cls;
        std::function<void(Archive&, ForgedRecord*)> body;
    };
    const Case cases[] = {
        {"group holding a thread", "CGroupPattern",
         [&](Archive& ar, ForgedRecord*) {
             ar.WriteCount(0);
             ar.WriteLong(0);
             ar.WriteCount(1);
             // The child written here is a thread, not a pattern.
             ar.WriteObject(&thread);
         }},
        {"group holding itself", "CGroupPattern",
         [](Archive& ar, ForgedRecord* self) {
             ar.WriteCount(0);
             ar.WriteLong(0);
             ar.WriteCount(1);
             // The record gives itself as its only child.
             ar.WriteObject(self);
         }},
        {"point count beyond the record", "CLinePattern",
         [](Archive& ar, ForgedRecord*) {
             // 5000 points are announced and none follow, so reading runs past the record.
             ar.WriteCount(5000);
             ar.WriteLong(2);
         }},
        {"pin count of two billion", "CLinePattern",
         [](Archive& ar, ForgedRecord*) {
             ar.WriteCount(0);
             // Both ends are present, so only the pin count is at fault.
             ar.WriteLong(2000000000);
             ar.WritePoint({0, 0});
             ar.WritePoint({10, 10});
         }},
        {"arc pin count of two billion", "CArcPattern",
         [](Archive& ar, ForgedRecord*) {
             ar.WriteCount(0);
             ar.WriteLong(2000000000);
             ar.WritePoint({0, 0});
             ar.WritePoint({10, 10});
             // An arc record carries one more long after its ends.
             ar.WriteLong(0);
         }},
        {"Bezier with too many control points", "CBezierPattern",
         [](Archive& ar, ForgedRecord*) {
             ar.WriteCount(0);
             ar.WriteLong(100);
             ar.WriteCount(5000);
             // All 5000 points are really written, so the record is not short; only the count is
             // too large.
             for (int i = 0; i < 5000; ++i) ar.WritePoint({i, i});
         }},
        {"truncated group", "CGroupPattern",
         [](Archive& ar, ForgedRecord*) {
             ar.WriteCount(0);
             ar.WriteLong(0);
             // Three children are announced and none are written.
             ar.WriteCount(3);
         }},
    };
    for (const Case& c : cases) {
        ForgedRecord forged(c.cls, c.body);
        const Bytes b = Store(forged);
        try {
            Load(b);
            ADD_FAILURE() << c.what << " was read";
        } catch (const ArchiveError& e) {
            // A generic error kind would not count as the format message.
            EXPECT_NE(e.kind(), ArchiveErrorKind::kGeneric) << c.what;
        }
    }
}

TEST(PatternRecordTest, GroupsNestedBeyondTheLimitAreRefused) {
    auto deep = std::make_unique<CGroupPattern>();
    // Runs kMaxDepth times around the first group, giving kMaxDepth + 1 levels.
    for (int i = 1; i < CGroupPattern::kMaxDepth + 1; ++i) {
        auto outer = std::make_unique<CGroupPattern>();
        outer->AddChild(std::move(deep));
        deep = std::move(outer);
    }
    EXPECT_EQ(deep->Depth(), CGroupPattern::kMaxDepth + 1);
    // Writing such a deep group succeeds; only reading it back is refused.
    EXPECT_THROW(Load(Store(*deep)), ArchiveError);
}

// The pattern's element at indent 0, as text.
std::string Xml(const CVemoPattern& p) {
    XmlWriter out;
    p.WriteXml(out, 0);
    return out.Bytes();
}

// The root element's name picks the pattern type. A parse failure or an unknown name throws the
// same XmlImportError that ReadXml itself throws below.
std::unique_ptr<CVemoPattern> FromXml(const std::string& xml) {
    std::string error;
    auto dom = DomDocument::LoadFromString(xml, error);
    if (!dom) throw XmlImportError(error);
    const DomNode root = dom->DocumentElement();
    auto p = MakePatternForXmlName(root.NodeName());
    if (!p) throw XmlImportError("unknown");
    p->ReadXml(root);
    return p;
}

TEST(PatternXmlTest, ElementsAsWrittenAndReadBack) {
    CArcPattern arc(3);
    arc.SetApportion(1);
    arc.SetOrigin({0, -10});
    arc.SetDestination({20, -30});
    // In XML y is written negated, so origin (0, -10) appears as y="10"; with apportion 1 the
    // middle pin sits at x 10, halfway along x.
    EXPECT_EQ(Xml(arc),
              "<arc pinCount=\"3\" apportion=\"1\">\n"
              "\t<origin x=\"0\" y=\"10\" />\n"
              "\t<destination x=\"20\" y=\"30\" />\n"
              "\t<points count=\"3\">\n"
              "\t\t<point x=\"0\" y=\"10\" />\n"
              "\t\t<point x=\"10\" y=\"13\" />\n"
              "\t\t<point x=\"20\" y=\"30\" />\n"
              "\t</points>\n"
              "</arc>\n");
    auto g = SampleGroup();
    auto back = FromXml(Xml(*g));
    EXPECT_EQ(Xml(*back), Xml(*g));
    EXPECT_EQ(back->Points(), g->Points());
}

TEST(PatternXmlTest, PointsAreNeverReadAndUnknownChildrenAreSkipped) {
    auto line = FromXml(
        "<line pinCount=\"2\"><origin x=\"0\" y=\"0\"/><destination x=\"10\" y=\"-5\"/>"
        "<points count=\"1\"><point x=\"99\" y=\"99\"/></points></line>");
    // The points element is ignored and the pins come from origin and destination, whose y="-5" is
    // negated to 5 on reading.
    EXPECT_EQ(line->Points(), (std::vector<Point>{{0, 0}, {10, 5}}));
    auto g = FromXml(
        "<group count=\"2\"><points count=\"0\"/><bezier pinCount=\"2\"><control>"
        "<point x=\"1\" y=\"1\"/><point x=\"3\" y=\"3\"/></control></bezier></group>");
    ASSERT_EQ(static_cast<CGroupPattern&>(*g).Children().size(), 1u);
    // The points element is skipped, the Bezier is the only child despite count="2", and its y
    // values are negated.
    EXPECT_EQ(g->Points(), (std::vector<Point>{{1, -1}, {3, -3}}));
    EXPECT_TRUE(FromXml("<group count=\"0\"></group>")->Points().empty());
}

TEST(PatternXmlTest, BadElementsFailWithTheImportError) {
    // In order: pinCount missing, origin missing, destination missing, x missing, an arc with
    // pinCount 2, pinCount 100001, a Bezier without pinCount, a control point without y, and a
    // pinCount that is not a number.
    const char* cases[] = {
        "<line><origin x=\"0\" y=\"0\"/><destination x=\"1\" y=\"1\"/></line>",
        "<line pinCount=\"2\"><destination x=\"1\" y=\"1\"/></line>",
        "<line pinCount=\"2\"><origin x=\"0\" y=\"0\"/></line>",
        "<line pinCount=\"2\"><origin y=\"0\"/><destination x=\"1\" y=\"1\"/></line>",
        "<arc pinCount=\"2\"><origin x=\"0\" y=\"0\"/><destination x=\"1\" y=\"1\"/></arc>",
        "<line pinCount=\"100001\"><origin x=\"0\" y=\"0\"/><destination x=\"1\" y=\"1\"/></line>",
        "<bezier><control><point x=\"1\" y=\"1\"/></control></bezier>",
        "<bezier pinCount=\"2\"><control><point x=\"1\"/></control></bezier>",
        "<group><line pinCount=\"x\"/></group>",
    };
    for (const char* xml : cases) EXPECT_THROW(FromXml(xml), XmlImportError) << xml;
    std::string nested;
    // 200 groups nested inside one another must fail with the import error as well.
    for (int i = 0; i < 200; ++i) nested += "<group>";
    for (int i = 0; i < 200; ++i) nested += "</group>";
    EXPECT_THROW(FromXml(nested), XmlImportError);
}

}  // namespace
}  // namespace vemo
