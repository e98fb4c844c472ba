#pragma once

#include "Platform/Display/Group.h"

class Document;

/// The busy icon: it turns in the middle of the area above the toolbar for as long as it exists.
class Spinner : public Group {
public:
    explicit Spinner(Document& theDoc);

private:
    void SpinnerTick();

    Document& theDoc;
    const qint64 startTime;
};
