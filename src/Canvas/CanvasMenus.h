#pragma once

#include "Canvas/CreateRequest.h"
#include "Dialog/Placement.h"
#include "Objects/CatalogueEntry.h"
#include "Objects/Location.h"
#include "Platform/Callback.h"
#include "Platform/Ref.h"

#include <optional>
#include <vector>

class Canvas;
class CanvasObject;
class DialogBox;
class Document;
class Shape;
class Wall;

/// Everything that the user can add to the diagram: the "Stage" menu, the type chooser, the one place
/// where objects are built, the wall tool and the background menu.
class CanvasMenus : public Owner {
public:
    using PickCallback = Callback<void(const CreateRequest&)>;

    explicit CanvasMenus(Canvas& theCanvas);

    // Menus and the type chooser (CanvasMenus.cpp)

    /// Opens the "Stage" menu at a long-pressed point.
    void HoldTap(QPointF stagePoint);
    /// Adds the six "Add ..." rows. Their chooser opens at `location`, and so is the object made there,
    /// unless the placement is `Above` (the toolbar): then a tap places it.
    void MakeAddNewMenus(DialogBox& dialog, const Location& location, Placement placement);
    /// Adds the section "Others"; the point is that of `MenuDirectorsViewfinder`.
    void MakeOthersMenus(DialogBox& dialog, std::optional<QPointF> stagePoint = {});
    /// Shows the chooser of a new colour or type for an existing object.
    DialogBox& MenuChooseObjectType(const QString& title, PickCallback callback, ObjectFamily retypeFamily);
    /// The catalogue's entries of a family, in the chooser's order.
    std::vector<CatalogueEntry> GetGenericObjects(ObjectFamily family) const;

    // Creation (CanvasMenusCreation.cpp)

    /// Builds and places an object or, given one, changes its colour, gender or type. Neither selects
    /// nor stores an undo state. Null for a type that no menu builds.
    CanvasObject* CreateOrConfigure(CanvasObject* existing, const CreateRequest& request);
    /// Adds the object at the request's location, or asks where.
    void MenuAddNewAction(const CreateRequest& request);
    /// Creates the object at a stage point, selects it and stores an undo state.
    void AddNewObjectNextStep(QPointF stagePoint, CreateRequest request);
    /// Adds a storyboard frame for the viewfinder to fill; without a point, near the middle of the stage.
    void MenuDirectorsViewfinder(std::optional<QPointF> stagePoint = {});

    // The wall tool (CanvasMenusWallTool.cpp)

    /// Draws a new wall, one tap per corner, until the user presses OK or taps it shut.
    void WallTool();
    /// Adds corners before the first (`index` 0) or after the last (-1).
    void WallToolExtend(Wall& wall, int index);
    /// Stores an undo state if the running tool has added corners that are in none yet.
    void SaveWallSoFar();

    // The background picture (CanvasMenusBackground.cpp)

    void MenuBackgroundImage();

private:
    struct Chooser;

    /// Whether the scene has room for what the request builds and the picture it then asks for.
    bool Admits(const CreateRequest& request);

    void MenuAddNew(ObjectFamily family, const Location& location, Placement placement);
    Chooser OpenChooser(const QString& title, PickCallback callback, Placement placement = Placement::Center,
                        std::optional<QPointF> anchor = {});
    void AddFamilyCells(Chooser& chooser, ObjectFamily family, bool adding);
    void AddCharacterCells(Chooser& chooser);
    void AddCameraCells(Chooser& chooser);
    void AddCatalogueCells(Chooser& chooser, ObjectFamily family, const QString& typeName);
    void AddImagePropCell(Chooser& chooser);
    void AddAnnotationCells(Chooser& chooser);
    /// Shows the tutorial, once ever; its "Begin" goes on with `proceed`.
    void ImagePropTutorialAlert(Callback<> proceed);

    CanvasObject* BuildObject(const CreateRequest& request);

    void StartWallTool(const QString& prompt);
    void WallToolTap(QPointF stagePoint);
    void WallToolAdopt(Wall& wall, int index);
    void WallToolAddCorner(QPointF point);
    bool WallToolCheckClosedLoop() const;
    bool WallToolLostItsWall() const;
    void WatchWall();
    void WallToolDone();
    void DestroyWallToolAnchor();

    CanvasObject* FindBackground() const;
    CanvasObject& BackgroundOrNew() const;
    void MenuImportImage();
    void MenuTakePicture();
    void MenuDeleteBackground();
    void MenuRotateLeft();
    void MenuRotateRight();
    void RotateBackground(double radians);
    void MenuZoomIn();
    void MenuZoomOut();
    void ScaleBackground(CanvasObject& background, double scale);

    Canvas& theCanvas;
    Document& theDoc;

    /// The dot that marks the first tap while there is no wall yet.
    Ref<Shape> wallToolAnchor;
    /// No value before the second tap. The wall may be deleted or undone while the tool runs.
    std::optional<Ref<Wall>> wallToolObject;
    int wallToolBeforePoint = -1;
    bool wallToolHasNewCorners = false;
};
