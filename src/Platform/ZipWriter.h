#pragma once

#include "Platform/Callback.h"

#include <QStringList>

class Host;

/// Packs files into one zip archive on a worker, and reports between the frames. Destroying it cancels
/// the work, which leaves no half-written archive.
class ZipWriter : public Owner {
public:
    /// The entries lie at the archive's root under the files' names. `progress` hears a fraction.
    ZipWriter(Host& host, const QStringList& files, const QString& archive, Callback<void(double)> progress,
              Callback<void(bool written)> finished);
    ~ZipWriter() override;

private:
    struct Job;

    void ReportProgress();

    Host& host;
    const Callback<void(double)> progress;
    /// Shared with the worker.
    const std::shared_ptr<Job> job;
    bool running = true;
};
