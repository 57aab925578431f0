// Whatever is saved reopens: random documents of every element kind are saved to a file,
// reopened and compared field by field, and saving the reopened document gives the same bytes.
// A fixed starting state and count keep the run reproducible; the sanitizer build runs it too.
//
// A new element kind joins by one row in kKinds (how to add a random one to a layer); the
// comparison of the lists that hold it is by each element's own record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "io/document_file.h"
#include "model/angular_trans.h"
#include "model/arc_pattern.h"
#include "model/bezier_pattern.h"
#include "model/bezier_trans.h"
#include "model/circular_trans.h"
#include "model/document.h"
#include "model/filler.h"
#include "model/group_pattern.h"
#include "model/model_classes.h"
#include "model/monogram.h"
#include "model/tally.h"
#include "model/text_element.h"
#include "persistence/archive.h"

namespace vemo {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint64_t kSeed = 0x5EED2026;
constexpr int kDocuments = 150;

// splitmix64: small, fast and the same on every platform.
class Rng {
public:
    explicit Rng(uint64_t start) : state_(start) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>(Next() % n); }
    bool OneIn(uint32_t n) { return Below(n) == 0; }
    // Mostly small values, now and then an extreme one.
    int32_t Coordinate() {
        static constexpr int32_t kEdges[] = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX};
        if (OneIn(20)) return kEdges[Below(std::size(kEdges))];
        return static_cast<int32_t>(Below(6001)) - 3000;
    }
    uint32_t Word() { return static_cast<uint32_t>(Next()); }

private:
    uint64_t state_;
};

// Pieces of text that every Windows-1252 string can hold, odd ones included.
std::string RandomText(Rng& rng) {
    static const char* const kPieces[] = {"#F", "#B",  " - ", "é",  "€",    "œ",  "Ÿ",  "ÿ",  "«»",
                                          "\"", "<&>", "\t",  "\n", "\x01", "%d", "%s", "\\", "a"};
    std::string text;
    const uint32_t pieces = rng.OneIn(10) ? 200 + rng.Below(100) : rng.Below(12);
    for (uint32_t i = 0; i < pieces; ++i) text += kPieces[rng.Below(std::size(kPieces))];
    // Now and then a long one, across the three length prefixes.
    if (rng.OneIn(40)) text.append(65534 + rng.Below(4), 'x');
    return text;
}

void AddRandomThread(CLayer& layer, Rng& rng) {
    const int32_t bobbins = static_cast<int32_t>(rng.Word());
    const ColorRef colour = rng.Word() & 0xFFFFFF;
    const uint32_t count = 1 + (rng.OneIn(20) ? rng.Below(5000) : rng.Below(12));
    // As a file may store them: a pin may repeat the one before.
    std::vector<CPin> pins;
    for (uint32_t i = 0; i < count; ++i) {
        CPin pin;
        pin.x = rng.Coordinate();
        pin.y = rng.Coordinate();
        pin.distance = rng.OneIn(10) ? static_cast<int32_t>(rng.Word()) : rng.Below(5);
        // Every type (0..8), the two extra bits, masked, hidden, the old masked word and -1.
        switch (rng.Below(4)) {
            case 0:
                pin.flags = rng.Below(9);
                break;
            case 1:
                pin.flags = rng.Below(9) | (rng.Below(16) << 12);
                break;
            case 2:
                pin.flags = rng.OneIn(2) ? 7u : 0xFFFFFFFFu;
                break;
            default:
                pin.flags = rng.Word();
                break;
        }
        pins.push_back(pin);
    }
    auto thread = std::make_unique<CVemoThread>(bobbins, std::move(pins));
    thread->SetColour(colour);
    layer.AddThread(std::move(thread));
}

Rect RandomRect(Rng& rng) {
    return {rng.Coordinate(), rng.Coordinate(), rng.Coordinate(), rng.Coordinate()};
}

// Information blocks of every size an image record meets: none, too short for biSizeImage,
// the common headers with and without a colour table, and one beyond 64 KiB (a large colour
// profile).
void AddRandomImage(CLayer& layer, Rng& rng) {
    static constexpr uint32_t kInfoSizes[] = {0, 12, 24, 40, 40 + 4 * 256, 108, 124, 124 + 70000};
    const uint32_t infoSize = kInfoSizes[rng.Below(std::size(kInfoSizes))];
    Bytes info(infoSize);
    for (uint8_t& b : info) b = static_cast<uint8_t>(rng.Word());
    Bytes pixels(rng.Below(300));
    for (uint8_t& b : pixels) b = static_cast<uint8_t>(rng.Word());
    auto image = std::make_unique<CImage>();
    image->SetData(std::move(info), std::move(pixels));
    image->SetPlacement(RandomRect(rng));
    image->SetSource(RandomRect(rng));
    layer.SetImage(std::move(image));
}

// A transformation of each kind over what the layer holds so far (its source content), with
// its rectangle, clipping and, for the circular kind, its parameters drawn at random.
void AddRandomTransformation(CLayer& layer, Rng& rng) {
    const bool clip = rng.OneIn(2);
    std::unique_ptr<CTransformation> t;
    switch (rng.Below(3)) {
        case 0: {
            auto circular = std::make_unique<CCircularTrans>(layer, clip);
            // Within the ranges the record accepts: the reader refuses larger angles and radii.
            const auto length = [&] {
                return static_cast<int32_t>(rng.Below(2 * kMaxTransformationLength + 1)) -
                       kMaxTransformationLength;
            };
            const auto angle = [&] {
                return static_cast<int32_t>(rng.Below(2 * kMaxTransformationAngle + 1)) -
                       kMaxTransformationAngle;
            };
            circular->SetCentre({rng.Coordinate(), rng.Coordinate()});
            circular->SetRadii(length(), length());
            circular->SetAngles(angle(), angle());
            t = std::move(circular);
            break;
        }
        case 1:
            t = std::make_unique<CAngularTrans>(layer, clip);
            break;
        default:
            t = std::make_unique<CBezierTrans>(layer, clip);
            break;
    }
    t->SetInitialRect({static_cast<int32_t>(rng.Below(1000)),
                       -static_cast<int32_t>(rng.Below(1000)),
                       1000 + static_cast<int32_t>(rng.Below(1000)),
                       -1000 - static_cast<int32_t>(rng.Below(1000))});
    layer.AddTransformation(std::move(t));
}

Point RandomPoint(Rng& rng) {
    return {rng.Coordinate(), rng.Coordinate()};
}

// A pattern of one of the drawn kinds, the generic one (a stored point list) or a group of
// them (nested at most `depth` more levels). Pin counts 2..100 as the dialogs give, now and then
// 0 or 1.
std::unique_ptr<CVemoPattern> RandomPattern(Rng& rng, int depth) {
    const int32_t pins = rng.OneIn(20) ? rng.Below(2) : 2 + rng.Below(99);
    switch (rng.Below(depth > 0 ? 5 : 4)) {
        case 0: {
            auto generic = std::make_unique<CVemoPattern>(pins);
            std::vector<Point> points;
            for (uint32_t i = rng.Below(20); i > 0; --i) points.push_back(RandomPoint(rng));
            generic->SetPoints(std::move(points));
            return generic;
        }
        case 1: {
            auto line = std::make_unique<CLinePattern>(pins);
            line->SetOrigin(RandomPoint(rng));
            line->SetDestination(RandomPoint(rng));
            return line;
        }
        case 2: {
            auto arc = std::make_unique<CArcPattern>(pins);
            arc->SetApportion(static_cast<int32_t>(rng.Below(3)));
            arc->SetOrigin(RandomPoint(rng));
            arc->SetDestination(RandomPoint(rng));
            return arc;
        }
        case 3: {
            auto bezier = std::make_unique<CBezierPattern>(pins);
            for (uint32_t i = 1 + rng.Below(6); i > 0; --i)
                bezier->AddControlPoint(RandomPoint(rng));
            return bezier;
        }
        default: {
            auto group = std::make_unique<CGroupPattern>();
            for (uint32_t i = 1 + rng.Below(3); i > 0; --i)
                group->AddChild(RandomPattern(rng, depth - 1));
            group->Recalc();
            return group;
        }
    }
}

void AddRandomPattern(CLayer& layer, Rng& rng) {
    layer.AddPattern(RandomPattern(rng, 2));
}

CPin RandomOutlinePoint(Rng& rng) {
    CPin pin;
    pin.x = rng.Coordinate();
    pin.y = rng.Coordinate();
    pin.distance = rng.OneIn(10) ? static_cast<int32_t>(rng.Word()) : 0;
    pin.flags = rng.OneIn(4) ? rng.Word() : rng.Below(9);
    return pin;
}

// A Mat or Grille zone (now and then another type code, as a file may hold) of 0..12 points.
void AddRandomFiller(CLayer& layer, Rng& rng) {
    const int32_t type = rng.OneIn(10) ? static_cast<int32_t>(rng.Word())
                                       : (rng.OneIn(2) ? kFillerMat : kFillerGrille);
    auto zone = std::make_unique<CVemoFiller>(type);
    for (uint32_t i = rng.Below(13); i > 0; --i) zone->AddPoint(RandomOutlinePoint(rng));
    layer.AddFiller(std::move(zone));
}

// A tally of each class (the six shapes, the plain tally, the monogram and the text) with the
// points its shape needs (now and then fewer) and a thickness from the whole range.
void AddRandomTally(CLayer& layer, Rng& rng) {
    std::unique_ptr<CPointEsprit> tally;
    switch (rng.Below(9)) {
        case 0:
            tally = std::make_unique<CPointEspritBouton>();
            break;
        case 1:
            tally = std::make_unique<CPointEspritOvale>();
            break;
        case 2:
            tally = std::make_unique<CPointEspritTriangle>();
            break;
        case 3:
            tally = std::make_unique<CPointEspritCarre>();
            break;
        case 4:
            tally = std::make_unique<CPointEspritLosange>();
            break;
        case 5:
            tally = std::make_unique<CPointEspritCroissant>();
            break;
        case 6:
            tally = std::make_unique<CPointEsprit>();
            break;
        case 7: {
            auto monogram = std::make_unique<CMonogramme>();
            monogram->SetOrientation(static_cast<int32_t>(rng.Word()));
            tally = std::move(monogram);
            break;
        }
        default: {
            auto text = std::make_unique<CText>();
            text->SetOrientation(static_cast<int32_t>(rng.Below(720)) - 360);
            text->SetText(RandomText(rng));
            text->SetFace(rng.OneIn(2) ? "Arial" : RandomText(rng));
            text->SetBold(rng.OneIn(2));
            text->SetItalic(rng.OneIn(2));
            tally = std::move(text);
            break;
        }
    }
    const uint32_t required = static_cast<uint32_t>(std::min(tally->RequiredPoints(), 12));
    const uint32_t points = rng.OneIn(10) ? rng.Below(required + 1) : required;
    for (uint32_t i = 0; i < points; ++i) tally->AddPoint(RandomOutlinePoint(rng));
    tally->SetThickness(static_cast<int32_t>(rng.Below(CPointEsprit::kMaxThickness + 1)));
    layer.AddFiller(std::move(tally));
}

struct ElementKind {
    const char* name;
    uint32_t most;  // at most this many per layer
    void (*add)(CLayer&, Rng&);
};

const ElementKind kKinds[] = {
    {"thread", 6, AddRandomThread},
    {"image", 1, AddRandomImage},
    {"transformation", 2, AddRandomTransformation},
    {"pattern", 4, AddRandomPattern},
    {"filler", 3, AddRandomFiller},
    {"tally", 4, AddRandomTally},
};

std::unique_ptr<CVemoDoc> RandomDocument(Rng& rng) {
    auto doc = std::make_unique<CVemoDoc>();
    const auto side = [&] {
        return rng.OneIn(20) ? INT32_MAX : 1 + static_cast<int32_t>(rng.Below(9999));
    };
    doc->SetPageSize({side(), side()});
    doc->SetTitle(RandomText(rng));
    doc->SetTitleOrientation(rng.OneIn(10) ? static_cast<int32_t>(rng.Word()) : rng.Below(4));
    doc->DeleteContents();
    const uint32_t layers = 1 + rng.Below(CVemoDoc::kMaxLayers);
    for (uint32_t l = 0; l < layers; ++l) {
        auto layer = std::make_unique<CLayer>();
        layer->SetCanvasType(rng.OneIn(10) ? rng.Coordinate() : rng.Below(2));
        layer->SetCanvasDensity(rng.OneIn(10) ? rng.Coordinate() : 20 + rng.Below(100));
        for (const ElementKind& kind : kKinds) {
            const uint32_t n = rng.Below(kind.most + 1);
            for (uint32_t i = 0; i < n; ++i) kind.add(*layer, rng);
        }
        EXPECT_TRUE(doc->AppendLayer(std::move(layer)));
    }
    return doc;
}

// The record of one element as it is stored, class record included.
Bytes RecordOf(CObject& object) {
    Archive ar(ModelClasses());
    ar.WriteObject(&object);
    return ar.Bytes();
}

template <class T>
void ExpectSameList(const std::vector<std::unique_ptr<T>>& a,
                    const std::vector<std::unique_ptr<T>>& b, const char* what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(RecordOf(*a[i]), RecordOf(*b[i])) << what << " " << i;
}

void ExpectSameThread(const CVemoThread& a, const CVemoThread& b) {
    EXPECT_EQ(a.Bobbins(), b.Bobbins());
    EXPECT_EQ(a.Colour(), b.Colour());
    ASSERT_EQ(a.PinCount(), b.PinCount());
    for (size_t i = 0; i < a.PinCount(); ++i) {
        const CPin& p = a.Pins()[i];
        const CPin& q = b.Pins()[i];
        EXPECT_EQ(p.x, q.x) << i;
        EXPECT_EQ(p.y, q.y) << i;
        EXPECT_EQ(p.distance, q.distance) << i;
        EXPECT_EQ(p.flags, q.flags) << i;
    }
}

void ExpectSameImage(const CImage* a, const CImage* b) {
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (a == nullptr) return;
    EXPECT_EQ(a->Placement(), b->Placement());
    EXPECT_EQ(a->Source(), b->Source());
    EXPECT_EQ(a->InfoBlock(), b->InfoBlock());
    EXPECT_EQ(a->PixelBlock(), b->PixelBlock());
}

void ExpectSameDocument(const CVemoDoc& a, const CVemoDoc& b) {
    EXPECT_EQ(a.PageSize().cx, b.PageSize().cx);
    EXPECT_EQ(a.PageSize().cy, b.PageSize().cy);
    EXPECT_EQ(a.Origin(), b.Origin());
    EXPECT_EQ(a.Title(), b.Title());
    EXPECT_EQ(a.TitleOrientation(), b.TitleOrientation());
    EXPECT_EQ(a.ReservedString(), b.ReservedString());
    ASSERT_EQ(a.LayerCount(), b.LayerCount());
    for (int l = 0; l < a.LayerCount(); ++l) {
        SCOPED_TRACE("layer " + std::to_string(l));
        const CLayer& x = a.Layer(l);
        const CLayer& y = b.Layer(l);
        EXPECT_EQ(x.CanvasType(), y.CanvasType());
        EXPECT_EQ(x.CanvasDensity(), y.CanvasDensity());
        ASSERT_EQ(x.Threads().size(), y.Threads().size());
        for (size_t t = 0; t < x.Threads().size(); ++t) {
            SCOPED_TRACE("thread " + std::to_string(t));
            ExpectSameThread(*x.Threads()[t], *y.Threads()[t]);
        }
        ExpectSameImage(x.Image(), y.Image());
        ExpectSameList(x.Patterns(), y.Patterns(), "patterns");
        ExpectSameList(x.Fillers(), y.Fillers(), "fillers");
        ExpectSameList(x.Tallies(), y.Tallies(), "tallies");
        ExpectSameList(x.Transformations(), y.Transformations(), "transformations");
    }
}

TEST(RoundTripPropertyTest, EverySavedDocumentReopensUnchanged) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vemo-round-trip-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Rng rng(kSeed);
    for (int i = 0; i < kDocuments; ++i) {
        SCOPED_TRACE("document " + std::to_string(i));
        const auto doc = RandomDocument(rng);
        // Every tenth through a file (compound container, atomic save), the rest in memory.
        const std::string path = (folder / "card.vemo").string();
        const bool throughFile = i % 10 == 0;
        if (throughFile) {
            ASSERT_TRUE(SaveDocument(*doc, path).ok());
        }
        const Bytes contents = throughFile ? Bytes() : WriteDocument(*doc);
        const DocumentLoad reopened = throughFile ? OpenDocument(path) : ReadDocument(contents);
        ASSERT_TRUE(reopened.document) << reopened.message;
        EXPECT_FALSE(reopened.document->IsModified());
        ExpectSameDocument(*doc, *reopened.document);
        EXPECT_EQ(WriteDocument(*reopened.document), WriteDocument(*doc));
        if (HasFailure()) break;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vemo
