// Records and XML elements of zones, tallies, monograms and texts, read as strangers send them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/layer.h"
#include "model/layer_xml.h"
#include "model/model_classes.h"
#include "model/monogram.h"
#include "model/tally.h"
#include "model/text_element.h"
#include "persistence/archive.h"
#include "persistence/dom.h"
#include "persistence/xml_writer.h"

namespace vemo {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes one object through an archive that knows the model classes, and returns the bytes.
Bytes Store(CObject& obj) {
    Archive ar(ModelClasses());
    ar.WriteObject(&obj);
    return ar.Bytes();
}

template <class T>
std::unique_ptr<T> Load(const Bytes& bytes) {
    // Reads back one object from the bytes as T; the tests below expect ArchiveError on bad input.
    Archive ar(ModelClasses(), bytes);
    return ar.ReadObjectOf<T>();
}

void AddPoints(CVemoFiller& f, std::initializer_list<Point> pts) {
    for (Point p : pts) f.AddPoint(CPin(p.x, p.y, 0, 0, false));
}

TEST(FillerRecordTest, AZoneIsItsPinListThenItsType) {
    // The second pin carries a distance and the hidden flag, so both show in the record.
    CVemoFiller zone(kFillerGrille);
    zone.AddPoint(CPin(1, -2, 0, 0, false));
    zone.AddPoint(CPin(3, -4, 5, 6, true));
    const Bytes expected{
        0xFF, 0xFF, 0x01, 0x00, 0x0B, 0x00, 'C',  'V',  'e',  'm',  'o',  'F',
        'i',  'l',  'l',  'e',  'r',  0x02, 0x00,                                // two points
        0xF8, 0xAD, 0x48, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF,  // tag, x, y
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                          // distance, flags
        0xF8, 0xAD, 0x48, 0x00, 0x03, 0x00, 0x00, 0x00, 0xFC, 0xFF, 0xFF, 0xFF,
        0x06, 0x00, 0x00, 0x00, 0x05, 0x80, 0x00, 0x00,  // distance 6, hidden type 5
        0x02, 0x00, 0x00, 0x00,                          // Grille
    };
    EXPECT_EQ(Store(zone), expected);
    auto back = Load<CVemoFiller>(expected);
    EXPECT_EQ(back->ZoneType(), kFillerGrille);
    ASSERT_EQ(back->PointCount(), 2u);
    EXPECT_EQ(back->GetPoint(1).distance, 6);
    EXPECT_EQ(back->GetPoint(1).flags, 0x8005u);
    // The bounds hold no bytes of their own: they are recomputed from the points when the record
    // is read.
    EXPECT_EQ(back->GetBoundRect(), (Rect{1, -2, 3, -4}));
}

TEST(FillerRecordTest, ATallyAddsRequiredPointsAndThickness) {
    CPointEspritOvale oval;
    AddPoints(oval, {{0, 0}, {400, 0}});
    oval.SetThickness(4);
    const Bytes bytes = Store(oval);
    // ... type 10, required 2, thickness 4 at the end.
    const Bytes tail{0x0A, 0, 0, 0, 0x02, 0, 0, 0, 0x04, 0, 0, 0};
    // The comparison covers only the final 12 bytes, so the record's earlier bytes can vary
    // without breaking this test.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - tail.size()));
}

// Every class written and read back keeps its class, points, type and fields.
TEST(FillerRecordTest, EveryClassRoundTrips) {
    std::vector<std::unique_ptr<CVemoFiller>> elements;
    elements.push_back(std::make_unique<CVemoFiller>(kFillerMat));
    elements.push_back(std::make_unique<CPointEsprit>());
    elements.push_back(std::make_unique<CPointEspritBouton>());
    elements.push_back(std::make_unique<CPointEspritOvale>());
    elements.push_back(std::make_unique<CPointEspritTriangle>());
    elements.push_back(std::make_unique<CPointEspritCarre>());
    elements.push_back(std::make_unique<CPointEspritLosange>());
    elements.push_back(std::make_unique<CPointEspritCroissant>());
    auto mono = std::make_unique<CMonogramme>();
    mono->SetOrientation(270);
    mono->SetThickness(7);
    elements.push_back(std::move(mono));
    auto text = std::make_unique<CText>();
    text->SetText("Carré & <fin>");
    text->SetFace("Liberation Serif");
    text->SetOrientation(45);
    text->SetBold(true);
    text->SetItalic(true);
    elements.push_back(std::move(text));
    for (auto& e : elements) {
        // Failure messages name the class being checked.
        SCOPED_TRACE(e->GetRuntimeClass()->name);
        AddPoints(*e, {{10, -20}, {300, -40}, {310, -300}, {5, -290}});
        Archive out(ModelClasses());
        out.WriteObject(e.get());
        auto back = Load<CVemoFiller>(out.Bytes());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetRuntimeClass(), e->GetRuntimeClass());
        EXPECT_EQ(back->ZoneType(), e->ZoneType());
        EXPECT_EQ(back->Positions(), e->Positions());
        // Storing the loaded copy again gives the identical bytes, so no field is lost or read
        // back differently.
        EXPECT_EQ(Store(*back), out.Bytes());
    }
    // The loop compares only generic fields, so the text's own fields are checked here on the last
    // element.
    const auto loaded = Load<CVemoFiller>(Store(*elements.back()));
    const auto& t = static_cast<const CText&>(*loaded);
    EXPECT_EQ(t.Text(), "Carré & <fin>");
    EXPECT_EQ(t.Face(), "Liberation Serif");
    EXPECT_EQ(t.Orientation(), 45);
    EXPECT_TRUE(t.Bold());
    EXPECT_TRUE(t.Italic());
}

TEST(FillerRecordTest, ALyingPointCountIsRefused) {
    CVemoFiller zone;
    AddPoints(zone, {{1, 1}});
    const Bytes whole = Store(zone);
    Bytes bytes = whole;
    bytes[17] = 0xFF;  // the count word: 255 points, one present
    EXPECT_THROW(Load<CVemoFiller>(bytes), ArchiveError);
    // Every prefix from 1 byte up to one short of the whole must be refused, whichever field the
    // cut falls in.
    for (size_t cut = 1; cut < whole.size(); ++cut) {
        const Bytes truncated(whole.begin(), whole.begin() + cut);
        EXPECT_THROW(Load<CVemoFiller>(truncated), ArchiveError) << cut;
    }
}

// Values no dialog can produce are brought into range on reading.
TEST(FillerRecordTest, OutOfRangeSizesAndOrientationsReadAsSoundValues) {
    CMonogramme mono;
    AddPoints(mono, {{0, 0}});
    Bytes bytes = Store(mono);
    // The last 12 bytes: required points, size, orientation.
    auto put = [&](size_t fromEnd, int32_t v) {
        StoreLe32(bytes.data() + bytes.size() - fromEnd, static_cast<uint32_t>(v));
    };
    put(8, 0);
    put(4, 725);
    auto back = Load<CMonogramme>(bytes);
    // A size of 0 is raised to 1, and 725 degrees reads as 725 - 720 = 5.
    EXPECT_EQ(back->Size(), 1);
    EXPECT_EQ(back->Orientation(), 5);
    put(8, 1000000);
    put(4, -90);
    back = Load<CMonogramme>(bytes);
    // A size of 1000000 is capped at 15, and -90 degrees reads as 270.
    EXPECT_EQ(back->Size(), 15);
    EXPECT_EQ(back->Orientation(), 270);
}

TEST(FillerRecordTest, AVeryLongTextRoundTrips) {
    CText text;
    AddPoints(text, {{0, 0}});
    // 20000 characters are checked to come back in full.
    text.SetText(std::string(20000, 'x'));
    auto back = Load<CText>(Store(text));
    EXPECT_EQ(back->Text().size(), 20000u);
}

// The tallies list takes tallies only: a plain zone carrying a tally's type code is refused.
TEST(FillerRecordTest, ATalliesListRefusesAPlainZoneWithATallyCode) {
    CLayer layer;
    auto zone = std::make_unique<CVemoFiller>(kFillerTally);
    AddPoints(*zone, {{0, 0}, {10, 0}, {10, 10}});
    std::vector<std::unique_ptr<CVemoFiller>> list;
    list.push_back(std::move(zone));
    Archive out(ModelClasses());
    // The zone is written as a plain element list.
    WriteObjectList(out, list);
    Archive in(ModelClasses(), out.Bytes());
    std::vector<std::unique_ptr<CPointEsprit>> tallies;
    // The reader is asked for CPointEsprit elements only, so it refuses the plain zone.
    EXPECT_THROW(ReadObjectList(in, tallies), ArchiveError);

    // Added through the layer, the element goes by its class.
    layer.AddFiller(std::move(list.front()));
    // A monogram goes into the tallies list, while the plain zone stays with the fillers despite
    // its tally code.
    layer.AddFiller(std::make_unique<CMonogramme>());
    EXPECT_EQ(layer.Fillers().size(), 1u);
    EXPECT_EQ(layer.Tallies().size(), 1u);
}

// ---- XML ----

std::string Written(const CVemoFiller& e, int level = 0) {
    // Writes one element at the given indent depth and returns the text.
    XmlWriter out;
    e.WriteXml(out, level);
    return out.Bytes();
}

// One element read through the layer reader's dispatch, as the XML import reads it; null when
// the element was skipped.
template <class T>
std::unique_ptr<T> ReadInLayer(const std::string& elementXml, const char* container,
                               const std::vector<std::unique_ptr<T>>& (CLayer::*list)() const) {
    std::string error;
    // Wraps the element in a layer element and the named container, so the same dispatch as a
    // whole-file import decides how it is read.
    auto doc = DomDocument::LoadFromString("<layer outlineType=\"0\" outlineDensity=\"50\"><" +
                                               std::string(container) + ">" + elementXml + "</" +
                                               container + "></layer>",
                                           error);
    EXPECT_TRUE(doc) << error;
    CLayer layer;
    ReadLayerXml(layer, doc->DocumentElement());
    const auto& read = (layer.*list)();
    if (read.empty()) return nullptr;
    // Takes the element out of the layer so it outlives the local layer; the cast holds because
    // the list chosen holds only T.
    return std::unique_ptr<T>(static_cast<T*>(layer.TakeFiller(read.front().get()).release()));
}

std::unique_ptr<CPointEsprit> ReadTallyXml(const std::string& xml) {
    return ReadInLayer(xml, "tallies", &CLayer::Tallies);
}

std::unique_ptr<CVemoFiller> ReadFillerXml(const std::string& xml) {
    return ReadInLayer(xml, "fillers", &CLayer::Fillers);
}

TEST(FillerXmlTest, AZoneIsWrittenAsDescribed) {
    CVemoFiller zone(kFillerMat);
    AddPoints(zone, {{10, -20}, {30, -40}});
    // Each level adds one tab, y is written negated, so -20 becomes 20, and a pin that is not
    // hidden gets no hidden attribute.
    EXPECT_EQ(Written(zone, 1),
              "\t<filler count=\"2\" type=\"1\">\n"
              "\t\t<pin x=\"10\" y=\"20\" />\n"
              "\t\t<pin x=\"30\" y=\"40\" />\n"
              "\t</filler>\n");
}

TEST(FillerXmlTest, ZonesReadOnlyTheirPinElementsWhateverTheCountSays) {
    // The count of 7 is ignored, and only the two pin children are read; the comment and the other
    // element are skipped.
    auto zone = ReadFillerXml(
        "<filler count=\"7\" type=\"2\"><!-- a note --><pin x=\"1\" y=\"2\"/>"
        "<other x=\"9\" y=\"9\"/><pin x=\"3\" y=\"4\"/></filler>");
    EXPECT_EQ(zone->ZoneType(), 2);
    EXPECT_EQ(zone->Positions(), (std::vector<Point>{{1, -2}, {3, -4}}));
}

TEST(FillerXmlTest, TalliesAreWrittenOnlyWithTheirPointCountExceptTheCrescent) {
    CPointEspritCarre square;
    AddPoints(square, {{0, 0}, {100, 0}, {100, -100}});
    // Three points where the square needs four write nothing, and a fifth point makes it write
    // nothing again.
    EXPECT_EQ(Written(square), "");
    square.AddPoint(CPin(0, -100, 0, 0, false));
    EXPECT_TRUE(
        Written(square).starts_with("<tally type=\"square\" count=\"4\" distance=\"0\">\n"));
    square.AddPoint(CPin(5, -5, 0, 0, false));
    EXPECT_EQ(Written(square), "");

    CPointEspritCroissant crescent;
    AddPoints(crescent, {{0, 0}, {100, 0}, {200, 0}});
    EXPECT_TRUE(
        Written(crescent).starts_with("<tally type=\"crescent\" count=\"3\" distance=\"5\">\n"));
}

// Each shape written to XML is read back by the factory as the same class and content.
TEST(FillerXmlTest, EveryTallyClassRoundTrips) {
    std::vector<std::unique_ptr<CPointEsprit>> tallies;
    tallies.push_back(std::make_unique<CPointEspritBouton>());
    tallies.push_back(std::make_unique<CPointEspritOvale>());
    tallies.push_back(std::make_unique<CPointEspritTriangle>());
    tallies.push_back(std::make_unique<CPointEspritCarre>());
    tallies.push_back(std::make_unique<CPointEspritLosange>());
    tallies.push_back(std::make_unique<CPointEspritCroissant>());
    tallies.push_back(std::make_unique<CMonogramme>());
    tallies.push_back(std::make_unique<CText>());
    const Point pts[4] = {{10, -10}, {200, -10}, {200, -300}, {10, -300}};
    for (auto& t : tallies) {
        SCOPED_TRACE(t->GetRuntimeClass()->name);
        // Takes the required point count capped at 4, and hides the first pin so the hidden flag's
        // round trip is checked too.
        const int n = t->RequiredPoints() > 4 ? 4 : t->RequiredPoints();
        for (int i = 0; i < n; ++i) t->AddPoint(CPin(pts[i].x, pts[i].y, 0, 0, i == 0));
        t->SetThickness(3);
        auto back = ReadTallyXml(Written(*t));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetRuntimeClass(), t->GetRuntimeClass());
        EXPECT_EQ(back->Thickness(), 3);
        EXPECT_EQ(back->Positions(), t->Positions());
        EXPECT_TRUE(back->GetPoint(0).IsHidden());
        // Writing the copy again gives the same text.
        EXPECT_EQ(Written(*back), Written(*t));
    }
}

TEST(FillerXmlTest, ATextReadsBackAsWrittenWithReservedCharacters) {
    CText text;
    text.AddPoint(CPin(50, -60, 0, 0, true));
    text.SetText("Fils & <fuseaux> \"Mme\"");
    text.SetFace("Times & Co");
    text.SetOrientation(90);
    text.SetItalic(true);
    const std::string xml = Written(text, 2);
    // Reserved characters are escaped in attributes and in content, and bold, being false, is left
    // out.
    EXPECT_EQ(xml,
              "\t\t<text distance=\"2\" face=\"Times &amp; Co\" orientation=\"90\" "
              "italic=\"true\">\n"
              "\t\t\t<pin x=\"50\" y=\"60\" hidden=\"true\" />\n"
              "\t\t\tFils &amp; &lt;fuseaux&gt; &quot;Mme&quot;\n"
              "\t\t</text>\n");
    auto back = ReadTallyXml(xml);
    const auto& t = static_cast<const CText&>(*back);
    EXPECT_EQ(t.Text(), "Fils & <fuseaux> \"Mme\"");
    EXPECT_EQ(t.Face(), "Times & Co");
    EXPECT_EQ(t.Orientation(), 90);
    EXPECT_FALSE(t.Bold());
    EXPECT_TRUE(t.Italic());
    EXPECT_EQ(t.PointCount(), 1u);
}

// The writer leaves out a zero orientation and false flags; their absence reads as those.
TEST(FillerXmlTest, OmittedDefaultsReadAsDefaults) {
    auto mono = ReadTallyXml("<monogram distance=\"4\" ><pin x=\"1\" y=\"1\"/></monogram>");
    EXPECT_EQ(static_cast<CMonogramme&>(*mono).Orientation(), 0);
    EXPECT_EQ(mono->Thickness(), 4);
    auto text =
        ReadTallyXml("<text distance=\"2\" face=\"Arial\"><pin x=\"1\" y=\"1\"/>Bonjour</text>");
    EXPECT_EQ(static_cast<CText&>(*text).Text(), "Bonjour");
    EXPECT_EQ(static_cast<CText&>(*text).Orientation(), 0);
}

TEST(FillerXmlTest, BadTalliesAreSkippedOrRefusedCleanly) {
    // An unknown shape type is skipped, and nothing is read.
    EXPECT_EQ(ReadTallyXml("<tally type=\"star\" distance=\"1\"/>"), nullptr);
    // A button without a distance attribute, and a text without a face, are refused.
    EXPECT_THROW(ReadTallyXml("<tally type=\"button\"><pin x=\"1\" y=\"1\"/></tally>"),
                 XmlImportError);
    EXPECT_THROW(ReadTallyXml("<text distance=\"2\"><pin x=\"1\" y=\"1\"/>x</text>"),
                 XmlImportError);
    // A filler with no type attribute is refused.
    EXPECT_THROW(ReadFillerXml("<filler count=\"1\"><pin x=\"1\" y=\"1\"/></filler>"),
                 XmlImportError);
    auto mono = ReadTallyXml(
        "<monogram distance=\"99\" orientation=\"-30\"><pin x=\"1\" y=\"1\"/></monogram>");
    // Distance 99 is capped at 15, and orientation -30 reads as 330.
    EXPECT_EQ(mono->Thickness(), 15);
    EXPECT_EQ(static_cast<CMonogramme&>(*mono).Orientation(), 330);
}

}  // namespace
}  // namespace vemo
