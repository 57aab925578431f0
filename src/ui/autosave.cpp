/*
 * Writes recovery snapshots of open cards in the background. SaveNow runs on each timer timeout on
 * the interface thread and serialises each modified card with WriteDocument. It skips a card whose
 * change count or byte hash matches its last snapshot, then wraps the bytes in a Job. Queue hands
 * jobs to a one-thread pool, so they run in the order asked. There the card file is written before
 * its sidecar, and the old files of an adopted card are deleted only after success. Finished then
 * runs back on this object's thread and either emits written or clears the per-card memory so the
 * next round retries.
 */
#include "ui/autosave.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>

#include "io/document_file.h"
#include "model/document.h"
#include "persistence/archive.h"
#include "persistence/atomic_file.h"
#include "persistence/messages.h"

namespace vemo {

namespace {

constexpr const char* kMinutesKey = "Settings/AutosaveMinutes";
constexpr const char* kSecondsVariable = "VEMO_AUTOSAVE_SECONDS";

std::string ToFileName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

size_t HashOf(const std::vector<uint8_t>& bytes) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

// One piece of work for the worker: write a snapshot (and then drop the files it replaces),
// or remove a card's files.
struct CAutosave::Job {
    QString id;
    QString cardFile;
    QString infoFile;
    std::vector<uint8_t> bytes;  // the archive bytes; empty for a removal
    QByteArray info;
    bool remove = false;
    std::optional<RecoverableCard> replaces;
};

int CAutosave::IntervalMinutes(const QSettings& settings) {
    bool ok = false;
    const int m = settings.value(kMinutesKey, kDefaultMinutes).toInt(&ok);
    // A value that does not read as an integer falls back to the default; numbers are clamped, so
    // 500 gives 120 and -3 gives 0 (off).
    return ok ? std::clamp(m, 0, kMaxMinutes) : kDefaultMinutes;
}

void CAutosave::SetIntervalMinutes(QSettings& settings, int minutes) {
    settings.setValue(kMinutesKey, std::clamp(minutes, 0, kMaxMinutes));
}

std::chrono::milliseconds CAutosave::Interval(const QSettings& settings) {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue(kSecondsVariable, &ok);
    // An unset or non-numeric variable leaves ok false and a negative count is ignored, so the
    // settings decide. A count of 0 is accepted and gives a zero interval, which SetInterval
    // treats as off.
    if (ok && seconds >= 0) return std::chrono::seconds(seconds);
    return std::chrono::minutes(IntervalMinutes(settings));
}

// session_ is the first 16 characters of a fresh UUID in Id128 form, so ids from NewCardId are
// unique to this editor run.
CAutosave::CAutosave(QString folder, CardList cards, QObject* parent)
    : QObject(parent),
      folder_(std::move(folder)),
      session_(QUuid::createUuid().toString(QUuid::Id128).left(16)),
      cards_(std::move(cards)),
      writer_([](const std::string& path, std::span<const uint8_t> bytes) {
          return WriteContentsStream(path, bytes);
      }) {
    QDir().mkpath(folder_);
    // Held for the whole session: while it is, no other editor offers this session's cards.
    // A failure here only means a crash of ours would be offered at once to a second editor.
    lock_ = std::make_unique<QLockFile>(RecoveryLockFile(folder_, session_));
    // A stale time of 0 turns off the lock's age-based staleness, and tryLock(0) returns at once
    // instead of waiting for another holder.
    lock_->setStaleLockTime(0);
    lock_->tryLock(0);
    // One thread means jobs run strictly in Queue order, which keeps a Forget removal behind any
    // write queued before it.
    worker_.setMaxThreadCount(1);
    timer_.setTimerType(Qt::VeryCoarseTimer);
    connect(&timer_, &QTimer::timeout, this, &CAutosave::SaveNow);
}

CAutosave::~CAutosave() {
    timer_.stop();
    worker_.waitForDone();
}

QString CAutosave::NewCardId() {
    // The counter is incremented first, so the first card of a session ends in "-1".
    return QString("%1-%2").arg(session_).arg(++nextCard_);
}

void CAutosave::SetInterval(std::chrono::milliseconds interval) {
    // Zero or a negative interval stops the timer; IntervalNow then reports 0.
    if (interval.count() <= 0) {
        timer_.stop();
        return;
    }
    timer_.start(interval);
}

std::chrono::milliseconds CAutosave::IntervalNow() const {
    return timer_.isActive() ? timer_.intervalAsDuration() : std::chrono::milliseconds(0);
}

void CAutosave::SaveNow() {
    for (const Card& card : cards_()) {
        if (!card.doc || card.id.isEmpty() || !card.doc->IsModified()) continue;
        const auto seen = lastChange_.constFind(card.id);
        // The same change count as the last snapshot means nothing was edited since, so the card
        // is not even serialised.
        if (seen != lastChange_.constEnd() && seen.value() == card.doc->ChangeCount()) continue;
        // Recorded before serialising; the failure path below removes it again.
        lastChange_.insert(card.id, card.doc->ChangeCount());
        auto job = std::make_shared<Job>();
        job->id = card.id;
        bool taken = false;
        try {
            job->bytes = WriteDocument(*card.doc);
            taken = true;
        } catch (const ArchiveError&) {
        } catch (const std::bad_alloc&) {
        }
        // Dropping the change count on failure lets the next round try this card again even if it
        // is not edited in between.
        if (!taken) {
            lastChange_.remove(card.id);
            emit writeFailed(QString("L'enregistrement automatique de %1 a échoué.")
                                 .arg(QString::fromStdString(card.doc->DisplayName())));
            continue;
        }
        const size_t hash = HashOf(job->bytes);
        const auto last = lastWritten_.constFind(card.id);
        // Identical bytes, e.g. an edit followed by its undo, are not written again; only the hash
        // is compared.
        if (last != lastWritten_.constEnd() && last.value() == hash) continue;
        lastWritten_.insert(card.id, hash);
        job->cardFile = RecoveryCardFile(folder_, card.id);
        job->infoFile = RecoveryInfoFile(folder_, card.id);
        RecoveryInfo info{card.path, QString::fromStdString(card.doc->DisplayName()),
                          QDateTime::currentDateTimeUtc(), card.askName};
        job->info = FormatRecoveryInfo(info);
        // take removes the adoption, so only this job deletes the old files; Finished restores it
        // if the write fails.
        if (adopted_.contains(card.id)) job->replaces = adopted_.take(card.id);
        Queue(std::move(job));
    }
}

void CAutosave::Forget(const QString& id) {
    if (id.isEmpty()) return;
    // Clearing both memories means a later edit of a card with this id is serialised and written
    // afresh.
    lastChange_.remove(id);
    lastWritten_.remove(id);
    auto job = std::make_shared<Job>();
    job->id = id;
    job->remove = true;
    job->cardFile = RecoveryCardFile(folder_, id);
    job->infoFile = RecoveryInfoFile(folder_, id);
    if (adopted_.contains(id)) job->replaces = adopted_.take(id);
    Queue(std::move(job));
}

void CAutosave::Adopt(const QString& id, const RecoverableCard& old) {
    adopted_.insert(id, old);
}

void CAutosave::WaitForWrites() {
    worker_.waitForDone();
}

void CAutosave::Queue(std::shared_ptr<Job> job) {
    // The job is shared into the task, and writer_ is copied when the job is queued, so a later
    // SetWriter affects only later jobs.
    worker_.start([this, job, writer = writer_] {
        IoStatus status;
        if (job->remove) {
            DeleteRecoverableCard({job->cardFile, job->infoFile, {}});
        } else {
            // The card before its sidecar: a sidecar is listed only beside its card.
            status = writer(ToFileName(job->cardFile), job->bytes);
            if (status.ok()) {
                const auto* info = reinterpret_cast<const uint8_t*>(job->info.constData());
                const int err = WriteFileAtomically(ToFileName(job->infoFile),
                                                    {info, static_cast<size_t>(job->info.size())});
                // Any nonzero error from the sidecar write becomes a general failure with the
                // save-failed message.
                if (err != 0) status = {IoStatus::Kind::kOther, kSaveFailedMessage};
            }
        }
        // The files of a recovered card go only once their successor is on the disk.
        if (job->replaces && status.ok()) DeleteRecoverableCard(*job->replaces);
        // Queued with this object as context, Finished runs on this object's thread, so
        // lastChange_, lastWritten_ and adopted_ are touched only there.
        QMetaObject::invokeMethod(
            this, [this, job, status] { Finished(*job, status); }, Qt::QueuedConnection);
    });
}

void CAutosave::Finished(const Job& job, const IoStatus& status) {
    if (status.ok()) {
        if (!job.remove) emit written(job.id);
        return;
    }
    // Forgetting both values makes the next round serialise and write this card again.
    lastChange_.remove(job.id);
    lastWritten_.remove(job.id);
    // The recovered card's old files stay until a snapshot of it is written.
    if (job.replaces && !adopted_.contains(job.id)) adopted_.insert(job.id, *job.replaces);
    emit writeFailed("L'enregistrement automatique a échoué : " +
                     QString::fromStdString(status.message));
}

}  // namespace vemo
