#pragma once

#include <QString>

class QWidget;

namespace vemo {

// Where the program's message boxes go. The default shows QMessageBox dialogs; tests install
// one that records the texts and answers the questions without blocking.
class MessageSink {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~MessageSink() = default;
    virtual void Warn(QWidget* parent, const QString& text) = 0;
    virtual void Inform(QWidget* parent, const QString& text) = 0;
    // Yes, No or Cancel.
    virtual Answer AskYesNoCancel(QWidget* parent, const QString& text) = 0;
    // Yes or No. By default the question above, Cancel taken as No.
    virtual Answer AskYesNo(QWidget* parent, const QString& text);

    static MessageSink& Current();
    // Not owned; null restores the dialogs.
    static void Install(MessageSink* sink);
};

}  // namespace vemo
