// The figures of the tally shapes, in document units; integer divisions truncate toward zero.
#include <cmath>

#include "model/inset_vertex.h"
#include "model/point_ops.h"
#include "model/tally.h"

namespace vemo {
namespace {

constexpr int32_t kTallyInset = 4;
constexpr int32_t kCrescentInset = 8;

// a + (b - a) k / n, per coordinate.
Point Between(Point a, Point b, int k, int n) {
    return {Saturate(a.x + (int64_t(b.x) - a.x) * k / n),
            Saturate(a.y + (int64_t(b.y) - a.y) * k / n)};
}

Point Inset(Point a, Point b, Point c) {
    return InsetVertex(a, b, c, kTallyInset).point;
}

// origin + (u du - v dv) / length. u and v reach a few times the axis length (2^31) and du, dv
// the coordinate span (2^32): the products need more than 64 bits; the quotient fits again.
__extension__ typedef __int128 Wide;
// a b / c for the same reason; the callers' quotients fit in 64 bits.
int64_t MulDiv(int64_t a, int64_t b, int64_t c) {
    return static_cast<int64_t>(Wide(a) * b / c);
}
int32_t AlongAxis(int32_t origin, int64_t u, int64_t du, int64_t v, int64_t dv, int64_t length) {
    return Saturate(origin + static_cast<int64_t>((Wide(u) * du - Wide(v) * dv) / length));
}

// The oval template: (a, b) with a along the axis from P0 (0) to P1 (40), b across it.
struct TemplatePoint {
    int a, b;
};
constexpr TemplatePoint kOvalOutline[9] = {{0, 0},  {2, 3},  {8, 7},  {13, 9}, {20, 10},
                                           {27, 9}, {32, 7}, {38, 3}, {40, 0}};
constexpr TemplatePoint kOvalFanFromP0[4] = {{17, 0}, {14, 5}, {10, 2}, {8, 5}};
constexpr TemplatePoint kOvalFanFromP1[4] = {{23, 0}, {26, 5}, {30, 2}, {32, 5}};

}  // namespace

bool CPointEsprit::Figure(TallyFigure& figure) const {
    if (points_.size() < 2) return false;
    figure.outline = Positions();
    figure.outline.push_back(figure.outline.front());
    return true;
}

bool CPointEspritBouton::Figure(TallyFigure& figure) const {
    if (points_.empty()) return false;
    const Point p = points_[0].Position();
    const int64_t r = 5 * int64_t(thickness_) + 23;
    figure.isCircle = true;
    figure.circle = {Saturate(p.x - r), Saturate(p.y + r), Saturate(p.x + r), Saturate(p.y - r)};
    const int64_t hr = r - 3;
    for (int k = -4; k <= 4; ++k) {
        const int64_t h = k * hr / 5;
        const int64_t w = Trunc(std::sqrt(double(hr * hr - h * h)));
        figure.hatches.push_back(
            {{Saturate(p.x - w), Saturate(p.y + h)}, {Saturate(p.x + w), Saturate(p.y + h)}});
    }
    return true;
}

bool CPointEspritOvale::Figure(TallyFigure& figure) const {
    if (points_.size() < 2) return false;
    const Point p0 = points_[0].Position(), p1 = points_[1].Position();
    const int64_t dx = int64_t(p1.x) - p0.x, dy = int64_t(p1.y) - p0.y;
    const int64_t L = Trunc(std::sqrt(double(Wide(dx) * dx + Wide(dy) * dy)));
    if (L == 0) return false;
    // Past thickness 6 the divisor would reach zero and turn negative: the oval stays at its
    // fullest instead.
    const int64_t t = std::min<int32_t>(thickness_, 6);
    const int64_t D = (32 - 5 * t) * 2;
    const auto map = [&](TemplatePoint q, bool mirrored) {
        const int64_t u = q.a * L / 40;
        const int64_t v = (mirrored ? -q.b : q.b) * L / D;
        return Point{AlongAxis(p0.x, u, dx, v, dy, L), AlongAxis(p0.y, u, dy, -v, dx, L)};
    };
    for (const TemplatePoint& q : kOvalOutline) figure.outline.push_back(map(q, false));
    for (int i = 7; i >= 0; --i) figure.outline.push_back(map(kOvalOutline[i], true));
    for (int i = 0; i < 4; ++i) {
        figure.hatches.push_back({p0, map(kOvalFanFromP0[i], true)});
        figure.hatches.push_back({p0, map(kOvalFanFromP0[i], false)});
        figure.hatches.push_back({p1, map(kOvalFanFromP1[i], true)});
        figure.hatches.push_back({p1, map(kOvalFanFromP1[i], false)});
    }
    return true;
}

bool CPointEspritTriangle::Figure(TallyFigure& figure) const {
    if (points_.size() < 3) return false;
    const Point p0 = points_[0].Position(), p1 = points_[1].Position(), p2 = points_[2].Position();
    const Point t0 = Inset(p2, p0, p1), t1 = Inset(p0, p1, p2), t2 = Inset(p1, p2, p0);
    figure.outline = {t0, t1, t2, t0};
    for (int k = 0; k <= 9; ++k)
        figure.hatches.push_back({Between(t1, t0, k, 10), Between(t2, t0, k, 10)});
    return true;
}

bool CPointEspritCarre::Corners(Point t[4]) const {
    if (points_.size() < 4) return false;
    for (int i = 0; i < 4; ++i)
        t[i] = Inset(points_[(i + 3) % 4].Position(), points_[i].Position(),
                     points_[(i + 1) % 4].Position());
    return true;
}

bool CPointEspritCarre::Figure(TallyFigure& figure) const {
    Point t[4];
    if (!Corners(t)) return false;
    figure.outline = {t[0], t[1], t[2], t[3], t[0]};
    for (int k = 0; k <= 10; ++k)
        figure.hatches.push_back({Between(t[3], t[0], k, 10), Between(t[2], t[1], k, 10)});
    return true;
}

bool CPointEspritLosange::Figure(TallyFigure& figure) const {
    Point t[4];
    if (!Corners(t)) return false;
    figure.outline = {t[0], t[1], t[2], t[3], t[0]};
    for (int k = 0; k <= 10; ++k) {
        figure.hatches.push_back({Between(t[0], t[3], k, 10), Between(t[0], t[1], k, 10)});
        figure.hatches.push_back({Between(t[3], t[2], k, 10), Between(t[1], t[2], k, 10)});
    }
    return true;
}

bool CPointEspritCroissant::Figure(TallyFigure& figure) const {
    const size_t n = points_.size();
    if (n < 2) return false;
    std::vector<Point>& q = figure.outline;
    q.assign(2 * n - 1, Point{});
    const Point first = points_[0].Position(), last = points_[n - 1].Position();
    q[0] = first;
    q[n - 1] = last;
    q[2 * n - 2] = first;
    for (size_t i = 1; i + 1 < n; ++i)
        q[i] = InsetVertex(points_[i - 1].Position(), points_[i].Position(),
                           points_[i + 1].Position(), kCrescentInset)
                   .point;
    if (n > 2) {
        // The inner curve: each outer vertex pulled toward the chord point at the same share of
        // the length, by thickness tenths.
        int64_t total = 0;
        for (size_t i = 0; i + 1 < n; ++i) total += SegmentLength(q[i], q[i + 1]);
        const int64_t chord = SegmentLength(first, last);
        if (total == 0 || chord == 0) {
            q.clear();
            return false;
        }
        int64_t along = 0;
        for (size_t j = 1; j + 1 < n; ++j) {
            along += SegmentLength(q[j - 1], q[j]);
            const int64_t m = MulDiv(along, chord, total);
            const Point k{Saturate(first.x + MulDiv(int64_t(last.x) - first.x, m, chord)),
                          Saturate(first.y + MulDiv(int64_t(last.y) - first.y, m, chord))};
            q[2 * n - 2 - j] = Between(q[j], k, thickness_, 10);
        }
    }
    for (size_t s = 0; s + 1 < n; ++s)
        for (int k = 0; k <= 4; ++k)
            figure.hatches.push_back(
                {Between(q[s], q[s + 1], k, 5), Between(q[2 * n - 2 - s], q[2 * n - 3 - s], k, 5)});
    return true;
}

}  // namespace vemo
