#pragma once

#include "Platform/Display/Group.h"
#include "Time/SliceKind.h"

class DialogBox;
class Document;
class Label;
class TimeSlices;
class XmlNode;

/// An entry of the timeline strip. It acts when it is pressed and released without the pointer leaving.
class Slice : public Group {
public:
    SliceKind Kind() const { return kind; }
    /// The middle of the entry along the strip.
    double GetCenter() const { return X() + Width() / 2; }

    /// The release of the present press will do nothing.
    void CancelPress() { mousePressed = false; }

    XmlNode WrapAsXML(XmlNode parent) const;
    void UnwrapXML(XmlNode element);

    QString uniqueID;
    /// The entry's index in the strip.
    int sequence = 0;
    /// Orders a new entry before (-1) or after (1) the one whose sequence it shares, until the next sort.
    int subSequence = 0;

protected:
    Slice(Document& theDoc, SliceKind kind);

    virtual void Action() {}
    virtual void AdditionalWrapAsXML(XmlNode element) const;
    virtual void AdditionalUnwrapXML(XmlNode element);

    /// A bold, white text; the font size is in the toolbar's units.
    Label& AddLabel(double fontSize);
    /// Takes this width and the toolbar's height, with the label in the middle.
    void FitAround(Label& label, double width);
    /// An empty menu above the entry.
    DialogBox& OpenMenu(const QString& title);
    /// Ends an edit of the strip: lays the toolbar out again and stores an undo state.
    void FinishStripEdit();

    Document& theDoc;
    TimeSlices& theTimeSlices;

private:
    void MouseDown();
    void MouseUp(PointerEvent& event);

    const SliceKind kind;
    bool mousePressed = false;
};
