#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "persistence/compound_file.h"
#include "ui/recovery_files.h"

class QLockFile;
class QSettings;

namespace vemo {

class CVemoDoc;

// Writes every modified card, at a fixed interval, to the recovery folder (recovery_files.h),
// never over the card's own file. The archive bytes are taken on the interface thread, where
// the document lives; compressing them into a card file and writing it to the disk happen on
// one worker thread, in the order asked, so a removal never overtakes an earlier write.
class CAutosave : public QObject {
    Q_OBJECT
public:
    // An open card as the frame sees it at each round.
    struct Card {
        CVemoDoc* doc;
        QString id;    // from NewCardId, for the card's whole life in this editor
        QString path;  // its own file, empty if never saved
        bool askName;  // "Enregistrer" asks for a name (a damaged card)
    };
    using CardList = std::function<std::vector<Card>()>;
    // Writes a card file atomically; replaceable so tests can make the disk fail.
    using Writer = std::function<IoStatus(const std::string& path, std::span<const uint8_t>)>;

    static constexpr int kDefaultMinutes = 1;
    static constexpr int kMaxMinutes = 120;
    // The interval in the settings ("Settings/AutosaveMinutes", 0 = off)...
    static int IntervalMinutes(const QSettings& settings);
    static void SetIntervalMinutes(QSettings& settings, int minutes);
    // ... unless VEMO_AUTOSAVE_SECONDS holds a count of seconds (tests use a short one).
    static std::chrono::milliseconds Interval(const QSettings& settings);

    // Takes the session's lock in `folder` (made if missing).
    CAutosave(QString folder, CardList cards, QObject* parent = nullptr);
    // Waits for the writes under way: a card the user closed must not be written again later.
    ~CAutosave() override;

    const QString& Folder() const { return folder_; }
    const QString& Session() const { return session_; }
    QString NewCardId();
    // Zero stops the rounds.
    void SetInterval(std::chrono::milliseconds interval);
    std::chrono::milliseconds IntervalNow() const;
    void SetWriter(Writer writer) { writer_ = std::move(writer); }

    // One round now: each modified card whose bytes changed since its last snapshot.
    void SaveNow();
    // The card was saved or closed cleanly: its recovery files go (after earlier writes).
    void Forget(const QString& id);
    // `id` carries on a recovered card: its old files go once `id`'s first snapshot is written.
    void Adopt(const QString& id, const RecoverableCard& old);
    // Blocks until every write asked so far is done (tests, and the end of the session).
    void WaitForWrites();

signals:
    // French, for the status bar: a snapshot could not be written; the previous one stays.
    void writeFailed(const QString& message);
    // A snapshot of the card `id` is on the disk.
    void written(const QString& id);

private:
    struct Job;
    void Queue(std::shared_ptr<Job> job);
    void Finished(const Job& job, const IoStatus& status);

    QString folder_;
    QString session_;
    CardList cards_;
    Writer writer_;
    std::unique_ptr<QLockFile> lock_;
    QTimer timer_;
    QThreadPool worker_;
    int nextCard_ = 0;
    // Per card: its change count at the last snapshot, so an unchanged card is not even
    // serialised, and the hash of the bytes last sent to the disk, so a card changed back is
    // not written again; both dropped when a write fails, so the next round tries again.
    QHash<QString, uint64_t> lastChange_;
    QHash<QString, size_t> lastWritten_;
    QHash<QString, RecoverableCard> adopted_;
};

}  // namespace vemo
