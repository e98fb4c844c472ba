/*
 * Creates the Qt application with its name, fonts and icon, and turns command-line arguments into
 * file paths.
 */
#include "Platform/GuiApplication.h"

#include "Platform/Display/Artwork.h"
#include "Platform/Display/TextStyle.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QUrl>

namespace {

QIcon ApplicationIcon() {
    const Artwork artwork = Artwork::Icon("Application");
    QIcon icon;
    for (const int side : {32, 128})
        icon.addPixmap(QPixmap::fromImage(artwork.Raster(artwork.ViewBox(), {side, side})));
    return icon;
}

} // namespace

GuiApplication::GuiApplication(int& argc, char** argv)
    : application(std::make_unique<QApplication>(argc, argv)) {
    QApplication::setApplicationName("Plotvane");
    QApplication::setDesktopFileName("plotvane");
    // Closing the last window does not end the event loop; that takes an explicit quit.
    QApplication::setQuitOnLastWindowClosed(false);
    QFontDatabase::addApplicationFont(":/Fonts/OpenSans-Regular.ttf");
    QFontDatabase::addApplicationFont(":/Fonts/OpenSans-Bold.ttf");
    // The font files are registered first, so that the family this font names can be found.
    QApplication::setFont(TextStyle{.size = 14}.Font());
    QApplication::setWindowIcon(ApplicationIcon());
}

GuiApplication::~GuiApplication() = default;

QStringList GuiApplication::FileArguments() const {
    QStringList paths;
    for (const QString& argument : QApplication::arguments().mid(1)) {
        const QString path = argument.startsWith("file://") ? QUrl(argument).toLocalFile() : argument;
        if (!path.isEmpty() && !path.startsWith('-'))
            paths << QFileInfo(path).absoluteFilePath();
    }
    return paths;
}
