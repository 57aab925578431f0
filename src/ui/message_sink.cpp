/*
 * Implements the program's message-box hook: a sink that shows QMessageBox dialogs captioned with
 * the program name and French button labels, plus a process-wide pointer that lets another sink
 * take its place. Current returns the installed sink when there is one, otherwise a static dialog
 * sink. Install only swaps the pointer and never takes ownership.
 */
#include "ui/message_sink.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace vemo {

namespace {

const char* const kCaption = "Mise en carte de dentelle";

class DialogSink : public MessageSink {
public:
    void Warn(QWidget* parent, const QString& text) override {
        QMessageBox::warning(parent, kCaption, text);
    }
    void Inform(QWidget* parent, const QString& text) override {
        QMessageBox::information(parent, kCaption, text);
    }
    Answer AskYesNo(QWidget* parent, const QString& text) override {
        QMessageBox box(QMessageBox::Question, kCaption, text, QMessageBox::Yes | QMessageBox::No,
                        parent);
        // The standard buttons are relabelled after construction, so exec still returns the
        // standard button codes tested below.
        box.button(QMessageBox::Yes)->setText("&Oui");
        box.button(QMessageBox::No)->setText("&Non");
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    Answer AskYesNoCancel(QWidget* parent, const QString& text) override {
        QMessageBox box(QMessageBox::Question, kCaption, text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
        box.button(QMessageBox::Yes)->setText("&Oui");
        box.button(QMessageBox::No)->setText("&Non");
        box.button(QMessageBox::Cancel)->setText("Annuler");
        switch (box.exec()) {
            case QMessageBox::Yes:
                return Answer::Yes;
            case QMessageBox::No:
                return Answer::No;
            // Any other result, including Cancel or closing the box, is read as Cancel.
            default:
                return Answer::Cancel;
        }
    }
};

MessageSink* g_installed = nullptr;

}  // namespace

// Fallback for sinks that implement only the three-way question: both No and Cancel become No.
// DialogSink overrides it with a true two-button box.
MessageSink::Answer MessageSink::AskYesNo(QWidget* parent, const QString& text) {
    return AskYesNoCancel(parent, text) == Answer::Yes ? Answer::Yes : Answer::No;
}

MessageSink& MessageSink::Current() {
    // Built on the first call and kept for the rest of the program, so clearing the installed sink
    // always has the dialogs to fall back on.
    static DialogSink dialogs;
    return g_installed ? *g_installed : dialogs;
}

void MessageSink::Install(MessageSink* sink) {
    g_installed = sink;
}

}  // namespace vemo
