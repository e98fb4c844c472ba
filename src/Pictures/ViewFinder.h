#pragma once

#include "Pictures/CameraFormats.h"
#include "Platform/Display/Group.h"
#include "Platform/HttpClient.h"

class Bitmap;
class DialogAlert;
class DialogBox;
class Document;
class Label;
class Shape;

/// The director's viewfinder: the live camera over the whole stage, framed as a chosen film camera would
/// frame it. The user zooms, reads off the focal length and takes the picture for a storyboard frame.
class ViewFinder : public Group {
public:
    explicit ViewFinder(Document& theDoc);
    void Initialize() override;

    bool IsViewFinderAvailable() const;
    /// Asks for the permissions, then opens the screen. Every visit ends in the editor.
    void Activate();
    /// Closes the screen and lets go of the camera.
    void Suspend();

    /// As in "Aspect: 16:9 (TV Widescreen)".
    static QString GetAspectText(QSizeF ratio, const QString& name);

    // Set before a visit; one of them runs once the editor is back.
    Callback<void(const QImage& picture, const QString& caption)> successCallback;
    Callback<> failureCallback;

private:
    /// What one visit shows, back to front, and what it knows of its camera.
    struct Visit {
        Group& container;
        Bitmap& preview;
        Shape& masks;
        Shape& mmBackground;
        Label& mmLabel;
        Label& camLabel;
        Label& aspectLabel;
        Element& backButton;
        Element& shutter;

        /// The size of the live source in pixels.
        QSize imager;
        bool usesFallbackCamera = false;
        /// The camera is upside down against the stage.
        bool turned = false;
        bool shutterPressed = false;
        /// The text that was pressed while no dialog was open.
        const Label* pressedLabel = nullptr;
    };

    // The camera and the snapshot (ViewFinder.cpp)

    void PermissionsReturn(bool granted);
    void ActivateImplement();
    bool ConnectDeviceCamera();
    bool StartFallbackCamera();
    void CameraPreviewHandler(const QImage& frame);
    void ShowFrame(const QImage& frame);
    void UpdateOrientation();
    void ShutterClick();
    void FinalizeSnapshot();
    QImage DrawSnapshot() const;
    QSize SnapshotSize() const;
    QString MakeCaption() const;
    void BackClickImplement();

    // The screen and its input (ViewFinderScreen.cpp)

    void BuildScreen();
    Label& AddText(double size);
    void OpenOnTap(Label& label, Callback<> open);
    Element& AddControl(const char* iconName, double side, Callback<> pressed);
    void LayOut();
    void PlaceControls();
    void UpdateIndicators();
    void CalculateMasks();
    void Calculate();
    void Zoom(double factor);
    void ApplyScale();
    void SetupMouseTakeovers();
    void ClearMouseTakeovers();
    double Units(double units) const { return units * localScale; }

    // The choice of camera and aspect ratio (ViewFinderFormats.cpp)

    void InitDefaults();
    void LoadCameraFormats();
    void LoadCurrentSettings();
    void SetCamera(const QString& name, QSizeF sensor);
    void SetAspect(const QString& name, QSizeF ratio);
    void ChoiceChanged();
    void TakeInputBackAfter(DialogBox& box);
    DialogBox& OpenMenuAbove(const Label& label, const QString& title, double width);
    void CameraClickImplement();
    void RenderVendorLevel(DialogBox& box);
    void RenderCameraLevel(DialogBox& box, const CameraFormats::Vendor& vendor);
    void AspectClick();
    void MenuCustomFormat();
    void CustomFormatOK(const QString& widthText, const QString& heightText);
    void MenuSuggestFormat();
    bool RequireAddress(const QString& address, const QString& key);
    void StartGetFormatsData();
    void LoadComplete(const HttpResponse& response);

    Document& theDoc;
    const double localScale;
    /// Present while the screen is shown.
    std::optional<Visit> visit;
    /// The zoom, which stays from visit to visit.
    double currentScale = 1;

    CameraFormats formats;
    QString chipName;
    /// In millimetres.
    QSizeF chipSize;
    QString aspectRatioName;
    QSizeF aspectRatio;

    HttpCall formatsRequest;
    Ref<DialogAlert> downloadAlert;
};
