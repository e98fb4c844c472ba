#pragma once

class QImage;

/// The photo album of a phone or tablet, as a place to put pictures.
class CameraRoll {
public:
    virtual ~CameraRoll() = default;

    virtual void Add(const QImage& picture) = 0;
};
