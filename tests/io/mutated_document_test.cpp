// Damaged documents: thousands of deterministic mutations of a valid "Contents" stream and of a
// 1.x record must each open or fail with a message, never crash or run away (the sanitizer
// build runs these too).
#include <gtest/gtest.h>

#include <vector>

#include "io/document_file.h"
#include "io/legacy_file.h"
#include "model/arc_pattern.h"
#include "model/bezier_pattern.h"
#include "model/document.h"
#include "model/group_pattern.h"
#include "model/legacy_document.h"
#include "model/line_pattern.h"
#include "model/model_classes.h"
#include "persistence/archive.h"

namespace vemo {
namespace {

using Bytes = std::vector<uint8_t>;

// Three threads of six pins each (bobbins 2, 3 and 4), an image and a second empty layer, so the
// stream holds thread, image and layer records to damage.
Bytes SampleContents() {
    CVemoDoc doc;
    for (int t = 0; t < 3; ++t) {
        auto thread = std::make_unique<CVemoThread>(2 + t);
        for (int p = 0; p < 6; ++p)
            thread->AddPin(CPin(100 * p, -50 * t - 10 * p, p % 9, p, false));
        doc.ActiveLayer().AddThread(std::move(thread));
    }
    auto image = std::make_unique<CImage>();
    // A 40-byte information block with four pixel bytes gives the image record a non-empty body of
    // both kinds.
    Bytes info(40, 0);
    info[0] = 40;
    info[4] = 1;
    info[8] = 1;
    info[12] = 1;
    info[14] = 24;
    info[20] = 4;
    image->SetData(info, Bytes{1, 2, 3, 0});
    doc.ActiveLayer().SetImage(std::move(image));
    EXPECT_TRUE(doc.AppendLayer(std::make_unique<CLayer>()));
    return WriteDocument(doc);
}

// A reproducible stream of mutations: flips, overwrites with edge values, cuts and insertions.
class Mutator {
public:
    // Each call starts again from the same original and applies 1 to 4 edits. Each position is
    // drawn from the current size, so an edit after a cut lands in the shorter buffer; the loop
    // stops once a cut at 0 empties it.
    Bytes Next(const Bytes& original) {
        Bytes b = original;
        const int edits = 1 + static_cast<int>(Rand() % 4);
        for (int e = 0; e < edits && !b.empty(); ++e) {
            const size_t at = Rand() % b.size();
            switch (Rand() % 5) {
                case 0:
                    b[at] ^= static_cast<uint8_t>(1u << (Rand() % 8));
                    break;
                case 1:
                    b[at] = 0xFF;
                    break;
                case 2:
                    b[at] = 0x7F;
                    break;
                case 3:
                    // A cut drops everything from `at` on, so later records end early.
                    b.resize(at);
                    break;
                case 4:
                    // Two 0xFF bytes are inserted before `at`, shifting every following field by
                    // two.
                    b.insert(b.begin() + at, {0xFF, 0xFF});
                    break;
            }
        }
        return b;
    }

private:
    // A 32-bit linear congruential step that wraps by unsigned overflow; only the top 24 bits are
    // returned because the low bits of this kind of generator repeat with short periods. The fixed
    // seed makes every run give the same mutations.
    uint32_t Rand() { return state_ = state_ * 1664525u + 1013904223u, state_ >> 8; }
    uint32_t state_ = 20261212;
};

TEST(MutatedDocumentTest, EveryMutationOpensOrFailsWithAMessage) {
    const Bytes original = SampleContents();
    ASSERT_TRUE(ReadDocument(original).document);
    Mutator mutate;
    int failed = 0, partlyRead = 0;
    // A document that opens may be only partly read, but its saved form must reopen fully and save
    // to the same bytes again, so nothing is kept that the writer cannot reproduce.
    for (int i = 0; i < 3000; ++i) {
        const Bytes b = mutate.Next(original);
        DocumentLoad loaded = ReadDocument(b);
        if (!loaded.document) {
            ++failed;
            EXPECT_FALSE(loaded.message.empty());
            continue;
        }
        partlyRead += loaded.PartlyRead();
        // Whatever opened is saved and reopens whole, to the same bytes.
        const Bytes saved = WriteDocument(*loaded.document);
        DocumentLoad again = ReadDocument(saved);
        ASSERT_TRUE(again.document) << i;
        EXPECT_FALSE(again.PartlyRead()) << i;
        EXPECT_EQ(WriteDocument(*again.document), saved) << i;
    }
    // Both counters must be above zero, so the mutations reach both the refusal path and the
    // partial-read path.
    EXPECT_GT(failed, 0);
    EXPECT_GT(partlyRead, 0);
}

TEST(MutatedDocumentTest, MutatedLegacyRecordsNeverCrash) {
    CVemoOldDoc old;
    auto thread = std::make_unique<CVemoThread>(2);
    for (int p = 0; p < 5; ++p) thread->AddPin(CPin(60 * p, -40 * p, 0, 0, false));
    old.threads.push_back(std::move(thread));
    Archive ar(ModelClasses());
    old.Serialize(ar);
    const Bytes original = ar.Bytes();
    Mutator mutate;
    for (int i = 0; i < 2000; ++i) {
        // A fresh Mutator repeats the same random sequence as the other tests, applied here to the
        // 1.x record written by CVemoOldDoc::Serialize.
        LegacyLoad loaded = ReadLegacyLayer(mutate.Next(original), {2100, 2970});
        if (!loaded.layer) {
            EXPECT_FALSE(loaded.message.empty());
        }
    }
}

// A group holding a line and an arc, plus a separate bezier pattern, so mutations reach nested
// child records and control point lists.
TEST(MutatedDocumentTest, MutatedPatternRecordsOpenOrFail) {
    CVemoDoc doc;
    auto group = std::make_unique<CGroupPattern>();
    auto line = std::make_unique<CLinePattern>(4);
    line->SetDestination({300, -30});
    group->AddChild(std::move(line));
    auto arc = std::make_unique<CArcPattern>(5);
    arc->SetOrigin({0, -500});
    arc->SetDestination({200, -300});
    group->AddChild(std::move(arc));
    group->Recalc();
    doc.ActiveLayer().AddPattern(std::move(group));
    auto bezier = std::make_unique<CBezierPattern>(6);
    for (int i = 0; i < 4; ++i) bezier->AddControlPoint({100 * i, -50 * (i % 2)});
    doc.ActiveLayer().AddPattern(std::move(bezier));
    const Bytes original = WriteDocument(doc);
    ASSERT_TRUE(ReadDocument(original).document);
    Mutator mutate;
    for (int i = 0; i < 3000; ++i) {
        DocumentLoad loaded = ReadDocument(mutate.Next(original));
        if (!loaded.document) {
            EXPECT_FALSE(loaded.message.empty());
        }
    }
}

}  // namespace
}  // namespace vemo
