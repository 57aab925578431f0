#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "model/mark_orientation.h"
#include "model/tally.h"
#include "render/device_context.h"

namespace vemo {

// A line of text on the card. Its reference point is the upper-left corner of the text at
// orientation 0; the orientation (degrees) turns the base line counter-clockwise. The size
// 1..15 (the tally's thickness field) gives a font 20 x size units high. The extent is measured
// at every drawing and is not stored: until the first drawing the box is 20 x 20.
class CText : public CPointEsprit {
    VEMO_DECLARE_SERIAL(CText)
public:
    static constexpr int32_t kDefaultSize = 2;
    static constexpr int32_t kUnitsPerSize = 20;

    CText() : CPointEsprit(kFillerText, 1, kDefaultSize) {}

    // The tally record, then orientation, text, bold, italic, face.
    void Serialize(Archive& ar) override;
    void Draw(DeviceContext& dc, bool active, bool showHandles,
              ColorRef disabledColor) const override;
    std::unique_ptr<CVemoFiller> Clone() const override;
    // The tally part, then "orientation", "bold" and "italic" (absent: 0, false, false, as the
    // writer omits them), the element's text and "face".
    void ReadXml(const DomNode& node) override;
    void WriteXml(XmlWriter& out, int level) const override;
    bool PtInZone(Point p) const override;
    Rect GetBoundRect() const override;
    void RecalcBoundRect() override { bounds_ = GetBoundRect(); }
    void ApplyPointOperation(int code, Point centre, int degrees, int direction) override;
    void Rotate90() override;

    // The box B0..B4 (closed) around the text as last measured; empty without a point.
    std::vector<Point> Box() const;
    // The font the text is drawn with.
    Font TextFont() const;

    int32_t Size() const { return thickness_; }
    int32_t Orientation() const { return orientation_; }
    void SetOrientation(int32_t o) {
        orientation_ = NormalizeDegrees(o);
        RecalcBoundRect();
    }
    const std::string& Text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    const std::string& Face() const { return face_; }
    void SetFace(std::string f) { face_ = std::move(f); }
    bool Bold() const { return bold_; }
    void SetBold(bool b) { bold_ = b; }
    bool Italic() const { return italic_; }
    void SetItalic(bool b) { italic_ = b; }
    vemo::Size Extent() const { return extent_.Load(); }

protected:
    int32_t MinThickness() const override { return 1; }

private:
    int32_t orientation_ = 0;
    std::string text_ = "Texte";
    std::string face_ = "Arial";
    bool italic_ = false;
    bool bold_ = false;
    // A size read and written whole, atomically: two bands of one paint draw, and so measure,
    // the same text at once.
    class SharedSize {
    public:
        explicit SharedSize(vemo::Size s) { Store(s); }
        SharedSize(const SharedSize& other) { Store(other.Load()); }
        SharedSize& operator=(const SharedSize& other) {
            Store(other.Load());
            return *this;
        }
        vemo::Size Load() const {
            const uint64_t v = bits_.load(std::memory_order_relaxed);
            return {static_cast<int32_t>(static_cast<uint32_t>(v >> 32)),
                    static_cast<int32_t>(static_cast<uint32_t>(v))};
        }
        void Store(vemo::Size s) {
            bits_.store(uint64_t{static_cast<uint32_t>(s.cx)} << 32 | static_cast<uint32_t>(s.cy),
                        std::memory_order_relaxed);
        }

    private:
        std::atomic<uint64_t> bits_;
    };
    // Measured by Draw, which is const: the box follows the last drawing.
    mutable SharedSize extent_{vemo::Size{20, 20}};
};

}  // namespace vemo
