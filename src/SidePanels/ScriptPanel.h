#pragma once

#include "SidePanels/SidePanel.h"

/// The frame of a "Script" panel at the left edge. The editor does not show one.
class ScriptPanel : public SidePanel {
public:
    explicit ScriptPanel(Document& theDoc);

    void Init() override;
    double BoxWidth() const override;
    double BoxHeight() const override;
};
