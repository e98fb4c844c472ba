#pragma once

#include "Canvas/ActivePages.h"
#include "Canvas/Layer.h"
#include "Canvas/RenderKind.h"
#include "Objects/ObjectKind.h"
#include "Platform/XmlNode.h"

#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class Camera;
class CanvasMenus;
class CanvasObject;
class Character;
class Document;
class DrawingLayer;
class ShotVersion;
class XmlSpool;

/// What a hit test of the diagram asks for.
struct CursorOptions {
    bool selectedOnly = false;
    /// Also tests the handles of objects that are not selected.
    bool testHandles = true;
    /// Puts the selected object, if it is hit, before all others.
    bool selectedFirst = false;
    /// Only these classes are tested; all, if it is empty.
    ObjectKinds kinds = {};
    /// An object that is not tested, and so keeps its `lastHitSubObject`.
    const CanvasObject* except = nullptr;
};

/// The diagram. Its own coordinates are the scene's, its position on the stage is the pan and its
/// scale the zoom. Lists of objects are in walk order (the layers in hit order, each from the bottom
/// up) unless they say otherwise, and stay valid while the event lasts.
class Canvas : public Group {
    // Before the layers, which are given it.
    const std::unique_ptr<ObjectIndex> index;

public:
    using Objects = std::vector<CanvasObject*>;

    explicit Canvas(Document& theDoc);
    ~Canvas() override;

    // Layers, hit testing and selection (Canvas.cpp)

    Layer& GetCorrectLayer(const CanvasObject& object) const;
    Layer& GetCorrectLayer(ObjectKind kind) const;
    Objects AllObjects() const;
    /// Whether the scene may take that many more objects; when not, the user is told of the limit.
    bool AdmitsObjects(qsizetype adding = 1);
    /// Those of the objects that are of class `T` or derive from it, in the same order.
    template <class T>
    static std::vector<T*> OfClass(const Objects& objects) {
        std::vector<T*> matches;
        for (CanvasObject* object : objects) {
            if (auto* match = dynamic_cast<T*>(object))
                matches.push_back(match);
        }
        return matches;
    }

    /// The objects under a stage point: layers in hit order, each from the top down.
    Objects GetCursorObjects(QPointF stagePoint, CursorOptions options = {});
    void Tap(QPointF stagePoint);
    void HoldTap(QPointF stagePoint);

    /// Makes one object the selection; null clears it.
    void SelectObject(CanvasObject* object);
    void DeselectAll() { SelectObject(nullptr); }
    /// Every object whose own flag is set, which includes a wall that is being drawn.
    Objects GetSelected() const;
    /// Some object shows a glow, as a selection or as the target of a snap.
    bool AnyGlows() const;
    /// What `SelectObject` last selected.
    CanvasObject* SelectedObject() const { return selectedObject.Get(); }
    /// Selects the object and pulses a highlight on it.
    void IdentifyObject(CanvasObject& object);

    // Ids, connections and other questions (CanvasQueries.cpp)

    /// To be called whenever an object's id or the answer of its `GetConstraints` has changed.
    void ObjectLinksChanged(CanvasObject& object);
    /// Null for an empty id, and for one that names nothing.
    CanvasObject* FindObjectByUniqueID(const QString& id) const;
    /// Null also when the object is of another class.
    template <class T>
    T* Find(const QString& id) const {
        return dynamic_cast<T*>(FindObjectByUniqueID(id));
    }
    Objects FindObjectsByUniqueIDs(const QStringList& ids) const;
    std::vector<QPointF> CollectObjectCoordinates(const QStringList& ids) const;

    /// The objects whose constraints name this one, once per constraint. A limit of 0 is none, and no
    /// kinds means all.
    Objects FindDependentsByObject(const CanvasObject& object, int limit = 0, ObjectKinds kinds = {}) const;
    /// The captions, storyboards and shot versions attached to the object.
    Objects GetAnimationFadeDependents(const CanvasObject& object) const;
    /// `start` (at depth 1) and what is tied to it in either direction, depth first. Only objects of
    /// `includeClasses` (all, if it is empty) are listed and followed; `stopClasses` are not followed.
    Objects GetObjectGroup(CanvasObject& start, ObjectKinds includeClasses = {}, ObjectKinds stopClasses = {},
                           int maxDepth = 99999) const;
    /// Grows with every change to the objects, ids and links that the index notes, so that a group found
    /// may be kept until it does.
    quint64 IndexChanges() const;
    /// Takes in the changes to ids and links, after which the two questions below only read until the next
    /// change, and may be asked on several threads at once.
    void PrepareReaders() const;
    /// `GetObjectGroup`, or no value where the walk would give an object its first id.
    std::optional<Objects> FindGroupWithoutNewIDs(CanvasObject& start, ObjectKinds includeClasses,
                                                  ObjectKinds stopClasses = {}, int maxDepth = 99999) const;
    /// `GetAnimationFadeDependents`, or no value where the object has no id yet.
    std::optional<Objects> FindFadeDependentsWithoutNewID(const CanvasObject& object) const;

    std::vector<Camera*> GetAllCameras() const;
    /// The shot versions attached to the cameras among `objects`.
    std::vector<ShotVersion*> GetShotVersionChildren(const Objects& objects) const;
    std::vector<ShotVersion*> GetShotVersionsByShotID(const QString& shotID) const;
    /// Moves the object to the right until no other of its class is closer than `minimumDistance`.
    void MoveToCleanPosition(CanvasObject& object, double step = 75, double minimumDistance = 70) const;
    /// Whether `footprint`, a rectangle on the stage, covers no object but `ignored`; with `onScreen`,
    /// also whether the toolbar and the shot list leave it in view.
    bool IsClear(const QRectF& footprint, const Objects& ignored, bool onScreen);
    /// How far, on the stage, to shift `footprint` to the nearest place that `IsClear`; when there is none
    /// near enough, to the nearest in view with `onScreen`, else nowhere.
    QPointF FindClearShift(const QRectF& footprint, const Objects& ignored, bool onScreen);

    // Pan, zoom and push-aside (CanvasView.cpp)

    double Zoom() const { return ScaleX(); }
    /// Pans, within the limits that keep some of the content on screen.
    void SetCanvasPosition(QPointF position);
    void LimitCanvasPosition();
    /// Multiplies the zoom about a stage point. A step that a zoom bound cuts short does not pan.
    void ApplyScale(double factor, QPointF pivot = {-1, -1});
    /// Sets the zoom, whatever the bounds.
    void SetScaleValue(double scale) { SetScale(scale); }
    void AnimateZoom(QPointF endPosition, double endScale, Callback<> done = {});
    void KillAnimateZoom();

    /// Slides sideways when a dialog would cover its anchor; both are in stage coordinates.
    void PushAside(QPointF anchorPoint, const QRectF& dialogRect);
    void RestorePushAside();
    /// Where a stage point would be without the push-aside.
    QPointF UnpushedPosition(QPointF stagePoint) const;
    void StartCanvasMove(QPointF target, double duration, Callback<> done = {});
    /// Stops a running slide where it is and calls its callback.
    void CancelCanvasMove();

    // Snapping and grid (CanvasSnapping.cpp)

    /// Highlights the object onto which `moving` would snap if it were dropped now.
    void CheckSnap(ObjectKinds allowed, CanvasObject& moving, QPointF stagePoint);
    CanvasObject* CurrentSnapHighlight() const { return currentSnapHighlight.Get(); }
    void SetSnappingHighlights(CanvasObject* target);
    /// Ends a drag: commits the snap and stores one undo state.
    void EndSnapping(CanvasObject& moved, QPointF stagePoint);
    /// Readies the cameras and characters that turn with an axis line for a drag of `moved`.
    void PrepareSpecialDependencies(CanvasObject& moved);
    void UpdateAffectedObjects();
    /// The nearest grid point; halfway goes to the larger coordinate.
    static QPointF ApplyGrid(QPointF point);

    // Scene XML, layer states and pictures (CanvasXML.cpp)

    /// Appends the `Canvas` element. Gives the number of objects written, for the integrity check.
    int WrapAsXML(XmlNode parent, XmlSpool* spool = nullptr);
    /// Creates or updates an object for each child of a `Canvas` element, and stacks them in that order
    /// unless `restack` is false, as for a restore of only the objects that changed, which draws only what
    /// they touch. Gives the number of elements that matched no object already there, known kinds or not.
    int UnwrapXML(XmlNode canvasElement, bool restack = true);
    void UntouchAllCanvasObjects();
    /// Removes what `UnwrapXML` has not touched, without telling any other object.
    void DeleteAllUntouchedObjects();
    void DeleteAllContent();

    /// Fills a `LayerStates` element.
    void WrapLayerStatesAsXML(XmlNode element) const;
    void UnwrapLayerStates(XmlNode element);
    /// Sets a layer's opacity from its switch and the three transparencies.
    void ApplyLayerVisibility(Layer& layer);
    void UpdateAllLayerVisibilities();
    void ResetAllLayerVisibilities();

    void RecallPicturesByLayer(const Layer& layer);
    void RecallAllPictures();
    QStringList GetPictureUniqueIDsByLayer(const Layer& layer) const;
    QStringList GetAllPictureUniqueIDs() const;

    // Passes over all objects: drawing, time and pages (CanvasPasses.cpp)

    void DrawObjectsByType(ObjectKinds kinds);
    void RenderObjects(RenderKind kind = RenderKind::Plain);
    void DrawAllObjects();
    /// `DrawAllObjects`, ended silently by the first error.
    void DrawEverything();
    /// As `DrawEverything` does for these objects, those they depend on and all that depends on any of them,
    /// which is every drawing they can change.
    void DrawWithDependents(const Objects& changed);
    /// While disabled, handles, labels and marks keep their natural size however far out the zoom is.
    void SetGlobalAutoScale(bool disable);
    bool AutoScaleGlobalDisable() const { return autoScaleGlobalDisable; }
    void RebuildAllShotVersionLabels();

    void UpdateTimeVisibilityByLayer(const Layer& layer, bool forceRender);
    void UpdateAllTimeVisibilities(bool forceRender);
    /// Marks for drawing the objects that look different with the timeline on and off, before their time
    /// visibilities are updated.
    void TimelineSwitched();
    void CleanOutTimeSlice(const QString& timeSliceID);
    void SyncWithTimeSlices();

    /// Shows what belongs on a page; on page 0, everything.
    void UpdatePageVisibility(int page);
    void ResetPagesAllObjects();
    ActivePages FindActivePages() const;

    static constexpr double gridSize = 40;
    static constexpr double defaultDisabledLayerTransparency = 0.2;

    Document& theDoc;

    // In stacking order, bottom first.
    Layer& backgroundLayer = Add<Layer>(*index, "Background");
    Layer& setLayer = Add<Layer>(*index, "Set");
    Layer& propLayer = Add<Layer>(*index, "Props");
    Layer& walkLayer = Add<Layer>(*index, "Arrows");
    Layer& storyboardLayer = Add<Layer>(*index, "Storyboards");
    Layer& characterLayer = Add<Layer>(*index, "Characters");
    Layer& trackLayer = Add<Layer>(*index, "Tracks");
    Layer& lightingLayer = Add<Layer>(*index, "Lighting");
    Layer& cameraLayer = Add<Layer>(*index, "Cameras");
    Layer& linesLayer = Add<Layer>(*index, "Axis Lines");
    Layer& captionLayer = Add<Layer>(*index, "Labels");
    Layer& shotVersionLayer = Add<Layer>(*index, "Shot Versions");
    /// Transient marks, never hit and never saved.
    Group& tempOverlay = Add<Group>();
    DrawingLayer& drawingLayer;

    /// The object layers in hit order.
    const std::array<Layer*, 12> layers{
        &captionLayer, &shotVersionLayer, &cameraLayer, &characterLayer, &trackLayer, &walkLayer,
        &propLayer,    &storyboardLayer,  &setLayer,    &lightingLayer,  &linesLayer, &backgroundLayer,
    };

    const std::unique_ptr<CanvasMenus> canvasMenus;

    double minScale = 0.05;
    double maxScale = 2.5;
    /// The divisor, 1 to 4, of the resolution at which objects render their pictures.
    int renderResolution = 1;
    /// True while an object is dragged.
    bool disableGlow = false;

    // Opacities from 0 to 1, in effect after `ApplyLayerVisibility`.
    double disabledLayerTransparency = defaultDisabledLayerTransparency;
    double backgroundLayerTransparency = 1;
    double shotDescriptionsTransparency = 1;

private:
    /// A change of pan and zoom that takes time.
    struct ViewAnimation {
        QPointF from;
        QPointF to;
        double fromScale = 1;
        double toScale = 1;
        qint64 startTime = 0;
        double duration = 0;
        Callback<> done;
    };

    bool IsHit(const Layer& layer, CanvasObject& object, QPointF stagePoint,
               const CursorOptions& options) const;
    void TapInEditMode(CanvasObject& object, QPointF stagePoint);
    void AskToAnimateProp(CanvasObject& prop, QPointF stagePoint);
    void AnimatePropCallback(int button, CanvasObject& prop, QPointF stagePoint);

    double Progress(const ViewAnimation& animation) const;
    void AnimateZoomTick();
    void CanvasMoveTimerTick();

    CanvasObject* FindSnapTarget(ObjectKinds allowed, CanvasObject& moving, QPointF probe);
    void SaveAllCameraRotationOffsets(const CanvasObject& moved);
    void PrepareAutoRotateCharacters(CanvasObject& moved);

    /// Counts an element that matches no object in `newcomers`.
    CanvasObject* UnwrapObject(XmlNode element, int& newcomers);
    double LayerOpacity(const Layer& layer) const;

    void ShowObjectsOnPage(int page);
    void ShowPathsOnPage(int page);
    /// `GetObjectGroup` as a switch of pages asks it of an object with pages, or of a path.
    Objects PageGroupOf(CanvasObject& object, bool ofPath);
    std::optional<Objects> WalkGroup(CanvasObject& start, ObjectKinds includeClasses, ObjectKinds stopClasses,
                                     int maxDepth, bool makesIDs) const;

    Ref<CanvasObject> selectedObject;
    Ref<CanvasObject> currentSnapHighlight;
    /// The characters whose facings follow axis lines during the running drag.
    std::vector<Ref<Character>> affectedObjects;

    std::optional<ViewAnimation> zoomAnimation;
    std::optional<ViewAnimation> canvasMove;
    /// The position before the first push; there is one only while the canvas is pushed aside.
    std::optional<QPointF> pushedAsideOldCenter;

    bool autoScaleGlobalDisable = false;

    /// The groups that switching pages walks, kept while the index notes no change to the links.
    struct PageGroups {
        quint64 indexChanges = 0;
        std::unordered_map<const CanvasObject*, Objects> ofObjects;
        std::unordered_map<const CanvasObject*, Objects> ofPaths;
    };
    PageGroups pageGroups;
};
