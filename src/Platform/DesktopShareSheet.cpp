/*
 * Opens the folder that holds the file and then posts the answer, whether or not the folder could
 * be opened.
 */
#include "Platform/DesktopShareSheet.h"

#include "Platform/Clock.h"
#include "Platform/Host.h"

#include <QFileInfo>

void DesktopShareSheet::Share(const SharedFile& file, Done done) {
    host.OpenUrl(QUrl::fromLocalFile(QFileInfo(file.path).path()));
    host.GetClock().Post(host.Bind([done] { done(std::nullopt); }));
}
