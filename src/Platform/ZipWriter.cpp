/*
 * Runs libzip on a worker and brings its progress and result back to the owner. The worker and the
 * writer share a `Job`, whose two atomics are all that passes between them during the work: the
 * fraction goes out, the cancel request goes in. The result arrives through a bound callback,
 * which also ends the polling.
 */
#include "Platform/ZipWriter.h"

#include "Platform/Clock.h"
#include "Platform/Host.h"
#include "Platform/Workers.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>
#include <atomic>

namespace {

constexpr double progressStep = 0.01;
constexpr zip_int64_t wholeFile = 0;

bool AddEntry(zip_t* zip, const QString& file) {
    zip_source_t* source = zip_source_file(zip, QFile::encodeName(file), 0, wholeFile);
    if (!source)
        return false;
    // The entry drops the file's directory, so two files of the same name collide: the second is
    // refused and the whole archive fails.
    if (zip_file_add(zip, QFileInfo(file).fileName().toUtf8(), source, ZIP_FL_ENC_UTF_8) >= 0)
        return true;
    // libzip takes over the source only when adding succeeds; after a failure it is still ours to
    // free.
    zip_source_free(source);
    return false;
}

} // namespace

struct ZipWriter::Job {
    bool Pack(const QStringList& files, const QString& archive) {
        zip_t* zip = zip_open(QFile::encodeName(archive), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        if (!zip)
            return false;
        zip_register_progress_callback_with_state(
            zip, progressStep,
            [](zip_t*, double fraction, void* job) { static_cast<Job*>(job)->fractionDone = fraction; },
            nullptr, this);
        zip_register_cancel_callback_with_state(
            zip, [](zip_t*, void* job) { return int(static_cast<Job*>(job)->cancelled); }, nullptr, this);

        // Closing does all the work, in a temporary file that takes the archive's name at the end.
        const auto add = [zip](const QString& file) { return AddEntry(zip, file); };
        if (std::ranges::all_of(files, add) && zip_close(zip) == 0)
            return true;
        // A failed `zip_close` leaves the handle open, so this frees it in both cases.
        zip_discard(zip);
        return false;
    }

    std::atomic<double> fractionDone = 0;
    std::atomic<bool> cancelled = false;
};

ZipWriter::ZipWriter(Host& host, const QStringList& files, const QString& archive,
                     Callback<void(double)> progress, Callback<void(bool)> finished)
    : host(host), progress(std::move(progress)), job(std::make_shared<Job>()) {
    host.GetWorkers().Run([job = job, files, archive] { return job->Pack(files, archive); },
                          Bind([this, finished](bool written) {
                              running = false;
                              finished(written);
                          }));
    host.GetClock().Post(Bind([this] { ReportProgress(); }));
}

ZipWriter::~ZipWriter() {
    // The worker holds its own reference to the job, so the flag can be read after the writer is
    // gone.
    job->cancelled = true;
}

void ZipWriter::ReportProgress() {
    if (!running)
        return;
    // The next report is posted before the callback runs, so nothing of the writer is needed after
    // it.
    host.GetClock().Post(Bind([this] { ReportProgress(); }));
    progress(job->fractionDone);
}
