#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QMenu;
class QSettings;

namespace vemo {

// The four most recently opened cards, newest first, kept in the settings group
// "Recent File List" as File1..File4 and shown as the numbered items of a menu.
class RecentFiles {
public:
    static constexpr int kCount = 4;

    // Reads the list; `settings` outlives this object.
    explicit RecentFiles(QSettings* settings);

    const QStringList& Paths() const { return paths_; }
    // Puts `path` first (once), drops the oldest beyond four, and stores the list.
    void Add(const QString& path);
    // Drops `path` (a card that no longer opens) and stores the list if it was there.
    void Remove(const QString& path);
    // Refills `menu` with "&1 path" items that call `open`; the menu is greyed when empty.
    // Called again after every change.
    void ShowIn(QMenu* menu, std::function<void(const QString&)> open);

private:
    void Store();
    void Refill();

    QSettings* settings_;
    QStringList paths_;
    QMenu* menu_ = nullptr;
    std::function<void(const QString&)> open_;
};

}  // namespace vemo
