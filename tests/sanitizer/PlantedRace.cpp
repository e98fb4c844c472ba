// Races planted for the thread sanitizer's run: its suppressions leave out what happens within Qt alone,
// and these show that they leave our own races in sight. `copy` races our code with a copy that Qt makes;
// `queued` races a thread of ours with what our code reads in a call that Qt's event loop delivers, as
// every answer and timer of the program is. Each run passes only when the sanitizer reports its race.
#include <QByteArray>
#include <QCoreApplication>

#include <array>
#include <cstring>
#include <thread>

namespace {

std::array<char, 64> buffer;

void WriteTheBufferUnordered() {
    for (int round = 0; round < 1000; ++round) {
        for (char& byte : buffer)
            byte = static_cast<char>(round);
    }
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
    std::thread writer(WriteTheBufferUnordered);
    qsizetype seen = 0;
    if (argc > 1 && std::strcmp(argv[1], "queued") == 0) {
        QMetaObject::invokeMethod(
            &app,
            [&] {
                for (int round = 0; round < 1000; ++round)
                    seen += ReadTheBufferUnordered();
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
        QCoreApplication::exec();
    } else {
        for (int round = 0; round < 1000; ++round)
            seen += QByteArray(buffer.data(), buffer.size()).count('\0');
    }
    writer.join();
    return seen < 0;
}
