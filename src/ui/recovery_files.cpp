#include "ui/recovery_files.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace vemo {

namespace {

// A sidecar is a few hundred bytes; anything much larger is not ours.
constexpr qint64 kMaxInfoBytes = 64 * 1024;
// The folder is read at every start: a bounded look even if something floods it.
constexpr int kMaxSidecars = 1000;

// Whether the editor of `session` has ended: its lock is free (never taken, or left by a
// process that is gone). A lock is never judged stale by its age, only by its process.
bool SessionEnded(const QString& folder, const QString& session) {
    QLockFile lock(RecoveryLockFile(folder, session));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) return false;
    lock.unlock();  // removes the lock file: the session is over either way
    return true;
}

}  // namespace

QString DefaultRecoveryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/recovery";
}

QString RecoveryCardFile(const QString& folder, const QString& id) {
    return folder + "/" + id + ".vemo";
}

QString RecoveryInfoFile(const QString& folder, const QString& id) {
    return folder + "/" + id + ".json";
}

QString RecoveryLockFile(const QString& folder, const QString& session) {
    return folder + "/" + session + ".lock";
}

QByteArray FormatRecoveryInfo(const RecoveryInfo& info) {
    QJsonObject o;
    o["path"] = info.path;
    o["name"] = info.name;
    o["savedAt"] = info.savedAt.toUTC().toString(Qt::ISODate);
    o["askName"] = info.askName;
    return QJsonDocument(o).toJson();
}

bool ParseRecoveryInfo(const QByteArray& bytes, RecoveryInfo& info) {
    if (bytes.size() > kMaxInfoBytes) return false;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isObject()) return false;
    const QJsonObject o = doc.object();
    if (!o["path"].isString() || !o["name"].isString() || !o["savedAt"].isString()) return false;
    info.path = o["path"].toString();
    info.name = o["name"].toString();
    info.savedAt = QDateTime::fromString(o["savedAt"].toString(), Qt::ISODate);
    info.askName = o["askName"].toBool();
    return info.savedAt.isValid() && !info.name.isEmpty();
}

std::vector<RecoverableCard> FindRecoverableCards(const QString& folder,
                                                  const QString& ownSession) {
    static const QRegularExpression kId("^([0-9a-f]{1,32})-[0-9]{1,9}$");
    std::vector<RecoverableCard> cards;
    QMap<QString, bool> ended;
    const QDir dir(folder);
    const QStringList sidecars = dir.entryList({"*.json"}, QDir::Files, QDir::Name);
    for (int i = 0; i < sidecars.size() && i < kMaxSidecars; ++i) {
        const QString id = sidecars[i].chopped(5);
        const QRegularExpressionMatch m = kId.match(id);
        if (!m.hasMatch()) continue;
        const QString session = m.captured(1);
        if (session == ownSession) continue;
        RecoverableCard card{RecoveryCardFile(folder, id), RecoveryInfoFile(folder, id), {}};
        if (!QFileInfo(card.cardFile).isFile()) continue;
        QFile f(card.infoFile);
        if (!f.open(QIODevice::ReadOnly) ||
            !ParseRecoveryInfo(f.read(kMaxInfoBytes + 1), card.info))
            continue;
        auto it = ended.find(session);
        if (it == ended.end()) it = ended.insert(session, SessionEnded(folder, session));
        if (it.value()) cards.push_back(std::move(card));
    }
    std::stable_sort(cards.begin(), cards.end(),
                     [](const auto& a, const auto& b) { return a.info.savedAt > b.info.savedAt; });
    return cards;
}

bool DeleteRecoverableCard(const RecoverableCard& card) {
    // The card first: a sidecar without its card is never listed.
    const bool cardGone = QFile::remove(card.cardFile) || !QFile::exists(card.cardFile);
    const bool infoGone = QFile::remove(card.infoFile) || !QFile::exists(card.infoFile);
    return cardGone && infoGone;
}

}  // namespace vemo
