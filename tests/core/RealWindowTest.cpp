#include "Objects/CanvasObject.h"
#include "Platform/SafeFile.h"
#include "Platform/XmlDocument.h"
#include "support/Editor.h"
#include "support/Paths.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <QtEndian>

namespace {

constexpr int patience = 60'000;
constexpr QRgb manColor = 0xFFFC837B;

enum class Ending { CloseWindow, Signal };

/// The real binary on a virtual screen with a window manager. Unlike every other test, this one has to
/// wait in real time.
class RealWindow : public Program, public testing::WithParamInterface<Ending> {
protected:
    void SetUp() override {
        xServer.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1400x900x24", "-nolisten", "tcp", "-fbdir",
                               machine.path()});
        ASSERT_TRUE(xServer.waitForReadyRead(patience)) << "Xvfb did not start";
        environment.insert("DISPLAY", ":" + xServer.readLine().trimmed());
        for (const char* name : {"PATH", "LSAN_OPTIONS"})
            environment.insert(name, qEnvironmentVariable(name));
        environment.insert("HOME", machine.path());
        environment.insert("XDG_RUNTIME_DIR", machine.path());
        environment.insert("LANG", "C.UTF-8");

        Launch(windowManager, "openbox", {"--startup", "touch " + machine.filePath("managed")});
        ASSERT_TRUE(Eventually([&] { return QFile::exists(machine.filePath("managed")); }));
    }

    void TearDown() override {
        for (QProcess* process : {&plotvane, &windowManager, &xServer}) {
            process->terminate();
            process->waitForFinished();
        }
    }

    void Launch(QProcess& process, const QString& program, const QStringList& arguments = {}) const {
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
    }

    static bool EndsCleanly(QProcess& process) {
        return process.waitForFinished(patience) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    bool Run(const QString& program, const QStringList& arguments) const {
        QProcess process;
        Launch(process, program, arguments);
        return EndsCleanly(process);
    }

    bool Input(const QString& commands) const { return Run("xdotool", commands.split(u' ')); }

    static bool Eventually(const std::function<bool()>& condition) {
        for (const QDeadlineTimer deadline(patience); !deadline.hasExpired(); QThread::msleep(50)) {
            if (condition())
                return true;
        }
        return false;
    }

    /// The box around every pixel of that colour, from the window dump in which Xvfb keeps its screen.
    QRect Find(QRgb color) const {
        enum Field { HeaderSize = 0, Width = 4, Height = 5, BytesPerLine = 12, ColorCount = 19 };
        constexpr int bytesPerColor = 12;
        const QByteArray dump = SafeFile::Read(machine.filePath("Xvfb_screen0")).value();
        const auto field = [&](Field index) { return qFromBigEndian<qint32>(dump.data() + 4 * index); };
        const char* pixels = dump.data() + field(HeaderSize) + field(ColorCount) * bytesPerColor;

        QRect found;
        for (int y = 0; y < field(Height); y += 2) {
            const char* line = pixels + y * field(BytesPerLine);
            for (int x = 0, width = field(Width); x < width; x += 2) {
                if ((qFromUnaligned<QRgb>(line + 4 * x) | 0xFF000000) == color)
                    found |= QRect(x, y, 1, 1);
            }
        }
        return found;
    }

    QTemporaryDir machine;
    QProcessEnvironment environment;
    QProcess xServer;
    QProcess windowManager;
    QProcess plotvane;
};

TEST_P(RealWindow, OpensAHandedOverSceneIsEditedWithTheMouseAndSavesAtTheEnd) {
    StartEditor();
    XmlDocument scene("PlotvaneDocument");
    Doc().WrapDocumentAsXML(scene.Root());
    ASSERT_FALSE(SafeFile::Write(machine.filePath("Kitchen.qmr"), scene.Root().Print()));

    Launch(plotvane, BuildPath("plotvane"));
    ASSERT_TRUE(Input("search --sync --onlyvisible --name Plotvane"));
    ASSERT_TRUE(Run(BuildPath("plotvane"), {machine.filePath("Kitchen.qmr")})) << "The second start stayed";
    QRect man;
    ASSERT_TRUE(Eventually([&] { return (man = Find(manColor)).isValid(); })) << "The scene was not painted";

    ASSERT_TRUE(Input(QString("mousemove %1 %2 click 1 mousedown 1 mousemove_relative 0 50 "
                              "mousemove_relative 0 100 mouseup 1")
                          .arg(man.center().x() - man.width() / 4)
                          .arg(man.center().y())));
    EXPECT_TRUE(Eventually([&] { return Find(manColor).top() > man.bottom(); })) << "The man did not move";

    if (GetParam() == Ending::Signal)
        plotvane.terminate();
    else
        ASSERT_TRUE(Input("key alt+F4"));
    EXPECT_TRUE(EndsCleanly(plotvane)) << plotvane.readAll().toStdString();
    const auto saved = SafeFile::Read(machine.filePath("Documents/Plotvane Scenes/Imported/Kitchen.qmr"));
    ASSERT_EQ(OpenScene(saved.value_or("")), LoadResult::Loaded);
    EXPECT_GT(Object("firstcharacter").Y(), 100);
}

INSTANTIATE_TEST_SUITE_P(Endings, RealWindow, testing::Values(Ending::CloseWindow, Ending::Signal),
                         [](const auto& each) {
                             return each.param == Ending::Signal ? "Signal" : "CloseWindow";
                         });

} // namespace
