#include "SubObjects/RotatorCamera.h"

#include "Canvas/Canvas.h"
#include "Objects/CanvasObject.h"

namespace {

/// Faint enough for the tilt mark, which lies on the line, to stand out.
constexpr double tiltedLineOpacity = 0.2;

} // namespace

double RotatorCamera::CalculateScaledRadius() const {
    return theObject.RotatorRadius() * theObject.AutoScale(theObject.autoScaleFactor);
}

double RotatorCamera::InnerRadius() const {
    return hideRotationStop ? 0 : Rotator::InnerRadius();
}

double RotatorCamera::LineOpacity() const {
    return tiltUp || tiltDown ? tiltedLineOpacity : 1;
}

void RotatorCamera::Move(QPointF stagePoint, QPointF delta) {
    Rotator::Move(stagePoint, delta);
    theObject.UpdateDependents();
    // A track places its move arrows by the facings of the cameras that stand on it.
    if (CanvasObject* track = theObject.theCanvas.FindObjectByUniqueID(theObject.SnapPath()))
        track->DrawGraphics();
}

void RotatorCamera::TypeSpecificSettings(DialogBox& dialog) {
    AddSettingRow(dialog, "Tilt Up", tiltUp);
    AddSettingRow(dialog, "Tilt Down", tiltDown);
}

void RotatorCamera::AdditionalWrapAsXML(XmlNode element) const {
    Rotator::AdditionalWrapAsXML(element);
    element.Add("tiltUp", tiltUp);
    element.Add("tiltDown", tiltDown);
}

void RotatorCamera::UnwrapXML(XmlNode element) {
    Rotator::UnwrapXML(element);
    element.Read("tiltUp", tiltUp);
    element.Read("tiltDown", tiltDown);
}
