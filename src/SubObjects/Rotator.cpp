/*
 * Implements the handle that turns an object, and the menu for that turn. The angle is the leading
 * value: dragging sets it from the pointer's direction, and drawing derives the handle's position
 * from it. Tap() gathers the rows that suit the object's current turns, and the callbacks here
 * change the state and finish in FinishEdit(), which redraws and saves an undo state. The angle,
 * its offset and two flags are what the XML methods write and read back.
 */
#include "SubObjects/Rotator.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Dialog/CalloutArrow.h"
#include "Dialog/DialogBox.h"
#include "Objects/CanvasObject.h"
#include "Platform/Display/Label.h"
#include "SubObjects/RotatorCamera.h"
#include "SubObjects/RotatorCharacter.h"
#include "SubObjects/RotatorNoMenu.h"
#include "SubObjects/RotatorObject.h"
#include "Toolbox/MyMath.h"

namespace {

/// Half the side of the square in which the disc stands, before auto-scale.
constexpr double rotatorSize = 10;
constexpr double discRadius = rotatorSize;
constexpr double numberSize = 14;
constexpr double menuWidth = 250;

} // namespace

// The name selects the subclass to create and must match exactly; an unknown name gives nullptr,
// which the caller has to handle.
Rotator* Rotator::CreateByName(std::string_view className, CanvasObject& owner) {
    if (className == "Rotator")
        return &Create<Rotator>(owner);
    if (className == "RotatorCharacter")
        return &Create<RotatorCharacter>(owner);
    if (className == "RotatorCamera")
        return &Create<RotatorCamera>(owner);
    if (className == "RotatorObject")
        return &Create<RotatorObject>(owner);
    if (className == "RotatorNoMenu")
        return &Create<RotatorNoMenu>(owner);
    return nullptr;
}

double Rotator::CalculateScaledRadius() const {
    // Follows the auto-scale by half: with a radius of 40 and an auto-scale of 2, the distance is
    // 40 * 3 / 2 = 60, not 80.
    return theObject.RotatorRadius() * (theObject.AutoScale(theObject.autoScaleFactor) + 1) / 2;
}

double Rotator::InnerRadius() const {
    return theObject.RotatorClearance();
}

void Rotator::CalculatePosition() {
    SetPosition(MyMath::Polar(angle, CalculateScaledRadius()));
}

void Rotator::DrawGraphics() {
    if (!theObject.IsSelected())
        return;
    CalculatePosition();
    const double scale = theObject.AutoScale();
    // The line is drawn in the handle's own coordinates, so its inner end is taken relative to
    // Position(), which CalculatePosition() must have updated before.
    const QPointF innerOrigin = MyMath::Polar(angle, InnerRadius()) - Position();

    Shape& shape = ClearedFigure();
    shape.DrawLine({}, innerOrigin, Shape::Pen(Rgb(0x000000, LineOpacity()), 1));
    shape.DrawCircle({}, discRadius * scale, Qt::black);
    DrawNumber(scale);
}

void Rotator::DrawNumber(double scale) {
    if (!numberLabel)
        numberLabel = Add<Label>(QString(), TextStyle{.size = numberSize, .bold = true, .color = Qt::white});
    numberLabel->SetVisible(number > 0);
    numberLabel->SetText(QString::number(number));
    numberLabel->SetScale(scale);
    // Digits have no descenders, so their middle lies above that of the line.
    constexpr double digitMiddle = 0.44 * numberSize;
    // Shifts by the scaled half width and digit middle to centre the number on the disc: a text 16
    // wide at scale 2 moves by -16 across and by -2 * 6.16 = -12.32 down.
    numberLabel->SetPosition(-scale * QPointF(numberLabel->TextSize().width() / 2, digitMiddle));
}

bool Rotator::HitTest(QPointF stagePoint) {
    return MyMath::Distance(stagePoint, LocalToGlobal({})) < TouchClearance() * theDoc.screen->guiScale;
}

void Rotator::Move(QPointF stagePoint, QPointF /*delta*/) {
    angle = MyMath::Heading(theObject.LocalToGlobal({}), stagePoint);
    // Otherwise the next move of the line that holds the object would bring the old facing back.
    theObject.SaveRotationOffsets();
    theObject.DrawGraphics();
}

void Rotator::Tap() {
    theDoc.Trace();
    const std::vector<Rotator*> turns = theObject.GetRotators();
    // Counts the turns that are not hidden. With three turns of which one shows, that one gets no
    // row to delete or hide it, while the two hidden ones do, since removing them leaves it in
    // place.
    const auto shownTurns = std::ranges::count(turns, false, &Rotator::hideRotationStop);
    // An object always keeps one turn that shows.
    const bool isDispensable = shownTurns >= 2 || hideRotationStop;
    const bool hasNextTurn = turns.back() != this;

    DialogBox& dialog = BeginMenu("Edit Turn");
    AddActionRows(dialog, std::ssize(turns) < theObject.maxAngles, isDispensable);
    // Adds the heading just when at least one row is due to follow it.
    if (isDispensable || hasNextTurn || HasTypeSpecificSettings())
        dialog.AddSection("Settings");
    TypeSpecificSettings(dialog);
    if (isDispensable)
        AddSettingRow(dialog, "Hide Turn", hideRotationStop);
    if (hasNextTurn)
        AddSettingRow(dialog, "Turn Back Again", turnBackAgain);
    ShowMenu(dialog);
}

DialogBox& Rotator::BeginMenu(const QString& title) {
    return DialogBox::Open(theDoc, title, menuWidth, Modality::Modeless, Placement::Callout, *this);
}

void Rotator::ShowMenu(DialogBox& dialog) {
    dialog.Build();
    theDoc.calloutArrow->Activate(*this, dialog);
}

void Rotator::AddActionRows(DialogBox& dialog, bool mayInsert, bool mayDelete) {
    dialog.AddSection("Actions");
    if (mayInsert) {
        dialog.AddRow("Insert Turn Before", Bind([this] { MenuInsertRotation(false); }));
        dialog.AddRow("Insert Turn After", Bind([this] { MenuInsertRotation(true); }));
    }
    if (mayDelete)
        dialog.AddRow("Delete Turn", Bind([this] { MenuDeleteRotation(); }), {"RowDelete", 0.6});
}

// The callback writes to the setting after this method has returned, so it must be a member of
// this rotator, not a local variable.
void Rotator::AddSettingRow(DialogBox& dialog, const QString& label, bool& setting) {
    dialog.AddCheck(label, setting, Bind([this, &setting](bool checked) {
                        setting = checked;
                        FinishEdit();
                    }));
}

void Rotator::MenuInsertRotation(bool after) {
    theDoc.Trace();
    theObject.InsertRotator(*this, after);
    theObject.UpdateVisibility();
    FinishEdit();
}

void Rotator::MenuDeleteRotation() {
    theDoc.Trace();
    theObject.DeleteRotator(*this);
    FinishEdit();
}

void Rotator::FinishEdit() {
    // The offsets come first and the undo state last, so that the saved state holds the finished
    // edit.
    theObject.SaveRotationOffsets();
    theObject.DrawGraphics();
    theObject.mustRender = true;
    theDoc.screen->ScheduleScreenUpdate();
    theDoc.undo->SaveState();
}

void Rotator::AdditionalWrapAsXML(XmlNode element) const {
    element.Add("angle", angle);
    element.Add("angleOffset", angleOffset);
    element.Add("turnBackAgain", turnBackAgain);
    element.Add("hideRotationStop", hideRotationStop);
}

void Rotator::UnwrapXML(XmlNode element) {
    SubObject::UnwrapXML(element);
    // A missing angle keeps the value that the rotator already has.
    angle = element.Angle("angle").value_or(angle);
    angleOffset = element.Angle("angleOffset").value_or(angleOffset);
    element.Read("turnBackAgain", turnBackAgain);
    element.Read("hideRotationStop", hideRotationStop);
}
