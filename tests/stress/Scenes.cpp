/*
 * Supplies the stress tests with scenes and with the means to save, load and compare them. Scene
 * text goes through a driver into a file and is loaded over several frames. The comparison parses
 * both texts and walks the two trees in step, so layout and tiny rounding do not count, while the
 * order of the elements does.
 */
#include "stress/Scenes.h"

#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Core/SceneFormat.h"
#include "Platform/SafeFile.h"
#include "support/Paths.h"

#include <QDirIterator>

namespace {

constexpr auto importedScene = "Imported/Stress.qmr";
constexpr int mostLoadingFrames = 60;
constexpr qsizetype differencesShown = 8;
constexpr double rounding = 1e-6;

QByteArrayList ReadShippedScenes() {
    QStringList paths;
    for (QDirIterator files(SourcePath("assets/Templates"), {"*.qmr"}, QDir::Files,
                            QDirIterator::Subdirectories);
         files.hasNext();)
        paths << files.next();
    // Directory order is not defined, and a seed has to pick the same scene on each run.
    paths.sort();

    QByteArrayList scenes;
    for (const QString& path : paths)
        scenes << SafeFile::Read(path).value();
    return scenes;
}

bool SameValue(const QString& expected, const QString& actual) {
    bool expectedIsNumber = false;
    bool actualIsNumber = false;
    const double difference = expected.toDouble(&expectedIsNumber) - actual.toDouble(&actualIsNumber);
    return expected == actual || (expectedIsNumber && actualIsNumber && std::abs(difference) < rounding);
}

std::vector<XmlNode> ContentOf(XmlNode element) {
    auto children = element.Children();
    std::erase_if(children, [](XmlNode child) { return child.Name() == "Scaler"; });
    return children;
}

// Stops at the first mismatch of name, child count or text in an element, as comparing its
// children would then only add noise. The count check also keeps the index below within both
// lists.
QStringList Differences(XmlNode expected, XmlNode actual, const QString& parentPath) {
    const QString path = parentPath + u'/' + expected.Name().data();
    const auto wanted = ContentOf(expected);
    const auto found = ContentOf(actual);
    if (expected.Name() != actual.Name())
        return {path + " became " + actual.Name().data()};
    if (wanted.size() != found.size())
        return {QString("%1 had %2 children and has %3").arg(path).arg(wanted.size()).arg(found.size())};
    // All three are filled in by one call, so a "%1" inside a scene's text is not taken for a
    // placeholder.
    if (!SameValue(expected.Text(), actual.Text()))
        return {QString("%1 was \"%2\" and is \"%3\"").arg(path, expected.Text(), actual.Text())};

    QStringList differences;
    for (std::size_t index = 0; index < wanted.size(); ++index)
        differences += Differences(wanted[index], found[index], path);
    return differences;
}

} // namespace

const QByteArrayList& ShippedScenes() {
    static const QByteArrayList scenes = ReadShippedScenes();
    return scenes;
}

QByteArray SceneFileText(Driver& driver) {
    const XmlDocument scene(SceneFormat::root);
    driver.Do([&] { driver.Doc().WrapDocumentAsXML(scene.Root()); });
    return scene.Root().Print();
}

QString ImportedScenePath(const Driver& driver) {
    return driver.Doc().files->Resolve(importedScene, Realm::Docs);
}

std::optional<LoadResult> ImportScene(Driver& driver, const QByteArray& content) {
    Document& doc = driver.Doc();
    QDir().mkpath(doc.files->importedDir);
    EXPECT_EQ(SafeFile::Write(ImportedScenePath(driver), content), std::nullopt);

    // Shared with the callback, which can still run after this function has given up waiting and
    // returned.
    const auto result = std::make_shared<std::optional<LoadResult>>();
    driver.Do([&] {
        doc.preferences->SetCurrentFilename(importedScene, Realm::Docs);
        doc.LoadDocument(doc.Bind([result](LoadResult outcome) { *result = outcome; }), true);
    });
    // Loading goes on over frames, so they are stepped until the callback reports or the limit is
    // reached.
    for (int frame = 0; frame < mostLoadingFrames && !*result; ++frame)
        driver.StepFrames();
    return *result;
}

testing::AssertionResult SameContent(const QByteArray& expected, const QByteArray& actual) {
    const XmlDocument wanted = XmlDocument::Parse(expected).value();
    const XmlDocument found = XmlDocument::Parse(actual).value();
    const QStringList differences = Differences(wanted.Root(), found.Root(), {});
    if (differences.isEmpty())
        return testing::AssertionSuccess();
    // One early mistake can cause many lines, so the message is cut to the first few.
    return testing::AssertionFailure() << '\n'
                                       << differences.mid(0, differencesShown).join(u'\n').toStdString();
}
