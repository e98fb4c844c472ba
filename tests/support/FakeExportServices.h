#pragma once

#include "Platform/Clock.h"
#include "Platform/ImageCodec.h"
#include "Platform/NativeEncoder.h"
#include "Platform/ShareSheet.h"

/// Records the files that it is asked to share.
class FakeShareSheet : public ShareSheet, public Owner {
public:
    explicit FakeShareSheet(Clock& clock) : clock(clock) {}

    void Share(const SharedFile& file, Done done) override {
        files << file;
        clock.Post(Bind([this, done] { done(error); }));
    }

    /// How every share ends.
    std::optional<QString> error;
    QList<SharedFile> files;

private:
    Clock& clock;
};

/// Makes real JPEGs, and records the quality of each.
class FakeNativeEncoder : public NativeEncoder, public Owner {
public:
    explicit FakeNativeEncoder(Clock& clock) : clock(clock) {}

    void EncodeJpeg(const QImage& image, double quality, EncodedCallback finished) override {
        qualities << quality;
        const QByteArray jpeg = ImageCodec::EncodeJPEG(image, qRound(quality * 100));
        clock.After(milliseconds,
                    Bind([this, jpeg, finished] { finished(fails ? std::nullopt : std::optional(jpeg)); }));
    }

    bool fails = false;
    /// How long an encode takes.
    qint64 milliseconds = 0;
    QList<double> qualities;

private:
    Clock& clock;
};
