/*
 * Adds the timeline and walk arrows to a catalogue object. The animatable flag decides whether the
 * prop follows the steps or is simply shown, and it is copied and saved along with the base's
 * values. WalkTool supplies the group of joined copies, which is used for toggling and for
 * changing the type of all of them at once.
 */
#include "Objects/GenericProp.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/UndoSystem.h"
#include "Objects/WalkTool.h"
#include "Toolbox/StoredFields.h"

namespace {

// The casts are unchecked, so both objects must be props.
bool HaveSameKey(const CanvasObject& a, const CanvasObject& b) {
    return static_cast<const GenericProp&>(a).ObjectKey() == static_cast<const GenericProp&>(b).ObjectKey();
}

} // namespace

// The base copies what every catalogue object has; the flag belongs to props alone and must be
// added here.
CanvasObject* GenericProp::Clone() {
    GenericObject& copy = InternalDuplicate(Position());
    copy.animatable = animatable;
    return &copy;
}

void GenericProp::UpdateTimeVisibility(bool forced, bool forcedOn, int step) {
    // A prop that is not animatable is forced on at every step.
    if (animatable)
        GenericObject::UpdateTimeVisibility(forced, forcedOn, step);
    else
        GenericObject::UpdateTimeVisibility(true, true, step);
}

std::vector<CanvasObject*> GenericProp::GetToggleGroup() {
    return WalkTool::GroupOf(*this, WalkTool::toggleGroupDepth);
}

void GenericProp::ContextMenu(QPointF /*stagePoint*/, DialogBox* dialog) {
    theDoc.Trace();
    DialogBox& menu = BeginEditMenu("Edit Object", dialog);
    WalkTool::AddMoveActions(*this, menu, HaveSameKey);
    AddObjectActionsMenu(menu);
    AddSettingsHeader(menu);
    AddChangeTypeMenu(menu, ObjectFamily::Props);
    AddResetSizeMenu(menu);
    AddMirrorMenu(menu);
    AddSettingsMenuItems(menu);
    AddObjectColorMenu(menu);
    AddPagesMenuItem(menu);
    ShowEditMenu(menu);
}

// Replaces the base's handling, so the selection and the single undo state for the whole group are
// made here. The group must hold at least one prop, since the last one is selected.
void GenericProp::MenuEditTypeCallback(const CreateRequest& choice) {
    theDoc.Trace();
    const auto props = Canvas::OfClass<GenericProp>(WalkTool::GroupOf(*this));
    for (GenericProp* prop : props) {
        prop->Retype(choice);
        // The arrows keep clear of the new symbol.
        prop->FindAllDependents();
        prop->UpdateDependents();
    }
    theCanvas.SelectObject(props.back());
    theDoc.undo->SaveState();
}

void GenericProp::AdditionalWrapAsXML(XmlNode element) const {
    GenericObject::AdditionalWrapAsXML(element);
    element.Add("animatable", animatable);
}

void GenericProp::AdditionalUnwrapXML(const StoredFields& element) {
    GenericObject::AdditionalUnwrapXML(element);
    // A missing value means false, even if the flag was set before.
    animatable = element.Bool("animatable").value_or(false);
}
