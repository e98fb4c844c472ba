#pragma once

#include "Platform/Display/Color.h"
#include "Platform/Display/Group.h"

class DialogBox;
class Document;

/// The base of every row of a `DialogBox`. A row's options may be set at any time before the box is
/// built. Its picture exists only while it is near the viewport, so a long list costs little.
class ListItem : public Group {
public:
    /// False greys the row and makes it ignore taps.
    bool itemEnabled = true;
    bool hasDivider = true;

    /// Settles the row's size from its options. The box calls it when it lays the row out.
    virtual void InitSizes();
    /// Puts the row there, `height` high, with its edges on whole pixels.
    void PlaceAt(QPointF corner, double height);
    double ItemWidth() const { return itemWidth; }
    double ItemHeight() const { return itemHeight; }

    /// Draws the row anew, for instance after its state was changed from outside.
    void DrawGraphics();
    void DestroyPicture();
    bool HasPicture() const { return hasPicture; }

    /// The row's page has slid in.
    virtual void PostSlide() {}
    /// The box closes or is cleared.
    virtual void CleanUp() {}
    /// Another box stands in front of this one's for a while, or has gone again.
    virtual void StepAside(bool /*aside*/) {}
    /// The row has moved on the stage; native controls follow it.
    virtual void PositionStageObjects() {}

protected:
    explicit ListItem(DialogBox& theBox);

    /// Adds the row's picture to `itemContent`, which is empty.
    virtual void DrawContent() {}
    virtual void DrawBackground() {}

    /// Layout units in pixels.
    double Units(double units) const;
    double StandardHeight() const;
    /// A line along the top edge, and one down the left edge of a row that is narrower than the box.
    void DrawDividers(const QColor& color);
    /// Draws the row anew if it has a picture.
    void Redraw();

    static inline const QColor dividerColor = Rgb(0x000000, 0.3);

    DialogBox& theBox;
    Document& theDoc;
    Group& itemContent = Add<Group>();
    double itemWidth = 0;
    double itemHeight = 0;

private:
    bool hasPicture = false;
};
