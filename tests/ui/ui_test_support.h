#pragma once

// Shared pieces of the editor's offscreen tests.

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "ui/message_sink.h"

namespace vemo {

// Keeps every message and question instead of showing a box; answers questions with `answer`.
class RecordingSink : public MessageSink {
public:
    void Warn(QWidget*, const QString& text) override { messages << text; }
    void Inform(QWidget*, const QString& text) override { messages << text; }
    Answer AskYesNoCancel(QWidget*, const QString& text) override {
        questions << text;
        return answer;
    }
    QStringList messages;
    QStringList questions;
    Answer answer = Answer::No;
};

// Runs `body` on the next modal dialog once it is open.
template <typename F>
void OnModal(F body) {
    QTimer::singleShot(0, [body] {
        QWidget* w = QApplication::activeModalWidget();
        QVERIFY(w);
        body(w);
    });
}

}  // namespace vemo
