/*
 * Sets up a light as a catalogue object that can snap to speed rails, and builds its edit menu
 * from shared sections, with the type chooser limited to the lighting family.
 */
#include "Objects/GenericLight.h"

#include "Core/Document.h"

GenericLight::GenericLight(Document& theDoc) : GenericObject(theDoc, ObjectKind::GenericLight) {
    allowedSnapTypes = {ObjectKind::SpeedRail};
}

void GenericLight::ContextMenu(QPointF /*stagePoint*/, DialogBox* dialog) {
    theDoc.Trace();
    DialogBox& menu = BeginEditMenu("Edit Light", dialog);
    AddObjectActionsMenu(menu);
    AddSettingsHeader(menu);
    AddChangeTypeMenu(menu, ObjectFamily::Lighting);
    AddSettingsMenuItems(menu);
    AddResetSizeMenu(menu);
    AddObjectColorMenu(menu);
    AddPagesMenuItem(menu);
    ShowEditMenu(menu);
}
