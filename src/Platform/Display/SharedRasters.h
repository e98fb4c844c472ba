#pragma once

#include "Platform/Display/ColorTransform.h"

#include <QRectF>

#include <functional>

/// Scaled and tinted pictures, shared by everything that shows the same one. The least recently used go
/// when they take too much memory.
namespace SharedRasters {

struct Key {
    /// What was drawn: an image's cache key, or the negated number of an artwork.
    qint64 source = 0;
    QRectF area;
    QSize size;
    ColorTransform colors;

    bool operator==(const Key&) const = default;
};

QImage Find(const Key& key, const std::function<QImage()>& make);

} // namespace SharedRasters
