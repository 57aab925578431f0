#include <gtest/gtest.h>

#include "io/legacy_file.h"
#include "model/document.h"
#include "model/layer_operations.h"
#include "model/model_classes.h"
#include "persistence/archive.h"

namespace vemo {
namespace {

using Bytes = std::vector<uint8_t>;

// A 1.x record of the given version: one thread of two pins, one without pins, page 1000 x
// 1000, Trennes at density 60.
Bytes LegacyRecord(int32_t version) {
    CVemoThread t(2);
    t.AddPin(CPin(120, -150, 0, 0, false));
    t.AddPin(CPin(180, -250, 0, 0, false));
    CVemoThread empty(2);
    Archive ar(ModelClasses());
    ar.WriteCount(2);
    ar.WriteObject(&t);
    ar.WriteObject(&empty);
    ar.WriteCount(0);  // patterns
    ar.WriteSize({1000, 1000});
    ar.WriteLong(60);
    ar.WriteLong(1);
    ar.WritePoint({0, -1000});
    ar.WriteLong(version);
    ar.WriteDword(0);  // no image
    if (version > 1) {
        ar.WriteString("Ancien");
        ar.WriteCount(0);  // fillers
    }
    if (version > 2) ar.WriteLong(2);
    if (version > 3) ar.WriteCount(0);  // tallies
    return ar.Bytes();
}

TEST(LegacyDocumentTest, EachRecordVersionBecomesALayer) {
    for (int32_t version : {1, 2, 3, 4}) {
        LegacyLoad loaded = ReadLegacyLayer(LegacyRecord(version), {2970, 4200});
        ASSERT_TRUE(loaded.layer) << version << " " << loaded.message;
        const CLayer& layer = *loaded.layer;
        EXPECT_EQ(layer.PageWidth(), 2970) << version;
        EXPECT_EQ(layer.PageHeight(), 4200) << version;
        EXPECT_EQ(layer.CanvasType(), 1) << version;
        EXPECT_EQ(layer.CanvasDensity(), 60) << version;
        ASSERT_EQ(layer.Threads().size(), 1u) << version;  // the empty thread is gone
        EXPECT_EQ(layer.Threads()[0]->PinCount(), 2u);
    }
}

TEST(LegacyDocumentTest, ARecordWithMissingTailFails) {
    Bytes b = LegacyRecord(4);
    b.pop_back();
    EXPECT_EQ(ReadLegacyLayer(b, {2100, 2970}).message, "Format de fichier inattendu.");
    EXPECT_EQ(ReadLegacyLayer(b, {2100, 2970}).archiveError, ArchiveErrorKind::kEndOfFile);
    // Version 1 stops after the image marker: a version-3 body read as version 4 lacks tallies.
    Bytes three = LegacyRecord(3);
    const size_t versionAt = three.size() - 4 - 2 - 1 - 6 - 4 - 4;  // before marker, title...
    three[versionAt] = 4;
    EXPECT_FALSE(ReadLegacyLayer(three, {2100, 2970}).layer);
}

TEST(LegacyDocumentTest, AFailedImportLeavesTheDocumentAsItWas) {
    CVemoDoc doc;
    EXPECT_FALSE(ImportLegacyLayer(doc, "/nonexistent/old.vem").empty());
    EXPECT_EQ(doc.LayerCount(), 1);
    // A ninth layer is refused before the file is read, with a message, never as a success.
    while (doc.LayerCount() < CVemoDoc::kMaxLayers) ASSERT_TRUE(AddNewLayer(doc));
    EXPECT_NE(ImportLegacyLayer(doc, "/nonexistent/old.vem").find("huit calques"),
              std::string::npos);
    EXPECT_EQ(doc.LayerCount(), CVemoDoc::kMaxLayers);
}

}  // namespace
}  // namespace vemo
