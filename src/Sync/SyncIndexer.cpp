#include "Sync/SyncIndexer.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Sync/Sync.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

constexpr qint64 chunkSize = 8192;

} // namespace

struct SyncIndexer::Reading : Owner {
    Job job;
    QFile file;
    QCryptographicHash digest{QCryptographicHash::Md5};
};

SyncIndexer::SyncIndexer(Document& theDoc) : theDoc(theDoc) {}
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
        reading->file.setFileName(theDoc.sync->LocalPath(reading->job.record));
        if (reading->file.open(QIODevice::ReadOnly)) {
            theDoc.screen->RegisterShortDelay(reading->Bind([this] { IndexChunk(); }));
            return;
        }
    }
    reading.reset();
    std::exchange(indexingSuccess, nullptr)();
}

void SyncIndexer::IndexChunk() {
    QFile& file = reading->file;
    reading->digest.addData(file.read(chunkSize));
    if (file.error() != QFileDevice::NoError) {
        IndexNext();
    } else if (!file.atEnd()) {
        theDoc.screen->RegisterShortDelay(reading->Bind([this] { IndexChunk(); }));
    } else {
        file.close();
        Job& job = reading->job;
        SyncDecision::NoteIndexed(job.record, job.file, reading->digest.result().toHex());
        theDoc.sync->WriteRecord(job.record);
        theDoc.screen->RegisterShortDelay(reading->Bind([this] { IndexNext(); }));
    }
}

void SyncIndexer::ShowProgress() const {
    theDoc.sync->SyncMessage(queue.empty() ? gettingReadyText
                                           : QString("Indexing (%1 to go)").arg(queue.size()));
}
