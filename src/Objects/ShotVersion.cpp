/*
 * Composes a camera label's text from its own fields, its shot's card and the scene's switches,
 * and keeps the card in step. The card is looked up by id whenever it is needed, and the text
 * stays as it is when none is found. Edits end in `VersionEditCleanup`, which rebuilds labels
 * before it tells the card. A drag gathers the camera group at its start, takes a target only from
 * that group, and then hangs the label on the new camera.
 */
#include "Objects/ShotVersion.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/SceneLimits.h"
#include "Core/SceneSettings.h"
#include "Dialog/StaticAssets.h"
#include "Objects/Camera.h"
#include "SidePanels/Arranger/ShotListCamera.h"
#include "SidePanels/ShotList.h"
#include "SidePanels/VersionMenu.h"
#include "Toolbox/StoredFields.h"
#include "Toolbox/StringUtils.h"

#include <limits>

namespace {

constexpr quint32 labelColor = 0x255681;
constexpr double leaderShortening = 5;
/// A label's lines hold this many characters, and one more for every few by which the text is longer.
constexpr qsizetype shortestLine = 10;
constexpr qsizetype charactersPerExtra = 4;
/// A header and a text that are both shorter than this leave nothing to tap.
constexpr qsizetype shortestVisibleText = 2;

// A carriage return is the line break of label text, so a field that holds one would otherwise
// split the label where it stands.
QString OnOneLine(QString text) {
    return text.replace('\r', ' ');
}

// The separator goes only between two parts, so a text whose first part is missing doesn't start
// with one.
void Append(QString& text, const char* separator, const QString& more) {
    if (!text.isEmpty())
        text += QLatin1String(separator);
    text += more;
}

} // namespace

ShotVersion::ShotVersion(Document& theDoc) : Caption(theDoc, ObjectKind::ShotVersion) {
    selfDescription = QStringLiteral("Shot Version");
    blackFrame = false;
    blackFrameAlpha = 0.5;
    overrideTextColor = labelColor;
    textAlign = TextAlign::Center;
    userText.clear();
    allowedSnapTypes = {ObjectKind::Camera};
    canReSnap = true;
}

// The id is assigned nowhere else, so each change of it is followed by `ConstraintsChanged`.
void ShotVersion::SetShotID(const QString& id) {
    shotID = id;
    ConstraintsChanged();
}

ShotListCamera* ShotVersion::FindShotObject() const {
    return theDoc.shotList->GetShotObjectByID(shotID);
}

Camera* ShotVersion::FindCamera() const {
    return dynamic_cast<Camera*>(FindAttachObject());
}

int ShotVersion::ShotAttachOrProvision(Camera& camera) {
    theDoc.Trace();
    const auto versions = camera.FindShotVersions();
    // The label is already attached and so may be in the list itself; only another version can
    // name a shot to join.
    const auto other =
        std::ranges::find_if(versions, [this](ShotVersion* version) { return version != this; });
    SetShotID(other == versions.end() ? theDoc.shotList->MakeNewShotListCamera().UniqueID()
                                      : (*other)->shotID);
    // Comes after the id is set, because the label finds its card by that id.
    BuildCameraLabel();
    return static_cast<int>(versions.size());
}

void ShotVersion::BuildCameraLabel() {
    const ShotListCamera* shot = FindShotObject();
    if (!shot)
        return;

    const SceneSettings& settings = *theDoc.sceneSettings;
    QString header;
    QString text;
    // The first version carries the shot's number in the header. Later ones leave the header empty
    // and start the text with their version number.
    if (settings.showFieldShotNumber && versionNumber == 0)
        header = theDoc.MakeCameraNumber(shot->shotCameraNumber, NumberStyle::Short);
    else if (settings.showFieldShotNumber)
        text = theDoc.MakeVersionNumber(versionNumber, NumberStyle::Short);

    if (settings.showFieldNickname && !versionNickname.isEmpty())
        Append(text, ": ", OnOneLine(versionNickname));
    // The details take a new line in brackets: nickname "Wide" with type "CU" and lens 35 gives
    // "Wide", a break, then "(CU, 35 mm)", before long lines are broken.
    if (const QString details = LabelDetails(*shot); !details.isEmpty())
        Append(text, "\r", '(' + details + ')');

    text = LabelLineBreaker(text);
    // Each field is within the limit of one text, but the label joins several and breaks their lines.
    if (constexpr qsizetype widest = 6; text.size() * widest > SceneLimits::textLength)
        text.truncate(StringUtils::EncodedPrefix(text, SceneLimits::textLength));
    // With every field switched off or empty, both parts are empty and the label reads
    // "(Description)". A single character is kept and stands before it.
    if (header.size() < shortestVisibleText && text.size() < shortestVisibleText)
        text += "(Description)";

    if (header != HeaderText() || text != SystemText())
        SetHeaderAndSystemText(header, text);
}

// Joins the fields that are switched on and filled in. Type "CU", no lens and props "Lamp" give
// "CU, Props: Lamp".
QString ShotVersion::LabelDetails(const ShotListCamera& shot) const {
    QString details;
    const auto add = [&details](bool shown, const char* prefix, const QString& value) {
        if (shown && !value.isEmpty())
            Append(details, ", ", prefix + OnOneLine(value));
    };

    const SceneSettings& settings = *theDoc.sceneSettings;
    add(settings.showFieldType, "", versionShotType);
    add(settings.showFieldLens, "", LensText());
    add(settings.showFieldProps, "Props: ", shot.shotProps);
    add(settings.showFieldEquipment, "Gear: ", shot.shotEquipment);
    add(settings.showFieldCrew, "Crew: ", shot.shotCrew);
    return details;
}

QString ShotVersion::LabelLineBreaker(QString text) {
    text.replace(QLatin1String("  "), QLatin1String(" "));
    // A text of 30 characters gets lines of 10 + 20 / 4 = 15; one of 10 or fewer stays at 10.
    const qsizetype limit =
        shortestLine + std::max<qsizetype>(text.size() - shortestLine, 0) / charactersPerExtra;

    // Each word gains a break at most, so the result grows once; the words are read in place.
    QString result;
    result.reserve(2 * text.size());
    qsizetype lineLength = 0;
    bool first = true;
    // Only spaces part words, so a break already in the text sits inside a word, and a word longer
    // than the limit is not split.
    for (const QStringView word : QStringView(text).tokenize(u' ')) {
        // The text brings its own break here, so the count starts again. The whole word is then
        // counted, with the part before the break.
        if (word.contains('\r')) {
            lineLength = 0;
        } else if (!first && lineLength + word.size() > limit &&
                   !StringUtils::IsUnitAfterNumber(result, word)) {
            result += '\r';
            lineLength = 0;
        }
        // The space is added after a break too, so a broken line begins with one, and it counts.
        // The test above leaves it out: at a limit of 15, a line of 10 still takes a word of 5 and
        // ends at 16.
        if (!result.isEmpty()) {
            result += ' ';
            ++lineLength;
        }
        result += word;
        lineLength += word.size();
        first = false;
    }
    return result;
}

QString ShotVersion::LensText() const {
    return versionLens == 0 ? QString() : QString::number(versionLens) + " mm";
}

QString ShotVersion::TypeText(const QString& code) {
    return StaticAssets::ResolveShotType(code) + " (" + code + ')';
}

void ShotVersion::VersionEditCleanup(bool wholeShot) {
    theDoc.Trace();
    ShotListCamera* shot = FindShotObject();
    if (!shot)
        return;

    if (wholeShot)
        shot->RebuildShotLabels();
    else
        BuildCameraLabel();
    shot->VersionDataChanged();
}

void ShotVersion::ContextMenu(QPointF /*stagePoint*/, DialogBox* /*dialog*/) {
    VersionMenu::OpenAtLabel(*this);
}

// `CheckSnapObjectSpecific` relies on this list. It is emptied first, so a label without a camera
// accepts no target instead of those of an earlier drag.
void ShotVersion::StartMoving(QPointF stagePoint) {
    camGroup.clear();
    if (Camera* camera = FindCamera()) {
        const auto group = camera->GetCameraGroup();
        camGroup.assign(group.begin(), group.end());
    }
    Caption::StartMoving(stagePoint);
}

// In a group of cameras A, B and C, a label that hangs on A may go to B or C, but not to A again.
bool ShotVersion::CheckSnapObjectSpecific(const CanvasObject& target) {
    const auto isTarget = [&target](const Ref<CanvasObject>& member) { return member.Get() == &target; };
    return target.Kind() == ObjectKind::Camera && target.UniqueID() != AttachObjectID() &&
           std::ranges::any_of(camGroup, isTarget);
}

bool ShotVersion::WrapSnappingObjectSpecific(CanvasObject& target) {
    theDoc.Trace();
    SetAttachObjectID(target.UniqueID());
    // With no recorded gap the label follows, and so lands as it stood to its old camera.
    attachDelta = originalAttachDelta;
    attachDistance = 0;
    CalculateConstrainedPosition();
    // The relation and distance are taken only now that the label has its place at the new camera.
    CalculateRelation();
    RecordDistance();
    DrawGraphics();
    // The card takes its colour from the camera of the first version.
    VersionEditCleanup();
    return true;
}

// The leader ends 5 short of the full distance: 40 becomes 35.
double ShotVersion::DistanceTweak(double length) const {
    return length - leaderShortening;
}

void ShotVersion::DeleteSelf() {
    theDoc.Trace();
    // Must be looked up before the id is cleared below, or the card could no longer be found.
    ShotListCamera* shot = FindShotObject();
    if (shot) {
        shot->SetContentSelection(false, nullptr);
        // The card's tint stood for this label; left on, the next tap on its title would fold the card.
        if (IsSelected())
            shot->SetSelected(false);
    }
    Caption::DeleteSelf();
    // The label gives up its id before the versions are counted, since that count decides whether
    // the card stays.
    SetShotID({});
    if (!shot)
        return;

    if (shot->NumShotVersions() == 0) {
        theDoc.shotList->RemoveShotListCamera(shot->UniqueID());
    } else {
        // Closes the gap in the order: when version 1 of 0, 1 and 2 goes, the last becomes 1.
        shot->NormalizeVersionNumbers();
        shot->VersionNumbersChanged();
    }
}

// Field names and the encoding of breaks must match `AdditionalUnwrapXML`. `versionSubNumber` and
// the row band are not written here.
void ShotVersion::AdditionalWrapAsXML(XmlNode element) const {
    element.Add("shotID", shotID);
    element.Add("versionNickname", StringUtils::EncodeBreaks(versionNickname));
    element.Add("versionDescription", StringUtils::EncodeBreaks(versionDescription));
    element.Add("versionNumber", versionNumber);
    element.Add("versionShotType", versionShotType);
    element.Add("versionLens", versionLens);
    Caption::AdditionalWrapAsXML(element);
}

// A field that is absent leaves its member as it was.
void ShotVersion::AdditionalUnwrapXML(const StoredFields& element) {
    if (const auto id = element.Text("shotID"))
        SetShotID(*id);
    if (const auto nickname = element.Text("versionNickname"))
        versionNickname = StringUtils::DecodeBreaks(*nickname);
    if (const auto description = element.Text("versionDescription"))
        versionDescription = StringUtils::DecodeBreaks(*description);
    // The range reaches up to `joiningNumber`, so a version stored before its shot renumbered
    // still sorts last. A field that gives no number counts as 0.
    if (element.Has("versionNumber"))
        versionNumber = element.Integer("versionNumber", 0, joiningNumber).value_or(0);
    element.Read("versionShotType", versionShotType);
    if (element.Has("versionLens")) {
        using Limits = std::numeric_limits<int>;
        versionLens = element.Integer("versionLens", Limits::min(), Limits::max()).value_or(0);
    }
    Caption::AdditionalUnwrapXML(element);
}
