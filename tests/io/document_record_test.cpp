#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/document.h"
#include "model/model_classes.h"
#include "persistence/archive.h"
#include "io/document_file.h"

namespace vemo {
namespace {

using Bytes = std::vector<uint8_t>;

// The "Contents" stream of a new, empty document.
const Bytes kEmptyDocument{
    0x00, 0x00, 0x00, 0x00,                                      // version minor
    0x34, 0x08, 0x00, 0x00, 0x9A, 0x0B, 0x00, 0x00,              // 2100 x 2970
    0x00, 0x00, 0x00, 0x00, 0x66, 0xF4, 0xFF, 0xFF,              // origin (0, -2970)
    0x07, 0x23, 0x46, 0x20, 0x2D, 0x20, 0x23, 0x42,              // "#F - #B"
    0x01, 0x00, 0x00, 0x00,                                      // title orientation
    0x00,                                                        // reserved string
    0x01, 0x00,                                                  // one layer
    0xFF, 0xFF, 0x02, 0x00, 0x06, 0x00, 0x43, 0x4C, 0x61, 0x79, 0x65, 0x72,
    0x00, 0x00, 0x00, 0x00, 0x32, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// Two layers; the first with two threads (one of schema 2 colour) and a 2 x 1 pixel image.
std::unique_ptr<CVemoDoc> SampleDocument() {
    auto doc = std::make_unique<CVemoDoc>();
    doc->SetTitle("Carré #F #B");
    doc->SetTitleOrientation(3);
    CLayer& layer = doc->Layer(0);
    auto t = std::make_unique<CVemoThread>(2);
    t->AddPin(CPin(100, -100, kPinPicotRight, 2, false));
    t->AddPin(CPin(200, -150, kPinDoublePicot, 0, false));
    t->AddPin(CPin(300, -100, 0x8000, 0, false));
    t->SetColour(Rgb(255, 0, 0));
    layer.AddThread(std::move(t));
    auto u = std::make_unique<CVemoThread>(4);
    u->AddPin(CPin(100, -100, 0, 0, false));
    u->AddPin(CPin(100, -400, kPinMaskedOld, 1, false));
    layer.AddThread(std::move(u));

    Bytes info(40, 0);
    info[0] = 40;
    info[4] = 2;   // width
    info[8] = 1;   // height
    info[12] = 1;  // planes
    info[14] = 24;
    info[20] = 8;  // biSizeImage: one row of 6 bytes padded to 8
    auto image = std::make_unique<CImage>();
    image->SetData(info, Bytes{1, 2, 3, 4, 5, 6, 0, 0});
    image->SetSource({0, 0, 2, 1});
    image->SetPlacement({0, 0, 2, -1});
    layer.SetImage(std::move(image));

    doc->Layers().push_back(std::make_unique<CLayer>(2100, 2970));
    doc->Layer(1).SetCanvasType(1);
    doc->Layer(1).SetCanvasDensity(86);
    return doc;
}

TEST(DocumentRecordTest, NewDocumentIsTheWorkedExample) {
    CVemoDoc doc;
    EXPECT_EQ(WriteDocument(doc), kEmptyDocument);
}

TEST(DocumentRecordTest, RoundTripIsByteForByte) {
    auto doc = SampleDocument();
    const Bytes first = WriteDocument(*doc);
    DocumentLoad loaded = ReadDocument(first);
    ASSERT_TRUE(loaded.document) << loaded.message;
    EXPECT_EQ(WriteDocument(*loaded.document), first);

    const CVemoDoc& d = *loaded.document;
    EXPECT_EQ(d.Title(), "Carré #F #B");
    EXPECT_EQ(d.LayerCount(), 2);
    EXPECT_EQ(d.Layer(0).Threads()[0]->Colour(), Rgb(255, 0, 0));
    ASSERT_NE(d.Layer(0).Image(), nullptr);
    EXPECT_EQ(d.Layer(0).Image()->PixelBlock().size(), 8u);
    EXPECT_EQ(d.Layer(1).CanvasDensity(), 86);
    EXPECT_FALSE(d.IsModified());
}

TEST(DocumentRecordTest, SecondLayerUsesTheClassIndex) {
    CVemoDoc doc;
    doc.Layers().push_back(std::make_unique<CLayer>());
    const Bytes b = WriteDocument(doc);
    // Layer 1 (12 + 20 bytes) ends at the same place as in the empty document; then 01 80.
    ASSERT_GT(b.size(), kEmptyDocument.size() + 2);
    EXPECT_EQ(b[kEmptyDocument.size()], 0x01);
    EXPECT_EQ(b[kEmptyDocument.size() + 1], 0x80);
}

// Rewrites the layer class record's schema and drops the transformation count (schema 1).
TEST(DocumentRecordTest, SchemaOneLayerLoadsAndSavesAsSchemaTwo) {
    Bytes b = kEmptyDocument;
    b[37] = 0x01;                   // schema WORD of "CLayer"
    b.resize(b.size() - 2);         // no transformation list
    DocumentLoad loaded = ReadDocument(b);
    ASSERT_TRUE(loaded.document) << loaded.message;
    EXPECT_EQ(WriteDocument(*loaded.document), kEmptyDocument);

    Bytes three = kEmptyDocument;
    three[37] = 0x03;
    EXPECT_TRUE(ReadDocument(three).document);
}

TEST(DocumentRecordTest, MarkerOtherThanA5MeansNoImage) {
    Bytes b = kEmptyDocument;
    // the image marker is at offset 59
    b[59] = 0xA5;
    b[60] = 0xA5;
    b[61] = 0xA5;
    b[62] = 0xA4;
    DocumentLoad loaded = ReadDocument(b);
    ASSERT_TRUE(loaded.document);
    EXPECT_EQ(loaded.document->Layer(0).Image(), nullptr);
}

TEST(DocumentRecordTest, ThreadWithoutPinsIsDroppedOnOpen) {
    auto doc = SampleDocument();
    doc->Layer(0).AddThread(std::make_unique<CVemoThread>(2));
    DocumentLoad loaded = ReadDocument(WriteDocument(*doc));
    ASSERT_TRUE(loaded.document);
    EXPECT_EQ(loaded.document->Layer(0).Threads().size(), 2u);
    EXPECT_EQ(loaded.document->Layer(0).SnapshotCount(), 1u);
}

TEST(DocumentRecordTest, SchemaOneThreadHasNoColour) {
    CVemoThread t(3);
    t.AddPin(CPin(1, 2, 0, 0, false));
    t.SetColour(0x123456);
    Archive out(ModelClasses());
    out.WriteObject(&t);
    Bytes b = out.Bytes();
    b[2] = 1;                 // schema WORD of the class record
    b.resize(b.size() - 4);   // no colour
    Archive in(ModelClasses(), b);
    auto r = in.ReadObjectOf<CVemoThread>();
    EXPECT_EQ(r->Colour(), 0u);
    EXPECT_EQ(r->Bobbins(), 3);
    EXPECT_EQ(r->PinCount(), 1u);
}

TEST(DocumentRecordTest, EveryTruncationFailsCleanly) {
    const Bytes full = WriteDocument(*SampleDocument());
    for (size_t n = 0; n < full.size(); ++n) {
        DocumentLoad loaded = ReadDocument(std::span(full.data(), n));
        ASSERT_FALSE(loaded.document) << n;
        EXPECT_EQ(loaded.message, "Format de fichier inattendu.") << n;
    }
}

TEST(DocumentRecordTest, ImageRecordWhoseSizesDisagreeIsRefused) {
    const Bytes full = WriteDocument(*SampleDocument());
    // Find the CImage class record, then the stored bits size after its name.
    const std::string name = "CImage";
    auto it = std::search(full.begin(), full.end(), name.begin(), name.end());
    ASSERT_NE(it, full.end());
    const size_t bitsSizeAt = static_cast<size_t>(it - full.begin()) + name.size() + 4;
    Bytes broken = full;
    broken[bitsSizeAt] = 9;
    EXPECT_EQ(ReadDocument(broken).message, "Format de fichier inattendu.");
    broken = full;
    broken[bitsSizeAt - 4] = 0x20;  // information size 32: too short for a header
    EXPECT_EQ(ReadDocument(broken).message, "Format de fichier inattendu.");
}

TEST(DocumentRecordTest, EmptyImageRecordReadsAsEmptyImage) {
    auto doc = std::make_unique<CVemoDoc>();
    doc->Layer(0).SetImage(std::make_unique<CImage>());
    const Bytes b = WriteDocument(*doc);
    DocumentLoad loaded = ReadDocument(b);
    ASSERT_TRUE(loaded.document);
    ASSERT_NE(loaded.document->Layer(0).Image(), nullptr);
    EXPECT_FALSE(loaded.document->Layer(0).Image()->HasPicture());
    EXPECT_EQ(WriteDocument(*loaded.document), b);
}

// Every class name of the format is known to the reader. A record cut short after its class
// record fails as a file-format error, whether its class is built or not yet.
TEST(DocumentRecordTest, EveryClassOfTheFormatIsKnown) {
    const char* const names[] = {
        "CLayer", "CVemoThread", "CImage", "CTransformation", "CCircularTrans", "CBezierTrans",
        "CAngularTrans", "CVemoPattern", "CLinePattern", "CBezierPattern", "CGroupPattern",
        "CArcPattern", "CVemoFiller", "CPointEsprit", "CPointEspritBouton", "CPointEspritOvale",
        "CPointEspritTriangle", "CPointEspritCarre", "CPointEspritLosange",
        "CPointEspritCroissant", "CMonogramme", "CText"};
    constexpr size_t kPatternCount = 49;  // after the layer's class record and thread count
    for (const std::string name : names) {
        EXPECT_NE(ModelClasses().Find(name), nullptr) << name;
        Bytes b(kEmptyDocument.begin(), kEmptyDocument.begin() + kPatternCount);
        b.insert(b.end(), {0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, uint8_t(name.size()), 0x00});
        b.insert(b.end(), name.begin(), name.end());
        EXPECT_EQ(ReadDocument(b).message, "Format de fichier inattendu.") << name;
    }
}

TEST(DocumentRecordTest, DocumentWithoutLayersFailsToOpen) {
    Bytes b(kEmptyDocument.begin(), kEmptyDocument.begin() + 33);
    b.insert(b.end(), {0, 0});
    EXPECT_EQ(ReadDocument(b).message, "L'ouverture du document a échoué.");
}

}  // namespace
}  // namespace vemo
