#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <optional>

class QLabel;

namespace vemo {

// The lock keys as far as the platform tells them; each one empty where it cannot.
struct LockKeyStates {
    std::optional<bool> caps;
    std::optional<bool> num;
    std::optional<bool> scroll;
    friend bool operator==(const LockKeyStates&, const LockKeyStates&) = default;
};

// The lock modifiers in an XKB modifier mask, as X11 and Wayland key events carry it (Qt's
// native modifiers): Lock (bit 1) is Caps Lock, Mod2 (bit 4) Num Lock in every usual keymap.
// Scroll Lock is no modifier: it stays unknown.
LockKeyStates LockKeysFromModifiers(uint32_t nativeModifiers);

// The status bar's "MAJ", "NUM" and "DEF" panes: dark while their lock is on, greyed while it
// is off or cannot be known.
class LockKeyPanes : public QObject {
    Q_OBJECT
public:
    enum class Source {
        None,           // the platform tells nothing: the panes stay greyed
        X11Indicators,  // the keyboard's indicators, asked of the X server
        KeyModifiers,   // the native modifiers of each key event (Wayland)
    };
    // The best source of the running platform.
    static Source PlatformSource();

    // Watches the application's key events and activations; the labels belong to the caller.
    LockKeyPanes(QLabel* caps, QLabel* num, QLabel* scroll, Source source, QObject* parent);

    void Show(const LockKeyStates& states);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Refresh();

    QPointer<QLabel> caps_, num_, scroll_;
    Source source_;
    bool refreshPending_ = false;
};

}  // namespace vemo
