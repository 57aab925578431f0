// Transformation records and XML elements, read as files from strangers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/angular_trans.h"
#include "model/bezier_trans.h"
#include "model/circular_trans.h"
#include "model/layer.h"
#include "model/layer_transformation.h"
#include "model/layer_xml.h"
#include "model/model_classes.h"
#include "persistence/archive.h"
#include "persistence/dom.h"
#include "persistence/xml_writer.h"
#include "transformation_fixtures.h"

namespace vemo {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes a 32-bit value low byte first, through its two's complement: Le(300) gives 2C 01 00 00
// and Le(-200) gives 38 FF FF FF.
Bytes Le(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    return {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
}
// Copies the characters only, with no terminator or length of their own.
Bytes Name(const std::string& s) {
    return Bytes(s.begin(), s.end());
}
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A layer holding no visible thread and a circular transformation with one source thread of
// one pin (the visible content is irrelevant to the record).
std::unique_ptr<CLayer> CircularLayer() {
    // The default layer holds no threads; the only content is the transformation's source thread.
    auto layer = std::make_unique<CLayer>();
    auto t = std::make_unique<CCircularTrans>();
    t->SetInitialRect({100, -100, 700, -500});
    t->SetClip(true);
    t->SetCentre({50, -1485});
    t->SetAngles(45, -45);
    t->SetRadii(50, 650);
    auto thread = std::make_unique<CVemoThread>(2);
    thread->AddPin(CPin(300, -200, 0, 0, false));
    t->AddSourceThread(std::move(thread));
    layer->AddTransformation(std::move(t));
    return layer;
}

// The record of CircularLayer, with the class record schema of the transformation and its
// clip flag bytes as given.
Bytes CircularRecord(uint8_t schema, const Bytes& clip) {
    // The clip bytes are spliced in after the rectangle. Schema 2 with Le(1) is the record the
    // writer produces, and schema 1 with no clip bytes is the shorter record the reader must still
    // accept.
    return Cat({
        {0xFF, 0xFF, 0x02, 0x00, 0x06, 0x00},
        Name("CLayer"),  // class 1, layer 2
        {0x00, 0x00, 0x00, 0x00},
        Le(50),
        Le(0),
        Le(0),
        {0x00, 0x00, 0x00, 0x00},
        {0x01, 0x00},  // one transformation
        {0xFF, 0xFF, schema, 0x00, 0x0E, 0x00},
        Name("CCircularTrans"),  // class 3, object 4
        {0x02, 0x00},            // back to the layer
        Le(100),
        Le(-100),
        Le(700),
        Le(-500),
        clip,
        {0x01, 0x00, 0xFF, 0xFF, 0x02, 0x00, 0x0B, 0x00},
        Name("CVemoThread"),  // 5, 6
        {0x01, 0x00},
        Le(0x0048ADF8),
        Le(300),
        Le(-200),
        Le(0),
        Le(0),
        Le(2),
        Le(0),
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // no patterns, fillers, tallies
        Le(50),
        Le(-1485),
        Le(45),
        Le(-45),
        Le(50),
        Le(650),
    });
}

// Checks that nothing is left over, so a reader that stops early fails the test even when the
// object looks right.
std::unique_ptr<CLayer> ReadLayer(const Bytes& bytes) {
    Archive in(ModelClasses(), bytes);
    auto layer = in.ReadObjectOf<CLayer>();
    EXPECT_EQ(in.BytesLeft(), 0u);
    return layer;
}

// Writing must match the hand-built bytes exactly. Reading them back must also set the
// transformation's back-pointer to the new layer and restore clip, angles and source pin.
TEST(TransformationRecordTest, CircularRecordIsByteForByte) {
    auto layer = CircularLayer();
    Archive out(ModelClasses());
    out.WriteObject(layer.get());
    const Bytes expected = CircularRecord(2, Le(1));
    ASSERT_EQ(out.Bytes(), expected);

    auto read = ReadLayer(expected);
    ASSERT_EQ(read->Transformations().size(), 1u);
    const auto& t = static_cast<const CCircularTrans&>(*read->Transformation());
    EXPECT_EQ(t.Layer(), read.get());
    EXPECT_TRUE(t.Clip());
    EXPECT_EQ(t.Angle2(), -45);
    EXPECT_EQ(t.SourceThreads().at(0)->Pins().at(0).Position(), (Point{300, -200}));
}

// Each source list takes only its own kind: a thread where the patterns are is refused.
TEST(TransformationRecordTest, SourceListsHoldOnlyTheirKind) {
    // Starts from the valid record and turns the thread into a pattern list entry, so only the
    // kind check can reject it.
    Bytes bytes = CircularRecord(2, Le(1));
    const Bytes threadsThenPatterns = {0x01, 0x00, 0xFF, 0xFF, 0x02, 0x00, 0x0B, 0x00};
    auto at = std::search(bytes.begin(), bytes.end(), threadsThenPatterns.begin(),
                          threadsThenPatterns.end());
    ASSERT_NE(at, bytes.end());
    // No threads; the thread's record moves into the patterns list (the count words swap).
    bytes.insert(at, {0x00, 0x00});
    // The record ends with six 4-byte parameters (24 bytes) after six zero bytes. Removing two of
    // those zero bytes keeps the count of empty lists balanced after the insertion.
    auto empties = bytes.end() - 6 * 4 - 6;  // the three empty lists before the parameters
    bytes.erase(empties, empties + 2);
    Archive in(ModelClasses(), bytes);
    EXPECT_THROW(in.ReadObject(nullptr), ArchiveError);
}

TEST(TransformationRecordTest, SchemaOneHasNoClipFlag) {
    // Schema 1 has no clip flag, so clip reads false and the parameters that follow still line up,
    // radius 2 reading 650.
    auto read = ReadLayer(CircularRecord(1, {}));
    const auto& t = static_cast<const CCircularTrans&>(*read->Transformation());
    EXPECT_FALSE(t.Clip());
    EXPECT_EQ(t.Radius2(), 650);
}

// An angular and a Bezier transformation on the same layer must read back in order. Writing the
// read layer again must give the same bytes, so nothing is lost or reordered.
TEST(TransformationRecordTest, EveryKindRoundTrips) {
    auto layer = std::make_unique<CLayer>();
    auto thread = std::make_unique<CVemoThread>(4);
    thread->AddPin(CPin(150, -150, 0, 0, false));
    thread->AddPin(CPin(650, -450, 0, 0, false));
    layer->AddThread(std::move(thread));
    auto angular = std::make_unique<CAngularTrans>(*layer, false);
    angular->SetAngle(60);
    auto bezier = std::make_unique<CBezierTrans>(*layer, true);
    ASSERT_TRUE(
        bezier->SetPolygons({{0, 0}, {-50, -200}, {0, -400}, {10, -500}}, {{700, 0}, {700, -500}}));
    layer->AddTransformation(std::move(angular));
    layer->AddTransformation(std::move(bezier));
    Archive out(ModelClasses());
    out.WriteObject(layer.get());

    auto read = ReadLayer(out.Bytes());
    ASSERT_EQ(read->Transformations().size(), 2u);
    const auto& a = static_cast<const CAngularTrans&>(*read->Transformations()[0]);
    const auto& b = static_cast<const CBezierTrans&>(*read->Transformations()[1]);
    EXPECT_EQ(a.Angle(), 60);
    EXPECT_EQ(b.Pn().size(), 4u);
    EXPECT_EQ(b.Qn()[1], (Point{700, -500}));
    // The back-pointer points to the layer just read, not to the one that was written.
    EXPECT_EQ(b.Layer(), read.get());
    Archive again(ModelClasses());
    again.WriteObject(read.get());
    EXPECT_EQ(again.Bytes(), out.Bytes());
}

TEST(TransformationRecordTest, HostileRecordsFailCleanly) {
    const Bytes good = CircularRecord(2, Le(1));
    // 12 + 20 + 2 + 20 = 54 is the offset of the transformation's back-reference to its layer.
    const size_t backRef = 12 + 20 + 2 + 20;  // the layer's class record, fields, list count
                                              // and the transformation's class record
    const size_t radius2 = good.size() - 4;
    struct Case {
        const char* what;
        size_t at;
        Bytes bytes;
    };
    const Case cases[] = {
        {"back-reference to a class", backRef, {0x01, 0x00}},
        {"back-reference to itself", backRef, {0x04, 0x00}},
        {"back-reference beyond the last index", backRef, {0x09, 0x00}},
        {"a new layer where the back-reference belongs", backRef, {0x01, 0x80}},
        {"source thread list that lies", backRef + 22, {0xFF, 0x00}},
        {"absurd radius", radius2, Le(INT32_MAX)},
        {"absurd angle", radius2 - 12, Le(-400000)},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        ASSERT_LE(c.at + c.bytes.size(), bad.size());
        // Each case patches a copy of the valid record in place, so the record length never
        // changes.
        std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + c.at);
        Archive in(ModelClasses(), bad);
        EXPECT_THROW(in.ReadObject(nullptr), ArchiveError) << c.what;
    }
    // Every truncation fails with an archive error.
    for (size_t n = 0; n < good.size(); ++n) {
        // Each prefix, from empty to one byte short, must throw the archive error rather than
        // return a partial object.
        Archive in(ModelClasses(), std::span<const uint8_t>(good.data(), n));
        EXPECT_THROW(in.ReadObject(nullptr), ArchiveError) << n;
    }
}

TEST(TransformationRecordTest, BezierPolygonsNeedTwoPoints) {
    // A Bezier record whose first polygon has 0, 1 or 101 points, with a valid two-point second
    // polygon. All three counts are refused, so the reader bounds the count from above as well as
    // from below.
    for (size_t pnCount : {0u, 1u, 101u}) {
        Bytes bytes = Cat({
            {0xFF, 0xFF, 0x02, 0x00, 0x06, 0x00},
            Name("CLayer"),
            {0x00, 0x00, 0x00, 0x00},
            Le(50),
            Le(0),
            Le(0),
            {0x00, 0x00, 0x00, 0x00},
            {0x01, 0x00, 0xFF, 0xFF, 0x02, 0x00, 0x0C, 0x00},
            Name("CBezierTrans"),
            {0x02, 0x00},
            Le(0),
            Le(0),
            Le(100),
            Le(-100),
            Le(0),
            {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
            {uint8_t(pnCount), 0x00},
        });
        // Each point is (0, -i), so repeated points play no part in the refusal.
        for (size_t i = 0; i < pnCount; ++i) bytes = Cat({bytes, Le(0), Le(-int32_t(i))});
        bytes = Cat({bytes, {0x02, 0x00}, Le(100), Le(0), Le(100), Le(-100)});
        Archive in(ModelClasses(), bytes);
        EXPECT_THROW(in.ReadObject(nullptr), ArchiveError) << pnCount;
    }
}

// The transformation a layer element holding `xml` in its container reads, or null.
std::unique_ptr<CTransformation> ReadTransformationXml(const std::string& xml) {
    // Wraps the fragment in a layer element, because the reader works on a whole layer.
    std::string error;
    auto doc =
        DomDocument::LoadFromString("<layer outlineType='0' outlineDensity='50'><transformations>" +
                                        xml + "</transformations></layer>",
                                    error);
    EXPECT_TRUE(doc) << error;
    CLayer layer;
    ReadLayerXml(layer, doc->DocumentElement());
    // A fragment the reader skips, such as an unknown math type, leaves the layer empty and gives
    // null.
    if (layer.Transformations().empty()) return nullptr;
    EXPECT_EQ(layer.Transformation()->Layer(), &layer);
    // The transformation is taken out of the local layer, so it outlives that layer.
    return layer.TakeTransformation(layer.Transformation());
}

std::unique_ptr<CTransformation> XmlRoundTrip(const CTransformation& t,
                                              const TransformationXmlSections& sections,
                                              std::string* text = nullptr) {
    // Writes at depth 0 with the chosen sections and can hand the text back for string checks.
    XmlWriter out;
    t.WriteXml(out, 0, sections);
    if (text) *text = out.Bytes();
    return ReadTransformationXml(out.Bytes());
}

TEST(TransformationXmlTest, EveryKindRoundTripsWithYNegated) {
    auto layer = CircularLayer();
    const auto& circular = static_cast<const CCircularTrans&>(*layer->Transformation());
    std::string text;
    auto c = XmlRoundTrip(circular, {}, &text);
    // XML flips y, so the record's centre y of -1485 is written as 1485 and the rectangle's -100
    // and -500 become 100 and 500.
    EXPECT_NE(text.find("<transformation clipRect=\"true\">\n\t<math type=\"circular\">\n"
                        "\t\t<centre x=\"50\" y=\"1485\" />\n"
                        "\t\t<angle num=\"1\" value=\"45\" />\n"
                        "\t\t<angle num=\"2\" value=\"-45\" />\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\t<rectangle left=\"100\" top=\"100\" right=\"700\" bottom=\"500\" />\n"
                        "\t<original>\n\t\t<threads count=\"1\">\n\t\t\t<thread"),
              std::string::npos)
        << text;
    auto& rc = dynamic_cast<CCircularTrans&>(*c);
    EXPECT_EQ(rc.Centre(), circular.Centre());
    EXPECT_EQ(rc.Angle1(), 45);
    EXPECT_EQ(rc.Angle2(), -45);
    EXPECT_EQ(rc.Radius2(), 650);
    EXPECT_EQ(rc.InitialRect(), circular.InitialRect());
    EXPECT_TRUE(rc.Clip());
    ASSERT_EQ(rc.SourceThreads().size(), 1u);

    // A section left out of the export reads back empty.
    auto noThreads = XmlRoundTrip(circular, {false, true, true, true}, &text);
    EXPECT_EQ(text.find("<threads"), std::string::npos);
    EXPECT_TRUE(noThreads->SourceThreads().empty());

    // An angular transformation built without a layer, given its rectangle and parameters through
    // setters.
    CAngularTrans angular;
    ASSERT_TRUE(angular.SetInitialRect({0, 0, 300, -200}));
    angular.SetCentre({10, -220});
    angular.SetAngle(75);
    angular.SetRadii(180, 300);
    auto a = XmlRoundTrip(angular, {}, &text);
    EXPECT_NE(text.find("<math type=\"angular\">\n\t\t<centre x=\"10\" y=\"220\" />\n"
                        "\t\t<angle num=\"1\" value=\"75\" />\n"),
              std::string::npos);
    auto& ra = dynamic_cast<CAngularTrans&>(*a);
    EXPECT_EQ(ra.Centre(), angular.Centre());
    EXPECT_EQ(ra.Angle(), 75);
    EXPECT_EQ(ra.Radius1(), 180);
    EXPECT_FALSE(ra.Clip());

    CBezierTrans bezier;
    ASSERT_TRUE(bezier.SetInitialRect({0, 0, 300, -200}));
    ASSERT_TRUE(bezier.SetPolygons({{0, 0}, {-40, -100}, {0, -200}}, {{300, 0}, {300, -200}}));
    auto b = XmlRoundTrip(bezier, {}, &text);
    EXPECT_NE(text.find("\t\t<polygon num=\"1\" count=\"3\">\n\t\t\t<point x=\"0\" y=\"0\" />\n"
                        "\t\t\t<point x=\"-40\" y=\"100\" />\n"),
              std::string::npos)
        << text;
    auto& rb = dynamic_cast<CBezierTrans&>(*b);
    EXPECT_EQ(rb.Pn(), bezier.Pn());
    EXPECT_EQ(rb.Qn(), bezier.Qn());
}

// Each bad fragment must throw XmlImportError, while an unknown math type is skipped and gives
// null.
TEST(TransformationXmlTest, BadElementsFailCleanly) {
    struct Case {
        const char* what;
        const char* xml;
    };
    const char* rect = "<rectangle left='0' top='0' right='10' bottom='10' />";
    const std::string bezierOnePoint = std::string("<transformation><math type='bezier'>") +
                                       "<polygon num='1'><point x='0' y='0' /></polygon>" +
                                       "<polygon num='2'><point x='9' y='0' /><point x='9' " +
                                       "y='9' /></polygon></math>" + rect + "</transformation>";
    const std::string absurd = std::string("<transformation><math type='circular'>") +
                               "<centre x='0' y='0' /><angle num='1' value='45' />" +
                               "<angle num='2' value='-45' /><radius num='1' value='10' />" +
                               "<radius num='2' value='2000000000' /></math>" + rect +
                               "</transformation>";
    const std::string noRect =
        "<transformation><math type='angular'><centre x='0' y='0' />"
        "<angle num='1' value='90' /><radius num='1' value='10' />"
        "<radius num='2' value='10' /></math></transformation>";
    const Case cases[] = {
        {"no math child",
         "<transformation><rectangle left='0' top='0' right='1' bottom='1' "
         "/></transformation>"},
        {"a Bezier polygon of one point", bezierOnePoint.c_str()},
        {"an absurd radius", absurd.c_str()},
        {"no rectangle", noRect.c_str()},
    };
    for (const Case& c : cases)
        EXPECT_THROW(ReadTransformationXml(c.xml), XmlImportError) << c.what;
    EXPECT_EQ(ReadTransformationXml("<transformation><math type='spiral' /></transformation>"),
              nullptr);
}

// The source content of every kind travels in the record and in XML.
TEST(TransformationRecordTest, SourceContentOfEveryKindRoundTrips) {
    // The fixture gives one thread, one line pattern, one plain zone as the filler, and three
    // tallies: a triangle, a monogram and a text.
    auto layer = std::make_unique<CLayer>();
    test::AddOneOfEachShape(*layer);
    ASSERT_TRUE(AddTransformation(*layer, kBezierKind, true));
    const CTransformation& written = *layer->Transformation();
    auto expectSource = [&](const CTransformation& t, bool shapes) {
        EXPECT_EQ(t.SourceThreads().size(), 1u);
        ASSERT_EQ(t.SourcePatterns().size(), shapes ? 1u : 0u);
        ASSERT_EQ(t.SourceFillers().size(), shapes ? 1u : 0u);
        ASSERT_EQ(t.SourceTallies().size(), shapes ? 3u : 0u);
        if (!shapes) return;
        EXPECT_EQ(t.SourcePatterns()[0]->GetRuntimeClass(), &CLinePattern::kClass);
        EXPECT_EQ(t.SourcePatterns()[0]->Points(), written.SourcePatterns()[0]->Points());
        EXPECT_EQ(t.SourceFillers()[0]->Points().size(), 4u);
        EXPECT_EQ(t.SourceTallies()[0]->GetRuntimeClass(), &CPointEspritTriangle::kClass);
        EXPECT_EQ(t.SourceTallies()[1]->GetRuntimeClass(), &CMonogramme::kClass);
        EXPECT_EQ(t.SourceTallies()[2]->GetRuntimeClass(), &CText::kClass);
    };

    // Binary round trip first, then a second write that must reproduce the same bytes.
    Archive out(ModelClasses());
    out.WriteObject(layer.get());
    auto read = ReadLayer(out.Bytes());
    expectSource(*read->Transformation(), true);
    Archive again(ModelClasses());
    again.WriteObject(read.get());
    EXPECT_EQ(again.Bytes(), out.Bytes());

    std::string text;
    // The XML with every section keeps the same counts and classes. With only threads exported,
    // the other lists read back empty.
    expectSource(*XmlRoundTrip(written, {}, &text), true);
    EXPECT_NE(text.find("\t\t<patterns count=\"1\">\n\t\t\t<line"), std::string::npos) << text;
    EXPECT_NE(text.find("\t\t<fillers count=\"1\">\n\t\t\t<filler"), std::string::npos) << text;
    expectSource(*XmlRoundTrip(written, {true, false, false, false}, &text), false);
    EXPECT_EQ(text.find("<tallies"), std::string::npos);
}

// Whatever a map computes or is given stays within what its readers accept: maps over pins
// beyond a kilometre, control points dragged far away, absurd values handed to the setters and
// angles turned round and round all save and reopen, as records and as XML.
TEST(TransformationRecordTest, ParametersStayWithinWhatTheReadersAccept) {
    // Each case builds a map over pins at the extreme corners of the 32-bit range, then edits it.
    // It must write, read without throwing, rewrite to the same bytes and come back from XML.
    struct Case {
        const char* what;
        int kind;
        void (*edit)(CTransformation&);
    };
    const Case cases[] = {
        {"circular over far pins", kCircularKind, [](CTransformation&) {}},
        {"angular over far pins", kAngularKind, [](CTransformation&) {}},
        {"Bezier over far pins", kBezierKind, [](CTransformation&) {}},
        {"circular arc point dragged far", kCircularKind,
         [](CTransformation& t) {
             t.MoveControlPoint(2, {INT32_MAX, INT32_MIN});
         }},
        {"angular corner dragged far", kAngularKind,
         [](CTransformation& t) {
             t.MoveControlPoint(3, {INT32_MIN, INT32_MAX});
         }},
        {"circular setters", kCircularKind,
         [](CTransformation& t) {
             auto& c = static_cast<CCircularTrans&>(t);
             c.SetRadii(INT32_MAX, INT32_MIN);
             c.SetAngles(INT32_MIN, INT32_MAX);
         }},
        {"angular setters", kAngularKind,
         [](CTransformation& t) {
             auto& a = static_cast<CAngularTrans&>(t);
             a.SetRadii(INT32_MIN, INT32_MAX);
             a.SetAngle(INT32_MIN);
         }},
        {"circular turned 1000 times", kCircularKind,
         [](CTransformation& t) {
             for (int i = 0; i < 1000; ++i) t.ApplyPointOperation(kRotate, {0, 0}, 359, 0);
         }},
        {"angular half-turned 201 times", kAngularKind,
         [](CTransformation& t) {
             for (int i = 0; i < 201; ++i) t.ApplyPointOperation(kHalfTurn, {0, 0}, 0, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A page of INT32_MAX on each side keeps the extreme pins on the page.
        CLayer layer(INT32_MAX, INT32_MAX);
        auto thread = std::make_unique<CVemoThread>(2);
        for (Point p : {Point{INT32_MIN, INT32_MAX}, Point{INT32_MAX, INT32_MIN}, Point{5, -5}})
            thread->AddPin(CPin(p.x, p.y, 0, 0, false));
        layer.AddThread(std::move(thread));
        ASSERT_TRUE(AddTransformation(layer, c.kind, false));
        c.edit(*layer.Transformation());

        Archive out(ModelClasses());
        out.WriteObject(&layer);
        Archive in(ModelClasses(), out.Bytes());
        std::unique_ptr<CLayer> read;
        // A throw here means the writer produced a value its own reader refuses.
        ASSERT_NO_THROW(read = in.ReadObjectOf<CLayer>());
        Archive again(ModelClasses());
        again.WriteObject(read.get());
        EXPECT_EQ(again.Bytes(), out.Bytes());
        std::unique_ptr<CTransformation> fromXml;
        EXPECT_NO_THROW(fromXml = XmlRoundTrip(*layer.Transformation(), {}));
        EXPECT_NE(fromXml, nullptr);
    }

    // Whole turns come off an angle without changing the map.
    CLayer layer(2100, 2970);
    test::AddOneOfEachShape(layer);
    // 201 half-turns are an odd count, so they should equal one half-turn. The angle must stay
    // sane, and the mapped corners and centre must agree within one unit.
    CAngularTrans once(layer, false), often(layer, false);
    once.SetAngle(70);
    often.SetAngle(70);
    once.ApplyPointOperation(kHalfTurn, {300, -300}, 0, 0);
    for (int i = 0; i < 201; ++i) often.ApplyPointOperation(kHalfTurn, {300, -300}, 0, 0);
    EXPECT_TRUE(IsSaneAngle(often.Angle()));
    for (Point p : {Point{100, -100}, Point{700, -500}, Point{400, -300}}) {
        EXPECT_NEAR(often.MapPoint(p).x, once.MapPoint(p).x, 1);
        EXPECT_NEAR(often.MapPoint(p).y, once.MapPoint(p).y, 1);
    }
}

}  // namespace
}  // namespace vemo
