#pragma once

#include "Platform/Owner.h"

class Document;

/// Runs export and share jobs.
class BatchExporter : public Owner {
public:
    explicit BatchExporter(Document&) {}
};
