// Layers whose content holds an element of every kind, for the transformation tests.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "model/layer.h"
#include "model/line_pattern.h"
#include "model/monogram.h"
#include "model/tally.h"
#include "model/text_element.h"

namespace vemo::test {

template <class T = CVemoFiller>
std::unique_ptr<T> ZoneOf(std::initializer_list<Point> points) {
    auto zone = std::make_unique<T>();
    for (Point p : points) zone->AddPoint(CPin(p.x, p.y, 0, 0, false));
    return zone;
}

// Over the rectangle (100, -100) .. (700, -500): one thread, a line pattern, a zone drawn
// clockwise (its band inside), a triangle tally, a monogram and a text.
inline void AddOneOfEachShape(CLayer& layer) {
    auto thread = std::make_unique<CVemoThread>(2);
    for (Point p : {Point{100, -100}, Point{700, -500}})
        thread->AddPin(CPin(p.x, p.y, kPinPassRight, 1, false));
    layer.AddThread(std::move(thread));
    auto line = std::make_unique<CLinePattern>(5);
    line->SetOrigin({150, -150});
    line->SetDestination({650, -450});
    layer.AddPattern(std::move(line));
    layer.AddFiller(ZoneOf({{200, -200}, {600, -200}, {600, -400}, {200, -400}}));
    layer.AddFiller(ZoneOf<CPointEspritTriangle>({{300, -300}, {400, -300}, {350, -350}}));
    layer.AddFiller(ZoneOf<CMonogramme>({{500, -300}}));
    layer.AddFiller(ZoneOf<CText>({{250, -450}}));
}

// Twice the signed area of an outline (y up): negative when it runs clockwise.
inline double SignedArea2(const std::vector<CPin>& points) {
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const CPin& a = points[i];
        const CPin& b = points[(i + 1) % points.size()];
        sum += double(a.x) * b.y - double(b.x) * a.y;
    }
    return sum;
}

}  // namespace vemo::test
