#pragma once

#include "Platform/Display/Label.h"
#include "SidePanels/Arranger/ArrangerItem.h"

class ShotVersion;
class TextPrinter;

/// One shot: its card in the shot list. It holds the number and the shot-wide texts; its versions are
/// the labels on the diagram that name its id.
class ShotListCamera : public ArrangerItem {
public:
    using Versions = std::vector<ShotVersion*>;

    static constexpr const char* xmlName = "ShotListCamera";
    /// Once any shot has a higher number, numbers are typed rather than picked.
    static constexpr int maxTouchableShotNumber = 24;

    explicit ShotListCamera(Arranger& arranger);

    /// In the canvas's order.
    Versions FindShotVersions() const;
    /// By version number; equal ones in the canvas's order.
    Versions SortedVersions() const;
    int NumShotVersions() const { return static_cast<int>(FindShotVersions().size()); }
    /// Numbers the versions 0, 1, 2, ... in their present order.
    void NormalizeVersionNumbers();
    /// Makes the version this shot's last one, and removes a shot that is left without any.
    void AbsorbVersion(ShotVersion& version);

    // After an edit; each also brings the whole list and its labels up to date.
    void ShotDataChanged();
    void VersionDataChanged();
    void VersionNumbersChanged();
    void RebuildShotLabels() const;

    /// The stage point at the card's left edge where a dialog about the version points, once the list
    /// has slid; none for another shot's version.
    std::optional<QPointF> GetVersionCalloutPosition(const ShotVersion& version);

    /// The nickname, or what stands for a missing one in a shot with one or with several versions.
    static QString AutoNickname(const QString& nickname, bool several = false);
    /// The text on one line.
    static QString NoReturn(QString text);

    void BuildTitle() override;
    void AutoUpdateDependents() override { RebuildShotLabels(); }
    void SetContentSelection(bool select, CanvasObject* reference) override;

    /// From 0; the scene's scheme turns it into text.
    int shotCameraNumber = 0;
    QString shotCrew;
    QString shotProps;
    QString shotEquipment;

protected:
    void InitTitle() override;
    void RenderTitle() override;
    void RenderContent() override;
    void TitleClick(QPointF point) override;
    void ContentClick(QPointF point) override;
    void AdditionalWrapXML(XmlNode element) const override;
    void AdditionalUnwrapXML(XmlNode element) override;

private:
    void UpdateCameraNumber();
    void SetTitleWidths();
    void AlignDescription();
    double TextTop(const Label& label) const;
    void PrintVersion(TextPrinter& printer, const ShotVersion& version, bool several) const;
    void PrintLensAndType(TextPrinter& printer, const ShotVersion& version) const;
    void PrintShotTexts(TextPrinter& printer) const;
    bool HasShotTexts() const;
    void PlaceSelectionBar();

    Label& cameraNumberLabel = title.Add<Label>();
    Group& lineImage = title.Add<Group>();
    Label& descriptionLabel = title.Add<Label>();
    /// The colour of the camera that carries the first version.
    int cameraColorIndex = 0;
    /// The version whose rows are highlighted; a tap on them opens its menu.
    Ref<ShotVersion> lastSelectedVersion;
};
