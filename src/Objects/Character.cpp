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

/// The outline of a face line, made once and shared by all of them: playback makes hundreds of copies at
/// a time, and a path and a brush of their own were three blocks for each face.
QPainterPath FaceLinePath(double radius, double spread) {
    struct Made {
        double radius;
        double spread;
        QPainterPath path;
    };
    static std::vector<Made> made;
    for (const Made& each : made) {
        if (each.radius == radius && each.spread == spread)
            return each.path;
    }
    Made& fresh = made.emplace_back(Made{radius, spread, {}});
    fresh.path.addRect(FaceLine(radius, spread));
    return fresh.path;
}

/// The names of the colour table, for the same reason.
const QString& ColorName(int index) {
    static const auto names = [] {
        std::array<QString, Document::colors.size()> made;
        for (std::size_t entry = 0; entry < made.size(); ++entry)
            made[entry] = QString::fromUtf8(Document::colors[entry].name);
        return made;
    }();
    return names.at(index);
}

} // namespace

Character::Character(Document& theDoc, int colorIndex)
    : CanvasObject(theDoc, ObjectKind::Character),
      body(mainObjects.Add<VectorImage>(theDoc.staticAssets->characterPrototype, 2 * radius * bodyMargin,
                                        2 * radius * bodyMargin)) {
    maxAngles = maxTurns;
    allowedSnapTypes = {ObjectKind::WalkArrow};
    doesPages = true;
    body.SetPosition(-radius * bodyMargin, -radius * bodyMargin);
    Character::SetColor(colorIndex);
}

QString Character::GetName() const {
    return colorName + (female ? " Female" : " Male");
}

void Character::SetColor(int index) {
    const ObjectColor& entry = Document::colors.at(index);
    CanvasObject::SetColor(index);
    color = entry.rgb;
    colorName = ColorName(index);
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
    // The faces follow the body in `mainObjects`, without a group of their own: one element less for
    // every character to settle, and two blocks less for every copy.
    constexpr int firstFace = 1;
    if (std::exchange(facesDrawnFemale, female) != female)
        mainObjects.RemoveChildrenFrom(firstFace);

    const bool timelineActive = theDoc.timeSlices->TimelineIsActive();
    int count = 0;
    // Drawing a face changes no handle, so the walk needs no copy of them.
    for (int index = 0; index < subObjects.ChildCount(); ++index) {
        const auto* turn = dynamic_cast<const RotatorCharacter*>(&subObjects.ChildAt(index));
        if (!turn || turn->hideRotationStop)
            continue;
        Element& face = InstantiateFaceLine(firstFace + count++);
        face.SetRotation(turn->angle);
        face.SetAlpha(timelineActive && !turn->timeActive ? disabledFaceAlpha : 1);
    }
    mainObjects.RemoveChildrenFrom(firstFace + count);
}

Element& Character::InstantiateFaceLine(int index) {
    if (index < mainObjects.ChildCount())
        return mainObjects.ChildAt(index);

    static const QBrush fill(Qt::black);
    auto& face = mainObjects.Add<Shape>();
    face.Draw(FaceLinePath(radius, faceSpread), fill);
    if (female)
        face.Draw(FaceLinePath(radius, secondFaceSpread), fill);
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
    return CloneFacing(GetSpecificAngle(0));
}

Character* Character::CloneFacing(double facing) {
    return &MakeLookAlike(Position(), facing);
}

Character& Character::MakeLookAlike(QPointF position, double facing) {
    auto& copy = Create<Character>(theDoc, ColorIndex());
    copy.SetPosition(position);
    copy.female = female;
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
