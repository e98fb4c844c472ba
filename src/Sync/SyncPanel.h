#pragma once

#include "Platform/Display/Artwork.h"
#include "Platform/Display/Group.h"

class Document;
class Label;
class VectorImage;

/// The status box of a sync run, at the right end above the toolbar: a spinner or an icon, and one line
/// of text. While it shows it is `Document::syncPanel`, and that is what makes the engine busy.
class SyncPanel : public Group {
public:
    explicit SyncPanel(Document& theDoc);

    static Artwork SpinnerPicture() { return Artwork::Icon("SyncSpinner"); }

    /// Does nothing while another box shows.
    void StartPanel();
    /// An icon takes the spinner's place.
    void SetMessage(const QString& text, const Artwork& icon = {});
    const QString& Message() const;
    /// Closes the box, after so many milliseconds, and then calls back. Replaces an earlier request.
    void StopPanel(qint64 delay = 0, Callback<> closed = {});

private:
    void Draw(double localScale);
    void SyncPanelTick();
    void StopPanelImplement();

    Document& theDoc;
    Group& spinnerGroup = Add<Group>();
    VectorImage& anyImage;
    Label& message;
    qint64 panelStartTime = 0;
    std::optional<qint64> autoCloseAt;
    Callback<> closeCallback;
};
