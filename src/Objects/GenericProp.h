#pragma once

#include "Objects/GenericObject.h"

/// A piece of furniture, a hand prop or a vehicle. Once animatable it follows the timeline, and moves
/// between the copies that walk arrows join to it.
class GenericProp : public GenericObject {
public:
    explicit GenericProp(Document& theDoc) : GenericObject(theDoc, ObjectKind::GenericProp) {}

    CanvasObject* Clone() override;
    void UpdateTimeVisibility(bool forced, bool forcedOn, int step = -1) override;
    void ContextMenu(QPointF stagePoint, DialogBox* dialog = nullptr) override;

protected:
    std::vector<CanvasObject*> GetToggleGroup() override;
    /// Changes every copy that is joined to this one.
    void MenuEditTypeCallback(const CreateRequest& choice) override;
    void AdditionalWrapAsXML(XmlNode element) const override;
    void AdditionalUnwrapXML(const StoredFields& element) override;
};
