#include "Platform/Display/SharedRasters.h"

#include <QCache>

#include <mutex>

namespace SharedRasters {

size_t qHash(const Key& key, size_t seed) {
    return qHashMulti(seed, key.source, key.size.width(), key.size.height(), key.colors.redMultiplier,
                      key.colors.blueMultiplier, key.colors.greenOffset);
}

QImage Find(const Key& key, const std::function<QImage()>& make) {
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

} // namespace SharedRasters
