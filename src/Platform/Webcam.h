#pragma once

#include "Platform/CameraService.h"

#include <QObject>

#include <future>

class EventGuard;
class QCameraDevice;

/// The cameras of a desktop computer. A webcam tells neither where it looks nor how wide, so each counts
/// as a back camera with an angle of view of 68 degrees.
class Webcam : public CameraService {
public:
    explicit Webcam(EventGuard& guard);
    ~Webcam() override;

    bool Start(Callback<> devicesListed) override;
    std::vector<CameraDevice> Devices() const override { return devices; }
    bool Connect(const CameraDevice& device, const Connection& connection) override;
    bool Disconnect() override;
    bool StartDefaultCamera(QSize size, int framesPerSecond, FrameHandler frameReady) override;
    void StopDefaultCamera() override;

private:
    class Feed;

    bool StartFeed(const QCameraDevice& device, QSize size, int framesPerSecond,
                   std::function<void(const QImage&)> frameReady);

    EventGuard& guard;
    std::vector<CameraDevice> devices;
    std::unique_ptr<Feed> feed;
    /// Receives the result of the search on the program's thread.
    QObject inbox;
    /// Last, so that destruction waits for it first.
    std::future<void> search;
};
