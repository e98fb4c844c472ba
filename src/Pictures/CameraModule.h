#pragma once

#include "Platform/CameraService.h"
#include "Platform/Signal.h"

class Document;

/// The device's camera: the back one, else the front one. Whoever connects it asks for the permission.
class CameraModule : public Owner {
public:
    explicit CameraModule(Document& theDoc);

    /// The horizontal angle of view, in degrees.
    double GetNativeFOV() const;

    /// Connects with the largest modes within the limits. False without a camera, without such a preview
    /// mode, or when the device refuses.
    bool Connect(CameraService::FrameHandler preview, Callback<> capture, QSize previewLimit,
                 QSize captureLimit);
    /// No callback runs afterwards, even if the device stays connected.
    void Disconnect();

    /// Decides whether the program offers anything that uses the live camera.
    bool cameraAvailable = false;
    /// A camera has turned up after start-up, which does not wait for a slow service.
    Signal<> cameraFound;
    // The sizes of the modes that were chosen last.
    QSize finalPreviewSize{0, 0};
    QSize finalCaptureSize{0, 0};

private:
    void Init();
    void ChooseDevice();
    void DevicesListed();
    void FrameReady(const QImage& frame);
    void CaptureComplete(const QByteArray& data);

    Document& theDoc;
    /// Null where the machine has none.
    CameraService* const service;
    std::optional<CameraDevice> currentDeviceInfo;
    bool connected = false;
    CameraService::FrameHandler previewCallback;
    Callback<> captureCallback;
};
