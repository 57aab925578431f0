#include <gtest/gtest.h>

#include "model/layer.h"
#include "model/thread_set_operations.h"

namespace vemo {
namespace {

std::unique_ptr<CVemoThread> ThreadOf(const std::vector<Point>& points) {
    auto t = std::make_unique<CVemoThread>(2);
    for (Point p : points) t->AddPin(CPin(p.x, p.y, 0, 0, false));
    return t;
}

// A zig-zag going down: x alternates 100, 150 with a step of 50 in y, from y = top.
std::vector<Point> ZigZag(int pins, int32_t top) {
    std::vector<Point> v;
    for (int i = 0; i < pins; ++i) v.push_back({i % 2 ? 150 : 100, top - 50 * i});
    return v;
}

TEST(ExtendTest, ThreadsEndingOffThePageAreLeftAlone) {
    CLayer layer(2100, 2970);
    layer.AddThread(ThreadOf({{100, -100}, {100, -3000}}));
    layer.AddThread(ThreadOf({{200, -100}, {2200, -100}}));
    const ExtendReport r = ExtendAllThreads(layer, 10);
    EXPECT_EQ(r.total, 2);
    EXPECT_EQ(r.extended, 0);
    EXPECT_EQ(r.finished, 2);
    EXPECT_EQ(ExtendReportMessage(r),
              "Sur 2 cordes :\n0  cordes ont été automatiquement prolongées.\n2  cordes sont "
              "achevées.");
}

// The thread's last run repeats an earlier run of the same thread `run` pins long (a zig-zag
// repeats with period 2, so two periods side by side match over all their pins): a template
// thread holds the pattern, the extended thread ends with a copy of its tail.
TEST(ExtendTest, CoherenceMustBeExceeded) {
    for (int run : {10, 11}) {
        CLayer layer(2100, 2970);
        // Source: 30 pins of zig-zag starting at y = -100, placed at x + 1000.
        std::vector<Point> source;
        for (Point p : ZigZag(30, -100)) source.push_back({p.x + 1000, p.y});
        source.push_back({1000, -3000});  // ends off the page: it does not extend itself
        layer.AddThread(ThreadOf(source));
        // Target: `run` pins that match the source's pins 0..run-1 shifted by x - 1000, but at
        // another height, with a first pin that breaks any longer match.
        std::vector<Point> target{{900, -20}};
        for (Point p : ZigZag(run, -1000)) target.push_back({p.x + 1000, p.y});
        layer.AddThread(ThreadOf(target));
        const ExtendReport r = ExtendAllThreads(layer, 10);
        EXPECT_EQ(r.extended, run > 10 ? 1 : 0) << run;
    }
}

TEST(ExtendTest, AThreadRepeatsItselfUntilItLeavesThePage) {
    CLayer layer(2100, 2970);
    layer.AddThread(ThreadOf(ZigZag(24, -100)));  // ends on the page at y = -1250
    const ExtendReport r = ExtendAllThreads(layer, 10);
    EXPECT_EQ(r.extended, 1);
    EXPECT_EQ(r.finished, 1);
    const auto& pins = layer.Threads()[0]->Pins();
    EXPECT_LE(pins.back().y, -2970);
    EXPECT_GT(pins[pins.size() - 2].y, -2970);  // only the last pin is off the page
    for (size_t i = 1; i < pins.size(); ++i) EXPECT_EQ(pins[i].y, pins[i - 1].y - 50);
}

TEST(SortTest, ByFirstPinXAndStable) {
    CLayer layer(2100, 2970);
    layer.AddThread(ThreadOf({{300, 0}}));
    layer.AddThread(ThreadOf({{100, 0}, {1, 1}}));
    layer.AddThread(ThreadOf({{200, 0}}));
    layer.AddThread(ThreadOf({{100, 0}, {2, 2}}));
    SortThreads(layer);
    std::vector<int32_t> order;
    for (const auto& t : layer.Threads()) order.push_back(t->Pins().back().x);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 200, 300}));
}

TEST(CompensateTest, SevenUnitsMergeEightStay) {
    CLayer layer(2100, 2970);
    layer.AddThread(ThreadOf({{0, 0}, {1000, 0}}));
    layer.AddThread(ThreadOf({{7, 0}, {1008, 0}, {500, -500}}));
    layer.AddThread(ThreadOf({{503, -504}}));  // 5 units from (500, -500): squared 25
    CompensateLayer(layer);
    EXPECT_EQ(layer.Threads()[0]->Pins()[0].Position(), (Point{3, 0}));
    EXPECT_EQ(layer.Threads()[1]->Pins()[0].Position(), (Point{3, 0}));
    EXPECT_EQ(layer.Threads()[0]->Pins()[1].Position(), (Point{1000, 0}));
    EXPECT_EQ(layer.Threads()[1]->Pins()[1].Position(), (Point{1008, 0}));
    EXPECT_EQ(layer.Threads()[2]->Pins()[0].Position(), (Point{501, -502}));
}

}  // namespace
}  // namespace vemo
