/*
 * Runs the built program in its own process on a virtual X screen and operates it with real mouse
 * and key input. The test's in-process copy of the program, the driver, serves as a guide: it
 * shows where a button lies and what its surroundings should look like. The real screen is read
 * from a file that the X server keeps up to date, and polling replaces simulated time. At the end
 * the scene saved by the real program is opened in the driver to check the edit. The X server has
 * to run first, then the window manager, then the program.
 */
#include "Objects/CanvasObject.h"
#include "Platform/Display/Stage.h"
#include "Platform/SafeFile.h"
#include "Platform/XmlDocument.h"
#include "support/Editor.h"
#include "support/Paths.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <QtEndian>

namespace {

// In milliseconds, as the limit for a single wait and not for a whole test.
constexpr int patience = 60'000;
// Compared for equality with screen pixels. The alpha byte must be FF, since QImage reports the
// pixels of an RGB32 image as opaque.
constexpr QRgb manColor = 0xFFFC837B;
// Used for the virtual screen and for the driver's desktop alike, so that a point in one is the
// same point in the other.
constexpr QSize screenSize{1400, 900};

/// Without a title bar the stage is the whole screen.
constexpr const char* windowManagerSettings = R"(<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard><keybind key="A-F4"><action name="Close"/></keybind></keyboard>
  <applications><application class="*"><decor>no</decor></application></applications>
</openbox_config>)";

/// Compares coarsely, since two screens need not smooth their text alike.
bool LookAlikeAround(QPoint point, const QImage& one, const QImage& other) {
    // A square of 120 by 120 pixels shrinks to 12 by 12 cells, so a cell averages about 10 by 10
    // pixels. Grey values of 100 and 124 still match, 100 and 125 do not.
    constexpr QSize cells{12, 12};
    constexpr int reach = 60;
    constexpr int tolerance = 24;
    const auto coarse = [&](const QImage& image) {
        // QImage::copy accepts a rectangle that reaches past the edge and fills the outside with
        // zeros, so points near the border work too.
        return image.copy(point.x() - reach, point.y() - reach, 2 * reach, 2 * reach)
            .scaled(cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QImage a = coarse(one);
    const QImage b = coarse(other);
    for (int y = 0; y < cells.height(); ++y) {
        for (int x = 0; x < cells.width(); ++x) {
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > tolerance)
                return false;
        }
    }
    return true;
}

/// The real binary on a virtual screen with a window manager. Unlike every other test, this one has to
/// wait in real time.
class RealWindow : public Program {
protected:
    void SetUp() override {
        const QString mode = QString("%1x%2x24").arg(screenSize.width()).arg(screenSize.height());
        // With -displayfd the server picks a free display and writes its number to standard
        // output, so parallel runs don't collide. With -fbdir it keeps the screen in a file, which
        // Screen reads.
        xServer.start(
            "Xvfb", {"-displayfd", "1", "-screen", "0", mode, "-nolisten", "tcp", "-fbdir", machine.path()});
        ASSERT_TRUE(xServer.waitForReadyRead(patience)) << "Xvfb did not start";
        environment.insert("DISPLAY", ":" + xServer.readLine().trimmed());
        // The environment starts empty, so the launched programs see just the variables inserted
        // here.
        for (const char* name : {"PATH", "LSAN_OPTIONS"})
            environment.insert(name, qEnvironmentVariable(name));
        // Settings and documents of the launched program land in the temporary folder, where the
        // tests look for them.
        environment.insert("HOME", machine.path());
        environment.insert("XDG_RUNTIME_DIR", machine.path());
        environment.insert("LANG", "C.UTF-8");

        ASSERT_FALSE(SafeFile::Write(machine.filePath("openbox.xml"), windowManagerSettings));
        // openbox runs the startup command once it is managing windows, so the touched file tells
        // that it is ready.
        Launch(windowManager, "openbox",
               {"--config-file", machine.filePath("openbox.xml"), "--startup",
                "touch " + machine.filePath("managed")});
        ASSERT_TRUE(Eventually([&] { return QFile::exists(machine.filePath("managed")); }));
    }

    void TearDown() override {
        // The X server goes last, because the other two are its clients.
        for (QProcess* process : {&plotvane, &windowManager, &xServer}) {
            process->terminate();
            process->waitForFinished();
        }
    }

    void Launch(QProcess& process, const QString& program, const QStringList& arguments = {}) const {
        process.setProcessEnvironment(environment);
        // Error output joins the normal output, so one readAll can show both when the program ends
        // badly.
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

    // Commands are split at single spaces, so no argument may contain one.
    bool Input(const QString& commands) const { return Run("xdotool", commands.split(u' ')); }

    static bool Eventually(const std::function<bool()>& condition) {
        // Tries about every 50 milliseconds and returns as soon as the condition holds.
        for (const QDeadlineTimer deadline(patience); !deadline.hasExpired(); QThread::msleep(50)) {
            if (condition())
                return true;
        }
        return false;
    }

    /// From the window dump in which Xvfb keeps its screen.
    QImage Screen() const {
        // These are positions of 32-bit big-endian words in the dump's header, so Width starts at
        // byte 16. The pixels follow the header and a colour table with 12 bytes for each entry.
        enum Field { HeaderSize = 0, Width = 4, Height = 5, BytesPerLine = 12, ColorCount = 19 };
        constexpr int bytesPerColor = 12;
        const QByteArray dump = SafeFile::Read(machine.filePath("Xvfb_screen0")).value();
        const auto field = [&](Field index) { return qFromBigEndian<qint32>(dump.data() + 4 * index); };
        const QByteArray pixels = dump.mid(field(HeaderSize) + field(ColorCount) * bytesPerColor);
        // This constructor borrows the buffer, which is gone when the function returns, so the
        // image has to be copied.
        return QImage(reinterpret_cast<const uchar*>(pixels.data()), field(Width), field(Height),
                      field(BytesPerLine), QImage::Format_RGB32)
            .copy();
    }

    /// The box around every pixel of that colour.
    QRect Find(QRgb color) const {
        const QImage screen = Screen();
        QRect found;
        // Looking at every second pixel in both directions saves three quarters of the work; an
        // edge may be off by a pixel.
        for (int y = 0; y < screen.height(); y += 2) {
            for (int x = 0; x < screen.width(); x += 2) {
                // Without a match the rectangle stays invalid, which is how callers learn that the
                // colour is not on screen yet.
                if (screen.pixel(x, y) == color)
                    found |= QRect(x, y, 1, 1);
            }
        }
        return found;
    }

    /// The driver's program goes first and shows where to click, and what must be on screen by then.
    void ChooseInBoth(const QString& text) {
        // Taken before the driver clicks, because the click changes its screen.
        const QImage expected = Screenshot();
        Choose(text);
        // Choose leaves the driver's pointer on the spot that it clicked.
        const QPoint point = TheHost().GetStage().PointerPosition().toPoint();
        ASSERT_TRUE(Eventually([&] { return LookAlikeAround(point, Screen(), expected); }))
            << text.toStdString() << " did not appear";
        ASSERT_TRUE(Input(QString("mousemove %1 %2 click 1").arg(point.x()).arg(point.y())));
    }

    void DragTheManDown() const {
        QRect man;
        ASSERT_TRUE(Eventually([&] { return (man = Find(manColor)).isValid(); }))
            << "The scene was not painted";
        // The pointer goes down by 150 pixels in two steps with the button held. xdotool runs the
        // whole chain as one command.
        ASSERT_TRUE(Input(QString("mousemove %1 %2 click 1 mousedown 1 mousemove_relative 0 50 "
                                  "mousemove_relative 0 100 mouseup 1")
                              .arg(man.center().x() - man.width() / 4)
                              .arg(man.center().y())));
        // The figure has to be wholly below its old place: if that ended at row 360, the top must
        // be at 361 or more. An invalid rectangle has a top of 0, so a moment without the figure
        // does not count as success.
        ASSERT_TRUE(Eventually([&] { return Find(manColor).top() > man.bottom(); }))
            << "The man did not move";
    }

    void ExpectEndWithTheDragSavedIn(const QString& scene) {
        EXPECT_TRUE(EndsCleanly(plotvane)) << plotvane.readAll().toStdString();
        const auto saved = SafeFile::Read(machine.filePath("Documents/Plotvane Scenes/" + scene));
        ASSERT_EQ(OpenScene(saved.value_or("")), LoadResult::Loaded);
        // The drag is measured in screen pixels, so the test asks for a clear move and not for an
        // exact position in the scene.
        EXPECT_GT(Object("firstcharacter").Y(), 100);
    }

    // Declared before the processes, so the folder is removed only after they have been destroyed.
    QTemporaryDir machine;
    QProcessEnvironment environment;
    QProcess xServer;
    QProcess windowManager;
    QProcess plotvane;
};

TEST_F(RealWindow, ANewUserMakesASceneEditsItAndClosesTheWindow) {
    constexpr int iconsSlideIn = 2000;
    Start(Device::Desktop(screenSize));
    // Lets the icons in the driver come to rest, so that its screenshot shows them where the real
    // program will.
    Wait(iconsSlideIn);

    Launch(plotvane, BuildPath("plotvane"));
    // A failed ASSERT in a helper leaves just that helper. This macro ends the test as well, so no
    // input goes to a screen in the wrong state.
    ASSERT_NO_FATAL_FAILURE(ChooseInBoth("New Scene"));
    ASSERT_EQ(DialogTitle(), "Open Demo Scene");
    ASSERT_NO_FATAL_FAILURE(ChooseInBoth("New Scene"));
    ASSERT_NO_FATAL_FAILURE(DragTheManDown());

    // The window manager's settings bind this key to closing the window, so the request reaches
    // the program from outside.
    ASSERT_TRUE(Input("key alt+F4"));
    ExpectEndWithTheDragSavedIn("Untitled Scene.qmr");
}

TEST_F(RealWindow, AHandedOverSceneIsEditedAndSavedWhenTheSystemEndsTheProgram) {
    StartEditor();
    XmlDocument scene("PlotvaneDocument");
    Doc().WrapDocumentAsXML(scene.Root());
    ASSERT_FALSE(SafeFile::Write(machine.filePath("Kitchen.qmr"), scene.Root().Print()));

    Launch(plotvane, BuildPath("plotvane"));
    // Waits for the first program's window, so that the second start below finds it running.
    ASSERT_TRUE(Input("search --sync --onlyvisible --name Plotvane"));
    // The second start must hand its file over and exit with code 0, while the first program goes
    // on and shows the scene.
    ASSERT_TRUE(Run(BuildPath("plotvane"), {machine.filePath("Kitchen.qmr")})) << "The second start stayed";
    ASSERT_NO_FATAL_FAILURE(DragTheManDown());

    // On Unix this sends SIGTERM, which the program must answer by saving and ending normally. The
    // edit goes to the imported copy, not to the file that was handed over.
    plotvane.terminate();
    ExpectEndWithTheDragSavedIn("Imported/Kitchen.qmr");
}

} // namespace
