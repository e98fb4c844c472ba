/*
 * Shows a page of HTML or a plain text in a web view laid over the content area of a modal dialog
 * box. Create makes the box and gives the dialog to it, a load method fills the view, and Show
 * builds the box before showing the view, whose rectangle depends on the finished layout. The
 * buttons and the Escape key meet in ButtonHit, which closes the box first and then runs the
 * support callback if that button was pressed.
 */
#include "Dialog/DialogHTML.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Logging.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogBox.h"
#include "Platform/Host.h"
#include "Platform/Numbers.h"

#include <QFileInfo>
#include <QUrl>

namespace {

// Layout units.
constexpr double okWidth = 120;
constexpr double submitWidth = 200;
constexpr double buttonMargin = 6;

constexpr double buttonGapPixels = 15;
// Matches the order in AddButtons, where OK is registered first and has index 0.
constexpr int submitButton = 1;

// GetDocHeader puts the width in place of the percent marker. Any other percent sign followed by a
// digit would be taken for a marker too.
constexpr auto pageHead = R"(
<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">
<html xmlns="http://www.w3.org/1999/xhtml">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8" />
<meta name="viewport" content="width=%1px, initial-scale=1.0, maximum-scale=1.0, user-scalable=no" />
<style type="text/css">
p { font-family: Arial, Helvetica, sans-serif; font-size: 12pt; text-align: left; }
.headline { font-family: Arial, Helvetica, sans-serif; font-size: 18pt; font-weight: bold; text-align: left; }
li { font-family: Arial, Helvetica, sans-serif; font-size: 12pt; margin: 10px 0; }
</style>
<title>Untitled Document</title>
</head>
<body>
)";

/// A page may come from a server, which must not be able to open files or start programs here.
bool LeadsToWebOrMail(const QUrl& url) {
    // A relative link has an empty scheme and is therefore refused as well.
    return QStringList{"http", "https", "mailto"}.contains(url.scheme());
}

QString PagePath(const QString& name) {
    return "HTML/" + name;
}

} // namespace

DialogHTML& DialogHTML::Create(Document& theDoc, const QString& title, const HtmlDialogOptions& options) {
    theDoc.Trace();
    auto& box = ::Create<DialogBox>(theDoc);
    box.Init(title, options.idealWidth, options.idealHeight, Modality::Modal);
    auto& dialog = ::Create<DialogHTML>(box, options.submitToSupportCallback);
    box.Adopt(dialog);
    return dialog;
}

DialogHTML::DialogHTML(DialogBox& box, Callback<> submitToSupportCallback)
    : theDoc(box.theDoc),
      diag(box),
      webView(theDoc.host.GetWindow(), box.LocalScale()),
      submitToSupportCallback(std::move(submitToSupportCallback)) {
    // The view is shown separately from the box, so it has to be hidden by hand when the box goes,
    // whichever way it was closed.
    diag.destructionCleanupHandler = Bind([this] { webView.Hide(); });
    diag.escapeCallback = Bind([this] { ButtonHit(0); });
    webView.linkClicked.Connect(Bind([this](const QUrl& url) {
        if (LeadsToWebOrMail(url))
            theDoc.host.OpenUrl(url);
    }));
    AddButtons();
}

// Called from the constructor, so the footer has its height before Show builds the box and
// BuildFrame reads it. The band gets the button height plus a margin above and below: at a scale
// of 1.5 the margin is 9, which adds 18.
void DialogHTML::AddButtons() {
    Group& footer = diag.GetFooterGroup();
    auto& buttons = footer.Add<ButtonStrip>(diag.LocalScale());
    buttons.RegisterButton("OK", okWidth);
    if (submitToSupportCallback)
        buttons.RegisterButton("Submit To Support", submitWidth);
    buttons.Arrange(footer.Width(), buttonGapPixels);
    buttons.pressed.Connect(Bind([this](int index, PushButton&) { ButtonHit(index); }));
    const double margin = std::round(buttonMargin * diag.LocalScale());
    buttons.SetY(margin);
    footer.SetHeight(buttons.Height() + 2 * margin);
}

void DialogHTML::LoadString(const QString& html, bool escapePlain) {
    webView.LoadString(escapePlain ? EscapePlain(html) : html);
}

// Only a path that exists but is a folder or cannot be read is logged, and the view then keeps its
// content. A missing file goes on to LoadAppDirectoryFile.
void DialogHTML::LoadHTMLFile(const QString& name) {
    theDoc.Trace();
    const QFileInfo file(theDoc.host.GetFolders().installation.filePath(PagePath(name)));
    if (file.exists() && !(file.isFile() && file.isReadable()))
        theDoc.logging->Log("Cannot read " + PagePath(name));
    else
        LoadString(theDoc.files->LoadAppDirectoryFile(PagePath(name)));
}

qint64 DialogHTML::HTMLFileSize(const Document& theDoc, const QString& name) {
    const QFileInfo file(theDoc.host.GetFolders().installation.filePath(PagePath(name)));
    return file.isFile() && file.isReadable() ? file.size() : 0;
}

void DialogHTML::Show() {
    theDoc.Trace();
    diag.Build();
    webView.SetViewport(diag.GetContentRect());
    webView.Show();
}

void DialogHTML::Close() {
    diag.CloseAnswered();
}

void DialogHTML::ButtonHit(int index) {
    theDoc.Trace();
    Close();
    // This index can come only from the button that AddButtons registers when the callback is set,
    // so the callback needs no test.
    if (index == submitButton)
        submitToSupportCallback();
}

QString DialogHTML::GetDocHeader(double width) {
    return QString(pageHead).arg(Numbers::Format(width));
}

QString DialogHTML::GetDocFooter() {
    return "</body></html>";
}

// The order matters. Angle brackets go first, so that the break tags inserted afterwards remain
// markup. The two-character line end goes before the single ones, or it would give two breaks.
// Spaces are replaced in pairs: of three, the first two become fixed and the third stays ordinary,
// so long lines can still wrap there.
QString DialogHTML::EscapePlain(QString text) {
    text.replace('<', "&lt;").replace('>', "&gt;");
    for (const char* lineBreak : {"\r\n", "\r", "\n"})
        text.replace(lineBreak, "<br />");
    return text.replace("  ", "&nbsp;&nbsp;");
}
