#pragma once

#include "Dialog/ListItem.h"

/// A faint line across the box, one pixel high.
class Separator : public ListItem {
public:
    explicit Separator(DialogBox& theBox) : ListItem(theBox) {}

    void InitSizes() override;
};
