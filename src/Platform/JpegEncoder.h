#pragma once

#include "Platform/Callback.h"

#include <QImage>

#include <optional>

class Clock;

/// The bytes of an encoded picture; no value when the encoder failed.
using EncodedCallback = Callback<void(const std::optional<QByteArray>&)>;

/// Makes a baseline JPEG in small steps between the frames. Destroying it cancels the work.
class JpegEncoder : public Owner {
public:
    struct Settings {
        /// From 1 to 100.
        int quality = 90;
        /// How many blocks of 8 x 8 pixels one step encodes.
        int blocksPerStep = 300;
    };

    /// Starts on a later turn of the event loop. `progress` hears the fraction of the pixels that are done.
    JpegEncoder(Clock& clock, const QImage& image, Settings settings, Callback<void(double)> progress,
                EncodedCallback finished);
    ~JpegEncoder() override;

private:
    class Compressor;

    void RunSteps();

    Clock& clock;
    const std::unique_ptr<Compressor> compressor;
    const Callback<void(double)> progress;
    const EncodedCallback finished;
};
