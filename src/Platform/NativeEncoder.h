#pragma once

#include "Platform/JpegEncoder.h"

/// A mobile system's own image encoder.
class NativeEncoder {
public:
    virtual ~NativeEncoder() = default;

    /// The quality runs from 0 to 1. Answers once, on a later turn of the event loop.
    virtual void EncodeJpeg(const QImage& image, double quality, EncodedCallback finished) = 0;
};
