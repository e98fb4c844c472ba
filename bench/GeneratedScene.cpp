#include "GeneratedScene.h"

#include "Core/Palette.h"
#include "Core/SceneFormat.h"
#include "Platform/XmlDocument.h"

#include <QPointF>
#include <QRandomGenerator>
#include <QUuid>

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr QPointF setupPitch{900, 520};
constexpr double scatter = 30;
constexpr int stepCount = 3;
constexpr int walksPerSetup = 3;
constexpr std::array props{"SQUARETABLE", "ROUNDTABLE", "CHAIR", "SOFA", "LAPTOP", "DOG", "BUSH", "MONITOR"};
constexpr std::array lights{"FRESNELSMALL", "FRESNELMEDIUM", "FRESNELLARGE", "FLO4", "LIGHTPANEL", "LED"};

/// As long as the ids that the program makes.
QString ID(const QString& name, int setup = 0) {
    return QUuid::createUuidV5({}, name + u'/' + QString::number(setup)).toString(QUuid::WithoutBraces);
}

/// Writes one setup of twenty objects, and its shot.
class Setup {
public:
    Setup(XmlNode canvas, int number, QPointF origin)
        : canvas(canvas), number(number), origin(origin), random(number) {}

    void Write(XmlNode shots) {
        for (int walk = 0; walk < walksPerSetup; ++walk)
            AddWalk(walk);
        AddTrackingShot(shots);
        for (int place = 0; place < 3; ++place)
            AddPiece("GenericProp", Pick(props), {620, 60 + 130.0 * place});
        for (int place = 0; place < 2; ++place)
            AddPiece("GenericLight", Pick(lights), {780, 100 + 220.0 * place});

        XmlNode caption = AddObject("Caption", "Caption", Near({60, 0}));
        caption.Add("userText", QString("Crosses to mark %1").arg(number + 1));
        caption.Add("attachObjectID", ID("From0", number));
    }

private:
    QPointF Near(QPointF place) {
        return origin + place + QPointF(random.bounded(scatter), random.bounded(scatter));
    }

    const char* Pick(const auto& keys) { return keys[random.bounded(static_cast<int>(keys.size()))]; }

    XmlNode AddObject(const char* kind, const QString& name, QPointF position) {
        XmlNode object = canvas.AddChild(kind);
        object.Add("uniqueID", ID(name, number));
        object.Add("x", position.x());
        object.Add("y", position.y());
        object.Add("onPagesComma", number % GeneratedScene::pageCount + 1);
        return object;
    }

    void AddTurn(XmlNode object, const char* handle) {
        object.AddChild("SubObjects").AddChild(handle).Add("angle", random.bounded(2 * std::numbers::pi));
    }

    /// Present at the first step only, or from the second on.
    static void AddPresence(XmlNode object, bool atStart) {
        XmlNode events = object.AddChild("ObjectEvents");
        for (const int step : {0, 1}) {
            XmlNode event = events.AddChild("OnOffEvent");
            event.Add("active", atStart == (step == 0));
            event.Add("timeSliceUniqueID", ID("Step", step));
            event.Add("sequence", step);
        }
    }

    XmlNode AddPath(const char* kind, const QString& from, const QString& to, std::array<QPointF, 3> points) {
        XmlNode path = AddObject(kind, from + to, {});
        path.Add("fromConstraints", ID(from, number));
        path.Add("toConstraints", ID(to, number));
        path.Add("hardLine", false);
        XmlNode list = path.AddChild("Points");
        for (const QPointF point : points) {
            XmlNode element = list.AddChild("Point");
            element.Add("x", point.x());
            element.Add("y", point.y());
        }
        return path;
    }

    void AddWalk(int walk) {
        const double y = 50 + 90 * walk;
        const QPointF start = Near({60, y});
        const QPointF end = Near({440, y});
        const QString from = QString("From%1").arg(walk);
        const QString to = QString("To%1").arg(walk);
        const int color = random.bounded(Palette::colorCount);

        for (const bool atStart : {true, false}) {
            XmlNode character = AddObject("Character", atStart ? from : to, atStart ? start : end);
            character.Add("colorIndex", color);
            character.Add("female", walk == 1);
            AddTurn(character, "RotatorCharacter");
            AddPresence(character, atStart);
        }
        const QPointF gap(42, 0);
        XmlNode arrow = AddPath("WalkArrow", from, to, {start + gap, Near({250, y + 35}), end - gap});
        arrow.Add("colorIndex", color);
        arrow.Add("endArrowHead", true);
    }

    void AddTrackingShot(XmlNode shots) {
        XmlNode shot = shots.AddChild("ShotListCamera");
        shot.Add("uniqueID", ID("Shot", number));
        shot.Add("sequence", number);
        shot.Add("shotCameraNumber", number);

        const std::array ends{Near({100, 350}), Near({420, 350})};
        for (const int end : {0, 1}) {
            const QString name = QString("Camera%1").arg(end);
            XmlNode camera = AddObject("Camera", name, ends[end]);
            camera.Add("stopMarks", end + 1);
            AddTurn(camera, "RotatorCamera");
            AddPresence(camera, end == 0);

            XmlNode version = AddObject("ShotVersion", name + "Version", ends[end] + QPointF(0, 80));
            version.Add("shotID", ID("Shot", number));
            version.Add("versionNumber", end);
            version.Add("versionNickname", end == 0 ? "Wide on the door" : "Close on her hands");
            version.Add("versionLens", end == 0 ? 24 : 85);
            version.Add("attachObjectID", ID(name, number));
        }
        AddPath("Track", "Camera0", "Camera1", {ends[0], Near({260, 385}), ends[1]});
    }

    void AddPiece(const char* kind, const char* key, QPointF place) {
        XmlNode piece = AddObject(kind, QString("Piece%1").arg(pieces++), Near(place));
        piece.Add("objectKey", key);
        AddTurn(piece, "RotatorObject");
    }

    XmlNode canvas;
    int number;
    QPointF origin;
    QRandomGenerator random;
    int pieces = 0;
};

} // namespace

QByteArray GeneratedScene::Make(int objectCount) {
    const XmlDocument file(SceneFormat::root);
    XmlNode state = file.Root().AddChild(SceneFormat::currentSnapshot);
    const XmlNode canvas = state.AddChild("Canvas");
    XmlNode steps = state.AddChild("TimeSlices");
    const XmlNode shots = state.AddChild("ShotList").AddChild("ShotListItems");

    for (int sequence = 0; sequence < stepCount; ++sequence) {
        XmlNode step = steps.AddChild("TimeNumber");
        step.Add("uniqueID", ID("Step", sequence));
        step.Add("sequence", sequence);
    }
    const int setups = objectCount / objectsPerSetup;
    const int columns = static_cast<int>(std::ceil(std::sqrt(setups)));
    for (int number = 0; number < setups; ++number) {
        const auto [row, column] = std::div(number, columns);
        Setup(canvas, number, {column * setupPitch.x(), row * setupPitch.y()}).Write(shots);
    }
    return file.Root().Print();
}

QString GeneratedScene::LeadOf(int setup) {
    return ID("From0", setup);
}
