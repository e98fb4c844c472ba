#pragma once

#include "Platform/Owner.h"

/// The launch icon for the about and support pages.
class LaunchAbout : public Owner {
public:
    void AutoShowChangeLog() {}
    void AutoCheckForUpdate() {}
};
