#pragma once

#include "Platform/HtmlView.h"

class DialogBox;
class Document;

struct HtmlDialogOptions {
    /// In layout units; the box is fitted to the stage.
    double idealWidth = 1024;
    double idealHeight = 800;
    /// Adds the button "Submit To Support", which calls this after closing the box.
    Callback<> submitToSupportCallback = {};
};

/// A page of HTML, or a long plain text, in a large modal box: `Create`, load, `Show`. It lives as
/// long as its box.
class DialogHTML : public Owner {
public:
    static DialogHTML& Create(Document& theDoc, const QString& title, const HtmlDialogOptions& options = {});

    DialogHTML(DialogBox& box, Callback<> submitToSupportCallback);

    /// With `escapePlain`, markup, line breaks and indentation show as they are written.
    void LoadString(const QString& html, bool escapePlain = false);
    /// Loads a page of the installation's "HTML" folder.
    void LoadHTMLFile(const QString& name);
    void Show();
    void Close();

    DialogBox& Box() const { return diag; }
    HtmlView& WebView() { return webView; }

    /// 0 for a page that cannot be read.
    static qint64 HTMLFileSize(const Document& theDoc, const QString& name);
    /// What goes before and after the body of a page that the program composes.
    static QString GetDocHeader(double width = 1024);
    static QString GetDocFooter();
    static QString EscapePlain(QString text);

private:
    void AddButtons();
    void ButtonHit(int index);

    Document& theDoc;
    DialogBox& diag;
    HtmlView webView;
    Callback<> submitToSupportCallback;
};
