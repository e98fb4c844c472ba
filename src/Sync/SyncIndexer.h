#pragma once

#include "Platform/Callback.h"
#include "Sync/SyncDecision.h"

#include <deque>

class Document;

/// Hashes files for the sync engine, one at a time on a worker, so that the program stays responsive.
class SyncIndexer {
public:
    struct Job {
        SyncRecord record;
        LocalFile file;
    };

    static inline const QString gettingReadyText = QStringLiteral("Getting Ready");

    explicit SyncIndexer(Document& theDoc);
    ~SyncIndexer();

    /// Writes each record with its new hash; one whose file cannot be read stays as it is.
    void Start(std::deque<Job> jobs, Callback<> success);
    /// No further step runs, nor the callback.
    void Stop();

    /// The hash of a whole content, in the form that records hold.
    static QString Hash(const QByteArray& content);

private:
    struct Reading;

    void IndexNext();
    /// Back on the program's thread; no hash when the file could not be read.
    void Indexed(const std::optional<QString>& hash);
    void ShowProgress() const;

    Document& theDoc;
    std::deque<Job> queue;
    /// The file in hand. The next step is bound to it.
    std::unique_ptr<Reading> reading;
    Callback<> indexingSuccess;
};
