/*
 * Tests the pin and thread model and the document built on it. Covered are the pin flag word, XML
 * writing and reading of pins and threads, the thread's editing and navigation operations, point
 * operations, and the document's title text, derived marks, extents and undo history. Each test
 * builds its own pins, threads or document from literal values, so no state is shared between
 * tests. The first test differs from the rest: it checks that what a thread keeps for drawing,
 * after each change, matches a thread rebuilt from the same bobbins and pins.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/document.h"
#include "model/point_ops.h"
#include "model/thread.h"
#include "persistence/dom.h"
#include "persistence/xml_writer.h"
#include "render/recording_dc.h"

namespace vemo {
namespace {

// The constructor applies its hidden argument to bit 15; these tests want the word as given.
CPin PinWithFlags(int32_t x, int32_t y, uint32_t flags, int32_t distance = 0) {
    // Built with hidden false, then the whole flag word is overwritten, so every bit, bit 15
    // included, is exactly the one passed.
    CPin p(x, y, 0, distance, false);
    p.flags = flags;
    return p;
}

// What a thread keeps for drawing (its reach, its bounds, the paths around its pins) follows
// every change of its pins: after each operation it is that of a new thread of the same pins.
// A stale reach would leave a moved thread undrawn where it now lies, a stale path draw the
// arc around where the pin was.
TEST(ThreadTest, KeptReachFollowsEveryChangeOfThePins) {
    // The picot and esprit-link pins make the drawing include arcs and a point d'esprit figure,
    // not only straight segments.
    const auto start = [] {
        CVemoThread t(2);
        t.AddPins({CPin(100, -100, 0, 0, false), CPin(300, -150, kPinPicotRight, 2, false),
                   CPin(500, -100, 0, 0, false), CPin(700, -300, kPinEspritLink, 6, false),
                   CPin(900, -100, 0, 0, false)});
        return t;
    };
    // Each change carries a name so a failing expectation says which operation left stale drawing
    // state; several move ink far from the start, such as the pin added at (5000, -4000).
    const std::pair<const char*, std::function<void(CVemoThread&)>> changes[] = {
        {"AddPin", [](CVemoThread& t) { t.AddPin(CPin(5000, -4000, 0, 0, false)); }},
        {"SetPinAt", [](CVemoThread& t) { t.SetPinAt(2, CPin(500, -3000, 0, 9, false)); }},
        {"KeepFirstPins", [](CVemoThread& t) { t.KeepFirstPins(2); }},
        {"MovePins",
         [](CVemoThread& t) {
             t.MovePins([](Point p) { return std::optional<Point>(Point{p.x, p.y - 2000}); });
         }},
        {"RepeatPins",
         [](CVemoThread& t) {
             t.RepeatPins(t, 0, {3000, 0}, [](Point p) { return p.x < 4000; });
         }},
        {"TruncateAfter",
         [](CVemoThread& t) {
             t.TruncateAfter({300, -150});
         }},
        {"OverwritePin",
         [](CVemoThread& t) {
             t.OverwritePin(t.GetPinAt(1), CPin(300, -150, kPinClosed, 40, false));
         }},
        {"MovePin",
         [](CVemoThread& t) {
             t.MovePin(t.GetPinAt(4), {8000, -100});
         }},
        {"Move",
         [](CVemoThread& t) {
             t.Move({0, 0}, {1000, -1000});
         }},
        {"ApplyPointOperation",
         [](CVemoThread& t) {
             t.ApplyPointOperation(kQuarterTurn, {0, 0}, 0, 0);
         }},
        {"Scale",
         [](CVemoThread& t) {
             t.Scale(1, 3, {0, 0});
         }},
        {"SwapSides", [](CVemoThread& t) { t.SwapSides(); }},
    };
    for (const auto& [name, change] : changes) {
        CVemoThread t = start();
        (void)t.DrawnReach();  // kept from here, and below the paths around its pins
        const auto drawn = [](const CVemoThread& thread) {
            RecordingDC dc;  // its clip box a square of 100 m round the origin
            dc.SetWindowOrg({-500000, 500000});
            dc.SetWindowExt({1000000, 1000000});
            dc.SetViewportExt({2100, -2970});
            thread.Draw(dc, true, 0);
            thread.DrawHighlight(dc);
            return dc.Lines();
        };
        (void)drawn(t);
        // Applies the change under test to the thread whose drawing state is already kept.
        change(t);
        // Rebuilt from the changed thread's bobbins and pins, this thread has nothing kept, so its
        // reach, bounds and drawing are computed fresh.
        const CVemoThread same(t.Bobbins(), t.Pins());
        const Box kept = t.DrawnReach(), fresh = same.DrawnReach();
        EXPECT_EQ(std::tie(kept.left, kept.bottom, kept.right, kept.top),
                  std::tie(fresh.left, fresh.bottom, fresh.right, fresh.top))
            << name;
        EXPECT_EQ(t.GetBoundRect(), same.GetBoundRect()) << name;
        // Without this, two empty drawings would compare equal and the last expectation would pass
        // for nothing.
        ASSERT_FALSE(drawn(same).empty()) << name;
        EXPECT_EQ(drawn(t), drawn(same)) << name;
    }
}

TEST(PinTest, FlagAccessors) {
    struct Case {
        uint32_t flags;
        uint32_t type;
        bool hidden;
        bool masked;
    };
    // Going by the cases, the type is the low 12 bits and bit 15 is hidden. Masking comes from bit
    // 14 (0x4002) or from type 7 (0x0007). 0x3005 sets bits 12 and 13 and is neither hidden nor
    // masked; 0xFFFFFFFF, despite bit 14, is expected to be hidden but not masked.
    const Case cases[] = {
        {0x0003, 3, false, false}, {0x8003, 3, true, false},         {0x4002, 2, false, true},
        {0x0007, 7, false, true},  {0xFFFFFFFF, 0xFFF, true, false}, {0x80000001, 1, true, false},
        {0x3005, 5, false, false},
    };
    for (const Case& c : cases) {
        const CPin p = PinWithFlags(0, 0, c.flags);
        EXPECT_EQ(p.Type(), c.type) << std::hex << c.flags;
        EXPECT_EQ(p.IsHidden(), c.hidden) << std::hex << c.flags;
        EXPECT_EQ(p.IsThreadMasked(), c.masked) << std::hex << c.flags;
    }
}

TEST(PinTest, SettersKeepTheOtherBits) {
    CPin p = PinWithFlags(0, 0, 0x80013005);
    p.SetType(kPinClosed);
    // 0x80013005 with type 8 becomes 0x3008.
    EXPECT_EQ(p.flags, 0x3008u);  // bits 12-15 stay, 16-31 go
    p.SetHidden(true);
    // Setting hidden adds 0x8000 to 0x3008.
    EXPECT_EQ(p.flags, 0xB008u);

    CPin old(0, 0, kPinMaskedOld, 0, false);
    old.SetThreadMasked(true);
    // The old masked type 7 stays and bit 14 is added.
    EXPECT_EQ(old.flags, 0x4007u);
    old.SetThreadMasked(false);
    // Unmasking clears both bit 14 and the old masked type, leaving the word at 0.
    EXPECT_EQ(old.flags, 0u);
}

std::string PinXml(uint32_t flags, int32_t distance = 0) {
    XmlWriter out;
    // Indent level 1 becomes the leading tab in every expected string; y is written negated, so
    // -250 appears as 250.
    PinWithFlags(10, -250, flags, distance).WriteXml(out, 1);
    return out.Bytes();
}

TEST(PinTest, XmlOmitsDefaults) {
    // With zero flags and distance only the coordinates are written.
    EXPECT_EQ(PinXml(0), "\t<pin x=\"10\" y=\"250\" />\n");
    EXPECT_EQ(PinXml(0x8003, 2),
              "\t<pin x=\"10\" y=\"250\" type=\"3\" distance=\"2\" hidden=\"true\" />\n");
    EXPECT_EQ(PinXml(7), "\t<pin x=\"10\" y=\"250\" threadMasked=\"true\" />\n");
    EXPECT_EQ(PinXml(0x8000), "\t<pin x=\"10\" y=\"250\" hidden=\"true\" />\n");
    // All bits set still write only hidden: neither type 0xFFF nor bit 14 appears.
    EXPECT_EQ(PinXml(0xFFFFFFFF), "\t<pin x=\"10\" y=\"250\" hidden=\"true\" />\n");
}

TEST(ThreadTest, XmlRoundTrip) {
    CVemoThread t(3);
    t.AddPin(CPin(0, 0, 0, 0, false));
    // Flags 0x8003 with distance 1 should come back with type, distance and hidden all set.
    t.AddPin(PinWithFlags(100, -250, 0x8003, 1));
    // Bit 14 set through the constructor is written as threadMasked.
    t.AddPin(CPin(200, 0, 0x4000, 0, false));
    XmlWriter out;
    t.WriteXml(out, 0);
    EXPECT_EQ(out.Bytes(),
              "<thread count=\"3\" bobins=\"3\">\n"
              "\t<pin x=\"0\" y=\"0\" />\n"
              "\t<pin x=\"100\" y=\"250\" type=\"3\" distance=\"1\" hidden=\"true\" />\n"
              "\t<pin x=\"200\" y=\"0\" threadMasked=\"true\" />\n"
              "</thread>\n");

    std::string error;
    auto dom = DomDocument::LoadFromString(out.Bytes(), error);
    ASSERT_TRUE(dom) << error;
    CVemoThread back;
    // Reading starts from a default thread, so the bobbin count 3 must come from the bobins
    // attribute.
    back.ReadXml(dom->DocumentElement());
    EXPECT_EQ(back.Bobbins(), 3);
    ASSERT_EQ(back.PinCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.Pins()[i].Position(), t.Pins()[i].Position());
        EXPECT_EQ(back.Pins()[i].flags, t.Pins()[i].flags);
        EXPECT_EQ(back.Pins()[i].distance, t.Pins()[i].distance);
    }
}

TEST(ThreadTest, XmlReadingDropsRepeatsAndNamesWhatIsMissing) {
    std::string error;
    // The second pin repeats the position of the first, so reading keeps only the first; y="2" is
    // read back negated as -2.
    auto dom = DomDocument::LoadFromString(
        "<thread bobins=\"2\"><pin x=\"1\" y=\"2\"/><pin x=\"1\" y=\"2\" type=\"4\"/></thread>",
        error);
    ASSERT_TRUE(dom) << error;
    CVemoThread t;
    t.ReadXml(dom->DocumentElement());
    EXPECT_EQ(t.PinCount(), 1u);
    EXPECT_EQ(t.Pins()[0].y, -2);

    // The pin lacks y, so reading must throw an XmlImportError whose message names the element and
    // the attribute.
    auto bad = DomDocument::LoadFromString("<thread bobins=\"2\"><pin x=\"1\"/></thread>", error);
    CVemoThread u;
    try {
        u.ReadXml(bad->DocumentElement());
        FAIL();
    } catch (const XmlImportError& e) {
        EXPECT_NE(std::string(e.what()).find("pin"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("y"), std::string::npos);
    }
}

TEST(ThreadTest, AddPinRefusesTheSamePositionTwiceInARow) {
    CVemoThread t(2);
    EXPECT_TRUE(t.AddPin(CPin(0, 0, 0, 0, false)));
    // Refused even though the type differs: only the position is compared with the last pin.
    EXPECT_FALSE(t.AddPin(CPin(0, 0, 3, 0, false)));
    EXPECT_TRUE(t.AddPin(CPin(10, 0, 0, 0, false)));
    // (0, 0) again is accepted because (10, 0) lies between, giving three pins.
    EXPECT_TRUE(t.AddPin(CPin(0, 0, 0, 0, false)));
    EXPECT_EQ(t.PinCount(), 3u);
}

// Changing a pin in place keeps the thread free of a pin right after one at the same position;
// a pin that keeps its position may always take new values.
TEST(ThreadTest, SetPinAtRefusesARepeatedNeighbour) {
    struct Case {
        const char* what;
        size_t index;
        CPin pin;
        bool done;
    };
    // With pins at x 0, 10, 20, index 1 may not take the position of pin 0 or pin 2. Index 0 may
    // take (20, 0) because pin 1 still separates them. Index 3 is past the last pin.
    const Case cases[] = {
        {"onto the pin before", 1, CPin(0, 0, 0, 0, false), false},
        {"onto the pin after", 1, CPin(20, 0, 0, 0, false), false},
        {"onto a pin further on", 0, CPin(20, 0, 0, 0, false), true},
        {"new values in place", 1, CPin(10, 0, kPinClosed, 3, true), true},
        {"no such pin", 3, CPin(50, 0, 0, 0, false), false},
    };
    for (const Case& c : cases) {
        CVemoThread t(2);
        t.AddPins({CPin(0, 0, 0, 0, false), CPin(10, 0, 0, 0, false), CPin(20, 0, 0, 0, false)});
        EXPECT_EQ(t.SetPinAt(c.index, c.pin), c.done) << c.what;
        if (c.done) {
            EXPECT_EQ(t.Pins()[c.index].flags, c.pin.flags) << c.what;
        } else if (c.index < 3) {
            EXPECT_EQ(t.Pins()[c.index].x, 10) << c.what;
        }
    }
}

// One cap bounds every repeat, the prolong commands' and the extension of all threads alike.
TEST(ThreadTest, RepeatPinsStopsOffThePageOrAtTheCap) {
    CVemoThread t(2);
    t.AddPins({CPin(0, 0, 0, 0, false), CPin(10, 0, 0, 0, false)});
    const auto within = [](Point p) { return p.x < 35; };
    EXPECT_EQ(t.RepeatPins(t, 1, {10, 0}, within), 3u);  // 20, 30, then 40 off the page
    // The first repeat off the page, 40, is still appended, and it ends the run.
    EXPECT_EQ(t.Pins().back().x, 40);
    CVemoThread endless(2);
    endless.AddPin(CPin(0, 0, 0, 0, false));
    // A zero step with an always-true test would never leave the page, so only the cap ends the
    // repeats.
    EXPECT_EQ(endless.RepeatPins(endless, 0, {0, 0}, [](Point) { return true; }),
              CVemoThread::kMaxRepeatedPins);
}

TEST(ThreadTest, Navigation) {
    CVemoThread t(2);
    // (10, 0) is visited twice, at indexes 1 and 3, which NextPin, PreviousPin and TruncateAfter
    // resolve differently.
    for (int x : {0, 10, 20, 10, 30}) t.AddPin(CPin(x, 0, 0, 0, false));
    EXPECT_EQ(t.NextPin({10, 0})->x, 20);  // after the first pin at the position
    EXPECT_FALSE(t.NextPin({30, 0}));
    EXPECT_EQ(t.PreviousPin({10, 0})->x, 20);  // before the last pin at the position
    EXPECT_FALSE(t.PreviousPin({0, 0}));
    EXPECT_FALSE(t.NextPin({5, 5}));
    // (14, 3) is 5 units from (10, 0) and 6 from (20, 0).
    EXPECT_EQ(t.NearestPin({14, 3}).x, 10);

    EXPECT_TRUE(t.TruncateAfter({10, 0}));
    EXPECT_EQ(t.PinCount(), 4u);  // up to the last visit of (10, 0)
    // A position the thread never visits truncates nothing and returns false.
    EXPECT_FALSE(t.TruncateAfter({99, 0}));
}

TEST(ThreadTest, PointOperations) {
    struct Case {
        int code;
        Point expected;
        // Mirrors turn type 2 (pass left) into type 1, while turns keep it.
        uint32_t type;
    };
    // Pin (110, 20) of type 2 about (100, 0).
    const Case cases[] = {
        {kQuarterTurn, {80, 10}, 2},    {kQuarterTurnBack, {120, -10}, 2},
        {kMirrorVertical, {90, 20}, 1}, {kMirrorHorizontal, {110, -20}, 1},
        {kHalfTurn, {90, -20}, 2},
    };
    for (const Case& c : cases) {
        CVemoThread t(2);
        t.AddPin(CPin(110, 20, kPinPassLeft, 0, false));
        t.ApplyPointOperation(c.code, {100, 0}, 0, 0);
        EXPECT_EQ(t.Pins()[0].Position(), c.expected) << c.code;
        EXPECT_EQ(t.Pins()[0].Type(), c.type) << c.code;
    }
    EXPECT_EQ(ApplyPointOperation({100, 0}, kRotate, {0, 0}, 90, 0), (Point{0, 100}));
    // The last argument reverses the sense of the 90 degree rotation.
    EXPECT_EQ(ApplyPointOperation({100, 0}, kRotate, {0, 0}, 90, 1), (Point{0, -100}));

    CVemoThread picots(2);
    picots.AddPin(CPin(0, 0, kPinPicotLeft, 0, false));
    picots.ApplyPointOperation(kMirrorVertical, {0, 0}, 0, 0);
    // A mirror swaps the side of a picot as it does for a passing pin.
    EXPECT_EQ(picots.Pins()[0].Type(), kPinPicotRight);
}

TEST(DocumentTest, TitleText) {
    struct Case {
        const char* title;
        const char* name;
        const char* expected;
    };
    // The three threads hold 4 + 6 + 8 = 18 bobbins. Only the first #F and the first #B are
    // replaced, as the second case shows. The name loses its extension whatever its case, and a
    // title without codes is kept as is.
    const Case cases[] = {
        {"#F - #B", "Carte1.vemo", "Carte1 - 18 fuseaux "},
        {"#F #F #B #B", "Carte1.vemo", "Carte1 #F 18 fuseaux  #B"},
        {"#F", "MOTIF.VEM", "MOTIF"},
        {"#F", "dentelle", "dentelle"},
        {"Sans", "x.vemo", "Sans"},
    };
    for (const Case& c : cases) {
        CVemoDoc doc;
        for (int b : {4, 6, 8}) {
            auto t = std::make_unique<CVemoThread>(b);
            t->AddPin(CPin(b, 0, 0, 0, false));
            doc.ActiveLayer().AddThread(std::move(t));
        }
        doc.SetTitle(c.title);
        doc.SetDisplayName(c.name);
        EXPECT_EQ(doc.TitleText(), c.expected) << c.title << " " << c.name;
    }
}

TEST(DocumentTest, DerivedMarks) {
    CVemoDoc doc;
    auto a = std::make_unique<CVemoThread>(2);
    a->AddPin(CPin(0, 0, kPinPicotRight, 0, false));
    a->AddPin(CPin(32768, 1, 0, 0, false));  // collided with (0, 0) under a folded key
    a->AddPin(CPin(500, 500, 0, 0, true));   // hidden: no mark
    doc.ActiveLayer().AddThread(std::move(a));
    auto b = std::make_unique<CVemoThread>(2);
    b->AddPin(CPin(-100, 0, 0, 0, false));
    b->AddPin(CPin(0, 0, kPinPassLeft, 3, false));  // over a picot: becomes a closed pin
    b->AddPin(CPin(0, -100, kPinDoublePicot, 0, false));
    b->AddPin(CPin(100, -100, 0, 0, false));
    doc.ActiveLayer().AddThread(std::move(b));
    doc.DocumentChanged();

    const DerivedMarks& m = doc.Marks();
    ASSERT_NE(m.Find({0, 0}), nullptr);
    EXPECT_EQ(m.Find({0, 0})->Type(), kPinClosed);
    EXPECT_EQ(m.Find({0, 0})->distance, 3);
    EXPECT_NE(m.Find({32768, 1}), nullptr);
    EXPECT_EQ(m.Find({500, 500}), nullptr);
    // The double picot at (0, -100) between (0, 0) and (100, -100): two marks, 8 units away,
    // on the bisector of the outer angle; the pin itself is not a mark.
    EXPECT_EQ(m.Find({0, -100}), nullptr);
    const CPin* p1 = m.Find({-5, -105});
    const CPin* p2 = m.Find({5, -95});
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p1->Type(), kPinDoublePicot);
    // The six marks are (0, 0), (32768, 1), (-100, 0), the two double-picot marks and (100, -100).
    EXPECT_EQ(m.Marks().size(), 6u);
    // Marks keep the order in which positions were first met, so thread a's first pin comes first.
    EXPECT_EQ(m.Marks()[0].x, 0);  // order of first entry
}

TEST(DocumentTest, ExtentsAndUndoHistory) {
    CVemoDoc doc;
    CLayer& layer = doc.ActiveLayer();
    // A document without threads reports these extents.
    EXPECT_EQ(doc.Extents(), (Rect{2100, -2970, 0, 0}));
    auto t = std::make_unique<CVemoThread>(2);
    CVemoThread* thread = layer.AddThread(std::move(t));
    for (int i = 0; i < 60; ++i) {
        thread->AddPin(CPin(10 * i, -5 * i, 0, 0, false));
        doc.DocumentChanged();
    }
    // The last pin, i = 59, lies at (590, -295).
    EXPECT_EQ(doc.Extents(), (Rect{0, 0, 590, -295}));
    // Sixty changes were recorded but only 50 snapshots are kept.
    EXPECT_EQ(layer.SnapshotCount(), 50u);
    int undone = 0;
    while (layer.Undo()) ++undone;
    EXPECT_EQ(undone, 49);
    // After 49 undos the oldest kept state remains, the one after the eleventh pin was added, so
    // 60 - 49 = 11 pins.
    EXPECT_EQ(layer.Threads()[0]->PinCount(), 11u);
}

}  // namespace
}  // namespace vemo
