#pragma once

#include <QString>

#include <cstddef>
#include <deque>

class Host;
class QThread;

/// Makes the ids by which objects, handles, time steps, shots and pictures refer to each other.
class GUID {
public:
    explicit GUID(Host& host);

    /// 32 upper-case hexadecimal digits in groups of 8, 4, 4, 4 and 12. Not a standard UUID. Throws on any
    /// thread but the one that made this, since the random source and the counter are its own.
    QString create();
    /// Makes the next `count` ids at once, for as many calls of `create` to hand out in order: the same ids
    /// that those calls would make, but for the time in them, with their digests taken on all cores.
    void MakeAhead(std::size_t count);

    /// The id that stands for a seed text.
    static QString FromSeed(QByteArrayView seed);
    /// The random part of a seed: `QByteArray::number(value, 'e', 17)`, in less time.
    static QByteArray RandomDigits(double value);

private:
    /// Ids are made on the thread that made this, since the random source and the counter are its own.
    void CheckThread() const;
    /// What the next id is the digest of.
    QByteArray NextSeed();
    /// Writes the digits of `RandomDigits` from `out` on, as far as `end`, and returns where they end.
    static char* WriteRandomDigits(double value, char* out, char* end);

    Host& host;
    /// Milliseconds since 1970 when the clock began. Asking for the date costs more than all else in an id.
    qint64 clockStart;
    quint64 counter = 0;
    const QThread* owner;
    /// The platform's part of every seed, kept for as long as the description reads the same.
    QString platform;
    QByteArray platformUtf8;
    std::deque<QString> madeAhead;
};
