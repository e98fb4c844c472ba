#pragma once

#include "Objects/GenericObject.h"

/// A lamp or a light shaper; it can be held to a speed rail.
class GenericLight : public GenericObject {
public:
    explicit GenericLight(Document& theDoc);

    void ContextMenu(QPointF stagePoint, DialogBox* dialog = nullptr) override;
};
