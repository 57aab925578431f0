/*
 * Lights the status bar's lock-key panes from the best source the platform offers. PlatformSource
 * chooses the source. On X11 it asks the X server for the named keyboard indicators through libX11
 * functions looked up at run time, and falls back to key-event modifiers when those are missing.
 * On Wayland it reads the modifier bits of each key event, and elsewhere it gives nothing. The
 * panes object filters every application event: with modifiers it updates on each key press and
 * release, and with X11 indicators it schedules one query after key events and activations. A pane
 * is enabled while its lock is on and disabled while it is off or unknown.
 */
#include "ui/lock_key_panes.h"

#include <dlfcn.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#endif

namespace vemo {

namespace {

constexpr uint32_t kLockMask = 1u << 1;  // XKB's Lock modifier
constexpr uint32_t kMod2Mask = 1u << 4;  // XKB's Mod2, Num Lock's modifier

#if QT_CONFIG(xcb)
// libX11 is already loaded by Qt's X11 platform; it is looked up at run time so that the
// program needs neither its headers nor a link to it.
struct X11Indicators {
    using InternAtom = unsigned long (*)(Display*, const char*, int);
    // Bool XkbGetNamedIndicator(Display*, Atom, int*, Bool*, XkbIndicatorMapPtr, Bool*)
    using GetNamedIndicator = int (*)(Display*, unsigned long, int*, int*, void*, int*);
    InternAtom internAtom = nullptr;
    GetNamedIndicator getNamedIndicator = nullptr;

    // The lookup runs once, in a function-local static. The library handle is not closed, so the
    // two pointers stay usable. Either pointer stays null when the library or its symbol is
    // missing.
    static const X11Indicators& Get() {
        static const X11Indicators functions = [] {
            X11Indicators f;
            if (void* lib = dlopen("libX11.so.6", RTLD_LAZY)) {
                f.internAtom = reinterpret_cast<InternAtom>(dlsym(lib, "XInternAtom"));
                f.getNamedIndicator =
                    reinterpret_cast<GetNamedIndicator>(dlsym(lib, "XkbGetNamedIndicator"));
            }
            return f;
        }();
        return functions;
    }

    // Null when there is no GUI application or it is not running on Qt's X11 native interface.
    static Display* TheDisplay() {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                            : nullptr;
        return x11 ? x11->display() : nullptr;
    }

    bool Usable() const { return internAtom && getNamedIndicator && TheDisplay(); }

    std::optional<bool> Named(const char* name) const {
        Display* display = TheDisplay();
        if (!display) return std::nullopt;
        // The call fills index, state and "real" flags. Only the state, `on`, is read.
        int index = 0, on = 0, real = 0;
        // The last argument is False, so XInternAtom creates the atom if it does not exist yet. A
        // zero atom is treated as unknown.
        const unsigned long atom = internAtom(display, name, 0);
        if (!atom || !getNamedIndicator(display, atom, &index, &on, nullptr, &real))
            return std::nullopt;
        return on != 0;
    }
};
#endif

// An unknown state shows the same as off. A label that has been destroyed since, which the
// QPointer then holds as null, is skipped.
void ShowPane(QLabel* pane, const std::optional<bool>& on) {
    if (pane) pane->setEnabled(on.value_or(false));
}

}  // namespace

LockKeyStates LockKeysFromModifiers(uint32_t nativeModifiers) {
    // For example, a mask of 0x12 (bits 1 and 4) gives Caps Lock on and Num Lock on. Scroll Lock
    // is always unknown.
    return {(nativeModifiers & kLockMask) != 0, (nativeModifiers & kMod2Mask) != 0, std::nullopt};
}

LockKeyPanes::Source LockKeyPanes::PlatformSource() {
    const QString platform = QGuiApplication::platformName();
#if QT_CONFIG(xcb)
    if (platform == QLatin1String("xcb"))
        return X11Indicators::Get().Usable() ? Source::X11Indicators : Source::KeyModifiers;
#endif
    if (platform.startsWith(QLatin1String("wayland"))) return Source::KeyModifiers;
    return Source::None;
}

// The panes are greyed first, so with Source::None they simply stay greyed. The filter is
// installed on the application, so it sees the events of every object, not only the labels'.
LockKeyPanes::LockKeyPanes(QLabel* caps, QLabel* num, QLabel* scroll, Source source,
                           QObject* parent)
    : QObject(parent), caps_(caps), num_(num), scroll_(scroll), source_(source) {
    Show({});
    if (source_ == Source::None) return;
    qApp->installEventFilter(this);
    // With X11 indicators the first states are known at once. With modifiers nothing is known
    // until the first key event.
    Refresh();
}

void LockKeyPanes::Show(const LockKeyStates& states) {
    ShowPane(caps_, states.caps);
    ShowPane(num_, states.num);
    ShowPane(scroll_, states.scroll);
}

void LockKeyPanes::Refresh() {
#if QT_CONFIG(xcb)
    if (source_ == Source::X11Indicators) {
        const X11Indicators& x11 = X11Indicators::Get();
        Show({x11.Named("Caps Lock"), x11.Named("Num Lock"), x11.Named("Scroll Lock")});
    }
#endif
}

bool LockKeyPanes::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Without the modifier source, key events fall through, so the X11 source also queries
            // again after each key.
            if (source_ == Source::KeyModifiers) {
                Show(LockKeysFromModifiers(static_cast<QKeyEvent*>(e)->nativeModifiers()));
                break;
            }
            [[fallthrough]];
        case QEvent::ApplicationActivate:
        case QEvent::WindowActivate:
            // Asked once the event is handled: the server has switched the light by then.
            if (source_ == Source::X11Indicators && !refreshPending_) {
                refreshPending_ = true;
                QTimer::singleShot(0, this, [this] {
                    refreshPending_ = false;
                    Refresh();
                });
            }
            break;
        default:
            break;
    }
    // The base call passes every event on, so none is ever swallowed here.
    return QObject::eventFilter(watched, e);
}

}  // namespace vemo
