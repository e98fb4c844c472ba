#pragma once

#include "Platform/Owner.h"

class Document;

/// Hints that are shown once per installation.
class Warnings : public Owner {
public:
    explicit Warnings(Document& theDoc) : theDoc(theDoc) {}

    /// Recommends the timeline tutorial. True when it did so now; the caller then skips its own action.
    bool TimelineVideoWarning();
    /// Lets every hint show again. The change reaches the file with the next save of the preferences.
    void ResetWarnings();

private:
    void TimelineVideoButton(int button);

    Document& theDoc;
};
