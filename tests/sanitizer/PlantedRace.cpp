// A race between our code and a copy that Qt makes, planted for the thread sanitizer's run: its
// suppressions leave out what happens within Qt alone, and this shows that they leave such a race in
// sight. The run passes only when the sanitizer reports it.
#include <QByteArray>

#include <array>
#include <thread>

namespace {

std::array<char, 64> buffer;

void WriteTheBufferUnordered() {
    for (int round = 0; round < 1000; ++round) {
        for (char& byte : buffer)
            byte = static_cast<char>(round);
    }
}

} // namespace

int main() {
    std::thread writer(WriteTheBufferUnordered);
    qsizetype seen = 0;
    for (int round = 0; round < 1000; ++round)
        seen += QByteArray(buffer.data(), buffer.size()).count('\0');
    writer.join();
    return seen < 0;
}
