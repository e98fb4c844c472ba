#pragma once

#include "Platform/Owner.h"

class Document;

/// Encodes pictures without holding up the frames.
class NativeImage : public Owner {
public:
    explicit NativeImage(Document&) {}
};
