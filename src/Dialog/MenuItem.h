#pragma once

#include "Dialog/ListItem.h"
#include "Dialog/RowIcon.h"

/// How the next page of a box comes in.
enum class Slide { None, Forward, Back };

/// A row with a title that may share its line. A tap closes the box, or clears it for the next
/// page, and only then calls back.
class MenuItem : public ListItem {
public:
    /// False leaves the row looking normal but ignores taps.
    bool itemSelectable = true;
    /// The share of the box's width; narrower rows flow left to right.
    double percentageWidth = 1;
    /// A tap clears the box for a refill instead of closing it.
    bool softDestruct = false;
    /// A tap clears the box, and the page that the callback builds slides in.
    Slide slideExit = Slide::None;
    RowIcon icon;
    /// Shows the icon alone, centred.
    bool iconCenter = false;

    void MakeMenu(const QString& title, Callback<> callback = {});
    const QString& Title() const { return setTitle; }
    /// Where the last press on the row was, on the stage.
    QPointF MouseDownPoint() const { return mouseDownPoint; }

    /// Switches the press highlight; switching it off cancels the tap.
    void SetSelection(bool select);
    bool IsSelected() const { return selected; }

    void InitSizes() override;

protected:
    explicit MenuItem(DialogBox& theBox) : ListItem(theBox) {}

    void ListenForTaps();
    /// True when the row has dealt with the tap and the box stays as it is.
    virtual bool CheckboxMouseUpHandling() { return false; }
    virtual void ResetRadioGroup() {}
    virtual void Action();

    /// The selection colour moved towards white.
    QColor HighlightColor(double strength) const;
    QColor PressedColor() const;

private:
    void MouseDown(const PointerEvent& event);
    void MouseUp(PointerEvent& event);

    QString setTitle;
    Callback<> callbackFunction;
    QPointF mouseDownPoint;
    bool selected = false;
};
