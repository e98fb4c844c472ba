#pragma once

#include "Core/PreferenceKeys.h"
#include "Platform/Display/Artwork.h"
#include "Platform/Display/Group.h"

class Bitmap;
class DialogBox;
class Document;
class Label;
class LaunchScreen;

/// One icon of the home screen: a picture in grey tones above a caption. It darkens while pressed and
/// can pulse to draw the eye. A subclass names its picture and caption and supplies `Action`.
class LaunchIcon : public Group {
public:
    /// Loads the picture and lays the icon out. Running it again is cheap and adds nothing.
    void Init();
    /// Draws the picture for the screen's present pixel ratio.
    void LoadBitmap();
    void UnloadBitmap();

    /// Runs `Action` unless the scenes folder is missing.
    void PreAction();
    virtual void Action() = 0;

    const QString& Caption() const;
    const Bitmap& Picture() const { return iconImage; }

    /// A press began on the icon and has neither been released nor left it.
    bool IsPressed() const { return mousePressed; }
    bool IsSelected() const { return selected; }
    /// Shows or removes the press feedback.
    void SetSelected(bool on);
    /// Tints the picture by a value from 0 to 1, if the icon is `pulsating`.
    void Pulsate(double value);

    // Set by the launch screen when it builds its row.
    bool pulsating = false;
    /// The icon is placed hidden, and the row is to make room for it.
    bool expand = false;

protected:
    LaunchIcon(LaunchScreen& screen, const char* iconName, const QString& caption);

    /// Starts a menu above the icon, for the caller to fill and build; null while a dialog is open.
    DialogBox* OpenMenu(const QString& title, double width);
    /// Raises a counter in the preferences, saves them and gives the new count.
    int CountUse(Pref::Count counter);

    LaunchScreen& theScreen;
    Document& theDoc;

private:
    double Scale() const;
    void MouseDown(const PointerEvent& event);

    const Artwork artwork;
    Bitmap& iconImage;
    Label& label;
    double currentPulse = 0;
    bool selected = false;
    bool mousePressed = false;
};
