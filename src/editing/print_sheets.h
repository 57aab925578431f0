#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"

// A card larger than the paper, printed on several sheets that overlap, and the control ruler
// printed beside a card. Geometry in document units (0.1 mm, y upwards, the card's top-left
// corner at (0, 0)); no Qt.
namespace vemo {

class CVemoDoc;
class DeviceContext;

inline constexpr int kMinOverlapMm = 0;
inline constexpr int kMaxOverlapMm = 50;
inline constexpr int kDefaultOverlapMm = 10;
// A card that would need more sheets than this is refused rather than printed.
inline constexpr int kMaxSheets = 500;

struct SheetTile {
    int row = 0;     // from 0, top to bottom
    int column = 0;  // from 0, left to right
    Rect card;       // the part of the card on this sheet (top = larger y), cut at the card
};

struct SheetLayout {
    Size content;     // the card units one sheet holds
    int overlap = 0;  // card units shared by neighbouring sheets
    int rows = 0;
    int columns = 0;
    std::vector<SheetTile> tiles;  // row by row
    std::string error;             // French; empty when the card could be laid out
    bool ok() const { return error.empty(); }
};

// Lays a card of `card` units out on sheets holding `content` units each, neighbours sharing
// `overlap` units. Refused: a card of no size, a sheet of no size, an overlap larger than half
// a sheet, more than kMaxSheets sheets.
SheetLayout LayOutSheets(Size card, Size content, int overlap);

// The centres of the alignment crosses on a sheet: two in each overlap it shares with a
// neighbour, at the same card positions on both sheets.
std::vector<Point> AlignmentMarks(const SheetLayout& layout, const SheetTile& tile);

// "ligne 1, colonne 2 — 2/4".
std::string SheetLabel(const SheetLayout& layout, const SheetTile& tile);

// The control ruler: a 50 mm baseline from `leftEnd` to the right, a tick every millimetre
// (longer every 5 and 10 mm) upwards, and "50 mm" after its end; black, thin.
inline constexpr int32_t kRulerLength = 500;
void DrawControlRuler(DeviceContext& dc, Point leftEnd);
// The box the ruler and its text take (top = larger y).
Rect ControlRulerBox(Point leftEnd);
// Where the ruler goes on a card: the first corner of `area` (bottom-right, bottom-left,
// top-right, then top-left, where the title usually stands; 5 mm in) where it touches no pin;
// the bottom-left corner when none is free.
Point ControlRulerPlace(const CVemoDoc& doc, const Rect& area);

}  // namespace vemo
