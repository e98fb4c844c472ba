#pragma once

#include "Dialog/MenuItem.h"

/// A tile of a palette: an icon over a caption, a little taller than wide. The icon's scale is a
/// fraction of the tile's width, and 0 fills it.
class IconMenuItem : public MenuItem {
public:
    explicit IconMenuItem(DialogBox& theBox);

    void InitSizes() override;

protected:
    void DrawContent() override;
    void DrawBackground() override;

private:
    /// Gives the caption's top.
    double DrawCaption();
};
