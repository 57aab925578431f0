/*
 * Works out how a card is split over printed sheets that overlap, in units of a tenth of a
 * millimetre with y growing upward and the card below y = 0. LayOutSheets checks the sizes and
 * gives a grid of tiles in row-major order; AlignmentMarks, SheetLabel and the control ruler
 * functions then decorate each sheet from that layout. ControlRulerPlace picks a corner of the
 * printed area whose ruler box stays clear of every pin.
 */
#include "editing/print_sheets.h"

#include <algorithm>
#include <cstdint>

#include "model/document.h"
#include "render/device_context.h"

namespace vemo {

namespace {

int64_t SheetsAlong(int64_t card, int64_t content, int64_t step) {
    if (card <= content) return 1;
    // Each sheet after the first adds one step of new width, rounded up. For a card of 1000,
    // content 300 and overlap 50, the step is 250 and the count is 1 + 949 / 250 = 4, the last
    // sheet ending at 1050.
    return 1 + (card - content + step - 1) / step;
}

// Two points at a quarter and three quarters of [low, high].
std::pair<int32_t, int32_t> Quarters(int32_t low, int32_t high) {
    const int64_t span = int64_t(high) - low;
    // The span is 64-bit so a wide range does not overflow; both results lie between low and high,
    // so they fit back in 32 bits.
    return {static_cast<int32_t>(low + span / 4), static_cast<int32_t>(low + 3 * span / 4)};
}

bool Meets(const Rect& a, const Rect& b) {  // top = larger y
    // The inequalities are strict, so rectangles that only touch along an edge do not meet.
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

}  // namespace

SheetLayout LayOutSheets(Size card, Size content, int overlap) {
    SheetLayout layout;
    layout.content = content;
    layout.overlap = overlap;
    if (card.cx <= 0 || card.cy <= 0) {
        layout.error = "La carte n'a pas de taille : il n'y a rien à imprimer.";
        return layout;
    }
    if (content.cx <= 0 || content.cy <= 0) {
        layout.error = "La feuille est trop petite pour y imprimer la carte.";
        return layout;
    }
    // Limiting the overlap to half the smaller content side keeps both steps positive, so
    // SheetsAlong never divides by zero.
    if (overlap < 0 || 2 * int64_t{overlap} > std::min(content.cx, content.cy)) {
        layout.error = "Le recouvrement (" + std::to_string(overlap / 10) +
                       " mm) dépasse la moitié de la surface imprimable de la feuille.";
        return layout;
    }
    const int64_t stepX = content.cx - overlap, stepY = content.cy - overlap;
    const int64_t columns = SheetsAlong(card.cx, content.cx, stepX);
    const int64_t rows = SheetsAlong(card.cy, content.cy, stepY);
    // The count is checked in 64 bits before the casts to int below.
    if (columns * rows > kMaxSheets) {
        layout.error = "La carte demanderait " + std::to_string(columns * rows) +
                       " feuilles ; " + std::to_string(kMaxSheets) + " au plus.";
        return layout;
    }
    layout.columns = static_cast<int>(columns);
    layout.rows = static_cast<int>(rows);
    for (int r = 0; r < layout.rows; ++r) {
        for (int c = 0; c < layout.columns; ++c) {
            const int64_t left = c * stepX, top = r * stepY;
            SheetTile tile;
            tile.row = r;
            tile.column = c;
            // Rows go downward, so a row's top is at minus its offset; the right and bottom edges
            // are clipped to the card, making the last tiles narrower.
            tile.card = {static_cast<int32_t>(left), static_cast<int32_t>(-top),
                         static_cast<int32_t>(std::min<int64_t>(card.cx, left + content.cx)),
                         static_cast<int32_t>(-std::min<int64_t>(card.cy, top + content.cy))};
            layout.tiles.push_back(tile);
        }
    }
    return layout;
}

std::vector<Point> AlignmentMarks(const SheetLayout& layout, const SheetTile& tile) {
    std::vector<Point> marks;
    const int32_t stepX = layout.content.cx - layout.overlap;
    const int32_t stepY = layout.content.cy - layout.overlap;
    const Rect& t = tile.card;
    // Each mark is placed from the row's (or column's) own span, which both neighbours share.
    const auto [y1, y2] = Quarters(t.bottom, t.top);
    const auto [x1, x2] = Quarters(t.left, t.right);
    for (int c : {tile.column - 1, tile.column}) {  // the overlaps left and right of the tile
        // A mark is only placed where a neighbouring tile exists on that side.
        if (c < 0 || c + 1 >= layout.columns) continue;
        // Column c ends at c * stepX + content, which is (c + 1) * stepX + overlap, and column c +
        // 1 starts at (c + 1) * stepX, so this x is the middle of their shared strip. With a step
        // of 250 and an overlap of 50, the mark between columns 0 and 1 is at 275.
        const int32_t x = (c + 1) * stepX + layout.overlap / 2;
        marks.push_back({x, y1});
        marks.push_back({x, y2});
    }
    for (int r : {tile.row - 1, tile.row}) {  // above and below
        if (r < 0 || r + 1 >= layout.rows) continue;
        const int32_t y = -((r + 1) * stepY + layout.overlap / 2);
        marks.push_back({x1, y});
        marks.push_back({x2, y});
    }
    return marks;
}

std::string SheetLabel(const SheetLayout& layout, const SheetTile& tile) {
    // Sheets are numbered row by row: row 1, column 2 of a three-column layout is sheet 6.
    const int number = tile.row * layout.columns + tile.column + 1;
    return "ligne " + std::to_string(tile.row + 1) + ", colonne " + std::to_string(tile.column + 1) +
           " — " + std::to_string(number) + "/" + std::to_string(layout.rows * layout.columns);
}

void DrawControlRuler(DeviceContext& dc, Point leftEnd) {
    const Pen old = dc.SelectPen(Pen::Solid(2, 0x000000));
    dc.MoveTo(leftEnd);
    dc.LineTo({leftEnd.x + kRulerLength, leftEnd.y});
    for (int32_t mm = 0; mm <= kRulerLength / 10; ++mm) {
        // Ticks every millimetre, 10 units apart: 40 high at every tenth, 30 at every fifth and 20
        // otherwise.
        const int32_t height = mm % 10 == 0 ? 40 : mm % 5 == 0 ? 30 : 20;
        const int32_t x = leftEnd.x + 10 * mm;
        dc.MoveTo({x, leftEnd.y});
        dc.LineTo({x, leftEnd.y + height});
    }
    Font font;
    font.height = 30;
    const Font oldFont = dc.SelectFont(font);
    dc.TextOut({leftEnd.x + kRulerLength + 20, leftEnd.y + 30}, "50 mm");
    // The font and pen are put back in the reverse order of their selection, leaving the device
    // context as it was found.
    dc.SelectFont(oldFont);
    dc.SelectPen(old);
}

Rect ControlRulerBox(Point leftEnd) {
    // The text "50 mm" at 3 mm takes about 9 mm.
    return {leftEnd.x - 5, leftEnd.y + 45, leftEnd.x + kRulerLength + 120, leftEnd.y - 5};
}

Point ControlRulerPlace(const CVemoDoc& doc, const Rect& area) {
    constexpr int32_t kInset = 50;
    const Rect box = ControlRulerBox({0, 0});
    // The size comes from a box at the origin; each corner below then places that box inset from
    // the area's edges.
    const int32_t width = box.right - box.left, height = box.top - box.bottom;
    const Point corners[4] = {
        {area.right - kInset - width, area.bottom + kInset},  // bottom-right
        {area.left + kInset, area.bottom + kInset},           // bottom-left
        {area.right - kInset - width, area.top - kInset - height},
        {area.left + kInset, area.top - kInset - height},
    };
    // Around every pin, 2 mm; and the top-left corner, where the title usually stands.
    std::vector<Rect> taken;
    for (const auto& layer : doc.Layers())
        for (const auto& thread : layer->Threads())
            for (const CPin& p : thread->Pins())
                taken.push_back({p.x - 20, p.y + 20, p.x + 20, p.y - 20});
    // Corners are tried in order: bottom-right, bottom-left, top-right, top-left; the first whose
    // box fits inside the area and meets no pin square wins.
    for (const Point& corner : corners) {
        const Rect r = ControlRulerBox(corner);
        if (r.left < area.left || r.right > area.right || r.top > area.top ||
            r.bottom < area.bottom)
            continue;
        if (std::none_of(taken.begin(), taken.end(), [&](const Rect& t) { return Meets(r, t); }))
            return corner;
    }
    // When no corner is free, the bottom-left one is used even though it may cover pins.
    return corners[1];
}

}  // namespace vemo
