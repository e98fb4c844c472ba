#pragma once

#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Export/BatchExporter.h"
#include "canvas/Diagram.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// Writes the text of a scene file.
class SceneText {
public:
    struct Shot {
        QString nickname;
        QString description;
        /// Further elements of the version, of the card and of the camera.
        QString version;
        QString card;
        QString camera;
        /// The id of the picture in the camera's storyboard; without one there is no storyboard.
        QString picture;
    };

    SceneText& Add(const QString& object);
    SceneText& AddShot(QPointF at, const Shot& shot);
    SceneText& AddPicture(const QString& id, const QByteArray& imageFile);
    /// A child of the root element.
    SceneText& AddSection(const QString& element);
    operator QByteArray() const;

private:
    QString objects;
    QStringList cards;
    QString pictures;
    QString sections;
};

QByteArray PlainPicture(const QColor& color, QSize size = {320, 180});
/// How many pixels have about that colour.
int CountPixels(const QImage& image, const QColor& color);
/// What an outside program prints. It must succeed.
std::string RunTool(const QString& program, const QStringList& arguments);

/// A test that exports scenes of "My Scenes" and looks at the result.
class Exporting : public Program {
protected:
    static constexpr BatchExporter::Options everything{
        .exportScene = true, .exportJPG = true, .exportPDF = true, .exportCSV = true};
    static constexpr BatchExporter::Options wholeFolder{
        .exportScene = true, .exportJPG = true, .exportPDF = true, .exportCSV = true, .exportFolder = true};

    void SetUp() override { StartEditor(); }

    /// A scene with one shot that bears the scene's name.
    static SceneText SceneCalled(const QString& name);
    void WriteScene(const QString& fileName, const QByteArray& content);
    void Open(const QByteArray& content, const QString& name = "Kitchen");

    /// Starts the export, and accepts the settings of a PDF without running a frame.
    void BeginExport(BatchExporter::Options options);
    /// Runs frames until nothing is in progress any more.
    void FinishExport();
    void Export(BatchExporter::Options options);

    /// The one folder that the export made.
    QDir Folder() const;
    QStringList Files() const { return Folder().entryList(QDir::Files); }
    /// The text of each page of an exported PDF.
    std::vector<std::string> PageTexts(const QString& pdf = "Kitchen.pdf") const;
    /// Counting from 1, at one pixel per point.
    QImage PageImage(int page, const QString& pdf = "Kitchen.pdf") const;

    /// How often the export has returned to its caller.
    int returns = 0;
};
