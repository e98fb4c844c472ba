/*
 * Works the program by sending pointer and key events to the stage and window of a `TestHost` and
 * stepping its frames. The small steps (`Press`, `MoveTo`, `Release`) each run one frame; whole
 * gestures are built from them and end in `Settle`, so that the next lookup sees a scene at rest.
 * Direct calls go through `Do`, which hands them to the host's guard. Lookups walk the live
 * element tree or the canvas by way of `Doc()`, so they need a started program, and most of them
 * end in `Fail` when they find nothing.
 */
#include "support/Driver.h"

#include "BottomBar/BottomBar.h"
#include "BottomBar/BottomRedoButton.h"
#include "BottomBar/BottomUndoButton.h"
#include "Canvas/Canvas.h"
#include "Core/MainMobile.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Core/Snapshots.h"
#include "Dialog/DialogBox.h"
#include "Dialog/QuickScroller.h"
#include "Objects/CanvasObject.h"
#include "Platform/Display/Label.h"
#include "Platform/Display/PushButton.h"
#include "Platform/Display/Stage.h"
#include "Platform/SafeFile.h"
#include "Platform/Window.h"
#include "support/Pixels.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSettings>
#include <QWidget>

#include <ranges>

namespace {

// Bounds the loops in `Start` and `Settle`. When it is used up they simply end, without throwing.
constexpr int mostWaitingFrames = 600;
constexpr int settleMilliseconds = 500;
constexpr int holdMilliseconds = 800;
constexpr int dragSteps = 8;

// Being `[[noreturn]]`, it can stand at the end of a function that returns a reference or a point.
[[noreturn]] void Fail(const QString& reason) {
    throw std::runtime_error(reason.toStdString());
}

// Walks depth first and puts a parent before its children, so later entries lie further in front.
// A hidden or fully transparent group cuts off all that it holds. A match that is itself a group
// is still searched inside.
template <class T>
void CollectShowing(const Group& group, std::vector<T*>& found) {
    for (Element* child : group.Children()) {
        if (!child->IsVisible() || child->Alpha() == 0)
            continue;
        if (auto* match = dynamic_cast<T*>(child))
            found.push_back(match);
        if (const auto* inner = dynamic_cast<const Group*>(child))
            CollectShowing(*inner, found);
    }
}

template <class T>
std::vector<T*> Showing(const Group& group) {
    std::vector<T*> found;
    CollectShowing(group, found);
    return found;
}

// A group with a size of its own is hit in the middle of that box, mapped to the stage: 100 x 40
// gives the local point (50, 20). Anything else uses the middle of its stage bounds.
QPointF CenterOf(const Element& element) {
    const bool sized = dynamic_cast<const Group*>(&element) && !element.Size().isEmpty();
    return sized ? element.LocalToGlobal(QRectF({}, element.Size()).center())
                 : element.StageBounds().center();
}

// Delivers the press at once, so the event can live on the stack. No key release follows. Without
// a visible focused widget the window itself gets the key.
void SendKey(QWidget& window, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QWidget* focused = window.focusWidget();
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(focused && !focused->isHidden() ? focused : &window, &event);
}

} // namespace

// Defined here, as the destructor is, because the header only declares `MainMobile`, and
// `unique_ptr` needs the whole type to delete it.
Driver::Driver() = default;

Driver::~Driver() {
    Stop();
}

void Driver::Stop() {
    // An empty event, at whose end objects already removed are freed while the program still
    // exists.
    if (host)
        host->guard.Run([] {});
    // The program holds a reference to the host, so it must go first.
    program.reset();
    host.reset();
}

// Stops a running program first, so that two never share the folders. `home` belongs to the
// driver, not to the host, and so its files outlast a restart.
void Driver::StartWithoutWaiting(const Device& device) {
    Stop();
    host = std::make_unique<TestHost>(device, home);
    // Connected before `ApplicationComplete` runs, so that errors during the launch count too. The
    // flag is read when an error arrives, so a test may still set it after the start.
    host->guard.uncaughtError.Connect(host->Bind([this](const UncaughtError& error) {
        EXPECT_TRUE(expectUncaughtErrors) << "Uncaught: " << error.message.toStdString();
    }));
    program = std::make_unique<MainMobile>(*host);
    Do([this] { program->ApplicationComplete(); });
}

void Driver::Start(const Device& device) {
    StartWithoutWaiting(device);
    for (int frame = 0; frame < mostWaitingFrames && !Doc().launched; ++frame)
        StepFrames();
}

void Driver::StartEditor(const Device& device) {
    Start(device);
    Do([this] {
        Doc().CloseDialog();
        Doc().DefaultDocument();
        Doc().SetMajorMode(MajorMode::Editor);
    });
    Settle();
    ResetView(Doc().screen->guiScale);
}

// The temporary `QSettings` writes its changes when it is destroyed, so the file is up to date on
// return.
void Driver::SetSetting(const QString& key, const QString& value) {
    QSettings(HomePath("Settings/settings.ini"), QSettings::IniFormat).setValue(key, value);
}

Document& Driver::Doc() const {
    return program->TheDoc();
}

void Driver::Do(const std::function<void()>& action) {
    host->guard.Run(action);
}

void Driver::Settle() {
    // A toolbar button acts two frames after its press, and may then start a restore.
    StepFrames(4);
    for (int frame = 0; frame < mostWaitingFrames && Doc().screen->IsLockedOut(); ++frame)
        StepFrames();
    Wait(settleMilliseconds);
}

// Returns 0 when the screen already showed what a full redraw gives. `copy` makes a deep copy, so
// the frames that follow cannot alter `shown`.
int Driver::ChangedByDrawingEverything(QRect area) {
    Settle();
    const QImage shown = host->screen.copy(area);
    Do([&] { Doc().canvas->DrawEverything(); });
    Settle();
    return DifferingPixels(shown, host->screen.copy(area));
}

void Driver::WaitUntil(const std::function<bool()>& done) {
    if (!host->WaitUntil(done))
        Fail("Waited in vain; the stage shows: " + VisibleTexts().join(" | "));
}

void Driver::Press(QPointF point) {
    host->GetStage().PointerDown(point);
    StepFrames();
}

void Driver::MoveTo(QPointF point) {
    host->GetStage().PointerMove(point);
    StepFrames();
}

void Driver::Release(QPointF point) {
    host->GetStage().PointerUp(point);
    StepFrames();
}

void Driver::Tap(QPointF point) {
    Press(point);
    Release(point);
    Settle();
}

void Driver::DoubleTap(QPointF point) {
    Press(point);
    Release(point);
    // No `Settle` between the taps: its half second would pull them apart.
    host->GetStage().PointerDown(point, /*doubleClick=*/true);
    StepFrames();
    Release(point);
    Settle();
}

void Driver::Tap(const Element& element) {
    Tap(CenterOf(element));
}

void Driver::Hold(QPointF point) {
    Press(point);
    Wait(holdMilliseconds);
    Release(point);
    Settle();
}

void Driver::BeginDrag(QPointF from, QPointF to) {
    Press(from);
    for (int step = 1; step <= dragSteps; ++step)
        MoveTo(from + (to - from) * step / dragSteps);
    // The move that leaves the touch margin only picks the object up.
    MoveTo(to);
}

void Driver::Drag(QPointF from, QPointF to) {
    BeginDrag(from, to);
    Release(to);
    Settle();
}

void Driver::Wheel(QPointF point, int notches) {
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        host->GetStage().Wheel({point, notches > 0 ? 3.0 : -3.0});
        StepFrames();
    }
}

// Holds for the current zoom and position only; convert again once the view has changed.
QPointF Driver::OnStage(QPointF canvasPoint) const {
    return Doc().canvas->LocalToGlobal(canvasPoint);
}

void Driver::ResetView(double zoom) {
    Do([&] {
        Canvas& canvas = *Doc().canvas;
        // A zoom still gliding would go on to change the scale set below.
        canvas.KillAnimateZoom();
        canvas.SetScaleValue(zoom);
        canvas.SetPosition(host->GetStage().Rect().center());
        canvas.DrawAllObjects();
        canvas.RenderObjects(RenderKind::All);
    });
    StepFrames();
}

void Driver::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    SendKey(host->GetWindow().NativeWidget(), key, modifiers, {});
    Settle();
}

void Driver::Type(const QString& text) {
    QWidget& window = host->GetWindow().NativeWidget();
    // Checked here because `SendKey` would quietly pass the text to the window instead.
    if (!window.focusWidget() || window.focusWidget() == &window || window.focusWidget()->isHidden())
        Fail("No text field has the focus");
    for (const QChar character : text) {
        const bool enter = character == '\n' || character == '\r';
        // Plain characters travel as text with key code 0. Each character is one press, so "\r\n"
        // presses Enter twice.
        SendKey(window, enter ? Qt::Key_Return : 0, {}, enter ? QString("\r") : character);
    }
}

void Driver::Retype(const QString& text) {
    // Sends no key, but throws when no text field has the focus, before anything is deleted.
    Type({});
    SendKey(host->GetWindow().NativeWidget(), Qt::Key_A, Qt::ControlModifier, {});
    SendKey(host->GetWindow().NativeWidget(), Qt::Key_Delete, {}, {});
    Type(text);
}

void Driver::PressUndo() {
    Tap(*Doc().bottomBar->undoButton);
}

void Driver::PressRedo() {
    Tap(*Doc().bottomBar->redoButton);
}

DialogBox& Driver::Dialog() const {
    if (!Doc().currentDialog)
        Fail("No dialog is open");
    return *Doc().currentDialog;
}

QString Driver::DialogTitle() const {
    return Doc().currentDialog ? Dialog().Title() : QString();
}

QStringList Driver::Rows() const {
    QStringList titles;
    for (const MenuItem* row : Dialog().Items<MenuItem>())
        titles << row->Title();
    return titles;
}

// Looks at the dialog's visible buttons first, then its rows, then labels, so a button wins over a
// row with the same text. Rows are found even when scrolled out of sight. While a dialog is open,
// labels outside it are not searched.
void Driver::Choose(const QString& text) {
    if (Doc().currentDialog) {
        for (const PushButton* button : Showing<PushButton>(Dialog())) {
            if (button->Caption() == text)
                return Tap(*button);
        }
        for (const MenuItem* row : Dialog().Items<MenuItem>()) {
            if (row->Title() != text)
                continue;
            if (!Dialog().GetContentRect().contains(CenterOf(*row))) {
                Do([&] {
                    Dialog().Scroller().SetVerticalScrollPosition(row->Y());
                    Dialog().Scroller().AutoContainAll();
                });
                // `Tap` works out the row's centre afresh, so the scroll must have taken effect
                // before it.
                StepFrames();
            }
            return Tap(*row);
        }
    }
    const auto labels =
        Showing<Label>(Doc().currentDialog ? Dialog() : static_cast<Group&>(host->GetStage()));
    // Labels come back to front, so the reversed search taps the foremost one.
    for (const Label* label : labels | std::views::reverse) {
        if (label->Text() == text)
            return Tap(*label);
    }
    Fail(QString("Nothing reads \"%1\"; the stage shows: %2").arg(text, VisibleTexts().join(" | ")));
}

QStringList Driver::VisibleTexts() const {
    QStringList texts;
    for (const Label* label : Showing<Label>(host->GetStage())) {
        if (!label->Text().isEmpty())
            texts << label->Text();
    }
    return texts;
}

// Case matters. An empty text matches as soon as anything shows.
bool Driver::Shows(const QString& text) const {
    return !VisibleTexts().filter(text).isEmpty();
}

CanvasObject& Driver::Object(const QString& id) const {
    CanvasObject* object = Doc().canvas->FindObjectByUniqueID(id);
    if (!object)
        Fail("No object has the id " + id);
    return *object;
}

std::vector<CanvasObject*> Driver::ObjectsOfKind(const char* kind) const {
    auto objects = Doc().canvas->AllObjects();
    // Filters a copy of the list. The kind is looked up once, in the capture, not for every
    // object.
    std::erase_if(objects, [wanted = ObjectKindFromName(kind).value()](const CanvasObject* object) {
        return object->Kind() != wanted;
    });
    return objects;
}

QPointF Driver::PointOn(const QString& id) const {
    constexpr int rings = 24;
    CanvasObject& object = Object(id);
    const auto hitsBody = [&](QPointF point) {
        const auto hits =
            Doc().canvas->GetCursorObjects(point, {.testHandles = false, .selectedFirst = true});
        // `lastHitSubObject` tells of the latest hit test, so it must be read after `HitTest`.
        return !hits.empty() && hits.front() == &object && object.HitTest(point, true) &&
               !object.lastHitSubObject;
    };
    // From the middle outwards, on a grid over its bounds.
    const QRectF bounds = object.mainObjects.StageBounds();
    // 48 cells span each side, so ring 24 reaches the edges: bounds of 96 x 48 give cells of 2 x
    // 1.
    const QPointF cell(bounds.width() / (2 * rings), bounds.height() / (2 * rings));
    for (int ring = 0; ring <= rings; ++ring) {
        for (int row = -ring; row <= ring; ++row) {
            // Visits only the ring's outline: its top and bottom rows in full, the others at both
            // ends. In ring 2, row 0 tries columns -2 and 2. Ring 0 takes the step of 1, so the
            // step is never 0.
            for (int column = -ring; column <= ring; column += std::abs(row) == ring ? 1 : 2 * ring) {
                const QPointF point = bounds.center() + QPointF(column * cell.x(), row * cell.y());
                if (hitsBody(point))
                    return point;
            }
        }
    }
    Fail("No tap can reach the object " + id);
}

void Driver::Select(const QString& id) {
    if (Doc().currentDialog)
        PressKey(Qt::Key_Back);
    // An object already selected is left alone, since a further tap would open its menu.
    if (!Object(id).IsSelected())
        Tap(PointOn(id));
}

void Driver::OpenMenuOf(const QString& id) {
    Select(id);
    if (!Doc().currentDialog)
        Tap(PointOn(id));
}

XmlDocument Driver::SceneTree() const {
    XmlDocument tree("Scene");
    Doc().snapshots->WrapSnapshotAsXML(tree.Root());
    return tree;
}

// Reads the scene as it would be stored, not the live object. The list has three entries even when
// the element or a value is missing; those are then empty.
QStringList Driver::AttachmentOf(const char* kind) const {
    const XmlDocument scene = SceneTree();
    const XmlNode element = scene.Root().Child("Canvas").Child(kind);
    return {element.Text("attachDistance").value_or(QString()),
            element.Text("attachDeltaX").value_or(QString()),
            element.Text("attachDeltaY").value_or(QString())};
}

QString Driver::SceneXml() const {
    return QString::fromUtf8(SceneTree().Root().Print());
}

LoadResult Driver::OpenScene(const QByteArray& content, const QString& name) {
    const QString path = "My Scenes/" + name + ".qmr";
    if (const auto error = SafeFile::Write(HomePath("Documents/Plotvane Scenes/" + path), content))
        Fail("Could not write " + path);
    // Shared with the callback, which may outlive this call. `Aborted` stays the result if no
    // outcome arrives while settling.
    const auto result = std::make_shared<LoadResult>(LoadResult::Aborted);
    Do([&] {
        // Must come first, as `LoadDocument` is given no path.
        Doc().preferences->SetCurrentFilename(path, Realm::Docs);
        Doc().LoadDocument(host->Bind([result](LoadResult outcome) { *result = outcome; }), true);
    });
    Settle();
    return *result;
}

QImage Driver::Screenshot(double scale) const {
    return host->GetWindow().Screenshot(scale);
}

// Creates the folder if need be. A second screenshot of the same name replaces the first.
void Driver::KeepScreenshot(const QString& name, double scale) const {
    if (const QString folder = qEnvironmentVariable("PLOTVANE_SCREENSHOTS"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        Screenshot(scale).save(folder + "/" + name + ".png");
    }
}
