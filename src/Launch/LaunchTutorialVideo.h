#pragma once

#include "Platform/Owner.h"

/// The launch icon for the tutorial videos.
class LaunchTutorialVideo : public Owner {
public:
    void MenuTimeline() {}
};
