/*
 * Draws a dark track with a coloured fill inside it, stretched over the finished share.
 * `InitSizes` sizes the track first and then reapplies the stored progress, because the fill's
 * size derives from the track's.
 */
#include "Dialog/ProgressBar.h"

#include "Platform/Display/VectorImage.h"
#include "Toolbox/MyMath.h"

namespace {

// Layout units.
constexpr double barHeight = 10;
constexpr double topBottomMargin = 2;

constexpr quint32 trackColor = 0x303030;

} // namespace

ProgressBar::ProgressBar(DialogBox& theBox)
    : ListItem(theBox), barColor(barDark.Add<VectorImage>(Artwork::Icon("ProgressFill"))) {
    itemEnabled = false;
    barDark.SetBackground(Rgb(trackColor));
    barColor.SetStretched(true);
}

void ProgressBar::InitSizes() {
    ListItem::InitSizes();
    itemHeight = Units(barHeight + 2 * topBottomMargin);
    const double barWidth = itemWidth * barPercentWidth;
    barDark.SetPosition(QPointF((itemWidth - barWidth) / 2, Units(topBottomMargin)).toPoint());
    barDark.SetSize(std::round(barWidth), std::round(Units(barHeight)));
    SetProgress(progress);
}

void ProgressBar::SetProgress(double fraction) {
    // A fraction such as 0.0 / 0.0, from a task without steps, is not finite and shows an empty
    // bar.
    progress = std::isfinite(fraction) ? MyMath::LimitAlpha(fraction) : 0;
    barColor.SetVisible(progress > 0);
    barColor.SetSize(barDark.Width() * progress, barDark.Height());
}
