#pragma once

#include "Canvas/ObjectIndex.h"
#include "Canvas/RenderKind.h"
#include "Objects/ObjectKind.h"
#include "Objects/TurnAngles.h"
#include "Platform/Display/Group.h"
#include "Platform/XmlNode.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class Bitmap;
class Canvas;
class DialogBox;
class Document;
class LineBasedObject;
class ObjectEvents;
class Rotator;
class Scaler;
class Shape;
class StoredFields;
class SubObject;
struct CreateRequest;

/// The base of everything that stands on the diagram: identity, handles, links to other objects,
/// pages, presence over time, the shared menu rows and the element in the scene file.
///
/// An object's own coordinates are canvas units around its centre. Points that come from the pointer
/// are on the stage. Angles are radians, clockwise from +x. Objects name each other only by id.
class CanvasObject : public Group {
public:
    ~CanvasObject() override;

    ObjectKind Kind() const { return kind; }
    /// Made when first asked for, since a reader gives most objects the id from the file.
    const QString& UniqueID() const;
    /// False until the id is first asked for or set.
    bool HasUniqueID() const { return !uniqueID.isEmpty(); }
    void SetUniqueID(const QString& id);
    virtual QString GetName() const;

    /// Puts the object on top of the layer of its class, unless it is on that layer already.
    void AddSelfToCorrectLayer();
    /// False once it was deleted or undone, though it may live on to the end of the event.
    bool IsOnCanvas() const { return Parent() != nullptr; }
    /// Leaves the diagram with the paths and boxes that hang on it. Stores no undo state.
    virtual void DeleteSelf();
    /// For a new object whose picture never came: deletes it, and the undo history forgets it.
    void AbandonCreation();
    /// Calls for `AbandonCreation` by the object's id: an undo may have taken this very object away while
    /// the picture was being chosen, and a redo put another in its place.
    Callback<> AbandonCreationLater() const;
    /// The follow-up that the creator asked for, such as typing a text or choosing a picture.
    virtual void PostCreateAction(const CreateRequest& /*request*/) {}

    virtual bool CanDuplicate() const { return false; }
    /// A look-alike at the same place, on its layer, with one turn and no events; null if there is none.
    virtual CanvasObject* Clone() { return nullptr; }
    /// The same with its turn at `facing`, for a copy that is turned at once: drawn only once. Where the
    /// class cannot, its turn is this one's first.
    virtual CanvasObject* CloneFacing(double /*facing*/) { return Clone(); }

    /// An index into the document's colour table for the class.
    int ColorIndex() const { return colorIndex; }
    virtual void SetColor(int index) { colorIndex = index; }

    /// The stored picture that the object shows; no value for a class that shows none.
    virtual std::optional<QString> PictureUniqueID() const { return std::nullopt; }
    /// Takes a newly stored picture.
    virtual void SetBitmapData(const QString& /*pictureID*/, const QString& /*description*/) {}
    /// Looks the picture up again in the store.
    virtual void RecallPicture() {}

    // Drawing. All of it is vector drawing, sharp at any zoom; only the selection glow is a bitmap.

    /// Brings the drawing up to date with the object's state. The base draws the handles.
    virtual void DrawGraphics() { DrawSubGraphics(); }
    /// Draws, renews or removes the glow of a selected object or a snap target.
    void RenderBitmap(RenderKind renderKind = RenderKind::Plain);
    void ClearBitmapCache();
    bool IsGlowing() const { return bool(objectBitmap); }
    /// The factor by which handles and marks grow when the diagram is zoomed far out; 1 otherwise.
    double AutoScale(double share = 1) const;

    bool IsSelected() const { return selected; }
    virtual void SetSelected(bool select = true);
    /// Shows the handles exactly while the object is selected.
    void UpdateVisibility();
    /// What `subObjects` holds, which is nothing but handles.
    std::vector<SubObject*> Handles() const;

    /// The stage rectangle of the drawing, with the handles while selected.
    virtual QRectF GetBoundingBox() const;
    /// The middle of the drawing, in canvas coordinates or on the stage.
    QPointF GetVisualCenter(bool onStage = false) const;

    // How far other things keep from the centre.

    /// The end of a walk arrow.
    virtual double ArrowClearance() const { return 0; }
    /// The start of a turn handle's line.
    virtual double RotatorClearance() const { return 0; }
    /// A turn handle.
    virtual double RotatorRadius() const;
    /// The callout arrow of a dialog.
    virtual double CalloutClearance() const { return 0; }
    /// The leader line of an attached box.
    virtual double AttachBoxLineClearance() const;
    /// The margin around the bounding box within which the object is asked for a hit.
    virtual double TouchClearance() const { return 0; }

    // The pointer.

    /// Also records `lastHitSubObject` when `testHandles` is set or the object is selected.
    bool HitTest(QPointF stagePoint, bool testHandles);
    /// A tap on the selected object: goes to the hit handle, else to `SelfTap`.
    virtual void Tap(QPointF stagePoint);
    /// A long press on the selected object; false leaves it to the canvas.
    virtual bool HoldTap(QPointF /*stagePoint*/) { return false; }
    virtual void StartMoving(QPointF stagePoint);
    /// One step of a drag of the body or of the hit handle; `delta` is in canvas units.
    virtual void Move(QPointF stagePoint, QPointF delta);
    void EndMoving();

    // Turns: the facings, in the order of their handles.

    std::vector<Rotator*> GetRotators() const;
    /// Null without a turn.
    Rotator* FirstRotator() const;
    /// 0 for a turn that does not exist.
    double GetSpecificAngle(int index) const;
    /// Null for a turn that does not exist.
    Rotator* RotatorAt(int index) const;
    /// The handle at `child` of `subObjects` when it is a turn.
    Rotator* TurnAmongHandles(int child) const;
    /// A handle of the class's own kind that is not yet among the handles.
    virtual Rotator& MakeNewRotator();
    void AddAngle(Rotator& turn);
    /// Makes a turn and adds it.
    Rotator& AddAngle(double angle);
    void InsertRotator(Rotator& neighbor, bool after);
    void DeleteRotator(Rotator& turn);

    // Links. An object depends on those that its constraints name, and follows them.

    virtual QStringList GetConstraints() const;
    virtual void CancelConstraint(const QString& id);
    /// Makes the dependents of these classes, or all, drop their link to this object.
    void CancelAllDependencies(ObjectKinds kinds = {});
    /// Whether an end of this path is bound to `object`.
    virtual bool IsDependent(const CanvasObject& /*object*/) const { return false; }

    /// Gathers the dependents of this object, and theirs, for `UpdateDependents`.
    void FindAllDependents(const std::vector<CanvasObject*>& excluded = {});
    /// The direct dependents that were gathered last and are still on the canvas.
    std::vector<CanvasObject*> CachedDependents() const;
    /// Places and redraws the gathered dependents, and theirs unless `shallow`.
    void UpdateDependents(bool shallow = false);
    /// Places the object by its constraints; `heldHandle` is being dragged and stays where it is.
    virtual void CalculateConstrainedPosition(const SubObject* heldHandle = nullptr);
    /// The mean position of the objects with these ids; the origin when none exists.
    QPointF ConstrainPoint(const QStringList& ids) const;

    /// The id of the path on which the object stands, or empty.
    const QString& SnapPath() const { return snapPath; }
    void SetSnapPath(const QString& id);
    /// The id of the axis line or speed rail to which the object is held, or empty.
    const QString& SnapAxis() const { return snapAxis; }
    void SetSnapAxis(const QString& id);
    /// Stands the object on a path, where that was last hit.
    void FinalizePathSnap(LineBasedObject& path);
    /// While held to an axis line, makes the present facings the ones that turn with it.
    void SaveRotationOffsets();

    /// Whether the object may snap onto a target of one of its `allowedSnapTypes`.
    virtual bool CheckSnapObjectSpecific(const CanvasObject& /*target*/) { return true; }
    bool IsSnapTarget() const { return snappingHighlight; }
    void SetSnappingHighlight(bool highlight);
    /// Makes or drops bindings at the end of a drag.
    virtual void WrapSnapping(QPointF stagePoint);

    // Time.

    /// A tap while the timeline is edited: switches the object, or the hit turn, at the current step.
    void TapToggle(QPointF stagePoint);
    /// Flips the object's presence at the current step.
    void ToggleImplement();
    /// A new object, added while the timeline is in use, is on from the current step, as a tap there
    /// would have switched it on; without an event it would be gone at the next step.
    void JoinTimeline();
    /// Shows the presence at a step, -1 being the current one; when `forced`, shows `forcedOn` instead.
    virtual void UpdateTimeVisibility(bool forced, bool forcedOn, int step = -1);
    /// The drawing differs with the timeline on and off, whatever the step.
    bool ShowsTimelineMode() const;

    // Menus.

    /// Opens the object's menu, or builds it again in `dialog`. The base re-arms the "Settings" header.
    virtual void ContextMenu(QPointF stagePoint, DialogBox* dialog = nullptr);
    void MenuObjectDelete();
    /// Places a copy beside the object, selects it and stores an undo state.
    virtual void MenuObjectDuplicate();

    // The scene file.

    XmlNode WrapAsXML(XmlNode parent) const;
    /// Makes the ids that `WrapAsXML` prints, so that it only reads and may run on any thread.
    void MakeWrittenIDs() const;
    /// How many ids `MakeWrittenIDs` would make. Only reads.
    std::size_t MissingWrittenIDs() const;
    /// True when `WrapAsXML` would make no id. Only reads.
    bool HasWrittenIDs() const { return MissingWrittenIDs() == 0; }
    /// Reads what is present and joins the object's layer; draws nothing.
    void UnwrapXML(XmlNode element);
    /// The same, for a reader that has taken the element's "uniqueID" already: no value where it has none.
    void UnwrapXML(XmlNode element, const std::optional<QString>& storedID);

    Document& theDoc;
    Canvas& theCanvas;

    /// The object's own drawing, its decorations and its handles, bottom to top.
    Group& mainObjects;
    /// The decorations, made on first use: most objects have none, and an empty group would still be
    /// measured and settled with every object.
    Group& Ornaments();
    /// Null while there are none.
    const Group* OrnamentsIfAny() const { return ornaments; }
    Group& subObjects;

    /// The handle under the pointer at the last hit test; it decides what a drag moves.
    Ref<SubObject> lastHitSubObject;
    Ref<Scaler> scaler;

    double objectScaleX = 1;
    double objectScaleY = 1;
    /// How far the drawing reaches from the centre at scale 1.
    double nativeWidth = 0;
    double nativeHeight = 0;
    bool scalable = true;
    /// How many turns the object may have; above 1 they are numbered.
    int maxAngles = 1;
    /// The share of `AutoScale` that the object's handles take.
    double autoScaleFactor = 1;
    /// The drawing changed, so the glow must be made anew.
    bool mustRender = false;

    ObjectKinds allowedSnapTypes;
    /// Snap targets are looked for under the object's centre instead of under the pointer.
    bool snapByOrigin = false;
    /// The place on `SnapPath`: a section, and a fraction of it.
    int snapSection = 0;
    double snapPercent = 0;
    /// A path's control points keep to the grid.
    bool grid = false;

    bool doesPages = false;
    /// Page numbers joined by commas; empty for every page.
    QString onPages;

    const std::unique_ptr<ObjectEvents> objectEvents;
    /// Present at the step on view.
    bool timeActive = true;
    /// An attached box's opacity while its owner is absent.
    double timeInactiveAlpha = 0;
    /// Props and image props only: the user agreed to animate it.
    bool animatable = false;
    /// A copy made for playback: never hit, saved or switched by time.
    bool proxyObject = false;
    /// The animation planner's working mark.
    bool partOfAnimation = false;

    /// Set by reading; a restore removes what it left untouched.
    bool touched = false;
    /// Where the object stood on the stage before a dialog pushed the canvas aside.
    std::optional<QRectF> globalBounds;
    std::optional<QPointF> globalOrigin;

protected:
    CanvasObject(Document& theDoc, ObjectKind kind);

    /// To be called whenever the answer of `GetConstraints` has changed: the canvas keeps an index.
    void ConstraintsChanged();

    /// Numbers and draws the handles.
    virtual void DrawSubGraphics();
    /// Draws the arcs from each facing to the next, just outside `radius`.
    void DrawRotationArrows();
    /// A caption with a header or a background colour glows more faintly.
    virtual bool HasOpaqueBackdrop() const { return false; }
    Scaler& MakeScaler(bool onlyProportional, bool onlyStretching, bool snap, double minScale = 0.1,
                       double maxScale = 5);
    /// The stage rectangle of the drawing and, while selected, of the scale handle's reach.
    QRectF BoundingBoxWithScaler() const;

    virtual bool MainObjectHitTest(QPointF /*stagePoint*/) { return false; }
    virtual bool ApproveSubObjectHit(const SubObject& /*handle*/) const { return true; }
    /// A tap on the body of the selected object.
    virtual void SelfTap(QPointF /*stagePoint*/) {}
    virtual void EndSubObjectMoving() {}
    /// Something that this object depends on starts, or ends, being dragged.
    virtual void DependentStartMovingReceiver() {}
    virtual void DependentEndMovingReceiver() {}

    /// The class's own binding to a highlighted target that is no axis line; false if it makes none.
    virtual bool WrapSnappingObjectSpecific(CanvasObject& /*target*/) { return false; }
    /// The path on which the object stands; null when it is free or the path is gone.
    LineBasedObject* FindSnapPath() const;

    /// The objects of which only one may be present at a step.
    virtual std::vector<CanvasObject*> GetToggleGroup() { return {}; }

    /// Retitles `dialog`, or opens a callout beside the object when there is none.
    DialogBox& BeginEditMenu(const QString& title, DialogBox* dialog);
    /// Builds the menu and points the callout arrow at the object.
    void ShowEditMenu(DialogBox& dialog);
    /// The section "Object": delete, duplicate and add a label, as far as the class allows.
    void AddObjectActionsMenu(DialogBox& dialog);
    /// Adds the "Settings" header once per menu.
    void AddSettingsHeader(DialogBox& dialog);
    virtual void AddParametersMenuItems(DialogBox& /*dialog*/) {}
    /// The base adds "Scalable" when `scalableEditable`.
    virtual void AddSettingsMenuItems(DialogBox& dialog);
    virtual bool DecideDoPagesMenu() const { return true; }
    void AddPagesMenuItem(DialogBox& dialog);
    /// Selects a fresh copy and stores an undo state.
    void FinishDuplicate(CanvasObject& copy);

    /// A class's own children, which follow the shared ones and precede the handles.
    virtual void AdditionalWrapAsXML(XmlNode /*element*/) const {}
    virtual void AdditionalUnwrapXML(const StoredFields& /*element*/) {}

    /// The nominal radius of the drawing.
    double radius = 20;
    bool glowWhenSelected = true;
    /// The menu offers "Scalable".
    bool scalableEditable = false;
    /// What an attached box calls itself in its menu.
    QString selfDescription = QStringLiteral("Object");
    /// Where the present drag began.
    QPointF originalPos;
    /// On a path, the first turn follows its heading; against it when `snapReverse`.
    bool constrainToPathTrajectory = false;
    bool snapReverse = false;

private:
    /// Keeps `indexEntry`, which nothing else touches.
    friend class ObjectIndex;

    SubObject* SubObjectHitTest(QPointF stagePoint);
    void SignalDependentsStartMoving();

    int GlowResolution(RenderKind renderKind) const;
    void DrawGlow(int resolution);

    void PlaceOnPath();
    void PlaceByAxis();
    void SnapToAxis(LineBasedObject& line);
    void RenewOrDropAxis();
    void CalculateAxisSnap();
    void ApplyRotationOffset();

    void ToggleTurn(const Rotator& turn);
    void ExclusiveToggle();
    bool UpdateRotatorTimeVisibility(const QStringList& disabledRotators);

    void AddScalableMenuItem(DialogBox& dialog);
    void ToggleScalable();
    void MenuObjectAddLabel();

    void UnwrapSnapping(const StoredFields& element);
    void UnwrapPages(const StoredFields& element);
    void UnwrapHandles(XmlNode handles);

    const ObjectKind kind;
    mutable QString uniqueID;
    int colorIndex = 0;
    bool selected = false;
    bool snappingHighlight = false;
    bool renderedSettingsSection = false;

    Group* ornaments = nullptr;
    Ref<Bitmap> objectBitmap;
    int lastRenderResolution = 0;
    Ref<Shape> rotationArrows;
    std::vector<TurnAngles::Arc> drawnArcs;
    double drawnArcRadius = 0;

    QString snapPath;
    /// Kept for the scene file only.
    double snapAbsolutePercent = 0;
    /// The present drag took the object off a path.
    bool wasSnapped = false;

    QString snapAxis;
    /// The anchor point, as a fraction of the axis line.
    double snapAxisPointIndex = 0;
    double snapAxisConstrainDistance = 0;
    /// The bearing from the object to the anchor point, less the line's heading.
    double snapAxisConstrainAngle = 0;
    double snapAxisLineAngle = 0;

    ObjectIndexEntry indexEntry;

    std::vector<Ref<CanvasObject>> dependentsCache;
    /// Set while a walk over dependents passes through the object, so that a cycle of links ends it.
    bool onDependencyWalk = false;
};
