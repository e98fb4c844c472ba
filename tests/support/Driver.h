#pragma once

#include "Core/Document.h"
#include "Objects/ObjectKind.h"
#include "Platform/XmlDocument.h"
#include "support/Printers.h"
#include "support/TestHost.h"

#include <gmock/gmock.h>

class CanvasObject;
class DialogBox;
class Element;
class MainMobile;

/// Runs the real program on a `TestHost` and works it as a user would. Whatever a user would look for and
/// not find throws, which fails the test; so does an error that the program does not catch.
///
/// Every step is an event, at whose end removed objects are freed: keep a `Ref` or an id across steps.
class Driver {
public:
    Driver();
    virtual ~Driver();

    // The program

    /// Starts the program, again if it ran before (as after a power cut: nothing is saved first), with the
    /// same folders, and waits for the launch screen.
    void Start(const Device& device = Device::Desktop());
    /// The same without running a single frame.
    void StartWithoutWaiting(const Device& device = Device::Desktop());
    /// Starts the program and opens a new scene, with its two characters, in the editor.
    void StartEditor(const Device& device = Device::Desktop());
    /// Sets a key of settings.ini for the next start.
    void SetSetting(const QString& key, const QString& value);

    Document& Doc() const;
    TestHost& TheHost() const { return *host; }
    /// A path below the temporary home, which holds "Documents", "Settings" and "Cache".
    QString HomePath(const QString& relative = {}) const { return home->filePath(relative); }
    /// Runs a direct call into the program as an event of its own.
    void Do(const std::function<void()>& action);

    // Time

    void StepFrames(int count = 1) { host->StepFrames(count); }
    void Wait(qint64 milliseconds) { host->Wait(milliseconds); }
    /// Waits for loads and restores, then long enough for slides and glides to end.
    void Settle();
    /// For replies from the network and from workers; see `TestHost::WaitUntil`.
    void WaitUntil(const std::function<bool()>& done);
    /// Once all has settled: the pixels in `area` of the screen that drawing every object anew changes.
    int ChangedByDrawingEverything(QRect area);

    // The pointer, in stage coordinates. Only the whole gestures settle afterwards.

    void Press(QPointF point);
    void MoveTo(QPointF point);
    void Release(QPointF point);
    void Tap(QPointF point);
    void Tap(const Element& element);
    /// Two taps in quick succession, the second of which the window reports as a double click.
    void DoubleTap(QPointF point);
    void Hold(QPointF point);
    /// Presses and moves, without releasing.
    void BeginDrag(QPointF from, QPointF to);
    void Drag(QPointF from, QPointF to);
    void Wheel(QPointF point, int notches);

    // The same on the diagram, in its coordinates.

    QPointF OnStage(QPointF canvasPoint) const;
    void TapCanvas(QPointF point) { Tap(OnStage(point)); }
    void HoldCanvas(QPointF point) { Hold(OnStage(point)); }
    void DragCanvas(QPointF from, QPointF to) { Drag(OnStage(from), OnStage(to)); }
    /// Puts the diagram's origin in the middle of the stage, at that zoom.
    void ResetView(double zoom = 1);

    // The keyboard

    /// Goes to the text field that has the focus, else to the stage.
    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    /// Types into the text field that has the focus; a line break is the Enter key.
    void Type(const QString& text);
    /// Replaces what that field holds.
    void Retype(const QString& text);
    void PressUndo();
    void PressRedo();

    // Dialogs

    DialogBox& Dialog() const;
    /// Empty without a dialog.
    QString DialogTitle() const;
    /// The titles of the open dialog's rows.
    QStringList Rows() const;
    /// Taps the open dialog's row (scrolling to it) or button with that text; without a dialog, whatever
    /// shows that text.
    void Choose(const QString& text);
    /// Every text that shows on the stage, back to front.
    QStringList VisibleTexts() const;
    /// Whether some text on the stage contains this one.
    bool Shows(const QString& text) const;

    // The scene

    CanvasObject& Object(const QString& id) const;
    /// In the order of their layer, so the newest is last. The kind is a class name, such as "WalkArrow".
    std::vector<CanvasObject*> ObjectsOfKind(const char* kind) const;
    /// A stage point at which a tap hits the object's body and none of its handles.
    QPointF PointOn(const QString& id) const;
    void Select(const QString& id);
    void OpenMenuOf(const QString& id);
    /// Diagram, timeline and shot list, as an undo state holds them.
    QString SceneXml() const;
    XmlDocument SceneTree() const;
    /// The stored gap and offset of the first object of a kind that hangs on another.
    QStringList AttachmentOf(const char* kind) const;
    /// Writes a scene file under "My Scenes" and opens it in the editor.
    LoadResult OpenScene(const QByteArray& content, const QString& name = "Fixture");

    // Looking

    QImage Screenshot(double scale = 1) const;
    /// Saves a screenshot as `<name>.png`, if the variable PLOTVANE_SCREENSHOTS names a folder for it.
    void KeepScreenshot(const QString& name, double scale = 1) const;

    /// Set by a test that provokes an uncaught error.
    bool expectUncaughtErrors = false;

private:
    void Stop();

    const std::shared_ptr<QTemporaryDir> home = std::make_shared<QTemporaryDir>();
    std::unique_ptr<TestHost> host;
    std::unique_ptr<MainMobile> program;
};
