/*
 * Picks the first of the program's own clipboard formats in the clipboard's order, and decides
 * from that format alone whether the view's mode and current thread allow a paste.
 */
#include "editing/clipboard_formats.h"

#include "editing/edit_mode.h"

namespace vemo {

// Scans in the given order and returns at the first match, skipping foreign names. A list with a
// foreign format, then the pattern format, then the thread format gives kPattern.
ClipboardKind FirstPrivateFormat(const std::vector<std::string>& formats) {
    for (const std::string& f : formats) {
        if (f == kClipboardThread) return ClipboardKind::kThread;
        if (f == kClipboardPattern) return ClipboardKind::kPattern;
        if (f == kClipboardFiller) return ClipboardKind::kFiller;
    }
    return ClipboardKind::kNone;
}

bool CanPasteKind(ClipboardKind first, EditMode mode, bool hasCurrentThread) {
    switch (first) {
        case ClipboardKind::kThread:
            return hasCurrentThread &&
                   (mode == EditMode::ThreadSelect || mode == EditMode::ThreadNew ||
                    mode == EditMode::ThreadInput);
        case ClipboardKind::kPattern:
            return mode == EditMode::PatternSelect;
        case ClipboardKind::kFiller:
            return mode == EditMode::FillerSelect;
        case ClipboardKind::kNone:
            return false;
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return false;
}

}  // namespace vemo
