#pragma once

#include "Objects/AxisLine.h"

/// A straight rail with free ends. Lights are held to it as cameras are to an axis line.
class SpeedRail : public AxisLine {
public:
    explicit SpeedRail(Document& theDoc);

protected:
    DrawingStyles PrepareDrawingStyles() const override;
    QString MenuTitle() const override { return "Edit Speed Rail"; }
};
