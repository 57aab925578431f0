#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vemo {

// Where the dialogs' validation messages go. By default a warning box over the dialog; the
// editor may route them to its own message sink, and tests install a hook that records them
// so that no modal box blocks.
class DialogMessages {
public:
    using Hook = std::function<void(QWidget* parent, const QString& text)>;

    // An empty hook restores the warning box.
    static void SetHook(Hook hook);
    static void Show(QWidget* parent, const QString& text);
};

}  // namespace vemo
