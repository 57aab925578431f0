/*
 * Tests importing XML layers into a document that already has layers. Each failing input must
 * leave the document as it was and return a message that names the cause. Good input appends
 * layers after the existing ones and makes the last one added active. Inputs are text, mostly
 * layer elements wrapped by Card and passed to ImportXmlLayersFromText. Exports of XmlSampleCard
 * feed the layer-limit test, so that test runs export and import together.
 */
#include "io/xml_import.h"

#include <gtest/gtest.h>

#include <string>

#include "io/xml_export.h"
#include "model/document.h"
#include "model/layer_operations.h"
#include "xml_sample_card.h"

namespace vemo {
namespace {

// Puts the given layer elements under an ISO-8859-1 declaration, a version 2.0 vemo root and a
// layers element.
std::string Card(const std::string& layers) {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<vemo version=\"2.0\"><layers>" +
           layers + "</layers></vemo>";
}

// One layer of canvas type 1 and density 60, with one thread of 2 bobins and two pins; the second
// pin has type 3.
constexpr char kLayer[] =
    "<layer outlineType=\"1\" outlineDensity=\"60\"><threads count=\"9\">"
    "<thread count=\"2\" bobins=\"2\"><pin x=\"10\" y=\"20\" /><pin x=\"30\" y=\"40\" type=\"3\" "
    "/></thread></threads></layer>";

// Every way a file can fail: the document keeps its two layers and the message says why.
TEST(XmlImportTest, FailuresAddNoLayerAndSayWhy) {
    // Each entity from b to k holds ten references to the one before. Since a holds 10 characters,
    // &k; would stand for 10^11 of them. The case only needs the message to start with the
    // value-error wording.
    std::string billionLaughs =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE vemo [\n<!ENTITY a \"aaaaaaaaaa\">\n";
    for (char e = 'b'; e <= 'k'; ++e) {
        billionLaughs += std::string("<!ENTITY ") + e + " \"";
        for (int i = 0; i < 10; ++i) billionLaughs += std::string("&") + char(e - 1) + ";";
        billionLaughs += "\">\n";
    }
    billionLaughs +=
        "]>\n<vemo><layers><layer outlineType=\"&k;\" outlineDensity=\"50\"/>"
        "</layers></vemo>";
    // 100000 nested threads elements come before a thread whose only pin lacks y. The expected
    // message is that missing y, so the depth alone must not stop the import.
    std::string deep = "<vemo><layers><layer outlineType=\"0\" outlineDensity=\"50\">";
    for (int i = 0; i < 100000; ++i) deep += "<threads>";
    for (int i = 0; i < 100000; ++i) deep += "</threads>";
    deep +=
        "<threads><thread bobins=\"2\"><pin x=\"1\" /></thread></threads></layer></layers></vemo>";

    struct Case {
        const char* name;
        std::string xml;
        std::string error;  // the start of the message
    };
    // The first four cases fail to parse and share kXmlLoadFailedMessage; the rest parse but break
    // a rule of the format. A good layer before a bad one still adds nothing, so a layer is only
    // kept if every layer reads. The bare root carte has no layer child, so it is itself read as a
    // layer.
    const Case cases[] = {
        {"not XML", "PK\x03\x04 binary", kXmlLoadFailedMessage},
        {"empty", "", kXmlLoadFailedMessage},
        {"truncated", Card(kLayer).substr(0, 150), kXmlLoadFailedMessage},
        {"a UTF-16 byte order mark before 8-bit text",
         "\xFF\xFE<vemo><layers><layer outlineType=\"0\" outlineDensity=\"50\" /></layers></vemo>",
         kXmlLoadFailedMessage},
        {"billion laughs", billionLaughs, "Valeur « "},
        {"deep nesting", deep, "Attribut « y » manquant dans l'élément « pin »."},
        {"a pin without x",
         Card("<layer outlineType=\"0\" outlineDensity=\"50\"><threads><thread bobins=\"1\">"
              "<pin y=\"3\" /></thread></threads></layer>"),
         "Attribut « x » manquant dans l'élément « pin »."},
        {"a non-integer", Card("<layer outlineType=\"zero\" outlineDensity=\"50\" />"),
         "Valeur « zero » de l'attribut « outlineType » de l'élément « layer » : nombre entier "
         "attendu."},
        {"a missing canvas density", Card("<layer outlineType=\"0\" />"),
         "Attribut « outlineDensity » manquant dans l'élément « layer »."},
        {"a zero canvas density", Card("<layer outlineType=\"0\" outlineDensity=\"0\" />"),
         "La densité du canevas (0) de l'élément « layer » doit être un nombre positif."},
        {"a negative canvas density", Card("<layer outlineType=\"0\" outlineDensity=\"-5\" />"),
         "La densité du canevas (-5) de l'élément « layer » doit être un nombre positif."},
        {"a good layer, then a bad one",
         Card(std::string(kLayer) + "<layer outlineType=\"0\" outlineDensity=\"50\"><threads>"
                                    "<thread bobins=\"x\" /></threads></layer>"),
         "Valeur « x » de l'attribut « bobins »"},
        {"the root as a layer, without its attributes", "<carte />",
         "Attribut « outlineType » manquant dans l'élément « carte »."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from two layers with the first active, so any partial import would show
        // in the count or the active index.
        CVemoDoc doc;
        AddNewLayer(doc);
        doc.SetActiveLayerIndex(0);
        const XmlImport result = ImportXmlLayersFromText(doc, c.xml);
        // Only the start of the message is compared, since parser detail may follow it. The whole
        // message is printed on failure.
        EXPECT_EQ(result.error.substr(0, c.error.size()), c.error) << result.error;
        EXPECT_EQ(result.added, 0);
        EXPECT_EQ(doc.LayerCount(), 2);
        EXPECT_EQ(doc.ActiveLayerIndex(), 0);
    }
    // A path that cannot be opened gives the load-failure message, a newline, and a line naming
    // the path.
    CVemoDoc doc;
    EXPECT_EQ(ImportXmlLayers(doc, "/nonexistent/carte.xml").error,
              std::string(kXmlLoadFailedMessage) +
                  "\nImpossible d'ouvrir le fichier « /nonexistent/carte.xml ».");
}

TEST(XmlImportTest, ReadsLayersWithTheirCanvasAndThreads) {
    CVemoDoc doc;
    const XmlImport result = ImportXmlLayersFromText(
        doc, Card(std::string(kLayer) +
                  "<layer outlineType=\"0\" outlineDensity=\"45\"><threads>"
                  "<thread bobins=\"3\" /><thread bobins=\"1\"><pin x=\"5\" y=\"-6\" /></thread>"
                  "</threads></layer>"));
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.added, 2);
    EXPECT_EQ(result.leftOut, 0);
    // The default document has one layer, so the imported layers sit at indices 1 and 2, and index
    // 2, the last one added, becomes active.
    ASSERT_EQ(doc.LayerCount(), 3);
    EXPECT_EQ(doc.ActiveLayerIndex(), 2);
    const CLayer& first = doc.Layer(1);
    EXPECT_EQ(first.CanvasType(), 1);
    EXPECT_EQ(first.CanvasDensity(), 60);
    ASSERT_EQ(first.Threads().size(), 1u);
    EXPECT_EQ(first.Threads()[0]->Bobbins(), 2);
    ASSERT_EQ(first.Threads()[0]->PinCount(), 2u);
    // The file's y of 40 is stored as -40, and y -6 below is stored as 6: the import negates y.
    EXPECT_EQ(first.Threads()[0]->GetPinAt(1).Position(), (Point{30, -40}));
    EXPECT_EQ(first.Threads()[0]->GetPinAt(1).flags, 3u);
    // The thread without a pin is dropped.
    const CLayer& second = doc.Layer(2);
    EXPECT_EQ(second.CanvasDensity(), 45);
    ASSERT_EQ(second.Threads().size(), 1u);
    EXPECT_EQ(second.Threads()[0]->GetPinAt(0).Position(), (Point{5, 6}));
    // Every imported layer has the start of an undo history but the active one, whose the
    // document-changed step takes.
    EXPECT_EQ(doc.Layer(1).SnapshotCount(), 1u);
    EXPECT_EQ(doc.Layer(2).SnapshotCount(), 0u);
}

TEST(XmlImportTest, RootReadAsOneLayerWhenThereIsNoLayerElement) {
    CVemoDoc doc;
    // kLayer has no vemo root, so its own layer element is the root, and it is read as one layer.
    const XmlImport result = ImportXmlLayersFromText(doc, kLayer);
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(doc.LayerCount(), 2);
    EXPECT_EQ(doc.Layer(1).CanvasDensity(), 60);
    EXPECT_EQ(doc.Layer(1).Threads().size(), 1u);
}

TEST(XmlImportTest, LayersBeyondTheEighthAreLeftOutAndCounted) {
    const auto sample = XmlSampleCard();  // three layers
    const std::string xml = ExportXmlText(*sample, XmlExportOptions{});
    struct Case {
        int layersBefore;
        int added;
        int leftOut;
        const char* message;
    };
    // A card holds at most 8 layers, so with n layers already present, min(3, 8 − n) are added.
    // For example, 6 before gives 2 added and 1 left out. Leaving layers out is not an error. The
    // message is empty for 0 and singular for 1.
    const Case cases[] = {
        {1, 3, 0, ""},
        {6, 2, 1, "Un calque du document XML n'a pas été importé : une carte a au plus 8 calques."},
        {7, 1, 2,
         "2 calques du document XML n'ont pas été importés : une carte a au plus 8 calques."},
        {8, 0, 3,
         "3 calques du document XML n'ont pas été importés : une carte a au plus 8 calques."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layersBefore);
        CVemoDoc doc;
        while (doc.LayerCount() < c.layersBefore) AddNewLayer(doc);
        const XmlImport result = ImportXmlLayersFromText(doc, xml);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.added, c.added);
        EXPECT_EQ(result.leftOut, c.leftOut);
        EXPECT_EQ(LeftOutLayersMessage(result.leftOut), c.message);
        EXPECT_EQ(doc.LayerCount(), c.layersBefore + c.added);
        // The first layer of the file comes first.
        if (c.added > 0) {
            // 63 is the density of the sample's first layer, so the layers kept are the first ones
            // of the file.
            EXPECT_EQ(doc.Layer(c.layersBefore).CanvasDensity(), 63);
        }
    }
}

// Names compare exactly; what no kind claims is skipped, never an error.
TEST(XmlImportTest, UnknownElementsAreSkipped) {
    CVemoDoc doc;
    // Thread differs from thread only in case; none of the other children is read either. No error
    // is raised and every collection stays empty.
    const XmlImport result = ImportXmlLayersFromText(
        doc, Card("<layer outlineType=\"0\" outlineDensity=\"50\">"
                  "<threads><Thread bobins=\"1\"><pin x=\"1\" y=\"1\" /></Thread></threads>"
                  "<patterns><circle /><Line /></patterns>"
                  "<fillers><Filler /></fillers>"
                  "<tallies><shape type=\"star\" /><Text /></tallies>"
                  "<transformations><t><math type=\"spiral\" /></t></transformations>"
                  "</layer>"));
    ASSERT_EQ(result.error, "");
    const CLayer& layer = doc.Layer(1);
    EXPECT_TRUE(layer.Threads().empty());
    EXPECT_TRUE(layer.Patterns().empty());
    EXPECT_TRUE(layer.Fillers().empty());
    EXPECT_TRUE(layer.Tallies().empty());
    EXPECT_TRUE(layer.Transformations().empty());
}

TEST(XmlImportTest, TransformationsJoinTheLayerReadingThem) {
    CVemoDoc doc;
    // The test checks only that the transformation is stored pointing back to the layer it was
    // read into, and that clipRect="true" sets Clip().
    const XmlImport result = ImportXmlLayersFromText(
        doc, Card("<layer outlineType=\"0\" outlineDensity=\"50\"><transformations>"
                  "<transformation clipRect=\"true\"><math type=\"angular\">"
                  "<centre x=\"10\" y=\"20\" /><angle num=\"1\" value=\"30\" />"
                  "<radius num=\"1\" value=\"40\" /><radius num=\"2\" value=\"500\" /></math>"
                  "<rectangle left=\"0\" top=\"0\" right=\"100\" bottom=\"100\" />"
                  "<original /></transformation></transformations></layer>"));
    ASSERT_EQ(result.error, "");
    const CLayer& layer = doc.Layer(1);
    ASSERT_EQ(layer.Transformations().size(), 1u);
    EXPECT_EQ(layer.Transformations()[0]->Layer(), &layer);
    EXPECT_TRUE(layer.Transformations()[0]->Clip());
}

TEST(XmlImportTest, TransformationWithoutMathIsAnError) {
    CVemoDoc doc;
    const XmlImport result =
        ImportXmlLayersFromText(doc, Card("<layer outlineType=\"0\" outlineDensity=\"50\">"
                                          "<transformations><t /></transformations></layer>"));
    // The message quotes the ./math path searched under t; the default document keeps its single
    // layer.
    EXPECT_EQ(result.error, "Elément « ./math » introuvable sous « t ».");
    EXPECT_EQ(doc.LayerCount(), 1);
}

}  // namespace
}  // namespace vemo
