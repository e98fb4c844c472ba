/*
 * Implements the camera, camera screen, camera roll, orientation sensor and sound player in
 * memory. Public fields set the answers beforehand or record the calls, so a test steers and
 * checks them directly. `FakeCamera` keeps the frame handler that a successful start hands it, and
 * `SendFrame` later calls it.
 */
#pragma once

#include "Platform/CameraRoll.h"
#include "Platform/CameraScreen.h"
#include "Platform/CameraService.h"
#include "Platform/Clock.h"
#include "Platform/OrientationSensor.h"
#include "Platform/SoundPlayer.h"

#include <QStringList>

/// One back camera of 68 degrees whose largest usable preview is 1280 x 720. It sends a frame only when told.
class FakeCamera : public CameraService {
public:
    // Keeps the callback without calling it; the test calls `devicesListed` when the list is to
    // arrive.
    bool Start(Callback<> listed) override {
        devicesListed = std::move(listed);
        return supported;
    }
    std::vector<CameraDevice> Devices() const override { return devices; }

    bool Connect(const CameraDevice& device, const Connection& wanted) override {
        // Recorded before the outcome is decided, so refused attempts count too. A refusal leaves
        // an earlier connection in place.
        connectedIDs << device.id;
        if (canConnect)
            connection = wanted;
        return canConnect;
    }
    // When refused, the connection stays and `IsRunning` remains true.
    bool Disconnect() override {
        if (canDisconnect)
            connection.reset();
        return canDisconnect;
    }

    bool StartDefaultCamera(QSize, int, FrameHandler frameReady) override {
        if (hasDefaultCamera)
            defaultCamera = std::move(frameReady);
        return hasDefaultCamera;
    }
    void StopDefaultCamera() override { defaultCamera = nullptr; }

    bool IsRunning() const { return connection || defaultCamera; }
    // Needs `IsRunning()`. A connected device goes before the default camera if both are open.
    void SendFrame(const QImage& frame) const {
        (connection ? connection->frameReady : defaultCamera)(frame);
    }

    // The angle is in radians: 68 x pi / 180 is about 1.1868. The preview list also holds a mode
    // above the largest usable one.
    std::vector<CameraDevice> devices{{.id = "back",
                                       .position = CameraPosition::Back,
                                       .angleOfView = 1.1868,
                                       .previewModes = {{640, 480}, {1280, 720}, {1920, 1080}},
                                       .captureModes = {{1920, 1080}, {3264, 1836}, {3264, 2448}}}};
    bool supported = true;
    bool canConnect = true;
    bool canDisconnect = true;
    bool hasDefaultCamera = true;

    Callback<> devicesListed;
    /// Of every attempt to connect.
    QByteArrayList connectedIDs;
    std::optional<Connection> connection;
    FrameHandler defaultCamera;
};

class FakeCameraScreen : public CameraScreen, public Owner {
public:
    explicit FakeCameraScreen(Clock& clock) : clock(clock) {}

    void TakeStill(Answer answer) override {
        ++timesOpened;
        // `still` is read when the posted call runs, so a test may set it after the screen has
        // opened.
        clock.Post(Bind([this, answer] { answer(still); }));
    }

    /// The photo that the user takes; without one the user cancels.
    QByteArray still;
    int timesOpened = 0;

private:
    Clock& clock;
};

class FakeCameraRoll : public CameraRoll {
public:
    void Add(const QImage& picture) override { pictures.push_back(picture); }

    std::vector<QImage> pictures;
};

class FakeOrientationSensor : public OrientationSensor {
public:
    StageOrientation Orientation() const override { return orientation; }

    // A change is not announced; the next call of `Orientation` returns it.
    StageOrientation orientation = StageOrientation::RotatedRight;
};

class FakeSoundPlayer : public SoundPlayer {
public:
    // Keeps order and repeats, so a sound played twice is listed twice.
    void Play(const QString& path) override { played << path; }

    QStringList played;
};
