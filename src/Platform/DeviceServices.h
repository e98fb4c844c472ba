#pragma once

#include <memory>

class CameraRoll;
class CameraScreen;
class CameraService;
class FileDialog;
class NativeEncoder;
class OrientationSensor;
class PermissionService;
class PhotoLibrary;
class ShareSheet;
class SoundPlayer;
class MailComposer;

/// What a machine offers beyond files and the network. Each is null where there is no such service.
struct DeviceServices {
    std::shared_ptr<PermissionService> permissions;
    std::shared_ptr<CameraService> camera;
    std::shared_ptr<CameraScreen> cameraScreen;
    std::shared_ptr<CameraRoll> cameraRoll;
    std::shared_ptr<PhotoLibrary> photoLibrary;
    std::shared_ptr<FileDialog> fileDialog;
    std::shared_ptr<OrientationSensor> orientation;
    std::shared_ptr<SoundPlayer> sound;
    std::shared_ptr<MailComposer> mail;
    std::shared_ptr<ShareSheet> share;
    std::shared_ptr<NativeEncoder> encoder;
};
