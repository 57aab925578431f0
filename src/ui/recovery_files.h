#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

namespace vemo {

// The recovery folder holds, for each modified card of a running editor, two files named
// after the editor's session and the card's number in it ("<session>-<n>"):
//   <session>-<n>.vemo  the card as it stood at the last autosave, an ordinary card file;
//   <session>-<n>.json  what the card file alone cannot say, UTF-8 JSON:
//                       {"path": original file or "", "name": the name shown for the card,
//                        "savedAt": ISO 8601 UTC time of the snapshot,
//                        "askName": true when "Enregistrer" must ask for a name}.
// A running editor holds the lock file "<session>.lock" (QLockFile); the cards of a session
// whose lock is free were left by an editor that ended without closing them (a crash, a kill,
// a power cut): those are the recoverable ones.

struct RecoveryInfo {
    QString path;  // the card's own file; empty for a card never saved
    QString name;
    QDateTime savedAt;
    bool askName = false;
};

struct RecoverableCard {
    QString cardFile;  // the snapshot, readable by OpenDocument
    QString infoFile;
    RecoveryInfo info;
};

// The recovery folder of the user's own editor (under AppLocalDataLocation).
QString DefaultRecoveryFolder();

QString RecoveryCardFile(const QString& folder, const QString& id);
QString RecoveryInfoFile(const QString& folder, const QString& id);
QString RecoveryLockFile(const QString& folder, const QString& session);

QByteArray FormatRecoveryInfo(const RecoveryInfo& info);
// False for anything that is not a sidecar we wrote (the folder is the user's to tamper with).
bool ParseRecoveryInfo(const QByteArray& bytes, RecoveryInfo& info);

// The cards left by editors that are no longer running, newest first; `ownSession`'s are never
// listed. Sidecars without their card, or unreadable, are skipped.
std::vector<RecoverableCard> FindRecoverableCards(const QString& folder,
                                                  const QString& ownSession = QString());
// Removes both files of a recoverable card; false when one of them stays.
bool DeleteRecoverableCard(const RecoverableCard& card);

}  // namespace vemo
