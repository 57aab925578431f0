#include "render/region.h"

#include <gtest/gtest.h>

#include <vector>

namespace vemo {
namespace {

struct RegionCase {
    const char* name;
    Point point;
    bool inside;
};

void ExpectAll(const PolygonRegion& region, const std::vector<RegionCase>& cases) {
    for (const RegionCase& c : cases) EXPECT_EQ(region.Contains(c.point), c.inside) << c.name;
}

// A five-pointed star drawn in one stroke: its outline crosses itself, so with the even-odd
// rule the pentagon in the middle is wound twice and left out.
TEST(PolygonRegion, SelfIntersectingStarLeavesItsCentreOut) {
    const std::vector<Point> star{{0, 100}, {59, -81}, {-95, 31}, {95, 31}, {-59, -81}};
    const PolygonRegion region(star);
    ExpectAll(region, {{"centre", {0, 0}, false},
                       {"inside the central pentagon", {10, -10}, false},
                       {"top point", {0, 80}, true},
                       {"left point", {-80, 28}, true},
                       {"lower right point", {45, -60}, true},
                       {"between two points", {0, -70}, false},
                       {"far outside", {300, 300}, false}});
    EXPECT_EQ(region.Bounds(), (Rect{-95, 100, 95, -81}));
}

// One outline that runs round a square, then round a smaller square inside it.
TEST(PolygonRegion, InnerLoopIsAHole) {
    const std::vector<Point> ring{{0, 0},   {100, 0}, {100, 100}, {0, 100}, {0, 0},
                                  {25, 25}, {25, 75}, {75, 75},   {75, 25}, {25, 25}};
    ExpectAll(PolygonRegion(ring), {{"in the band", {10, 50}, true},
                                    {"in the hole", {50, 50}, false},
                                    {"band above the hole", {50, 90}, true},
                                    {"outside", {-1, 50}, false}});
}

TEST(PolygonRegion, OutlineBelongsOnTheLowSidesOnly) {
    const std::vector<Point> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    ExpectAll(PolygonRegion(square), {{"left edge", {0, 5}, true},
                                      {"bottom edge", {5, 0}, true},
                                      {"lower left corner", {0, 0}, true},
                                      {"right edge", {10, 5}, false},
                                      {"top edge", {5, 10}, false},
                                      {"upper right corner", {10, 10}, false}});
}

TEST(PolygonRegion, FewerThanThreePointsHoldNothing) {
    const std::vector<Point> segment{{0, 0}, {10, 10}};
    EXPECT_TRUE(PolygonRegion(segment).Empty());
    EXPECT_FALSE(PolygonRegion(segment).Contains({5, 5}));
    EXPECT_FALSE(PolygonRegion().Contains({0, 0}));
}

TEST(EllipseRegion, HoldsThePointsOfTheInscribedEllipse) {
    // A circle of radius 30 about (100, -100), given as a circle is drawn: (x - r, y + r),
    // (x + r, y - r).
    const EllipseRegion circle(Rect{70, -70, 130, -130});
    const struct {
        Point p;
        bool inside;
    } cases[] = {{{100, -100}, true},  {{70, -100}, true},  {{129, -100}, true},
                 {{130, -100}, false}, {{100, -130}, true}, {{100, -70}, false},
                 {{121, -79}, true},   {{122, -78}, false}, {{71, -71}, false}};
    for (const auto& c : cases) EXPECT_EQ(circle.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;

    const EllipseRegion wide(Rect{0, 10, 100, -10});  // 100 by 20
    EXPECT_TRUE(wide.Contains({90, 0}));
    EXPECT_FALSE(wide.Contains({50, 11}));
    EXPECT_FALSE(EllipseRegion(Rect{5, 5, 5, -5}).Contains({5, 0}));
}

}  // namespace
}  // namespace vemo
