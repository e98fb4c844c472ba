#pragma once

#include "Dialog/ListItem.h"

class VectorImage;

/// A row that shows how far a long task has come. A new bar shows 2 %.
class ProgressBar : public ListItem {
public:
    explicit ProgressBar(DialogBox& theBox);

    /// The bar's share of the box's width.
    double barPercentWidth = 1;

    void SetProgress(double fraction);
    double Progress() const { return progress; }

    void InitSizes() override;

private:
    Group& barDark = Add<Group>();
    VectorImage& barColor;
    double progress = 0.02;
};
