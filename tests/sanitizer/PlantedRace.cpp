// Races planted for the thread sanitizer's run: its suppressions leave out what happens within Qt alone,
// and these show that they leave our own races in sight. `copy` races our code with a copy that Qt makes;
// `queued` races a thread of ours with what our code reads in a call that Qt's event loop delivers, as
// every answer and timer of the program is. Each run passes only when the sanitizer reports its race.
#include <QByteArray>
#include <QCoreApplication>

#include <array>
#include <atomic>
#include <cstring>
#include <thread>

namespace {

std::array<char, 64> buffer;

// Relaxed, so that they order nothing for the sanitizer: they only make the two sides meet on a busy machine,
// where the writer could otherwise start only after the reader ended.
std::atomic<bool> written{false};
std::atomic<bool> done{false};

void WriteTheBufferUnordered() {
    for (int round = 0; round < 1000 || !done.load(std::memory_order_relaxed); ++round) {
        for (char& byte : buffer)
            byte = static_cast<char>(round);
        written.store(true, std::memory_order_relaxed);
    }
}

void AwaitTheWriter() {
    while (!written.load(std::memory_order_relaxed))
        std::this_thread::yield();
}

int ReadTheBufferUnordered() {
    int sum = 0;
    for (const char byte : buffer)
        sum += byte;
    return sum;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool queued = argc > 1 && std::strcmp(argv[1], "queued") == 0;
    qsizetype seen = 0;
    // The sanitizer may miss one meeting of the two sides, whose traces of the same bytes crowd each other
    // out; it reports the pair once, at the first meeting it sees.
    for (int meeting = 0; meeting < 8; ++meeting) {
        written = false;
        done = false;
        std::thread writer(WriteTheBufferUnordered);
        if (queued) {
            QMetaObject::invokeMethod(
                &app,
                [&] {
                    AwaitTheWriter();
                    for (int round = 0; round < 1000; ++round)
                        seen += ReadTheBufferUnordered();
                    done.store(true, std::memory_order_relaxed);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
            QCoreApplication::exec();
        } else {
            AwaitTheWriter();
            for (int round = 0; round < 1000; ++round)
                seen += QByteArray(buffer.data(), buffer.size()).count('\0');
            done.store(true, std::memory_order_relaxed);
        }
        writer.join();
    }
    return seen < 0;
}
