/*
 * Works through a queue of files, hashing each on a worker and storing the result from the
 * program's thread. IndexNext starts a job, Indexed writes its record and schedules IndexNext
 * again, and an empty queue ends in the success callback. Both steps are bound to the current
 * Reading, so dropping it calls off whatever is pending.
 */
#include "Sync/SyncIndexer.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Platform/Host.h"
#include "Platform/Workers.h"
#include "Sync/Sync.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <atomic>

namespace {

// Bounds the memory used and sets how often a stop is noticed, as HashFile looks at the flag
// before each chunk.
constexpr qint64 chunkSize = 1 << 20;

/// On a worker: the MD5 of the file's bytes, or none when a read fails or the hashing is called off.
std::optional<QString> HashFile(const QString& path, const std::shared_ptr<std::atomic_bool>& stopped) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash digest(QCryptographicHash::Md5);
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    for (;;) {
        if (*stopped)
            return std::nullopt;
        const qint64 read = file.read(chunk.data(), chunk.size());
        if (read < 0)
            return std::nullopt;
        // Zero bytes mean the end of the file, so an empty file gets a hash too, not none.
        if (read == 0)
            return QString::fromLatin1(digest.result().toHex());
        digest.addData(QByteArrayView(chunk.data(), read));
    }
}

} // namespace

// The flag is shared with the worker, which may still be reading after this object has gone.
struct SyncIndexer::Reading : Owner {
    ~Reading() override { *stopped = true; }

    Job job;
    std::shared_ptr<std::atomic_bool> stopped = std::make_shared<std::atomic_bool>(false);
};

SyncIndexer::SyncIndexer(Document& theDoc) : theDoc(theDoc) {}
// Defined here because the unique_ptr needs the complete Reading type to destroy it.
SyncIndexer::~SyncIndexer() = default;

QString SyncIndexer::Hash(const QByteArray& content) {
    return QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();
}

void SyncIndexer::Start(std::deque<Job> jobs, Callback<> success) {
    theDoc.Trace();
    queue = std::move(jobs);
    indexingSuccess = std::move(success);
    IndexNext();
}

void SyncIndexer::Stop() {
    queue.clear();
    reading.reset();
    indexingSuccess = nullptr;
}

void SyncIndexer::IndexNext() {
    while (!queue.empty()) {
        reading = std::make_unique<Reading>();
        reading->job = std::move(queue.front());
        queue.pop_front();
        ShowProgress();
        const QString path = theDoc.sync->LocalPath(reading->job.record);
        if (!QFileInfo(path).isReadable())
            continue;
        // The worker gets copies of the path and the flag's pointer, and nothing of the indexer
        // itself.
        theDoc.host.GetWorkers().Run(
            [path, stopped = reading->stopped] { return HashFile(path, stopped); },
            reading->Bind([this](const std::optional<QString>& hash) { Indexed(hash); }));
        return;
    }
    reading.reset();
    // The member is emptied before the call, so a callback that calls Start again keeps its new
    // one.
    std::exchange(indexingSuccess, nullptr)();
}

void SyncIndexer::Indexed(const std::optional<QString>& hash) {
    if (!hash)
        return IndexNext();
    Job& job = reading->job;
    SyncDecision::NoteIndexed(job.record, job.file, *hash);
    theDoc.sync->WriteRecord(job.record);
    theDoc.screen->RegisterShortDelay(reading->Bind([this] { IndexNext(); }));
}

// The file in hand has already left the queue: three jobs show 2, then 1, then the getting-ready
// text.
void SyncIndexer::ShowProgress() const {
    theDoc.sync->SyncMessage(queue.empty() ? gettingReadyText
                                           : QString("Indexing (%1 to go)").arg(queue.size()));
}
