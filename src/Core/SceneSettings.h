#pragma once

#include "Core/Numbering.h"
#include "Platform/Owner.h"
#include "Platform/XmlNode.h"

#include <QStringList>

class Document;

/// The user's answer to the ownership prompt; never written to the file.
enum class OpenMode {
    Normal,
    TakeOver, ///< The next save makes the user the only owner.
    ReadOnly, ///< The scene is not saved.
};

/// The settings that travel inside a scene file. Undo and snapshots leave them alone.
class SceneSettings : public Owner {
public:
    explicit SceneSettings(Document& theDoc);

    /// Resets everything but `shotListExpanded`; the numbering schemes come from the preferences.
    void DefaultValues();
    void DefaultPageNames();

    /// Appends the SceneSettings element, with the owners as this save leaves them.
    XmlNode WrapAsXML(XmlNode parent);
    void UnwrapXML(XmlNode element);

    QStringList GetOwners() const;

    /// Opens the "Shot Numbering" dialog.
    void MenuShotNumbering();
    /// Redraws everything that shows a shot or version number.
    void WrapNumberingChange();

    // What the labels of shot versions show. Whoever changes one marks the scene edited.
    bool showFieldShotNumber = true;
    bool showFieldNickname = true;
    bool showFieldLens = false;
    bool showFieldType = false;
    bool showFieldProps = false;
    bool showFieldCrew = false;
    bool showFieldEquipment = false;

    /// Entry n - 1 names page n. There are at least `Pages::maxPageNames`.
    QStringList pageNames;
    /// 0 collapsed, 1 expanded.
    int shotListExpanded = 0;
    bool demoScene = false;
    /// The name of the demo that an unsaved scene was opened from, which its exports bear.
    QString demoName;
    ShotNumbering shotNumbering = ShotNumbering::CamLetter;
    VersionNumbering versionNumbering = VersionNumbering::Number;
    OpenMode openMode = OpenMode::Normal;

    /// What exports of the scene on view are called: its file's name, or a demo's.
    QString ExportName() const;

private:
    void ReadPageNames(XmlNode element);
    void UpdateOwner();
    void MenuCameraNumbering(ShotNumbering scheme);
    void MenuVersionNumbering(VersionNumbering scheme);
    void ButtonNumberingOK(int button);

    Document& theDoc;
    /// Full names joined with "|".
    QString owners;
};
