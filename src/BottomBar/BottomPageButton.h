#pragma once

#include "BottomBar/BottomButton.h"

/// Shows the current page and opens the "Pages" menu.
class BottomPageButton : public BottomButton {
public:
    explicit BottomPageButton(BottomBar& theBar);

    void Action(bool force = false) override;
    /// Takes the icon of the current page.
    void AutoUpdateBitmap();

private:
    void AddPageRow(DialogBox& menu, int page, const QString& title);
};
