#pragma once

#include "Dialog/ListItem.h"
#include "Dialog/RowIcon.h"

/// A dark bar that divides a menu into sections.
class SectionHeader : public ListItem {
public:
    explicit SectionHeader(DialogBox& theBox);

    void MakeSectionHeader(const QString& text) { title = text; }
    const QString& Title() const { return title; }
    /// Adds a tappable icon before the title. The latest callback serves all icons of the bar.
    void AddIcon(const RowIcon& icon, Callback<> callback = {});

    void InitSizes() override;

protected:
    void DrawContent() override;

private:
    QString title;
    double leftMargin;
    Callback<> hitCallBack;
};
