/*
 * Layer-wide thread operations. ExtendAllThreads continues each thread whose end is still on the
 * page: it looks for a run of pins elsewhere on the layer with the same shape, ending straight
 * above or below the thread's end, and repeats the pins that follow that run. SortThreads reorders
 * the threads by the x of their first pin. CompensateLayer merges thread pins and tally points
 * lying within 8 units of each other onto one averaged position, using a grid of 8-unit cells to
 * find neighbours. ExtendReportMessage turns the extension counts into the message shown to the
 * user.
 */
#include "model/thread_set_operations.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "model/layer.h"

namespace vemo {
namespace {

// best is the length of the matched run in pins, anchor included; 0 with a null source means no
// candidate was found.
struct Match {
    int best = 0;
    const CVemoThread* source = nullptr;
    CPin anchor;
};

// t must have pins. A candidate anchor is any pin at the x of t's last pin, except that pin itself
// and any pin at its own thread's last position. From the anchor, pins are compared backwards in
// pairs with t's, shifted vertically by dy, until a pair differs. Only a strictly longer run
// replaces the match, so ties go to the earlier thread and, within one thread, to the later pin.
Match FindBestMatch(const CLayer& layer, const CVemoThread& t) {
    Match match;
    const std::vector<CPin>& tp = t.Pins();
    const CPin& last = tp.back();
    for (const auto& u : layer.Threads()) {
        const std::vector<CPin>& up = u->Pins();
        if (up.empty()) continue;
        const CPin& end = up.back();
        for (size_t k = up.size(); k-- > 0;) {
            const CPin& p = up[k];
            if (p.x != last.x) continue;
            if (u.get() == &t && p.SamePosition(last)) continue;
            if (p.SamePosition(end)) continue;
            // Example: t ends at (100,-200) and p is at (100,-150), so dy is 50 and u's pins must
            // lie 50 units above t's.
            const int64_t dy = int64_t(p.y) - last.y;
            int m = 1;
            for (size_t a = k, b = tp.size() - 1; a > 0 && b > 0; --a, --b) {
                const CPin& pa = up[a - 1];
                const CPin& pb = tp[b - 1];
                if (pa.x != pb.x || int64_t(pa.y) != int64_t(pb.y) + dy) break;
                ++m;
            }
            if (m > match.best) {
                match.best = m;
                match.source = u.get();
                match.anchor = p;
            }
        }
    }
    return match;
}

}  // namespace

// x runs from 0 up to the width (exclusive), and y from 0 down to minus the height (exclusive).
bool IsOnLayerPage(const CLayer& layer, Point p) {
    return p.x >= 0 && p.x < layer.PageWidth() && p.y > -layer.PageHeight() && p.y <= 0;
}

ExtendReport ExtendAllThreads(CLayer& layer, int coherence) {
    ExtendReport report;
    report.total = static_cast<int>(layer.Threads().size());
    const auto onPage = [&](Point p) { return IsOnLayerPage(layer, p); };
    for (const auto& thread : layer.Threads()) {
        CVemoThread& t = *thread;
        if (t.IsEmpty() || !IsOnLayerPage(layer, t.Pins().back().Position())) continue;
        const Match match = FindBestMatch(layer, t);
        // A run of exactly coherence pins is not enough.
        if (match.best <= coherence) continue;
        const CVemoThread& source = *match.source;
        // x is always 0 because the anchor shares the end's x; in the example above the offset is
        // (0,-50).
        const Point offset{t.Pins().back().x - match.anchor.x, t.Pins().back().y - match.anchor.y};
        // The source's pins before the anchor are not copied, but one of them moved off the page
        // ends the repeat before it starts.
        size_t anchor = 0;
        bool offPage = false;
        for (; anchor < source.PinCount() && !source.Pins()[anchor].SamePosition(match.anchor);
             ++anchor) {
            CPin q = source.Pins()[anchor];
            q.x += offset.x;
            q.y += offset.y;
            offPage = !onPage(q.Position());
            if (offPage) break;
        }
        // An anchor index past the end means no source pin was found at the anchor's position.
        if (offPage || anchor >= source.PinCount()) continue;
        if (t.RepeatPins(source, anchor + 1, offset, onPage, match.anchor.Position()) > 0)
            ++report.extended;
    }
    // Counts every thread with pins whose end is off the page after the pass, including threads
    // that were already off before it.
    for (const auto& t : layer.Threads()) {
        if (!t->IsEmpty() && !IsOnLayerPage(layer, t->Pins().back().Position())) ++report.finished;
    }
    return report;
}

void SortThreads(CLayer& layer) {
    // The threads with pins are sorted among the places they hold; an empty one keeps its place.
    const auto& threads = layer.Threads();
    // Example: first-pin x values of 30, (empty), 10 give slots {0,2}, sorted {2,0} and order
    // {2,1,0}.
    std::vector<size_t> order(threads.size());
    std::vector<size_t> slots;
    for (size_t i = 0; i < threads.size(); ++i) {
        order[i] = i;
        if (!threads[i]->IsEmpty()) slots.push_back(i);
    }
    std::vector<size_t> sorted = slots;
    std::stable_sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
        return threads[a]->Pins().front().x < threads[b]->Pins().front().x;
    });
    for (size_t k = 0; k < slots.size(); ++k) order[slots[k]] = sorted[k];
    layer.ReorderThreads(order);
}

namespace {

// Points within 8 units (squared distance below 64) lie in the same or a neighbouring cell of 8.
constexpr int64_t kCell = 8;
constexpr int64_t kTolerance2 = 64;

// Floor division by 8, so -1 to -8 fall in cell -1 instead of sharing cell 0 with 0 to 7.
int64_t CellOf(int32_t v) {
    return v >= 0 ? v / kCell : (int64_t(v) - kCell + 1) / kCell;
}
// Both cell numbers fit in 32 bits, so each cell pair gets its own key.
uint64_t CellKey(int64_t cx, int64_t cy) {
    return (uint64_t(cx) << 32) ^ uint64_t(uint32_t(cy));
}
int64_t Distance2(Point a, Point b) {
    const int64_t dx = int64_t(a.x) - b.x, dy = int64_t(a.y) - b.y;
    return dx * dx + dy * dy;
}

// Points bucketed by cell; Nearest returns the first (lowest index) point within tolerance.
class CellIndex {
public:
    void Add(Point p, int index) { cells_[CellKey(CellOf(p.x), CellOf(p.y))].push_back(index); }
    template <class PointOf>
    int FirstWithin(Point p, PointOf pointOf) const {
        int best = -1;
        const int64_t cx = CellOf(p.x), cy = CellOf(p.y);
        for (int64_t i = cx - 1; i <= cx + 1; ++i) {
            for (int64_t j = cy - 1; j <= cy + 1; ++j) {
                auto it = cells_.find(CellKey(i, j));
                if (it == cells_.end()) continue;
                for (int index : it->second) {
                    // The test is strict, so points exactly 8 apart along one axis are not
                    // neighbours.
                    if ((best < 0 || index < best) && Distance2(pointOf(index), p) < kTolerance2)
                        best = index;
                }
            }
        }
        return best;
    }

private:
    std::unordered_map<uint64_t, std::vector<int>> cells_;
};

}  // namespace

// Each point joins the lowest-numbered cluster whose first point is within 8 units, or it starts a
// new one. Pins and tally points then move to the centre (the integer mean, truncated toward zero)
// of the lowest-numbered cluster within 8 units, if there is one. Example: (0,0), (6,0) and (3,4)
// form one cluster with centre (3,1).
void CompensateLayer(CLayer& layer) {
    struct Cluster {
        Point first;
        int64_t sumX = 0, sumY = 0, count = 0;
        Point centre;
    };
    std::vector<Cluster> clusters;
    CellIndex firsts;
    const auto gather = [&](Point p) {
        int c = firsts.FirstWithin(p, [&](int i) { return clusters[i].first; });
        if (c < 0) {
            c = static_cast<int>(clusters.size());
            clusters.push_back({p});
            firsts.Add(p, c);
        }
        clusters[c].sumX += p.x;
        clusters[c].sumY += p.y;
        ++clusters[c].count;
    };
    for (const auto& t : layer.Threads())
        for (const CPin& pin : t->Pins()) gather(pin.Position());
    for (const auto& t : layer.Tallies())
        for (const CPin& pin : t->Points()) gather(pin.Position());
    CellIndex centres;
    for (size_t i = 0; i < clusters.size(); ++i) {
        Cluster& c = clusters[i];
        c.centre = {static_cast<int32_t>(c.sumX / c.count), static_cast<int32_t>(c.sumY / c.count)};
        centres.Add(c.centre, static_cast<int>(i));
    }
    const auto centreNear = [&](Point p) {
        return centres.FirstWithin(p, [&](int i) { return clusters[i].centre; });
    };
    // A point whose own centre drifted 8 or more units away, with no other centre near, stays
    // where it is.
    for (const auto& t : layer.Threads()) {
        t->MovePins([&](Point p) -> std::optional<Point> {
            const int c = centreNear(p);
            if (c < 0) return std::nullopt;
            return clusters[c].centre;
        });
    }
    for (auto& t : layer.Tallies()) {
        for (size_t i = 0; i < t->PointCount(); ++i) {
            const int c = centreNear(t->GetPoint(i).Position());
            if (c >= 0) t->SetPoint(i, clusters[c].centre);
        }
    }
}

std::string ExtendReportMessage(const ExtendReport& r) {
    char text[256];
    std::snprintf(
        text, sizeof text,
        "Sur %d cordes :\n%d  cordes ont été automatiquement prolongées.\n%d  cordes sont "
        "achevées.",
        r.total, r.extended, r.finished);
    // snprintf cuts off any text longer than the buffer.
    return text;
}

}  // namespace vemo
