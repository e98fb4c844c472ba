#include "Toolbox/GUID.h"

#include "Platform/Clock.h"
#include "Platform/Host.h"

#include <QCryptographicHash>
#include <QThread>

#include <limits>
#include <stdexcept>

GUID::GUID(Host& host)
    : host(host),
      clockStart(host.GetClock().CurrentDateTime().toMSecsSinceEpoch() - host.GetClock().Now()),
      owner(QThread::currentThread()) {}

QString GUID::create() {
    if (QThread::currentThread() != owner)
        throw std::logic_error("An id is made on a worker, where the program's state may only be read");
    const SystemDescription& system = host.System();
    const double random = host.Random() * std::numeric_limits<double>::max();
    return FromSeed(QByteArray::number(clockStart + host.GetClock().Now()) +
                    (system.osName + system.runtimeVersion).toUtf8() +
                    QByteArray::number(random, 'e', std::numeric_limits<double>::max_digits10) +
                    QByteArray::number(counter++));
}

QString GUID::FromSeed(const QByteArray& seed) {
    constexpr int digitCount = 32;
    QByteArray id =
        QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex().toUpper().left(digitCount);
    for (const int groupEnd : {20, 16, 12, 8})
        id.insert(groupEnd, '-');
    return QString::fromLatin1(id);
}
