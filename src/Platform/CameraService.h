#pragma once

#include "Platform/Callback.h"

#include <QImage>

#include <optional>
#include <vector>

enum class CameraPosition { Front, Back, Other };

struct CameraDevice {
    QByteArray id;
    CameraPosition position = CameraPosition::Other;
    /// The horizontal angle of view, in radians.
    double angleOfView = 0;
    // In pixels, from small to large.
    std::vector<QSize> previewModes;
    std::vector<QSize> captureModes;
};

/// The live pictures of the machine's cameras, one camera at a time.
class CameraService {
public:
    /// Gets each new frame between two frames of the program; a null image for one that was lost.
    using FrameHandler = Callback<void(const QImage&)>;

    struct Connection {
        QSize previewMode;
        std::optional<QSize> captureMode;
        /// The frames have the size of the preview mode.
        FrameHandler frameReady;
        Callback<void(const QByteArray& data)> captureComplete;
    };

    virtual ~CameraService() = default;

    /// False when the service is not supported. It never waits: a service that needs time to find its
    /// devices lists none at first, and calls `devicesListed` when it has them.
    virtual bool Start(Callback<> devicesListed) = 0;
    virtual std::vector<CameraDevice> Devices() const = 0;

    virtual bool Connect(const CameraDevice& device, const Connection& connection) = 0;
    /// False when the device stays connected.
    virtual bool Disconnect() = 0;

    /// Runs the system's default camera, favouring the frame rate over the size. False without one.
    virtual bool StartDefaultCamera(QSize size, int framesPerSecond, FrameHandler frameReady) = 0;
    virtual void StopDefaultCamera() = 0;
};
