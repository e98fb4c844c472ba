#pragma once

#include <QStringList>

#include <memory>

class QApplication;

/// Sets up the window system and the program's fonts; one per process, before any host.
class GuiApplication {
public:
    GuiApplication(int& argc, char** argv);
    ~GuiApplication();

    /// The files named on the command line, as absolute paths.
    QStringList FileArguments() const;

private:
    std::unique_ptr<QApplication> application;
};
