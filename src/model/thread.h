#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "model/draw_bounds.h"
#include "model/layer_element.h"
#include "model/pin.h"
#include "model/pin_list_record.h"

namespace vemo {

class CTransformation;
class DeviceContext;
class DomNode;
class XmlWriter;

// A thread ("corde"): the ordered pins a group of bobbins runs through.
class CVemoThread : public LayerElement {
    VEMO_DECLARE_SERIAL(CVemoThread)
public:
    // The 32-bit word written before each stored pin; readers ignore it.
    static constexpr uint32_t kPinRecordTag = vemo::kPinRecordTag;

    // The most pins one repeat appends (RepeatPins): a repeat that never leaves the page ends
    // there.
    static constexpr size_t kMaxRepeatedPins = size_t{1} << 22;

    CVemoThread() = default;
    explicit CVemoThread(int32_t bobbins) : bobbins_(bobbins) {}
    // A thread as a record or the clipboard holds it: the pins as stored, without AddPin's test.
    CVemoThread(int32_t bobbins, std::vector<CPin> storedPins)
        : pins_(std::move(storedPins)), bobbins_(bobbins) {}

    void Serialize(Archive& ar) override;
    std::unique_ptr<LayerElement> CloneElement() const override;
    // Bounds of the pins.
    Rect GetBoundRect() const override;
    void DrawInLayer(DeviceContext& dc, bool active, const ContentColors& colors) const override;
    // A pin within 10 units of p.
    bool HitTest(Point p) const override { return IndexNear(p) >= 0; }
    // Draws the path in the thread's colour when active, else in disabledColor.
    void Draw(DeviceContext& dc, bool active, ColorRef disabledColor) const;
    // One box holding everything Draw may ink (document units): the pins grown by their
    // largest radius, and each point d'esprit's lens. Worked out on first use, with the pins'
    // bounds, and kept until the pins change; two threads may draw the thread at once only
    // once it is made.
    const Box& DrawnReach() const { return Boxes().reach; }
    void DrawHighlight(DeviceContext& dc) const;
    // The path around a pin the thread passes or makes a picot on: one point, or five on the
    // pin's circle.
    struct ArcPath {
        Point points[5];
        int count = 0;
    };
    void ReadXml(const DomNode& node);
    void WriteXml(XmlWriter& out, int level) const;

    // The pins, first to last; they change only through the operations below, and none of
    // those puts a pin right after one at the same position (only a stored thread has that).
    const std::vector<CPin>& Pins() const { return pins_.Get(); }
    size_t PinCount() const { return pins_.Get().size(); }
    bool IsEmpty() const { return pins_.Get().empty(); }
    int32_t Bobbins() const { return bobbins_; }
    void SetBobbins(int32_t n) { bobbins_ = n; }
    ColorRef Colour() const { return colour_; }
    void SetColour(ColorRef c) { colour_ = c; }

    // Appends the pin; refused (false, nothing added) when the last pin is at the same place.
    bool AddPin(const CPin& pin);
    // AddPin for each pin in order; the number added.
    size_t AddPins(const std::vector<CPin>& pins);
    // Pin i takes the given pin's values; refused (false, nothing changed) when i names no pin
    // or when the pin would move onto the position of a neighbour.
    bool SetPinAt(size_t i, const CPin& pin);
    // Keeps the first `count` pins and removes the others.
    void KeepFirstPins(size_t count);
    // Moves each pin for which map(position) gives a point to that point, keeping its distance
    // and flags; the number of pins that moved. The thread-set and pattern operations pull pins
    // together this way, so two neighbours may end at one position.
    template <class Map>
    size_t MovePins(Map&& map) {
        size_t moved = 0;
        for (CPin& pin : pins_.Edit()) {
            const std::optional<Point> to = map(pin.Position());
            if (!to || *to == pin.Position()) continue;
            pin.x = to->x;
            pin.y = to->y;
            ++moved;
        }
        return moved;
    }
    // The one way a thread repeats a design: for each pin P of `source` from index `from` on,
    // appends P moved by `offset` (distance and flags kept), skipping the pins at `skipped`.
    // When source is this thread the walk goes on over the pins it appends. Stops after the
    // first appended pin that `onPage` refuses, or at kMaxRepeatedPins; the number appended.
    // Copies are appended as they are: they repeat a position only where the source does.
    size_t RepeatPins(const CVemoThread& source, size_t from, Point offset,
                      const std::function<bool(Point)>& onPage,
                      std::optional<Point> skipped = std::nullopt);
    CPin GetPinAt(size_t index) const { return pins_.Get().at(index); }
    // Index of the first pin exactly at p, or -1.
    int IndexOf(Point p) const;
    // Index of the first pin within 10 units of p in both coordinates, or -1.
    int IndexNear(Point p, int32_t tolerance = 10) const;
    // The pin nearest to p (integer Euclidean distance, first wins ties). Thread not empty.
    CPin NearestPin(Point p) const;
    // Removes pins from the end until the last pin is at p; false when no pin is at p.
    bool TruncateAfter(Point p);
    // The pin after the first pin at p (before the last pin at p); none when p is the thread's
    // end or not on the thread.
    std::optional<CPin> NextPin(Point p) const;
    std::optional<CPin> PreviousPin(Point p) const;
    void OverwritePin(const CPin& oldPin, const CPin& newPin);
    void MovePin(const CPin& pin, Point to);
    void Move(Point from, Point to) override;
    void ApplyPointOperation(int code, Point centre, int degrees, int direction) override;
    void Scale(int32_t divisor, int32_t multiplier, Point centre) override;
    // With the transformation's clip flag, drops the leading and trailing pins outside its
    // rectangle (bounds inclusive); then maps every pin's position, keeping distance and flags.
    void ApplyTransformation(const CTransformation& t);
    // Exchanges pass-right/pass-left and picot-right/picot-left on every pin.
    void SwapSides();

private:
    // The pins and what drawing works out from them: every change goes through Edit(), which
    // drops it.
    class PinStore {
    public:
        PinStore() = default;
        explicit PinStore(std::vector<CPin> pins) : pins_(std::move(pins)) {}
        // A copy works its paths out again when it is drawn (the lock is not copied).
        PinStore(const PinStore& other) : pins_(other.pins_), boxes_(other.boxes_) {}
        PinStore(PinStore&& other) noexcept
            : pins_(std::move(other.pins_)),
              boxes_(std::exchange(other.boxes_, std::nullopt)),
              arcs_(std::exchange(other.arcs_, std::nullopt)) {}
        PinStore& operator=(const PinStore& other) {
            if (this != &other) {
                pins_ = other.pins_;
                boxes_ = other.boxes_;
                arcs_.reset();
            }
            return *this;
        }
        PinStore& operator=(PinStore&& other) noexcept {
            pins_ = std::move(other.pins_);
            boxes_ = std::exchange(other.boxes_, std::nullopt);
            arcs_ = std::exchange(other.arcs_, std::nullopt);
            return *this;
        }
        const std::vector<CPin>& Get() const { return pins_; }
        std::vector<CPin>& Edit() {
            boxes_.reset();
            arcs_.reset();
            return pins_;
        }
        struct Kept {
            Box pins;   // their positions
            Box reach;  // DrawnReach
        };
        std::optional<Kept>& Boxes() const { return boxes_; }
        // The path around each arc pin, in the order of the pins, made by `make` on first use.
        // Two bands of a paint may ask at once: the first makes them, the other waits. The
        // paths are kept until Edit(), which no paint overlaps.
        template <class Make>
        const std::vector<ArcPath>& Arcs(const Make& make) const {
            std::lock_guard lock(arcsMutex_);
            if (!arcs_) arcs_.emplace(make());
            return *arcs_;
        }

    private:
        std::vector<CPin> pins_;
        mutable std::optional<Kept> boxes_;
        mutable std::optional<std::vector<ArcPath>> arcs_;
        mutable std::mutex arcsMutex_;
    };
    const PinStore::Kept& Boxes() const;
    const std::vector<ArcPath>& Arcs() const;

    PinStore pins_;
    int32_t bobbins_ = 0;
    ColorRef colour_ = 0;
};

}  // namespace vemo
