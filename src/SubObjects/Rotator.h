#pragma once

#include "SubObjects/SubObject.h"

#include <string_view>

class DialogBox;
class Label;

/// A turn: one facing of its object, shown as a disc on a line. Dragging aims it, a tap opens its menu.
class Rotator : public SubObject {
public:
    using SubObject::SubObject;

    /// A new turn of the class with that `ClassName`; null for any other name.
    static Rotator* CreateByName(std::string_view className, CanvasObject& owner);

    const char* ClassName() const override { return "Rotator"; }
    Rotator* AsRotator() override { return this; }
    void Init() override { CalculatePosition(); }
    void DrawGraphics() override;
    bool HitTest(QPointF stagePoint) override;
    void Move(QPointF stagePoint, QPointF delta) override;
    void Tap() override;
    double CalloutClearance() const override { return 11; }
    void UnwrapXML(XmlNode element) override;

    /// The distance of the handle from its object's centre.
    virtual double CalculateScaledRadius() const;
    void CalculatePosition();

    /// The number on the disc, counted from 1; 0 shows none.
    void SetText(int turnNumber) { number = turnNumber; }
    int Number() const { return number; }

    /// Radians from +x towards +y; not normalised.
    double angle = 0;
    /// The facing relative to the axis line that the object is held to.
    double angleOffset = 0;
    /// The subject turns to the next facing and back again.
    bool turnBackAgain = false;
    /// The turn keeps its number, but its object draws no mark for it.
    bool hideRotationStop = false;
    /// The turn is on at the time step shown.
    bool timeActive = true;

protected:
    void AdditionalWrapAsXML(XmlNode element) const override;

    /// How far from the object's centre the handle's line ends.
    virtual double InnerRadius() const;
    virtual double LineOpacity() const { return 1; }

    virtual bool HasTypeSpecificSettings() const { return false; }
    virtual void TypeSpecificSettings(DialogBox& /*dialog*/) {}

    /// An empty menu beside the handle, and the way to show it once it has its rows.
    DialogBox& BeginMenu(const QString& title);
    void ShowMenu(DialogBox& dialog);
    /// Adds a check row that flips one of this turn's own fields.
    void AddSettingRow(DialogBox& dialog, const QString& label, bool& setting);
    /// Ends an edit made from a menu: redraws the object and stores an undo state.
    void FinishEdit();

private:
    void DrawNumber(double scale);
    void AddActionRows(DialogBox& dialog, bool mayInsert, bool mayDelete);
    void MenuInsertRotation(bool after);
    void MenuDeleteRotation();

    int number = 0;
    Ref<Label> numberLabel;
};
