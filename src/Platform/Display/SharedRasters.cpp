#include "Platform/Display/SharedRasters.h"

#include <QCache>

#include <array>
#include <mutex>

namespace SharedRasters {

namespace {

QImage FindShared(const Key& key, const std::function<QImage()>& make);

} // namespace

size_t qHash(const Key& key, size_t seed) {
    return qHashMulti(seed, key.source, key.size.width(), key.size.height(), key.colors.redMultiplier,
                      key.colors.blueMultiplier, key.colors.greenOffset);
}

QImage Find(const Key& key, const std::function<QImage()>& make) {
    // Each thread keeps the small ones that it used last, so that the threads that paint the bands of
    // the canvas seldom wait for each other. What a key shows never changes, so none of them goes stale.
    struct Recent {
        Key key;
        QImage image;
    };
    constexpr size_t recentSlots = 64;
    constexpr qsizetype largestRecent = 64 << 10;
    thread_local std::array<Recent, recentSlots> recent;
    Recent& slot = recent[qHash(key, 0) % recentSlots];
    if (!slot.image.isNull() && slot.key == key)
        return slot.image;
    QImage found = FindShared(key, make);
    if (found.sizeInBytes() <= largestRecent)
        slot = {key, found};
    return found;
}

namespace {

QImage FindShared(const Key& key, const std::function<QImage()>& make) {
    constexpr qsizetype budget = 40 << 20;
    static QCache<Key, QImage> cache(budget);
    // Bands of the canvas are painted on several threads at once.
    static std::mutex guard;
    {
        const std::scoped_lock lock(guard);
        if (const QImage* known = cache.object(key))
            return *known;
    }
    QImage image = make();
    const std::scoped_lock lock(guard);
    cache.insert(key, std::make_unique<QImage>(image).release(), image.sizeInBytes());
    return image;
}

} // namespace

} // namespace SharedRasters
