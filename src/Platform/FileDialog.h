#pragma once

#include "Platform/Callback.h"

#include <QStringList>

/// The desktop's open-file dialog.
class FileDialog {
public:
    struct Request {
        QString title;
        QString filterName;
        /// Such as "*.png".
        QStringList patterns;
    };
    /// The path is empty when the user cancelled.
    using Answer = Callback<void(const QString& path)>;

    virtual ~FileDialog() = default;

    /// Answers once, on a later turn of the event loop; frames go on meanwhile.
    virtual void ChooseFile(const Request& request, Answer answered) = 0;
};
