#include "Platform/Display/SharedRasters.h"

#include <QHash>
#include <QThread>
#include <QThreadPool>

#include <array>
#include <atomic>
#include <future>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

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

/// What the rasters may take together; a larger one is made each time.
constexpr qsizetype budget = 40 << 20;

struct KeyHash {
    size_t operator()(const Key& key) const { return qHash(key, 0); }
};

struct Entry {
    QImage image;
    /// When it was last asked for, on the clock of the store's insertions.
    std::atomic<quint64> lastUse;
};

struct Maker {
    std::shared_future<QImage> made;
    /// A pooled thread finishes on its own. Any other may hand work to the pool while it makes the raster,
    /// as Qt does with large fills, and would wait for pooled threads that wait for it.
    bool pooled = false;
};

/// The rasters, looked up by many painting threads at once and added to seldom.
struct Store {
    std::shared_mutex guard;
    std::unordered_map<Key, Entry, KeyHash> images;
    /// The rasters that a thread is making now, for the others that want the same to wait for.
    std::unordered_map<Key, Maker, KeyHash> making;
    qsizetype bytes = 0;
    std::atomic<quint64> clock = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

/// Takes the least recently used out until the rest fit the budget; the store is locked.
void Trim(Store& store) {
    while (store.bytes > budget && store.images.size() > 1) {
        auto oldest = store.images.begin();
        for (auto each = store.images.begin(); each != store.images.end(); ++each) {
            if (each->second.lastUse.load(std::memory_order_relaxed) <
                oldest->second.lastUse.load(std::memory_order_relaxed))
                oldest = each;
        }
        store.bytes -= oldest->second.image.sizeInBytes();
        store.images.erase(oldest);
    }
}

QImage FindShared(const Key& key, const std::function<QImage()>& make) {
    Store& store = TheStore();
    // Most requests find what they want, and so share the lock: the bands of the canvas are painted on
    // several threads at once, and a thread that waited for another here would hold up its whole band.
    const auto found = [&]() -> const QImage* {
        const auto known = store.images.find(key);
        if (known == store.images.end())
            return nullptr;
        const quint64 now = store.clock.load(std::memory_order_relaxed);
        if (known->second.lastUse.load(std::memory_order_relaxed) != now)
            known->second.lastUse.store(now, std::memory_order_relaxed);
        return &known->second.image;
    };
    {
        const std::shared_lock lock(store.guard);
        if (const QImage* image = found())
            return *image;
    }
    // A raster wanted by several bands at once is made by the first of them, and the others wait for it
    // rather than make it again. A pooled thread makes its own, though, when the maker is not pooled: it
    // must never hold a thread that the maker's work may be waiting for.
    const bool pooled = QThreadPool::globalInstance()->contains(QThread::currentThread());
    std::promise<QImage> promise;
    std::shared_future<QImage> madeElsewhere;
    bool madeHere = false;
    {
        const std::unique_lock lock(store.guard);
        if (const QImage* image = found())
            return *image;
        if (const auto pending = store.making.find(key); pending == store.making.end()) {
            store.making.emplace(key, Maker{promise.get_future().share(), pooled});
            madeHere = true;
        } else if (pending->second.pooled || !pooled) {
            madeElsewhere = pending->second.made;
        }
    }
    if (madeElsewhere.valid())
        return madeElsewhere.get();
    const auto finish = [&] {
        if (madeHere)
            store.making.erase(key);
    };
    QImage image;
    try {
        image = make();
    } catch (...) {
        {
            const std::unique_lock lock(store.guard);
            finish();
        }
        if (madeHere)
            promise.set_exception(std::current_exception());
        throw;
    }
    {
        const std::unique_lock lock(store.guard);
        finish();
        auto [entry, added] = image.sizeInBytes() <= budget ? store.images.try_emplace(key)
                                                            : std::pair(store.images.end(), false);
        if (added) {
            entry->second.image = image;
            entry->second.lastUse.store(store.clock.fetch_add(1, std::memory_order_relaxed) + 1,
                                        std::memory_order_relaxed);
            store.bytes += image.sizeInBytes();
            Trim(store);
        }
    }
    if (madeHere)
        promise.set_value(image);
    return image;
}

} // namespace

} // namespace SharedRasters
