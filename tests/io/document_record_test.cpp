#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/document_file.h"
#include "model/document.h"
#include "model/model_classes.h"
#include "persistence/archive.h"

namespace vemo {
namespace {

using Bytes = std::vector<uint8_t>;

// The "Contents" stream of a new, empty document.
const Bytes kEmptyDocument{
    0x00, 0x00, 0x00, 0x00,                          // version minor
    0x34, 0x08, 0x00, 0x00, 0x9A, 0x0B, 0x00, 0x00,  // 2100 x 2970
    0x00, 0x00, 0x00, 0x00, 0x66, 0xF4, 0xFF, 0xFF,  // origin (0, -2970)
    0x07, 0x23, 0x46, 0x20, 0x2D, 0x20, 0x23, 0x42,  // "#F - #B"
    0x01, 0x00, 0x00, 0x00,                          // title orientation
    0x00,                                            // reserved string
    0x01, 0x00,                                      // one layer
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

    EXPECT_TRUE(doc->AppendLayer(std::make_unique<CLayer>(2100, 2970)));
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
    EXPECT_TRUE(doc.AppendLayer(std::make_unique<CLayer>()));
    const Bytes b = WriteDocument(doc);
    // Layer 1 (12 + 20 bytes) ends at the same place as in the empty document; then 01 80.
    ASSERT_GT(b.size(), kEmptyDocument.size() + 2);
    EXPECT_EQ(b[kEmptyDocument.size()], 0x01);
    EXPECT_EQ(b[kEmptyDocument.size() + 1], 0x80);
}

// Rewrites the layer class record's schema and drops the transformation count (schema 1).
TEST(DocumentRecordTest, SchemaOneLayerLoadsAndSavesAsSchemaTwo) {
    Bytes b = kEmptyDocument;
    b[37] = 0x01;            // schema WORD of "CLayer"
    b.resize(b.size() - 2);  // no transformation list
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
    b[2] = 1;                // schema WORD of the class record
    b.resize(b.size() - 4);  // no colour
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

// The pixel block's length comes from biSizeImage in the information block just read; the stored
// bits size does not count. Sizes beyond the stream are still refused.
TEST(DocumentRecordTest, ImageRecordTakesThePixelLengthFromBiSizeImage) {
    const Bytes full = WriteDocument(*SampleDocument());
    // Find the CImage class record, then the stored sizes after its name.
    const std::string name = "CImage";
    auto it = std::search(full.begin(), full.end(), name.begin(), name.end());
    ASSERT_NE(it, full.end());
    const size_t infoSizeAt = static_cast<size_t>(it - full.begin()) + name.size();
    const size_t bitsSizeAt = infoSizeAt + 4;
    const size_t sizeImageAt = bitsSizeAt + 4 + 32 + 20;

    Bytes other = full;
    other[bitsSizeAt] = 9;  // stored bits size 9, biSizeImage 8
    DocumentLoad loaded = ReadDocument(other);
    ASSERT_TRUE(loaded.document) << loaded.message;
    EXPECT_EQ(loaded.document->Layer(0).Image()->PixelBlock(), (Bytes{1, 2, 3, 4, 5, 6, 0, 0}));
    EXPECT_EQ(WriteDocument(*loaded.document), full);

    Bytes broken = full;
    broken[sizeImageAt + 3] = 0x7F;  // biSizeImage far beyond the stream
    EXPECT_EQ(ReadDocument(broken).message, "Format de fichier inattendu.");
    broken = full;
    broken[infoSizeAt + 3] = 0x7F;  // information size far beyond the stream
    EXPECT_EQ(ReadDocument(broken).message, "Format de fichier inattendu.");
}

// An information size of 0 is an image without a picture, whatever bits size is stored.
TEST(DocumentRecordTest, ImageRecordWithoutInformationIsAnEmptyImage) {
    Archive ar(ModelClasses());
    ar.WriteWord(0xFFFF);
    ar.WriteWord(1);
    ar.WriteWord(6);
    ar.Write("CImage", 6);
    ar.WriteDword(0);    // information size
    ar.WriteDword(500);  // bits size, not used
    ar.WriteRect({1, 2, 3, 4});
    ar.WriteRect({5, 6, 7, 8});
    const Bytes b = ar.Bytes();
    Archive in(ModelClasses(), b);
    const auto image = in.ReadObjectOf<CImage>();
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_FALSE(image->HasPicture());
    EXPECT_TRUE(image->InfoBlock().empty());
    EXPECT_TRUE(image->PixelBlock().empty());
    EXPECT_EQ(image->Placement(), (Rect{1, 2, 3, 4}));
    EXPECT_EQ(image->Source(), (Rect{5, 6, 7, 8}));
}

// A bitmap whose information block is beyond 64 KiB (a large colour profile) is imported, saved
// and opened again with every byte.
TEST(DocumentRecordTest, ImportedBitmapWithLargeInformationBlockReopens) {
    constexpr uint32_t kInfo = 40 + 70000;
    constexpr uint32_t kPixels = 4 * 2;  // 1 x 2 pixels of 24 bits, rows padded to 4 bytes
    Bytes bmp(14 + kInfo + kPixels, 0);
    const auto put = [&](size_t at, uint32_t v) { StoreLe32(bmp.data() + at, v); };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, static_cast<uint32_t>(bmp.size()));
    put(10, 14 + kInfo);
    put(14, 40);
    put(18, 1);
    put(22, 2);
    bmp[26] = 1;
    bmp[28] = 24;
    put(34, kPixels);
    for (uint32_t i = 54; i < 14 + kInfo; ++i) bmp[i] = static_cast<uint8_t>(i);
    auto image = std::make_unique<CImage>();
    ASSERT_TRUE(image->LoadBmpBytes(bmp));
    CVemoDoc doc;
    doc.Layer(0).SetImage(std::move(image));
    const Bytes saved = WriteDocument(doc);
    DocumentLoad loaded = ReadDocument(saved);
    ASSERT_TRUE(loaded.document) << loaded.message;
    const CImage* back = loaded.document->Layer(0).Image();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->InfoBlock(), Bytes(bmp.begin() + 14, bmp.begin() + 14 + kInfo));
    EXPECT_EQ(back->PixelBlock().size(), kPixels);
    EXPECT_TRUE(back->HasPicture());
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
    const char* const names[] = {"CLayer",
                                 "CVemoThread",
                                 "CImage",
                                 "CTransformation",
                                 "CCircularTrans",
                                 "CBezierTrans",
                                 "CAngularTrans",
                                 "CVemoPattern",
                                 "CLinePattern",
                                 "CBezierPattern",
                                 "CGroupPattern",
                                 "CArcPattern",
                                 "CVemoFiller",
                                 "CPointEsprit",
                                 "CPointEspritBouton",
                                 "CPointEspritOvale",
                                 "CPointEspritTriangle",
                                 "CPointEspritCarre",
                                 "CPointEspritLosange",
                                 "CPointEspritCroissant",
                                 "CMonogramme",
                                 "CText"};
    constexpr size_t kPatternCount = 49;  // after the layer's class record and thread count
    for (const std::string name : names) {
        EXPECT_NE(ModelClasses().Find(name), nullptr) << name;
        Bytes b(kEmptyDocument.begin(), kEmptyDocument.begin() + kPatternCount);
        b.insert(b.end(), {0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, uint8_t(name.size()), 0x00});
        b.insert(b.end(), name.begin(), name.end());
        const DocumentLoad loaded = ReadDocument(b);
        EXPECT_EQ(loaded.message, "Format de fichier inattendu.") << name;
        EXPECT_TRUE(loaded.archiveError) << name;
    }
}

// Three layers: the second with a thread, the third with an image, so that a damaged count or
// schema leaves whole records unread.
Bytes ThreeLayers() {
    auto doc = SampleDocument();
    EXPECT_TRUE(doc->AppendLayer(std::make_unique<CLayer>()));
    doc->Layer(2).SetImage(std::make_unique<CImage>());
    auto t = std::make_unique<CVemoThread>(6);
    t->AddPin(CPin(5, -5, 0, 0, false));
    doc->Layer(1).AddThread(std::move(t));
    return WriteDocument(*doc);
}

// A damaged card is never silently cut short: whatever the stream still holds after the last
// layer read, or a layer count beyond eight, opens what could be read with a warning, and the
// document comes back modified.
TEST(DocumentRecordTest, DamagedCardsOpenWhatCouldBeReadAndSaySo) {
    const Bytes three = ThreeLayers();
    ASSERT_FALSE(ReadDocument(three).PartlyRead());
    // The first layer's class record: count, FF FF, schema, name length, "CLayer".
    const std::string layerName = "CLayer";
    const size_t schemaAt = static_cast<size_t>(std::search(three.begin(), three.end(),
                                                            layerName.begin(), layerName.end()) -
                                                three.begin()) -
                            4;
    const size_t layerCountAt = schemaAt - 4;
    ASSERT_EQ(three[schemaAt], 2);
    ASSERT_EQ(three[layerCountAt], 3);

    // A document holds at most eight layers, so nine are eight with the count raised and the
    // last layer's record written once more.
    auto eightLayers = SampleDocument();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(eightLayers->AppendLayer(std::make_unique<CLayer>()));
    const size_t sevenLayersSize = WriteDocument(*eightLayers).size();
    EXPECT_TRUE(eightLayers->AppendLayer(std::make_unique<CLayer>()));
    EXPECT_FALSE(eightLayers->AppendLayer(std::make_unique<CLayer>()));
    Bytes nineLayers = WriteDocument(*eightLayers);
    ASSERT_EQ(nineLayers[layerCountAt], 8);
    nineLayers[layerCountAt] = 9;
    const Bytes lastLayer(nineLayers.begin() + sevenLayersSize, nineLayers.end());
    nineLayers.insert(nineLayers.end(), lastLayer.begin(), lastLayer.end());
    struct Case {
        const char* what;
        Bytes bytes;
        int layers;
        const char* detail;
    };
    std::vector<Case> cases;
    Bytes b = three;
    b[layerCountAt] = 1;
    cases.push_back({"layer count 3 read as 1", b, 1, "octets suivent le dernier calque."});
    b = three;
    b[schemaAt] = 1;
    // Each layer leaves its transformation count unread, which the next tag reads as a null layer.
    cases.push_back({"layer schema 2 read as 1", b, 2, "3 calques, 2 ont pu être lus."});
    b = three;
    b[layerCountAt + 1] = 1;
    cases.push_back(
        {"layer count 3 read as 259", b, 3, "le fichier annonce 259 calques, 3 ont pu être lus."});
    cases.push_back(
        {"nine layers", nineLayers, 8, "le fichier annonce 9 calques, 8 ont pu être lus."});
    CVemoDoc empty;
    b = WriteDocument(empty);
    b.push_back(0);
    cases.push_back({"one byte more", b, 1, "1 octets suivent le dernier calque."});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentLoad loaded = ReadDocument(c.bytes);
        ASSERT_TRUE(loaded.document) << loaded.message;
        EXPECT_EQ(loaded.document->LayerCount(), c.layers);
        EXPECT_TRUE(loaded.document->IsModified());
        EXPECT_TRUE(loaded.warning.starts_with("Une partie du fichier n'a pas pu être lue : "));
        EXPECT_TRUE(loaded.warning.ends_with(c.detail)) << loaded.warning;
    }
}

// With eight layers or fewer announced, a damaged layer still fails the whole load.
TEST(DocumentRecordTest, DamageInsideAnnouncedLayersStillFails) {
    Bytes b = ThreeLayers();
    b.resize(b.size() - 3);
    EXPECT_EQ(ReadDocument(b).message, "Format de fichier inattendu.");
    EXPECT_EQ(ReadDocument(b).archiveError, ArchiveErrorKind::kEndOfFile);
    EXPECT_FALSE(ReadDocument(b).PartlyRead());
}

TEST(DocumentRecordTest, DocumentWithoutLayersFailsToOpen) {
    Bytes b(kEmptyDocument.begin(), kEmptyDocument.begin() + 33);
    b.insert(b.end(), {0, 0});
    EXPECT_EQ(ReadDocument(b).message, "L'ouverture du document a échoué.");
    EXPECT_EQ(ReadDocument(b).archiveError, ArchiveErrorKind::kGeneric);
    EXPECT_EQ(ReadDocument(kEmptyDocument).archiveError, std::nullopt);
}

}  // namespace
}  // namespace vemo
