#pragma once

#include "Platform/Display/Artwork.h"
#include "Platform/Display/Group.h"

class BottomBar;
class DialogBox;
class Document;
class VectorImage;

/// A cell of the toolbar with an icon in its middle. A press shows at once and acts two frames later,
/// so that the screen has answered before any slow work begins.
class BottomButton : public Group {
public:
    void Init(bool leftSeparator, bool rightSeparator);

    /// What a press does. The keyboard calls it directly; `force` then stands in for the lit state.
    virtual void Action(bool force = false) = 0;
    virtual void Reset() {}

    /// A plain button is lit while it is held, a toggle while it is on.
    bool IsLit() const { return state; }
    void SetToggleState(bool lit);

    /// Tints the icon red, slowly and again and again, until the button is next used.
    void StartPulse();
    void EndPulse();
    /// The square that holds the icon.
    Group& Icon() const { return iconHolder; }

protected:
    struct Look {
        /// The icon's name; none for a button that calls `SetIcon`.
        const char* icon = nullptr;
        /// The icon's side as a share of the bar's height.
        double iconScale = 0.7;
        double widthScale = 1;
        /// Makes the button a toggle that shows this cell while it is on.
        const char* onBackground = nullptr;
    };

    BottomButton(BottomBar& theBar, const Look& look);

    /// True swallows the press.
    virtual bool PreClickIntercept() { return false; }
    /// Closes an open box that holds a text field, and says whether there was one. Closing it may store or
    /// take back an edit, so a press of undo or redo does no more than that.
    bool ClosePromptInstead() const;

    void SetIcon(const Artwork& artwork);
    /// Scales a square element to the icon's place.
    void SetIcon(Element& picture);
    /// The stage point that the button's menus and toasts stand on.
    QPointF TopCenter() const;
    /// An empty menu above the button; null while another dialog is open.
    DialogBox* OpenMenu(const QString& title, double width) const;

    BottomBar& theBar;
    Document& theDoc;

private:
    bool IsToggle() const { return look.onBackground != nullptr; }
    void MakeButtonContent();
    void AddSeparator(double x, double length);
    void Draw();

    void MouseDown(PointerEvent& event);
    void MouseUp(PointerEvent& event);
    void Release();
    void CallAction();

    void ButtonPulse();
    void Pulsate(double amount);

    const Look look;
    VectorImage& background;
    Group& iconHolder;

    bool state = false;
    bool mousePressed = false;
    bool actionPending = false;
    qint64 lastPulse = 0;
};
