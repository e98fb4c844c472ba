#pragma once

#include "Platform/Callback.h"

#include <QString>

#include <optional>

struct SharedFile {
    QString path;
    QString name;
    QString mimeType;
};

/// The system's way of handing a file to another program.
class ShareSheet {
public:
    /// There is no error whether the user shared the file or thought better of it.
    using Done = Callback<void(const std::optional<QString>& error)>;

    virtual ~ShareSheet() = default;

    /// Answers once, on a later turn of the event loop.
    virtual void Share(const SharedFile& file, Done done) = 0;
};
