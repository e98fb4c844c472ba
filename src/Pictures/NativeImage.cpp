/*
 * Hands a picture to the platform's JPEG encoder and passes on only the answer to the latest
 * request.
 */
#include "Pictures/NativeImage.h"

#include "Core/Document.h"
#include "Platform/Host.h"
#include "Platform/NativeEncoder.h"

NativeImage::NativeImage(Document& theDoc) : theDoc(theDoc) {}

bool NativeImage::IsSupported() const {
    return theDoc.host.devices.encoder != nullptr;
}

void NativeImage::EncodeASync(const QImage& bitmap, double quality, EncodedCallback callback) {
    theDoc.Trace();
    if (!IsSupported())
        return;
    // Replacing the old owner drops the answer of an encode that still runs.
    request = std::make_unique<Owner>();
    theDoc.host.devices.encoder->EncodeJpeg(bitmap, quality, request->Bind(std::move(callback)));
}
