#pragma once

#include "Platform/HttpClient.h"
#include "Platform/Ref.h"

#include <optional>

class DialogBox;
class Document;

/// Asks the maker's version page whether there is a newer program, and tells the user only if so.
class UpdateCheck : public Owner {
public:
    explicit UpdateCheck(Document& theDoc) : theDoc(theDoc) {}

    /// Starts a check if one is due and would interrupt nothing.
    void AutoCheckForUpdate();
    /// Also puts the next automatic check off by a day.
    void StartCheckForUpdate();
    /// The check or its answer is on screen, and another box would take its place.
    bool Showing() const;

private:
    void StartCheckVersion();
    void LoadComplete(const HttpResponse& response);
    void CheckVersionNumber(const QString& version);
    void WebsiteUpdate(int button);

    Document& theDoc;
    /// "Checking for updates..."
    Ref<DialogBox> updateAlert;
    /// "Update Available!" or "Network Error"
    Ref<DialogBox> answerBox;
    HttpCall loader;
    /// Since when a due check has waited for the developer alert's answer.
    std::optional<qint64> waitingSince;
};
