/*
 * Keeps the most recently opened paths in settings under the keys File1 to File4 and mirrors them
 * as numbered menu actions. Each change goes through Store, which rewrites the keys and then
 * Refill rebuilds the menu once ShowIn has given one.
 */
#include "ui/recent_files.h"

#include <QAction>
#include <QMenu>
#include <QSettings>

#include "ui/command_ids.h"

namespace vemo {
namespace {
constexpr const char* kGroup = "Recent File List";

QString KeyOf(int i) {
    return QString("File%1").arg(i + 1);
}
}  // namespace

RecentFiles::RecentFiles(QSettings* settings) : settings_(settings) {
    settings_->beginGroup(kGroup);
    for (int i = 0; i < kCount; ++i) {
        const QString f = settings_->value(KeyOf(i)).toString();
        // Empty entries are skipped, so a gap such as a missing File2 closes up in the list.
        if (!f.isEmpty()) paths_ << f;
    }
    settings_->endGroup();
}

void RecentFiles::Add(const QString& path) {
    // Removing first keeps each path once: re-adding the third path moves it to the front.
    paths_.removeAll(path);
    paths_.prepend(path);
    while (paths_.size() > kCount) paths_.removeLast();
    Store();
}

void RecentFiles::Remove(const QString& path) {
    if (paths_.removeAll(path) > 0) Store();
}

void RecentFiles::ShowIn(QMenu* menu, std::function<void(const QString&)> open) {
    menu_ = menu;
    open_ = std::move(open);
    Refill();
}

void RecentFiles::Store() {
    settings_->beginGroup(kGroup);
    for (int i = 0; i < kCount; ++i) {
        if (i < paths_.size())
            settings_->setValue(KeyOf(i), paths_[i]);
        else
            settings_->remove(KeyOf(i));
    }
    settings_->endGroup();
    Refill();
}

void RecentFiles::Refill() {
    if (!menu_) return;
    menu_->clear();
    for (int i = 0; i < paths_.size(); ++i) {
        const QString path = paths_[i];
        QAction* a = menu_->addAction(QString("&%1 %2").arg(i + 1).arg(path));
        a->setData(IdFileMru1 + i);
        a->setStatusTip("Ouvre ce document");
        // `path` is captured by value, so each action opens the path it was built with even after
        // the list changes.
        QObject::connect(a, &QAction::triggered, menu_, [this, path] {
            if (open_) open_(path);
        });
    }
    menu_->setEnabled(!paths_.isEmpty());
}

}  // namespace vemo
