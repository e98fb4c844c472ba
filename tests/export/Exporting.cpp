/*
 * Builds scene files as text, runs exports of them inside the program and reads back what they
 * leave on disk. SceneText gathers fragments in separate strings and joins them only when it is
 * converted to bytes. An export is started first, then frames are stepped until it has come to
 * rest, and after that the readers run command line tools on the results. Those readers find their
 * PDF through Folder(), which throws unless there is exactly one export folder.
 */
#include "Exporting.h"

#include "Core/ScreenInteraction.h"
#include "Dialog/DialogBox.h"
#include "Dialog/ProgressBar.h"
#include "Platform/ImageCodec.h"
#include "Platform/SafeFile.h"

#include <QProcess>

using Xml::Field;

SceneText& SceneText::Add(const QString& object) {
    objects += object;
    return *this;
}

SceneText& SceneText::AddShot(QPointF at, const Shot& shot) {
    // The number of cards so far numbers the shot and ties its parts together: the first shot gets
    // camera0, version0, frame0 and shot0. The card must therefore be added last.
    const QString n = QString::number(cards.size());
    const QString attached = Field("attachObjectID", "camera" + n);
    Add(Xml::Cam("camera" + n, at, shot.camera));
    // The description is escaped here, so a `<br />` in it travels as text and not as an element.
    // The version, card and camera fragments are inserted as they are and must already be markup.
    Add(Xml::Thing("ShotVersion", "version" + n, at + QPointF(0, 70),
                   attached + Field("shotID", "shot" + n) + Field("versionNickname", shot.nickname) +
                       Field("versionDescription", shot.description.toHtmlEscaped()) + shot.version));
    // The storyboard holds just the id of a picture, so several shots can share one, and an id
    // that AddPicture() never got is accepted too.
    if (!shot.picture.isEmpty()) {
        Add(Xml::Thing("Storyboard", "frame" + n, at - QPointF(0, 80),
                       attached + Field("pictureUniqueID", shot.picture)));
    }
    cards << Field("ShotListCamera", Field("uniqueID", "shot" + n) + Field("sequence", n) +
                                         Field("shotCameraNumber", n) + shot.card);
    return *this;
}

SceneText& SceneText::AddPicture(const QString& id, const QByteArray& imageFile) {
    pictures += Field("Picture", Field("uniqueID", id) + Field("base64Data", imageFile.toBase64()));
    return *this;
}

SceneText& SceneText::AddSection(const QString& element) {
    sections += element;
    return *this;
}

SceneText::operator QByteArray() const {
    const QString state =
        Field("Canvas", objects) + Field("ShotList", Field("ShotListItems", cards.join("")));
    return Field("PlotvaneDocument", Field("CurrentSnapshot", state) + sections + Field("Pictures", pictures))
        .toUtf8();
}

QByteArray PlainPicture(const QColor& color, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return ImageCodec::EncodePNG(image);
}

int CountPixels(const QImage& image, const QColor& color) {
    // The differences of the three channels are summed: (250, 3, 3) is 5 + 3 + 3 = 11 away from
    // pure red and counts, (249, 3, 3) is 12 away and does not.
    constexpr int tolerance = 12;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // One span can cover the whole image because rows of 32-bit pixels have no padding. It points
    // into `rgb`, which has to outlive it.
    const std::span pixels(reinterpret_cast<const QRgb*>(rgb.constBits()), rgb.width() * rgb.height());
    return std::ranges::count_if(pixels, [wanted = color.rgb()](QRgb pixel) {
        return std::abs(qRed(pixel) - qRed(wanted)) + std::abs(qGreen(pixel) - qGreen(wanted)) +
                   std::abs(qBlue(pixel) - qBlue(wanted)) <
               tolerance;
    });
}

std::string RunTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    // These checks don't stop the function, so after a failure the caller still gets whatever was
    // printed. A mere warning on the error stream fails the test as well.
    EXPECT_TRUE(tool.waitForFinished()) << program.toStdString() << " did not run";
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_EQ(tool.readAllStandardError(), "");
    return tool.readAllStandardOutput().toStdString();
}

SceneText Exporting::SceneCalled(const QString& name) {
    return SceneText().AddShot({0, 0}, {.nickname = "Shot of " + name});
}

void Exporting::WriteScene(const QString& fileName, const QByteArray& content) {
    ASSERT_FALSE(SafeFile::Write(QDir(Doc().files->scenesDirectory).filePath(fileName), content));
}

void Exporting::Open(const QByteArray& content, const QString& name) {
    ASSERT_EQ(OpenScene(content, name), LoadResult::Loaded);
}

void Exporting::BeginExport(BatchExporter::Options options) {
    Do([&] {
        Doc().batchExporter->StartExport(Doc().preferences->ResolveCurrentFilename(), options,
                                         Doc().Bind([this] { ++returns; }));
    });
    if (!options.exportPDF)
        return;
    Do([&] {
        // Emitting the signal of the footer's first button takes the place of a tap.
        ButtonStrip& buttons =
            *Dialog().GetFooterGroup().Children<MenuButtonRow>().at(0)->Children<ButtonStrip>().at(0);
        buttons.pressed.Emit(0, *buttons.Children<PushButton>().at(0));
    });
}

void Exporting::FinishExport() {
    // Ten frames in a row without a progress bar count as the end. A shorter gap, say four frames
    // between two steps, is forgotten as soon as a bar shows again.
    constexpr int restingFrames = 10;
    for (int rested = 0, frame = 0; rested < restingFrames; ++frame) {
        ASSERT_LT(frame, 2000) << "The export hangs";
        StepFrames();
        const bool inProgress =
            Doc().currentDialog && !Dialog().GetHeaderGroup().Children<ProgressBar>().empty();
        rested = inProgress ? 0 : rested + 1;
    }
}

void Exporting::Export(BatchExporter::Options options) {
    BeginExport(options);
    FinishExport();
}

QDir Exporting::Folder() const {
    const QFileInfoList folders =
        QDir(Doc().files->exportFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    // A fatal assertion needs a function that returns void, hence the exception.
    if (folders.size() != 1)
        throw std::runtime_error("There are " + std::to_string(folders.size()) + " export folders");
    return folders.front().filePath();
}

std::vector<std::string> Exporting::PageTexts(const QString& pdf) const {
    const QString text = QString::fromStdString(RunTool("pdftotext", {"-raw", Folder().filePath(pdf), "-"}));
    std::vector<std::string> pages;
    // pdftotext ends each page with a form feed. Without dropping the last one, "A\fB\f" would
    // split into three pages, the third empty.
    for (const QString& page : text.chopped(1).split(u'\f'))
        pages.push_back(page.simplified().toStdString());
    return pages;
}

QImage Exporting::PageImage(int page, const QString& pdf) const {
    const QString number = QString::number(page);
    // Without an output name pdftoppm writes the image to standard output, and the same first and
    // last number limit it to one page.
    return QImage::fromData(QByteArray::fromStdString(
        RunTool("pdftoppm", {"-r", "72", "-f", number, "-l", number, Folder().filePath(pdf)})));
}
