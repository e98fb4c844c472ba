#pragma once

#include "Platform/Callback.h"

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <optional>

/// The photo picker of a phone or tablet.
class PhotoLibrary {
public:
    /// For a system that shows the picker as a popover; in points.
    struct Placement {
        QSizeF size;
        QRectF pointsAt;
    };
    /// Neither part is there when the user cancelled.
    struct Answer {
        /// The photo as a JPEG or PNG file.
        std::optional<QByteArray> photo;
        std::optional<QString> error;
    };

    virtual ~PhotoLibrary() = default;

    /// Answers once, on a later turn of the event loop.
    virtual void Browse(const Placement& placement, Callback<void(const Answer&)> answered) = 0;
};
