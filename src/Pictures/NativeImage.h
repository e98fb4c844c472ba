#pragma once

#include "Platform/JpegEncoder.h"

class Document;

/// The program's use of a mobile system's image encoder: one picture at a time.
class NativeImage : public Owner {
public:
    explicit NativeImage(Document& theDoc);

    bool IsSupported() const;
    /// Makes a JPEG, at a quality from 0 to 1, in place of any encode that still runs. Does nothing
    /// where there is no such encoder.
    void EncodeASync(const QImage& bitmap, double quality, EncodedCallback callback);
    /// The result of the running encode is dropped when it arrives.
    void CancelEncode() { request.reset(); }

private:
    Document& theDoc;
    /// The answer is bound to this.
    std::unique_ptr<Owner> request;
};
