#include "Platform/Webcam.h"

#include "Platform/EventGuard.h"

#include <QCamera>
#include <QDir>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtMath>

#include <algorithm>
#include <atomic>

namespace {

constexpr double assumedAngleOfView = qDegreesToRadians(68.0);
constexpr int previewFrameRate = 30;

int AreaOf(QSize size) {
    return size.width() * size.height();
}

/// Spares a machine without a camera the loading of the media libraries.
bool MayHaveCamera() {
#ifdef Q_OS_LINUX
    return !QDir("/dev").entryList({"video*"}, QDir::System).isEmpty();
#else
    return true;
#endif
}

CameraDevice Describe(const QCameraDevice& camera) {
    std::vector<QSize> modes;
    for (const QCameraFormat& format : camera.videoFormats()) {
        const QSize mode = format.resolution();
        if (!mode.isEmpty() && std::ranges::find(modes, mode) == modes.end())
            modes.push_back(mode);
    }
    std::ranges::sort(modes, {}, AreaOf);
    return {.id = camera.id(),
            .position = CameraPosition::Back,
            .angleOfView = assumedAngleOfView,
            .previewModes = modes,
            .captureModes = modes};
}

/// The system's default camera comes last, where it wins.
std::vector<CameraDevice> ListCameras() {
    std::vector<CameraDevice> found;
    for (const QCameraDevice& camera : QMediaDevices::videoInputs())
        found.insert(camera.isDefault() ? found.end() : found.begin(), Describe(camera));
    return found;
}

/// The format nearest in size among those that are fast enough, or else among all; the fastest of equals.
QCameraFormat BestFormat(const QCameraDevice& camera, QSize size, int framesPerSecond) {
    const QList<QCameraFormat> formats = camera.videoFormats();
    const auto best = std::ranges::min_element(formats, {}, [&](const QCameraFormat& format) {
        const QSize misfit = format.resolution() - size;
        return std::tuple(qRound(format.maxFrameRate()) < framesPerSecond,
                          std::abs(misfit.width()) + std::abs(misfit.height()), -format.maxFrameRate());
    });
    return best == formats.end() ? QCameraFormat() : *best;
}

/// The middle of the frame, in exactly that size.
QImage Fitted(const QImage& frame, QSize size) {
    if (frame.isNull() || frame.size() == size)
        return frame;
    const QImage covering = frame.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QSize margin = (covering.size() - size) / 2;
    return covering.copy({QPoint(margin.width(), margin.height()), size});
}

} // namespace

/// A running camera. Frames that come faster than the program takes them are dropped, not queued.
class Webcam::Feed : public QObject {
public:
    Feed(const QCameraDevice& device, const QCameraFormat& format, std::function<void(const QImage&)> deliver)
        : deliver(std::move(deliver)), camera(device) {
        connect(&sink, &QVideoSink::videoFrameChanged, this, &Feed::FrameArrived, Qt::DirectConnection);
        // The camera joins last, because that starts GStreamer's pipeline. One that is changed while it
        // starts can freeze on its first frame, and then blocks for ever when it is taken down.
        camera.setCameraFormat(format);
        session.setVideoSink(&sink);
        session.setCamera(&camera);
        camera.start();
    }
    ~Feed() override { camera.stop(); }

    bool Failed() const { return camera.error() != QCamera::NoError; }

private:
    /// On any thread.
    void FrameArrived(const QVideoFrame& frame) {
        if (!frameWaiting.exchange(true))
            QMetaObject::invokeMethod(
                this, [this, frame] { TakeFrame(frame); }, Qt::QueuedConnection);
    }

    void TakeFrame(const QVideoFrame& frame) {
        const QImage image = frame.toImage().convertToFormat(QImage::Format_RGB32);
        frameWaiting = false;
        // A copy, since the handler may stop the camera.
        const auto handler = deliver;
        handler(image);
    }

    std::function<void(const QImage&)> deliver;
    std::atomic<bool> frameWaiting = false;
    QVideoSink sink;
    QCamera camera;
    QMediaCaptureSession session;
};

Webcam::Webcam(EventGuard& guard) : guard(guard) {}

Webcam::~Webcam() = default;

bool Webcam::Start(Callback<> devicesListed) {
    if (!MayHaveCamera())
        return false;
    // The first use of the media libraries can take seconds.
    search = std::async(std::launch::async, [this, devicesListed] {
        const auto announce = [this, devicesListed, found = ListCameras()] {
            devices = found;
            guard.Run(devicesListed);
        };
        QMetaObject::invokeMethod(&inbox, announce, Qt::QueuedConnection);
    });
    return true;
}

bool Webcam::Connect(const CameraDevice& device, const Connection& connection) {
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    const auto camera = std::ranges::find(cameras, device.id, &QCameraDevice::id);
    return camera != cameras.end() &&
           StartFeed(*camera, connection.previewMode, previewFrameRate, [connection](const QImage& frame) {
               connection.frameReady(Fitted(frame, connection.previewMode));
           });
}

bool Webcam::Disconnect() {
    feed.reset();
    return true;
}

bool Webcam::StartDefaultCamera(QSize size, int framesPerSecond, FrameHandler frameReady) {
    const QCameraDevice camera = QMediaDevices::defaultVideoInput();
    return !camera.isNull() && StartFeed(camera, size, framesPerSecond, frameReady);
}

void Webcam::StopDefaultCamera() {
    feed.reset();
}

bool Webcam::StartFeed(const QCameraDevice& device, QSize size, int framesPerSecond,
                       std::function<void(const QImage&)> frameReady) {
    feed.reset();
    feed = std::make_unique<Feed>(
        device, BestFormat(device, size, framesPerSecond),
        [this, frameReady](const QImage& frame) { guard.Run([&] { frameReady(frame); }); });
    if (feed->Failed())
        feed.reset();
    return feed != nullptr;
}
