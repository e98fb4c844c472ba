#pragma once

#include "Dialog/Anchor.h"
#include "Dialog/CalloutArrow.h"
#include "Dialog/IconMenuItem.h"
#include "Dialog/MenuButtonRow.h"
#include "Dialog/MenuTextBox.h"
#include "Dialog/MenuTextLabel.h"
#include "Dialog/Modality.h"
#include "Dialog/NormalMenuItem.h"
#include "Dialog/Placement.h"
#include "Dialog/SectionHeader.h"

class Bitmap;
class Label;
class QuickScroller;

/// The one popup of the program: a dark frame with a title, an optional header and footer, and
/// scrolling rows. Sizes that callers give are layout units.
///
///     auto& box = DialogBox::Open(theDoc, "Camera", 250, Modality::Modeless, Placement::Callout, *this);
///     box.AddSection("Object");
///     box.AddRow("Delete", Bind([this] { Delete(); }), {"RowDelete", 0.6});
///     box.AddCheck("Tilt Up", tiltUp, Bind([this](bool on) { SetTiltUp(on); }));
///     box.AddSubMenu("Pages", Bind([this](DialogBox& box) { ShowPages(box); })).SetRightLabel("All");
///     box.Build();
///
/// A page's callback gets the emptied box; it may call `SetTitle` and `ShowBackButton`, adds its
/// rows and calls `Build` again. A closed box and its rows live to the end of the event.
class DialogBox : public Group {
public:
    using PageCallback = Callback<void(DialogBox&)>;

    /// A new box as high as its rows, in place of the one on screen; see `Init`.
    static DialogBox& Open(Document& theDoc, const QString& title, double width, Modality modality,
                           Placement alignment = Placement::Center, const Anchor& anchor = {});

    explicit DialogBox(Document& theDoc);

    /// Takes the screen, hidden until `Build`. A height of 0 fits the rows. A box that is replaced
    /// this way neither restores the canvas nor runs its `closeCallback`: to have that, close it first
    /// with `ScreenInteraction::AutoCancelDialog`. A modal box raises the modal gate at `Build`, so that
    /// only its own rows and buttons take input; closing it lowers the gate.
    void Init(const QString& title, double width, double height, Modality modality,
              Placement alignment = Placement::Center, const Anchor& anchor = {});
    /// Lays the rows out and shows the box. Frame and position stay those of the first call.
    void Build();

    // Options, to be set before `Build`.

    bool closeBoxShow = false;
    /// Shows the close box if the box had to be narrowed to the stage.
    bool closeBoxFullScreen = false;
    bool canMove = false;
    /// The tap beside the box that closes it also acts on what it hits.
    bool cancelClickThrough = false;
    bool alwaysScrollable = false;
    /// Going back returns to a page where it was left.
    bool useSavedScrollPositions = true;
    /// Moves up on a mobile device as if it held a text box.
    bool forceContainsTextbox = false;
    /// The gap above the footer, in layout units.
    double footerBuffer = 4;
    /// Fills the rows' area when valid.
    QColor alternateBackground;
    /// Colours the callout arrow of `Above`, `Below` and `ToLeft` when valid.
    QColor alternateCalloutColor;

    /// Replaces what the close box does.
    Callback<> fullScreenCallback;
    /// What Escape does, for a box whose plain way out is one of several buttons.
    Callback<> escapeCallback;
    /// After the box has closed, by whatever means.
    Callback<> closeCallback;
    /// After the box was closed without one of its rows or buttons having done it. A box that has one
    /// waits for an answer: a box that takes its place only stands in front of it, and when that one
    /// closes, this one comes back as it was.
    Callback<> dismissCallback;
    /// Escape closes the box as if unanswered, modal or not: for a box that must not wait for an answer,
    /// or whose one button does more than close it. Other modal boxes wait for an answer.
    bool escapeCloses = false;
    /// Runs instead, and the box goes, when another box takes its place: for a box that shows work under
    /// way rather than waits for an answer.
    Callback<> replacedCallback;
    /// With true while another box stands in front of this one, with false when it has gone; for
    /// native controls that the box lays over the stage beside its rows.
    Callback<void(bool aside)> asideCallback;
    /// Once, when the box is first cleared, closed or replaced.
    Callback<> destructionCleanupHandler;

    // Rows. Each is returned so that further options can be set before `Build`.

    /// Closes the box, then calls back.
    NormalMenuItem& AddRow(const QString& title, Callback<> callback = {}, const RowIcon& icon = {});
    /// Slides on to the page that `fill` builds.
    NormalMenuItem& AddSubMenu(const QString& title, PageCallback fill, const RowIcon& icon = {});
    NormalMenuItem& AddCheck(const QString& title, bool checked, Callback<void(bool)> changed,
                             const RowIcon& icon = {});
    /// Like a check row, but tinted instead of marked.
    NormalMenuItem& AddToggle(const QString& title, bool on, Callback<void(bool)> changed,
                              const RowIcon& icon = {});
    NormalMenuItem& AddRadio(const QString& title, int group, bool checked, Callback<> chosen,
                             const RowIcon& icon = {});
    /// A meter of the levels 0 to 5 that a tap counts down.
    NormalMenuItem& AddLevel(const QString& title, int level, Callback<void(int)> changed,
                             const RowIcon& icon = {});
    IconMenuItem& AddTile(const QString& title, const RowIcon& icon, int columns, Callback<> callback);
    SectionHeader& AddSection(const QString& title);
    MenuTextLabel& AddText(const QString& text, bool centered = false);
    MenuTextBox& AddTextBox(const QString& text, int lines = 1);
    /// As in `AddButtons({{"OK", 110}, "Cancel"}, ...)`.
    MenuButtonRow& AddButtons(const std::vector<ButtonSpec>& buttons, Callback<void(int)> pressed);
    void AddSeparator();

    /// Appends a row made with `Create<Row>(box)`.
    void RegisterItem(ListItem& row);
    /// Stack a row whose options are all set. Without `grow` the next row takes the same place.
    void RegisterItemInHeader(ListItem& row, bool grow = true);
    void RegisterItemInFooter(ListItem& row, bool grow = true);
    /// Fixed areas as wide as the rows; whoever fills one sets its height.
    Group& GetHeaderGroup();
    Group& GetFooterGroup();
    /// The rows registered so far are what shows without scrolling.
    void SetScrollBreak();
    /// Narrows the box to whole cells of that many pixels and gives their number, at least 1.
    int Modulus(double cellWidth);
    void LimitWidth(double pixels);

    /// The rows below glide up; the box keeps its size.
    void RemoveItem(ListItem& row);
    /// The rows of a class, in order.
    template <class Row = ListItem>
    std::vector<Row*> Items() const {
        return menuGroup.Children<Row>();
    }
    std::vector<NormalMenuItem*> GetCheckedItems() const;
    /// Unchecks the other rows of a group; nothing for group 0.
    void ResetRadioGroup(int group, const NormalMenuItem& except);
    void ExclusiveSelect(NormalMenuItem& row);

    // Pages and closing.

    const QString& Title() const { return title; }
    bool IsModal() const { return modal; }
    /// A prompt about something on the stage: a box that opens without the user's asking stands in front
    /// of it rather than cancelling it.
    bool WaitsBehindNotices() const { return dismissCallback && !replacedCallback && anchoredToElement; }
    void SetTitle(const QString& text);
    /// Gives the page that is built next a back arrow; `refill` builds the page before it.
    void ShowBackButton(PageCallback refill);
    bool HasBackButton() const { return backButtonGroup.IsVisible(); }
    /// Removes the rows and keeps the box for a refill.
    void SoftDestruct();
    /// The same, and the next page slides in.
    void ForceSlide(Slide direction);
    bool IsSliding() const { return slide.has_value(); }
    /// Closes the box. A box that has left the screen already never closes its successor.
    void SelfDestruct(bool restoreCanvas = true);
    /// Closes the box on the user's answer, so without the `dismissCallback`.
    void CloseAnswered();
    /// Shows a closed box that was kept with `Share` again where it was first placed. Its rows' callbacks
    /// still hold what they captured, so there is no new place to hand them.
    void Resurrect(const QString& newTitle);

    // Input that the stage passes on.

    void DoScroll(double steps);
    void ParentMouseDown(QPointF point) { lastPointer = point; }
    void ParentMouseMove(QPointF point);
    /// Header, footer and text boxes, where no drag of the box starts.
    bool OverProtectedArea(QPointF point) const;
    void AndroidBackButtonAction();
    /// Backs out as the back key does. A box whose only button is its way out, modal or not, takes
    /// Escape as a press of that button, unless a text field makes Escape a cancel.
    void EscapeAction();
    /// The button of a box that offers nothing else to choose; null for any other box.
    PushButton* OnlyChoice() const;

    // Geometry, in pixels.

    /// Pixels per layout unit.
    double LocalScale() const { return localScale; }
    /// The width of the rows.
    double DialogWidth() const { return dialogWidth; }
    /// The frame on the stage.
    QRectF FrameBounds() const { return {LocalToGlobal({}), frameSize}; }
    /// The rows' area on the stage, for a native view.
    QRectF GetContentRect() const;
    QuickScroller& Scroller() const { return scroller; }
    /// What holds the rows, inside the scroller.
    const Group& MenuGroup() const { return menuGroup; }
    /// The sign that more rows lie below.
    bool ShowsPlusSign() const { return plusSign.IsVisible(); }

    /// Glides the box there, as if the glide had begun `elapsed` milliseconds ago.
    void StartDialogMove(QPointF destination, qint64 elapsed = 0);
    /// Called after each `Build`, before the box is drawn.
    void RegisterOnDrawEvent(Callback<> listener) { aboutToDraw.Connect(std::move(listener)); }
    void UnregisterOnDrawEvent(const Owner& listener) { aboutToDraw.Disconnect(listener); }
    /// Lets a still picture stand in for the frame and all in it.
    void CacheContent();
    void ClearContentCache();

    Document& theDoc;

private:
    struct RowFlow {
        double height = 0;
        /// The height of the rows before the scroll break.
        std::optional<double> breakHeight;
    };
    struct RunningSlide {
        qint64 startTime = 0;
        double from = 0;
        Ref<Bitmap> oldPage;
    };
    struct RunningMove {
        qint64 startTime = 0;
        QPointF from;
        QPointF to;
    };
    struct GlidingRow {
        Ref<ListItem> row;
        double originalPosY = 0;
        double destPosY = 0;
    };

    double Units(double units) const { return units * localScale; }
    double InnerPadding() const;
    double TitleBand() const;
    double ToolbarHeight() const;
    double HeaderHeight() const { return header ? header->Height() : 0; }
    double FooterHeight() const { return footer ? footer->Height() : 0; }
    NormalMenuItem& AddStateRow(const QString& title, bool state, Callback<void(bool)> changed,
                                const RowIcon& icon);
    Group& MakeBand(Ref<Group>& band);
    static void Stack(Group& band, ListItem& row, bool grow);

    RowFlow FlowRows();
    PlacementRoom Room() const;
    bool FillsPhoneScreen() const;
    bool ShowsCloseBox() const { return closeBoxShow || (isFullScreen && closeBoxFullScreen); }
    /// The height of the title band and the padding.
    double Chrome() const;
    double AreaHeight(const RowFlow& rows) const;
    void BuildFrame(double areaHeight);
    void PlaceBands();
    Placement AlignmentInEffect() const;
    QPointF PlacementPoint(Placement inEffect) const;
    void DrawFrame();
    void DrawTitle();
    void MakeTitleButton(Group& button, const char* iconName);
    void UpdatePlusSign();
    void DrawAllItems();
    void PointAtAnchor();
    void PositionAllStageObjects();

    void SaveExitBitmap();
    void StartSlide();
    void SlideTick();
    void KillSlide();
    void FinishSlide();
    void DialogMoveTick();
    void AutoReposition();
    void RemoveItemAnim();
    void StopAnimations();
    double ProgressSince(qint64 startTime, double duration) const;

    void BackButtonHitImplement();
    void BackButtonActivate();
    void CloseBoxHit();
    void MoveCallback();

    void TakeScreen();
    void LeaveScreen();
    void StepAside(DialogBox& inFront);
    /// Puts a box that waited behind this one after those that wait already.
    void KeepWaiting(std::shared_ptr<DialogBox> box);
    /// After this box has closed: the box that waited behind it returns, or waits behind the next.
    void ReturnWaiting();
    void ComeBack();
    void ClearTakeovers();
    void DestructionCleanup();

    const double localScale;
    QString title;
    Placement alignment = Placement::Center;
    Anchor anchor;
    /// An element, not a point: a box about it has no reason to return once it has gone.
    bool anchoredToElement = false;
    bool modal = false;
    /// Off the screen behind another box, to come back.
    bool aside = false;
    std::optional<CalloutArrow::Aim> asideAim;
    std::shared_ptr<DialogBox> waiting;
    double dialogWidth = 0;
    /// 0 fits the rows.
    double dialogHeight = 0;
    bool isFullScreen = false;
    std::optional<int> rowsBeforeBreak;
    QSizeF frameSize;
    QPointF createdPosition;
    bool alreadyBuilt = false;

    Group& contentLayer = Add<Group>();
    QuickScroller& scroller;
    Group& menuGroup;
    Label& titleLabel;
    Group& backButtonGroup = contentLayer.Add<Group>();
    Element& plusSign;
    Ref<Group> header;
    Ref<Group> footer;
    Ref<Bitmap> contentCache;

    bool backButtonShow = false;
    PageCallback backButtonCallback;
    Slide slideDirection = Slide::None;
    QImage exitBitmap;
    std::vector<double> savedScrollPositions;
    std::optional<RunningSlide> slide;
    RunningMove move;
    std::vector<GlidingRow> glidingRows;
    qint64 glideStartTime = 0;
    QPointF lastPointer;
    Signal<> aboutToDraw;
};
