/*
 * Checks the sheet printing helpers in document units of 0.1 mm. LayOutSheets tiles a card over
 * sheets of a given printable size with a shared overlap, or refuses with an error. Each tile is
 * checked for its card rectangle, label and alignment crosses. The 50 mm control ruler's line
 * layout and its placement in a free page corner are checked as well.
 */
#include "editing/print_sheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "model/document.h"
#include "model/thread.h"
#include "render/recording_dc.h"

namespace vemo {
namespace {

struct LayoutCase {
    const char* name;
    Size card;
    Size content;
    int overlap;
    // Rows and columns are 0 for a refused layout, which also has no tiles.
    int rows, columns;  // 0 when refused
};

// Gives googletest the case name to print in failure messages.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class SheetLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(SheetLayoutTest, SheetsOrRefusal) {
    const LayoutCase& c = GetParam();
    const SheetLayout layout = LayOutSheets(c.card, c.content, c.overlap);
    // A layout is ok exactly when rows is positive. On mismatch the layout's error text is shown.
    EXPECT_EQ(layout.ok(), c.rows > 0) << layout.error;
    EXPECT_EQ(layout.rows, c.rows);
    EXPECT_EQ(layout.columns, c.columns);
    EXPECT_EQ(layout.tiles.size(), size_t(c.rows * c.columns));
}

// The step between sheets is the sheet size minus the overlap. For A3, columns step 1700, and
// 1700+1800 covers 2970; rows step 2570, and 2670 falls short of 4200, so there are two rows. A
// 900 overlap steps 900, so three columns reach 3600 ≥ 3000. An overlap over half the sheet, a
// negative overlap or a zero size is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetLayoutTest,
    testing::Values(
        // A3 on the 180 x 267 mm a sheet of A4 holds: two by two with 10 mm shared.
        LayoutCase{"A3OnA4", {2970, 4200}, {1800, 2670}, 100, 2, 2},
        LayoutCase{"FitsOneSheet", {1800, 2670}, {1800, 2670}, 100, 1, 1},
        LayoutCase{"OneUnitTooWide", {1801, 100}, {1800, 2670}, 0, 1, 2},
        LayoutCase{"HalfASheetOverlap", {3000, 100}, {1800, 2670}, 900, 1, 3},
        LayoutCase{"OverlapBeyondHalf", {3000, 100}, {1800, 2670}, 901, 0, 0},
        LayoutCase{"NegativeOverlap", {3000, 100}, {1800, 2670}, -1, 0, 0},
        LayoutCase{"CardOfNoSize", {0, 2970}, {1800, 2670}, 100, 0, 0},
        LayoutCase{"SheetOfNoSize", {2100, 2970}, {0, 2670}, 0, 0, 0},
        LayoutCase{"TooManySheets", {2000000000, 2000000000}, {1800, 2670}, 100, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(SheetLayout, TilesShareTheirOverlapAndItsCrosses) {
    const SheetLayout layout = LayOutSheets({2970, 4200}, {1800, 2670}, 100);
    ASSERT_TRUE(layout.ok());
    // Tile 1 starts 1700 in and is clipped at the card's 2970 edge. Tile 2 starts a row down at
    // -2570 (2670 less 100) and is clipped at -4200.
    EXPECT_EQ(layout.tiles[1].card, (Rect{1700, 0, 2970, -2670}));
    EXPECT_EQ(layout.tiles[2].card, (Rect{0, -2570, 1800, -4200}));
    EXPECT_EQ(SheetLabel(layout, layout.tiles[1]), "ligne 1, colonne 2 — 2/4");
    // Every cross of a sheet lies on it, and on the neighbour that shares its overlap.
    for (const SheetTile& tile : layout.tiles) {
        const auto marks = AlignmentMarks(layout, tile);
        // In the 2 by 2 layout each tile has two neighbours and two crosses per shared overlap.
        // Each cross must lie inside at least two tiles' cards.
        EXPECT_EQ(marks.size(), 4u);  // two neighbours, two crosses each
        for (const Point& m : marks) {
            int holders = 0;
            for (const SheetTile& other : layout.tiles)
                holders += m.x >= other.card.left && m.x <= other.card.right &&
                           m.y <= other.card.top && m.y >= other.card.bottom;
            EXPECT_GE(holders, 2) << m.x << "," << m.y;
        }
    }
    const auto left = AlignmentMarks(layout, layout.tiles[0]);
    const auto right = AlignmentMarks(layout, layout.tiles[1]);
    // x 1750 is the middle of the 1700 to 1800 overlap between tiles 0 and 1. The same cross
    // appears in tile 1's list.
    EXPECT_EQ(left[0], (Point{1750, -2003}));
    EXPECT_NE(std::find(right.begin(), right.end(), left[0]), right.end());
}

TEST(ControlRuler, FiftyMillimetresWithATickEveryMillimetre) {
    RecordingDC dc;
    DrawControlRuler(dc, {100, -500});
    const auto lines = dc.Lines();
    // One 500-unit base line, then 51 ticks for 0 to 50 mm, one every 10 units. Tick i is lines[1
    // + i].
    ASSERT_EQ(lines.size(), 1u + 51u);
    EXPECT_EQ(lines[0].from, (Point{100, -500}));
    EXPECT_EQ(lines[0].to, (Point{600, -500}));
    // Ticks rise from the base line: 40 units at 0 and 50 mm, 30 at each 5 mm, 20 at each 1 mm.
    EXPECT_EQ(lines[1].to, (Point{100, -460}));   // 0: a long tick
    EXPECT_EQ(lines[6].to, (Point{150, -470}));   // 5 mm
    EXPECT_EQ(lines[2].to, (Point{110, -480}));   // 1 mm
    EXPECT_EQ(lines[51].to, (Point{600, -460}));  // 50 mm
}

TEST(ControlRuler, GoesToAFreeCorner) {
    CVemoDoc doc;
    const Rect page{0, 0, 2100, -2970};
    // On the empty 2100 by 2970 page the ruler starts at x 1425 and ends at 1925, 50 above the
    // bottom edge.
    EXPECT_EQ(ControlRulerPlace(doc, page), (Point{1425, -2920}));  // bottom-right
    auto t = std::make_unique<CVemoThread>(2);
    t->AddPins({CPin(1800, -2900, 0, 0, false), CPin(100, -2900, 0, 0, false)});
    doc.Layer(0).AddThread(std::move(t));
    // Pins under both bottom corners: the top-right one.
    EXPECT_EQ(ControlRulerPlace(doc, page), (Point{1425, -100}));
}

}  // namespace
}  // namespace vemo
