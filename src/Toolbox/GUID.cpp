#include "Toolbox/GUID.h"

#include "Platform/AllCores.h"
#include "Platform/Clock.h"
#include "Platform/Host.h"

#include <QCryptographicHash>
#include <QThread>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

constexpr int randomDigitCount = std::numeric_limits<double>::max_digits10;
/// Room for that many digits, a sign, a point and an exponent.
constexpr std::ptrdiff_t randomDigitRoom = 32;
/// From here on a number cannot lie halfway between two of that many digits, the one case in which the
/// standard library and Qt round differently.
constexpr double untiedMagnitude = 1e40;

} // namespace

GUID::GUID(Host& host)
    : host(host),
      clockStart(host.GetClock().CurrentDateTime().toMSecsSinceEpoch() - host.GetClock().Now()),
      owner(QThread::currentThread()) {}

QString GUID::create() {
    CheckThread();
    if (!madeAhead.empty()) {
        QString id = std::move(madeAhead.front());
        madeAhead.pop_front();
        return id;
    }
    return FromSeed(NextSeed());
}

void GUID::MakeAhead(std::size_t count) {
    CheckThread();
    // The seeds in order here, since they draw on the random source and the counter; only the digests,
    // which are most of the work, are shared out.
    std::vector<QByteArray> seeds(count);
    for (QByteArray& seed : seeds)
        seed = NextSeed();
    std::vector<QString> ids(count);
    constexpr std::size_t idsPerPart = 64;
    AllCores::ForEach(count, idsPerPart, [&](std::size_t index) { ids[index] = FromSeed(seeds[index]); });
    std::ranges::move(ids, std::back_inserter(madeAhead));
}

void GUID::CheckThread() const {
    if (QThread::currentThread() != owner)
        throw std::logic_error("An id is made on a worker, where the program's state may only be read");
}

QByteArray GUID::NextSeed() {
    const SystemDescription& system = host.System();
    const double random = host.Random() * std::numeric_limits<double>::max();
    if (system.osName.size() + system.runtimeVersion.size() != platform.size() ||
        !platform.startsWith(system.osName) || !platform.endsWith(system.runtimeVersion)) {
        platform = system.osName + system.runtimeVersion;
        platformUtf8 = platform.toUtf8();
    }
    // Laid out in one buffer: joining the pieces as byte arrays of their own took as long as the digest.
    std::array<char, 2 * 20 + randomDigitRoom> numbers{};
    char* const end = numbers.data() + numbers.size();
    char* const time = std::to_chars(numbers.data(), end, clockStart + host.GetClock().Now()).ptr;
    char* const count = std::to_chars(time, end, counter++).ptr;
    char* const digits = WriteRandomDigits(random, count, end);
    const std::array<QByteArrayView, 4> pieces{QByteArrayView(numbers.data(), time), platformUtf8,
                                               QByteArrayView(count, digits), QByteArrayView(time, count)};
    qsizetype length = 0;
    for (const QByteArrayView piece : pieces)
        length += piece.size();
    QByteArray seed(length, Qt::Uninitialized);
    char* out = seed.data();
    for (const QByteArrayView piece : pieces)
        out = std::copy_n(piece.data(), piece.size(), out);
    return seed;
}

QString GUID::FromSeed(QByteArrayView seed) {
    constexpr std::array<int, 5> groups{8, 4, 4, 4, 12};
    constexpr char digits[] = "0123456789ABCDEF";
    const QByteArray digest = QCryptographicHash::hash(seed, QCryptographicHash::Sha1);
    constexpr int idLength = 36;
    QString id(idLength, Qt::Uninitialized);
    QChar* out = id.data();
    int digit = 0;
    for (const int group : groups) {
        if (digit > 0)
            *out++ = u'-';
        for (const int end = digit + group; digit < end; ++digit) {
            const auto byte = static_cast<unsigned char>(digest[digit / 2]);
            *out++ = QLatin1Char(digits[digit % 2 == 0 ? byte >> 4 : byte & 0xF]);
        }
    }
    return id;
}

QByteArray GUID::RandomDigits(double value) {
    std::array<char, randomDigitRoom> text{};
    return {text.data(), WriteRandomDigits(value, text.data(), text.data() + text.size()) - text.data()};
}

char* GUID::WriteRandomDigits(double value, char* out, char* end) {
    if (!(std::abs(value) >= untiedMagnitude) || !std::isfinite(value)) {
        const QByteArray text = QByteArray::number(value, 'e', randomDigitCount);
        return std::copy_n(text.constData(), std::min<qsizetype>(text.size(), end - out), out);
    }
    return std::to_chars(out, end, value, std::chars_format::scientific, randomDigitCount).ptr;
}
