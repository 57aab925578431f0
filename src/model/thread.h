#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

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

    CVemoThread() = default;
    explicit CVemoThread(int32_t bobbins) : bobbins_(bobbins) {}

    void Serialize(Archive& ar) override;
    std::unique_ptr<LayerElement> CloneElement() const override;
    // Bounds of the pins.
    Rect GetBoundRect() const override;
    void DrawInLayer(DeviceContext& dc, bool active, const ContentColors& colors) const override;
    // A pin within 10 units of p.
    bool HitTest(Point p) const override { return IndexNear(p) >= 0; }
    // Draws the path in the thread's colour when active, else in disabledColor.
    void Draw(DeviceContext& dc, bool active, ColorRef disabledColor) const;
    void DrawHighlight(DeviceContext& dc) const;
    void ReadXml(const DomNode& node);
    void WriteXml(XmlWriter& out, int level) const;

    const std::vector<CPin>& Pins() const { return pins_; }
    std::vector<CPin>& Pins() { return pins_; }
    size_t PinCount() const { return pins_.size(); }
    bool IsEmpty() const { return pins_.empty(); }
    int32_t Bobbins() const { return bobbins_; }
    void SetBobbins(int32_t n) { bobbins_ = n; }
    ColorRef Colour() const { return colour_; }
    void SetColour(ColorRef c) { colour_ = c; }

    // Appends the pin; refused (false, nothing added) when the last pin is at the same place.
    bool AddPin(const CPin& pin);
    CPin GetPinAt(size_t index) const { return pins_.at(index); }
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
    std::vector<CPin> pins_;
    int32_t bobbins_ = 0;
    ColorRef colour_ = 0;
};

}  // namespace vemo
