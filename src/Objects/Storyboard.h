#pragma once

#include "Objects/AttachedBox.h"

class PictureView;

/// A stored picture in a frame, with a caption under it; usually attached to a camera.
class Storyboard : public AttachedBox {
public:
    explicit Storyboard(Document& theDoc);
};
