#pragma once

#include <QColor>
#include <QWidget>

namespace vemo {

// A blank card on which a canvas is drawn at true size: one document unit is 0.1 mm on the
// screen, from the screen's physical resolution.
class CanvasPreview : public QWidget {
    Q_OBJECT
public:
    // Densities the preview draws. Beyond it the Trennes step (1732 x d / 1000) would leave
    // 32 bits; the canvas dialog refuses what lies outside.
    static constexpr int kMaxDensity = 10000;

    explicit CanvasPreview(QWidget* parent = nullptr);

    void SetCanvas(int type, int density);
    void SetColour(const QColor& colour);
    // Screen pixels per document unit, across and down.
    double PixelsPerUnitX() const;
    double PixelsPerUnitY() const;

    QSize sizeHint() const override { return {200, 140}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int type_ = 0;
    int density_ = 50;
    QColor colour_{128, 255, 255};
};

}  // namespace vemo
