#pragma once

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/filler.h"
#include "model/layer_element.h"
#include "model/pattern.h"
#include "model/tally.h"
#include "model/thread.h"
#include "model/transformation.h"
#include "persistence/object.h"

namespace vemo {

// An owning list of one element kind, in list order (head first).
template <class T>
using ElementList = std::vector<std::unique_ptr<T>>;

// Whether a list (of ElementList type, any reference) holds LayerElements: false for the kinds
// still held as plain objects.
template <class List>
inline constexpr bool HoldsLayerElements =
    std::is_base_of_v<LayerElement, typename std::remove_cvref_t<List>::value_type::element_type>;

enum class ElementKind { Thread, Pattern, Filler, Tally, Transformation };

// The lace design: what a merge carries into the previous layer (it leaves the transformations
// behind).
constexpr bool IsDesignKind(ElementKind kind) {
    return kind != ElementKind::Transformation;
}

// A layer's elements: the one place that lists the element kinds. Every layer-wide operation,
// the undo snapshot, drawing and hit testing go through ForEachList, so a new kind is a new
// list here. A list of plain objects is a kind whose class does not exist yet: it holds nothing
// (no file can bring such an object in) and the operations skip it; giving it its element class
// is the one change that makes it take part.
struct LayerElements {
    ElementList<CVemoThread> threads;
    ElementList<CVemoPattern> patterns;
    ElementList<CVemoFiller> fillers;
    ElementList<CPointEsprit> tallies;
    ElementList<CTransformation> transformations;

    // The kinds with their lists, in the order of the layer record (defined before its uses:
    // clang cannot call a function of deduced type above its definition).
    static constexpr auto Kinds() {
        return std::tuple{std::pair{ElementKind::Thread, &LayerElements::threads},
                          std::pair{ElementKind::Pattern, &LayerElements::patterns},
                          std::pair{ElementKind::Filler, &LayerElements::fillers},
                          std::pair{ElementKind::Tally, &LayerElements::tallies},
                          std::pair{ElementKind::Transformation, &LayerElements::transformations}};
    }

    // visit(kind, list) for every kind, in the order of the layer record.
    template <class Visit>
    void ForEachList(Visit&& visit) {
        std::apply([&](auto... l) { (visit(l.first, this->*l.second), ...); }, Kinds());
    }
    template <class Visit>
    void ForEachList(Visit&& visit) const {
        std::apply([&](auto... l) { (visit(l.first, this->*l.second), ...); }, Kinds());
    }

    // fn(kind, element) for every element of a kind that is a LayerElement, list by list.
    template <class Fn>
    void ForEachElement(Fn&& fn) {
        ForEachList([&](ElementKind kind, auto& list) {
            if constexpr (HoldsLayerElements<decltype(list)>)
                for (auto& e : list) fn(kind, static_cast<LayerElement&>(*e));
        });
    }
    template <class Fn>
    void ForEachElement(Fn&& fn) const {
        ForEachList([&](ElementKind kind, const auto& list) {
            if constexpr (HoldsLayerElements<decltype(list)>)
                for (const auto& e : list) fn(kind, static_cast<const LayerElement&>(*e));
        });
    }

    // Appends copies of the elements of `source` whose kind `take` accepts, each made by the
    // element's own copy operation.
    template <class Take>
    void AppendCopiesOf(const LayerElements& source, Take&& take) {
        std::apply(
            [&](auto... l) {
                (AppendCopies(l.first, this->*l.second, source.*l.second, take), ...);
            },
            Kinds());
    }

    // Moves the elements of `other` to the end of these lists, kind by kind.
    void Append(LayerElements&& other) {
        std::apply([&](auto... l) { (AppendMoved(this->*l.second, other.*l.second), ...); },
                   Kinds());
    }

    // A deep copy: every element by its own copy operation.
    LayerElements Clone() const {
        LayerElements copy;
        copy.AppendCopiesOf(*this, [](ElementKind) { return true; });
        return copy;
    }

private:
    template <class T>
    static void AppendMoved(ElementList<T>& to, ElementList<T>& from) {
        to.reserve(to.size() + from.size());
        for (auto& e : from) to.push_back(std::move(e));
        from.clear();
    }
    template <class T, class Take>
    static void AppendCopies(ElementKind kind, ElementList<T>& to, const ElementList<T>& from,
                             Take& take) {
        if constexpr (std::is_base_of_v<LayerElement, T>) {
            if (!take(kind)) return;
            to.reserve(to.size() + from.size());
            for (const auto& e : from)
                to.push_back(std::unique_ptr<T>(static_cast<T*>(e->CloneElement().release())));
        }
    }
};

}  // namespace vemo
