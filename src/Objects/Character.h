#pragma once

#include "Objects/CanvasObject.h"

class AxisLine;

/// An actor seen from above: a coloured disc with face lines for each of up to five facings. Colour
/// and gender identify the actor, whose other positions are joined to this one by walk arrows.
class Character : public CanvasObject {
public:
    explicit Character(Document& theDoc, int colorIndex = 0);

    QString GetName() const override;
    void SetColor(int index) override;
    void DrawGraphics() override;
    Rotator& MakeNewRotator() override;

    double ArrowClearance() const override { return radius; }
    double RotatorClearance() const override { return radius; }
    double CalloutClearance() const override { return radius + 3; }
    double TouchClearance() const override { return 10; }

    bool CanDuplicate() const override { return true; }
    Character* Clone() override;
    Character* CloneFacing(double facing) override;
    bool CheckSnapObjectSpecific(const CanvasObject& target) override;
    void ContextMenu(QPointF stagePoint, DialogBox* dialog = nullptr) override;

    /// At the start of a drag: locks each facing that points along one of these lines to that line.
    void CheckRotatorAxisLineAlignment(const std::vector<AxisLine*>& lines);
    /// During the drag: aims the locked facings along their lines again.
    void UpdateAffectedRotations();

    /// A woman has two face lines, a man one.
    bool female = false;

protected:
    void DrawSubGraphics() override;
    bool MainObjectHitTest(QPointF stagePoint) override;
    void SelfTap(QPointF stagePoint) override { ContextMenu(stagePoint); }
    bool WrapSnappingObjectSpecific(CanvasObject& target) override;
    std::vector<CanvasObject*> GetToggleGroup() override;
    void AdditionalWrapAsXML(XmlNode element) const override;
    void AdditionalUnwrapXML(const StoredFields& element) override;

private:
    void DrawFaces();
    Element& InstantiateFaceLine(int index);
    /// The heading of an axis line away from this character; no value unless it is bound to it.
    std::optional<double> HeadingAlong(const AxisLine& line) const;

    Character& MakeLookAlike(QPointF position, double facing);
    void MenuWalkTo();
    void MenuWalkFrom();
    void MenuAxisLineTo();
    void HandleNextStepHit(QPointF stagePoint, bool toward);
    void MenuAxisLineToHit(QPointF stagePoint);
    void MenuEditColorGender();
    void MenuEditColorGenderCallback(const CreateRequest& choice);

    /// Followed in `mainObjects` by one drawing per shown facing, turned its way.
    Element& body;
    bool facesDrawnFemale = false;
    /// The table's entry for the colour index, unless a scene file said otherwise.
    quint32 color = 0;
    QString colorName;
};
