/*
 * An integer entry built on QSpinBox whose own range is the whole int range, so a typed value
 * outside the real bounds survives until Validate() refuses it with a message. The arrows are
 * confined separately: stepBy() clamps to [spinMin_, spinMax_] and stepEnabled() greys each arrow
 * at its end. Because the base class sizes itself for the widest value in its range, both size
 * hints subtract Narrowing() so the field is only as wide as its useful values.
 */
#include "dialogs/spin_edit.h"

#include <QLineEdit>
#include <algorithm>
#include <limits>

#include "dialogs/dialog_messages.h"

namespace vemo {

SpinEdit::SpinEdit(int value, int spinMin, int spinMax, QWidget* parent)
    : QSpinBox(parent), spinMin_(spinMin), spinMax_(spinMax) {
    // The widget's own range is all of int so typing is never clamped or rejected by the base
    // class; the meaningful bounds are checked in Validate() and stepBy().
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    setValue(value);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // spinMin greater than spinMax marks a plain field: the arrows are hidden, and stepBy() and
    // stepEnabled() do nothing.
    if (!HasSpin()) setButtonSymbols(QAbstractSpinBox::NoButtons);
}

bool SpinEdit::Validate(int lo, int hi) {
    bool ok = hasAcceptableInput();
    if (ok) {
        // Commits the typed text to value() before the range test; without it value() could still
        // hold the previous number.
        interpretText();
        ok = value() >= lo && value() <= hi;
    }
    if (ok) return true;
    // hasAcceptableInput() is asked again: if it is false the text is not an integer at all, so
    // the message asks only for an integer and gives no range.
    DialogMessages::Show(window(), hasAcceptableInput()
                                       ? QStringLiteral("Entrez un nombre entier compris entre "
                                                        "%1 et %2.")
                                             .arg(lo)
                                             .arg(hi)
                                       : QStringLiteral("Entrez un nombre entier."));
    setFocus(Qt::OtherFocusReason);
    selectAll();
    return false;
}

void SpinEdit::stepBy(int steps) {
    if (!HasSpin()) return;
    interpretText();
    // Summed in long long so a value near INT_MAX plus steps cannot overflow before the clamp;
    // e.g. value 3, steps 5, spin range 1..4 gives 4.
    const long long v =
        std::clamp<long long>(static_cast<long long>(value()) + steps, spinMin_, spinMax_);
    setValue(static_cast<int>(v));
    selectAll();
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    if (!HasSpin()) return StepNone;
    StepEnabled e = StepNone;
    if (value() < spinMax_) e |= StepUpEnabled;
    if (value() > spinMin_) e |= StepDownEnabled;
    return e;
}

// QSpinBox sizes itself for its widest value; ours is the full int range, far wider than any
// value the field is meant for.
int SpinEdit::Narrowing() const {
    const QFontMetrics fm(font());
    const QString widest =
        HasSpin() ? (QString::number(spinMax_).size() > QString::number(spinMin_).size()
                         ? QString::number(spinMax_)
                         : QString::number(spinMin_))
                  : QStringLiteral("-100000");
    const QString full = textFromValue(std::numeric_limits<int>::min());
    // The hint shrinks by the width of the full-range text minus the widest useful text plus one
    // spare digit, never below zero; a plain field assumes "-100000" as its widest.
    return std::max(0, fm.horizontalAdvance(full) - fm.horizontalAdvance(widest + QChar('0')));
}

QSize SpinEdit::sizeHint() const {
    QSize s = QSpinBox::sizeHint();
    s.setWidth(s.width() - Narrowing());
    return s;
}

QSize SpinEdit::minimumSizeHint() const {
    QSize s = QSpinBox::minimumSizeHint();
    // The 24-pixel floor keeps the field usable when the narrowing exceeds the base hint.
    s.setWidth(std::max(24, s.width() - Narrowing()));
    return s;
}

}  // namespace vemo
