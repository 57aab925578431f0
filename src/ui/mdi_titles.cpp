/*
 * A translator that rewrites Qt's two MDI title patterns for QMdiSubWindow, dropping the square
 * brackets, and passes every other text to the plain QTranslator lookup.
 */
#include "ui/mdi_titles.h"

#include <QCoreApplication>
#include <QTranslator>
#include <cstring>

namespace vemo {

namespace {

class MdiTitleTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        if (context && std::strcmp(context, "QMdiSubWindow") == 0 && source) {
            if (std::strcmp(source, "%1 - [%2]") == 0) return QStringLiteral("%1 - %2");
            if (std::strcmp(source, "- [%1]") == 0) return QStringLiteral("- %1");
        }
        return QTranslator::translate(context, source, disambiguation, n);
    }
    // No file is loaded into this translator, so this override makes it report that it holds
    // translations rather than being empty.
    bool isEmpty() const override { return false; }
};

}  // namespace

void InstallMdiTitleTexts(QObject* owner) {
    // Parented to `owner`: its destruction removes it from the application's translators.
    QCoreApplication::installTranslator(new MdiTitleTexts(owner));
}

}  // namespace vemo
