#pragma once

#include "Platform/FileDialog.h"

class Host;

/// The system's own dialog, modal to the program's window. It opens where the last file was chosen.
class DesktopFileDialog : public FileDialog {
public:
    explicit DesktopFileDialog(Host& host);

    void ChooseFile(const Request& request, Answer answered) override;

private:
    Host& host;
    QString folder;
};
