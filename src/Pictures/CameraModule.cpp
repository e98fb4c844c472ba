/*
 * Chooses one camera from the service's list and relays its frames and captures to whoever called
 * Connect last. The constructor starts the service; a camera that is listed only later is picked
 * up in DevicesListed, which then emits cameraFound. Connect stores the callbacks and chooses the
 * modes, and Disconnect clears the callbacks again.
 */
#include "Pictures/CameraModule.h"

#include "Core/Document.h"
#include "Platform/Host.h"

namespace {

constexpr double degreesPerRadian = 57.2958;
constexpr double defaultFOV = 68;

/// The last mode of the list that fits within the limit.
std::optional<QSize> FindMaxCameraMode(const std::vector<QSize>& modes, QSize limit) {
    // Width and height must both fit: within 1920 by 1080, a mode of 1920 by 1440 fails. The
    // search runs from the back, so the result is the largest only if the list ascends.
    const auto found = std::find_if(modes.rbegin(), modes.rend(),
                                    [limit](QSize mode) { return mode.boundedTo(limit) == mode; });
    return found == modes.rend() ? std::nullopt : std::optional(*found);
}

} // namespace

CameraModule::CameraModule(Document& theDoc) : theDoc(theDoc), service(theDoc.host.devices.camera.get()) {
    Init();
}

void CameraModule::Init() {
    theDoc.Trace();
    try {
        if (service && service->Start(Bind([this] { DevicesListed(); })))
            ChooseDevice();
    } catch (const std::exception&) {
        // The program is of use without a camera, so a broken service must not end start-up.
    }
}

void CameraModule::ChooseDevice() {
    const std::vector<CameraDevice> devices = service->Devices();
    // Later matches overwrite earlier ones, so a back camera beats a front one, and within a
    // position the last listed wins.
    for (const CameraPosition position : {CameraPosition::Front, CameraPosition::Back}) {
        for (const CameraDevice& device : devices) {
            if (device.position == position)
                currentDeviceInfo = device;
        }
    }
    cameraAvailable = currentDeviceInfo.has_value();
}

void CameraModule::DevicesListed() {
    theDoc.Trace();
    if (cameraAvailable)
        return;
    ChooseDevice();
    if (cameraAvailable)
        cameraFound.Emit();
}

double CameraModule::GetNativeFOV() const {
    // The device gives radians: 1.2 becomes about 68.75 degrees.
    return currentDeviceInfo ? currentDeviceInfo->angleOfView * degreesPerRadian : defaultFOV;
}

bool CameraModule::Connect(CameraService::FrameHandler preview, Callback<> capture, QSize previewLimit,
                           QSize captureLimit) {
    theDoc.Trace();
    // Replaced before any check, so a call while connected swaps the receivers but keeps the
    // running modes, whatever the new limits.
    previewCallback = std::move(preview);
    captureCallback = std::move(capture);
    if (!currentDeviceInfo)
        return false;
    if (connected)
        return true;

    const auto previewMode = FindMaxCameraMode(currentDeviceInfo->previewModes, previewLimit);
    const auto captureMode = FindMaxCameraMode(currentDeviceInfo->captureModes, captureLimit);
    if (!previewMode)
        return false;
    finalPreviewSize = *previewMode;
    // A missing capture mode does not stop the preview; the old size then stays, 0 by 0 at first.
    finalCaptureSize = captureMode.value_or(finalCaptureSize);

    const CameraService::Connection connection{
        .previewMode = *previewMode,
        .captureMode = captureMode,
        .frameReady = Bind([this](const QImage& frame) { FrameReady(frame); }),
        .captureComplete = Bind([this](const QByteArray& data) { CaptureComplete(data); })};
    connected = service->Connect(*currentDeviceInfo, connection);
    return connected;
}

void CameraModule::FrameReady(const QImage& frame) {
    if (!frame.isNull())
        previewCallback(frame);
}

void CameraModule::CaptureComplete(const QByteArray& data) {
    if (!data.isEmpty())
        captureCallback();
}

void CameraModule::Disconnect() {
    theDoc.Trace();
    previewCallback = nullptr;
    captureCallback = nullptr;
    // If the service refuses, the flag stays true: the next Connect only swaps callbacks, and the
    // next Disconnect tries again.
    if (connected && service->Disconnect())
        connected = false;
}
