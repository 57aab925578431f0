#include "editing/clipboard_formats.h"

#include "editing/edit_mode.h"

namespace vemo {

ClipboardKind FirstPrivateFormat(const std::vector<std::string>& formats) {
    for (const std::string& f : formats) {
        if (f == kClipboardThread) return ClipboardKind::kThread;
        if (f == kClipboardPattern) return ClipboardKind::kPattern;
        if (f == kClipboardFiller) return ClipboardKind::kFiller;
    }
    return ClipboardKind::kNone;
}

bool CanPasteKind(ClipboardKind first, int mode, bool hasCurrentThread) {
    switch (first) {
        case ClipboardKind::kThread:
            return hasCurrentThread &&
                   (mode == ModeThreadSelect || mode == ModeThreadNew || mode == ModeThreadInput);
        case ClipboardKind::kPattern:
            return mode == ModePatternSelect;
        case ClipboardKind::kFiller:
            return mode == ModeFillerSelect;
        case ClipboardKind::kNone:
            return false;
    }
    return false;
}

}  // namespace vemo
