#pragma once

#include "Objects/CanvasObject.h"
#include "Objects/CatalogueEntry.h"

class VectorImage;

/// The base of what is placed from the catalogue: its symbol, scaled, mirrored, tinted and turned.
/// With a key that the catalogue lacks, it shows nothing and is saved as it was read.
class GenericObject : public CanvasObject {
public:
    const QString& ObjectKey() const { return objectKey; }
    /// Takes the symbol, the size and the "Scalable" flag of a catalogue entry.
    void SetObjectKey(const QString& key);

    /// Takes the type that was picked in the chooser.
    void Retype(const CreateRequest& choice);

    /// The colours of the symbol.
    const ColorTransform& Tint() const { return tint; }

    void DrawGraphics() override;
    QRectF GetBoundingBox() const override { return BoundingBoxWithScaler(); }
    Rotator& MakeNewRotator() override;

    double ArrowClearance() const override;
    double RotatorRadius() const override;
    double TouchClearance() const override;

    bool CanDuplicate() const override { return true; }
    void MenuObjectDuplicate() override;

    /// The scale that "Reset Size" restores.
    double originalScale = 1;
    /// Flipped along its own x axis.
    bool mirror = false;

protected:
    GenericObject(Document& theDoc, ObjectKind kind);

    bool MainObjectHitTest(QPointF stagePoint) override;
    void SelfTap(QPointF stagePoint) override { ContextMenu(stagePoint); }
    void AdditionalWrapAsXML(XmlNode element) const override;
    void AdditionalUnwrapXML(const StoredFields& element) override;

    /// A copy at a canvas position, without links or events.
    GenericObject& InternalDuplicate(QPointF position);
    /// The base changes this object alone.
    virtual void MenuEditTypeCallback(const CreateRequest& choice);

    void AddChangeTypeMenu(DialogBox& dialog, ObjectFamily family);
    void AddResetSizeMenu(DialogBox& dialog);
    void AddMirrorMenu(DialogBox& dialog);
    void AddObjectColorMenu(DialogBox& dialog);

private:
    bool IsOpaqueAt(QPointF stagePoint) const;
    void MenuEditType(ObjectFamily family);
    void MenuResetGenericObjectSize();
    void MenuMirror(bool mirrored);
    void MenuObjectColorSelect(const ColorTransform& swatch);
    void FinishEdit();

    VectorImage& symbol;
    QString objectKey;
    ColorTransform tint;
};
