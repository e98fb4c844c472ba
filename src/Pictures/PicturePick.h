#pragma once

#include "Platform/ImageCodec.h"
#include "Platform/PhotoLibrary.h"
#include "Platform/Ref.h"

class CanvasObject;
class DialogAlert;
class Document;

/// One picture on its way from a source to the object that is to show it: chosen, decoded, resized and
/// stored. Every answer is bound to the pick, so one that is dropped touches nothing any more.
class PicturePick : public Owner {
public:
    static constexpr int framedPictureSide = 320;
    static constexpr int largestBackgroundSide = 1500;

    PicturePick(Document& theDoc, CanvasObject& target, Callback<> failureCallback);

    // The sources; a pick uses one of them, once.

    void FromFileDialog();
    void FromPhotoLibrary();
    void FromCameraScreen();
    void FromViewfinder();

    bool IsOver() const { return !browseTarget; }
    /// Ends the pick without calling anybody.
    void End();

private:
    void FileChosen(const QString& path);
    void BrowseLibrary();
    PhotoLibrary::Placement PopoverPlacement() const;
    void LibraryAnswered(const PhotoLibrary::Answer& answer);
    void DecodePhoto(const QByteArray& imageFile);
    ImageCodec::DecodeOptions DecodeOptions() const;

    void ShowImporting();
    void AssignBitmapToTarget(const QImage& image, const QString& description = {});
    void AssignBitmapToTargetImplement(const QImage& image, const QString& description);
    bool IsForBackground() const;
    QSize StoredSize(QSize size) const;
    /// What stands for the target now: undo may have removed it, and redo made it anew.
    CanvasObject* Receiver() const;

    void Fail();
    void FailWithMessage(const QString& title, const QString& text);

    Document& theDoc;
    /// Owned, because a new background has no parent before its picture arrives.
    std::shared_ptr<CanvasObject> browseTarget;
    Callback<> failureCallback;
    Ref<DialogAlert> alert;
};
