#pragma once

#include "Platform/Callback.h"

#include <QByteArray>

/// The system's own screen for taking a photo.
class CameraScreen {
public:
    /// Gets the photo as an image file holds it; nothing when the user cancelled or the camera failed.
    using Answer = Callback<void(const QByteArray& imageFile)>;

    virtual ~CameraScreen() = default;

    /// Answers once, on a later turn of the event loop.
    virtual void TakeStill(Answer answer) = 0;
};
