#pragma once

#include "Platform/Display/Group.h"

class Document;

/// The live camera view.
class ViewFinder : public Group {
public:
    explicit ViewFinder(Document&) {}

    void Initialize() override { SetVisible(false); }
    bool IsViewFinderAvailable() const { return false; }
    void Activate() {}
    void Suspend() { SetVisible(false); }

    Callback<void(const QImage& picture, const QString& caption)> successCallback;
    Callback<> failureCallback;
};
