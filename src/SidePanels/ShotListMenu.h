#pragma once

#include "SidePanels/MenuButton.h"

class ShotList;

/// The shot list's menu button, with the commands for a new shot, the numbering and renumbering.
class ShotListMenu : public MenuButton {
public:
    explicit ShotListMenu(ShotList& shotList);

protected:
    void Action() override;

private:
    QPointF BottomCenter() const;
    void MenuNewShot();
    void MenuRenumber();
    void MenuRenumberOK();

    ShotList& theShotList;
};
