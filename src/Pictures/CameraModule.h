#pragma once

#include "Platform/Owner.h"

class Document;

/// The device's camera.
class CameraModule : public Owner {
public:
    explicit CameraModule(Document&) {}

    bool cameraAvailable = false;
};
