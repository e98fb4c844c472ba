/*
 * Checks which camera the viewfinder connects, in which modes, and what becomes of frames and
 * stills when the device misbehaves. A test lists camera devices on a simulated machine, starts
 * the editor or viewfinder on it, then reads through Lens() what was connected. SendFrame plays
 * the part of the hardware, and the last test runs the desktop's CameraDialog directly, with no
 * viewfinder around it.
 */
#include "Pictures/CameraModule.h"
#include "BottomBar/BottomDrawButton.h"
#include "Platform/CameraDialog.h"
#include "Platform/Window.h"
#include "pictures/Viewing.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

using namespace testing;

namespace {

using DeviceCamera = Viewing;

CameraDevice Facing(CameraPosition position, const char* id, std::vector<QSize> modes = {{640, 480}}) {
    return {.id = id, .position = position, .angleOfView = 1, .previewModes = modes};
}

TEST_F(DeviceCamera, TheLastBackCameraIsUsedAndElseAFrontOne) {
    using enum CameraPosition;
    // Of two back cameras the later one wins, so "a" and "b" give "b". Without a back camera the
    // front one is taken, and a device that faces neither way is not connected at all, which also
    // leaves the toolbar without its camera button.
    const std::pair<std::vector<CameraDevice>, QByteArrayList> cases[] = {
        {{Facing(Back, "a"), Facing(Back, "b"), Facing(Front, "c")}, {"b"}},
        {{Facing(Front, "a"), Facing(Other, "b")}, {"a"}},
        {{Facing(Other, "a")}, {}}};
    for (const auto& [devices, connected] : cases) {
        const Device device = Device::Desktop().WithCamera();
        device.camera->devices = devices;
        StartViewing(device);
        EXPECT_EQ(Lens().connectedIDs, connected);
        EXPECT_EQ(bool(Doc().bottomBar->cameraButton), !connected.isEmpty());
    }
}

TEST_F(DeviceCamera, TheLargestModesWithinTheLimitsAreAskedFor) {
    StartViewing(Device::Desktop().WithCamera());
    ASSERT_TRUE(Lens().connection);
    EXPECT_EQ(Lens().connection->previewMode, QSize(1280, 720));
    // Both sizes are 16:9, so the still shows the same view as the preview.
    EXPECT_EQ(Lens().connection->captureMode, QSize(3264, 1836));

    const Device tooSharp = Device::Desktop().WithCamera();
    // The only mode on offer exceeds the 1280 by 720 preview, so no listed mode fits and the
    // default camera is used.
    tooSharp.camera->devices = {Facing(CameraPosition::Back, "a", {{1920, 1080}})};
    StartViewing(tooSharp);
    EXPECT_TRUE(Lens().defaultCamera);
}

TEST_F(DeviceCamera, LostFramesAndAFailedDisconnectionDoNoHarm) {
    StartViewing();
    // The connection survives leaving the viewfinder, so the next frame arrives with no view to
    // show it.
    Lens().canDisconnect = false;
    Tap(BackControl());
    SendFrame();

    Enter();
    EXPECT_THAT(Lens().connectedIDs, SizeIs(1));
    SendFrame();
    EXPECT_EQ(Shoot(QImage()).picture, Landscape());
}

TEST_F(DeviceCamera, StartUpDoesNotWaitForASlowServiceWhoseCameraJoinsTheToolbarLater) {
    const Device device = Device::Desktop().WithCamera();
    // The list is emptied before the start and handed back later, followed by the signal, as a
    // slow service would do.
    const auto found = std::exchange(device.camera->devices, {});
    StartEditor(device);
    const BottomBar& toolbar = *Doc().bottomBar;
    EXPECT_FALSE(toolbar.cameraButton);

    Lens().devices = found;
    Do(Lens().devicesListed);
    // The late button's right edge meets the left edge of the draw button, with no gap or overlap.
    EXPECT_EQ(toolbar.cameraButton->X() + toolbar.cameraButton->Width(), toolbar.drawButton->X());
    Tap(*toolbar.cameraButton);
    EXPECT_EQ(Readout(), "27mm");
}

TEST_F(DeviceCamera, TheDesktopsCameraScreenGivesTheFrameOnShowOrNothing) {
    StartEditor(Device::Desktop().WithCamera());
    CameraDialog screen(TheHost().GetWindow(), TheHost().camera);
    QByteArrayList answers;
    for (const auto role : {QDialogButtonBox::AcceptRole, QDialogButtonBox::RejectRole}) {
        screen.TakeStill(TheHost().Bind([&](const QByteArray& file) { answers << file; }));
        SendFrame();
        auto* buttons = TheHost().GetWindow().NativeWidget().findChildren<QDialogButtonBox*>().last();
        for (QAbstractButton* button : buttons->buttons()) {
            if (buttons->buttonRole(button) == role)
                button->click();
        }
        EXPECT_FALSE(Lens().IsRunning());
    }
    // This must stop the test on failure, because first() below needs an element. Accepting gives
    // some file and rejecting gives an empty one, so the caller is answered either way.
    ASSERT_THAT(answers, ElementsAre(_, QByteArray()));
    EXPECT_EQ(QImage::fromData(answers.first()).size(), QSize(1280, 720));
}

} // namespace
