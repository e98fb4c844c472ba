#include "Objects/Character.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Dialog/StaticAssets.h"
#include "Objects/AxisLine.h"
#include "Objects/WalkTool.h"
#include "Platform/Display/Shape.h"
#include "Platform/Display/VectorImage.h"
#include "SubObjects/RotatorCharacter.h"
#include "Time/TimeSlices.h"
#include "Toolbox/MyMath.h"
#include "Toolbox/StoredFields.h"

namespace {

constexpr int maxTurns = 5;
/// The body's picture holds a margin around the disc.
constexpr double bodyMargin = 1.1;

// A face line is a chord that spans this angle to either side of the facing.
constexpr double faceSpread = 0.85;
constexpr double secondFaceSpread = 1.2;
constexpr double faceLineWidth = 3;
constexpr double faceLineOverhang = 0.5;
constexpr double disabledFaceAlpha = 0.1;

/// A facing this close to an axis line counts as pointing along it.
constexpr double alignTolerance = 0.2;

/// For a facing along +x. The line's thickness lies inside the chord, so it ends within the outline.
QRectF FaceLine(double radius, double spread) {
    const double front = radius * std::cos(spread) + faceLineOverhang;
    const double halfLength = radius * std::sin(spread) + faceLineOverhang;
    return {front - faceLineWidth, -halfLength, faceLineWidth, 2 * halfLength};
}

} // namespace

Character::Character(Document& theDoc)
    : CanvasObject(theDoc, ObjectKind::Character),
      body(mainObjects.Add<VectorImage>(theDoc.staticAssets->characterPrototype, 2 * radius * bodyMargin,
                                        2 * radius * bodyMargin)),
      faceLines(mainObjects.Add<Group>()) {
    maxAngles = maxTurns;
    allowedSnapTypes = {ObjectKind::WalkArrow};
    doesPages = true;
    body.SetPosition(-radius * bodyMargin, -radius * bodyMargin);
    Character::SetColor(0);
}

QString Character::GetName() const {
    return colorName + (female ? " Female" : " Male");
}

void Character::SetColor(int index) {
    const ObjectColor& entry = Document::colors.at(index);
    CanvasObject::SetColor(index);
    color = entry.rgb;
    colorName = entry.name;
    body.SetColorTransform(entry.Tint());
}

void Character::DrawGraphics() {
    CanvasObject::DrawGraphics();
    DrawFaces();
    mustRender = true;
}

void Character::DrawSubGraphics() {
    CanvasObject::DrawSubGraphics();
    DrawRotationArrows();
}

void Character::DrawFaces() {
    if (std::exchange(facesDrawnFemale, female) != female)
        faceLines.RemoveAllChildren();

    const bool timelineActive = theDoc.timeSlices->TimelineIsActive();
    int count = 0;
    for (const RotatorCharacter* turn : subObjects.Children<RotatorCharacter>()) {
        if (turn->hideRotationStop)
            continue;
        Element& face = InstantiateFaceLine(count++);
        face.SetRotation(turn->angle);
        face.SetAlpha(timelineActive && !turn->timeActive ? disabledFaceAlpha : 1);
    }
    faceLines.RemoveChildrenFrom(count);
}

Element& Character::InstantiateFaceLine(int index) {
    if (index < faceLines.ChildCount())
        return faceLines.ChildAt(index);

    auto& face = faceLines.Add<Shape>();
    face.DrawRect(FaceLine(radius, faceSpread), Qt::black);
    if (female)
        face.DrawRect(FaceLine(radius, secondFaceSpread), Qt::black);
    return face;
}

Rotator& Character::MakeNewRotator() {
    return Create<RotatorCharacter>(*this);
}

bool Character::MainObjectHitTest(QPointF stagePoint) {
    const QPointF point = GlobalToLocal(stagePoint);
    return std::hypot(point.x(), point.y()) < radius + TouchClearance();
}

Character* Character::Clone() {
    return &MakeLookAlike(Position(), GetSpecificAngle(0));
}

Character& Character::MakeLookAlike(QPointF position, double facing) {
    auto& copy = Create<Character>(theDoc);
    copy.SetPosition(position);
    copy.female = female;
    copy.SetColor(ColorIndex());
    copy.onPages = onPages;
    copy.AddSelfToCorrectLayer();
    copy.AddAngle(facing);
    copy.DrawGraphics();
    return copy;
}

bool Character::CheckSnapObjectSpecific(const CanvasObject& target) {
    return target.Kind() != ObjectKind::WalkArrow || target.ColorIndex() == ColorIndex();
}

bool Character::WrapSnappingObjectSpecific(CanvasObject& target) {
    auto* path = dynamic_cast<LineBasedObject*>(&target);
    if (!path || path->ColorIndex() != ColorIndex())
        return false;
    FinalizePathSnap(*path);
    return true;
}

std::vector<CanvasObject*> Character::GetToggleGroup() {
    return WalkTool::GroupOf(*this, WalkTool::toggleGroupDepth);
}

std::optional<double> Character::HeadingAlong(const AxisLine& line) const {
    if (line.GetFirstFromConstraint() == UniqueID())
        return MyMath::Heading(line.GetLineStart(), line.GetLineEnd());
    if (line.GetFirstToConstraint() == UniqueID())
        return MyMath::Heading(line.GetLineEnd(), line.GetLineStart());
    return std::nullopt;
}

void Character::CheckRotatorAxisLineAlignment(const std::vector<AxisLine*>& lines) {
    for (RotatorCharacter* turn : subObjects.Children<RotatorCharacter>()) {
        turn->alignAxis = nullptr;
        for (AxisLine* line : lines) {
            const auto heading = HeadingAlong(*line);
            if (heading &&
                std::abs(std::remainder(*heading - turn->angle, 2 * std::numbers::pi)) < alignTolerance)
                turn->alignAxis = line;
        }
    }
}

void Character::UpdateAffectedRotations() {
    bool turned = false;
    for (RotatorCharacter* turn : subObjects.Children<RotatorCharacter>()) {
        if (const auto heading = turn->alignAxis ? HeadingAlong(*turn->alignAxis) : std::nullopt) {
            turn->angle = *heading;
            turned = true;
        }
    }
    if (turned)
        DrawGraphics();
}

void Character::AdditionalWrapAsXML(XmlNode element) const {
    element.Add("color", color);
    element.Add("colorName", colorName);
    element.Add("female", female);
}

void Character::AdditionalUnwrapXML(const StoredFields& element) {
    color = element.Integer("color", 0, 0xFFFFFF).value_or(color);
    element.Read("colorName", colorName);
    element.Read("female", female);
}
