#include "Core/Document.h"
#include "Platform/SafeFile.h"
#include "Sync/SyncIndexer.h"
#include "Workbench.h"
#include "support/Driver.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

/// A scene with photos, as large as the largest that users have sent.
constexpr qint64 sceneBytes = 34LL << 20;
constexpr qint64 readChunk = 1 << 20;

/// The program with one such scene in its scenes folder.
class LargeScene : public Driver {
public:
    LargeScene() {
        Start();
        QByteArray content(sceneBytes, Qt::Uninitialized);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(content.data()),
                                      content.size() / qsizetype(sizeof(quint32)));
        const QString path = HomePath("Documents/Plotvane Scenes/" + relativePath);
        Workbench::Require(!SafeFile::Write(path, content), "the scene is written");
        file = LocalFile::Of(relativePath, QFileInfo(path));
    }

    const QString relativePath = "My Scenes/With Photos.qmr";
    LocalFile file;
};

/// From the start of the indexing to the record written with its hash, frames and all.
void IndexLargeScene(benchmark::State& state) {
    LargeScene scene;
    SyncIndexer indexer(scene.Doc());
    for (auto _ : state) {
        bool indexed = false;
        const SyncRecord record{.path = scene.relativePath.toLower(), .pathAllCase = scene.relativePath};
        indexer.Start({{record, scene.file}}, scene.TheHost().Bind([&] { indexed = true; }));
        scene.WaitUntil([&] { return indexed; });
    }
    state.SetBytesProcessed(state.iterations() * sceneBytes);
}

/// The same bytes read in one go, and hashed too when `hashed`.
void ReadLargeScene(benchmark::State& state, bool hashed) {
    LargeScene scene;
    QByteArray chunk(readChunk, Qt::Uninitialized);
    for (auto _ : state) {
        QFile file(scene.HomePath("Documents/Plotvane Scenes/" + scene.relativePath));
        Workbench::Require(file.open(QIODevice::ReadOnly), "the scene opens");
        QCryptographicHash digest(QCryptographicHash::Md5);
        qint64 total = 0;
        for (qint64 read = 0; (read = file.read(chunk.data(), chunk.size())) > 0; total += read) {
            if (hashed)
                digest.addData(QByteArrayView(chunk.data(), read));
        }
        Workbench::Require(total == sceneBytes, "the scene is read whole");
        benchmark::DoNotOptimize(digest.result());
    }
    state.SetBytesProcessed(state.iterations() * sceneBytes);
}

} // namespace

BENCHMARK(IndexLargeScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ReadLargeScene, Read, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadLargeScene, ReadAndHash, true)->Unit(benchmark::kMillisecond);
