/*
 * Fills the About menu and carries out its rows. Page texts go through ShowPage into an HTML
 * dialog, while recovery and error log rows are left to `reports` and the update row to
 * `updateCheck`. The change log can also open by itself: its size is compared with the one kept in
 * the preferences, and a difference is saved before the page appears.
 */
#include "Launch/LaunchAbout.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Core/SystemName.h"
#include "Core/WebLinks.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Dialog/DialogHTML.h"
#include "Platform/Host.h"
#include "Platform/SafeFile.h"
#include "Platform/Settings.h"
#include "Toolbox/StringUtils.h"

namespace {

// Layout units.
constexpr double menuWidth = 250;
constexpr double supportButtonWidth = 85;

constexpr auto aboutFile = "HTML/about.html";
// The size check takes the bare name and ShowChangeLog the path with its folder, so this and the
// next constant must go on naming the same file.
constexpr auto changeLogName = "changelog.html";
constexpr auto changeLogFile = "HTML/changelog.html";

// Only the first occurrence is replaced, and a page without the placeholder stays as it is. The
// text is escaped, so that a "<" or "&" in it shows as a character and does not become markup.
void ReplaceFirst(QString& page, const QString& placeholder, const QString& text) {
    if (const qsizetype at = page.indexOf(placeholder); at >= 0)
        page.replace(at, placeholder.size(), text.toHtmlEscaped());
}

} // namespace

// The base class is built first and sets `theDoc`, which the two helpers are then given.
LaunchAbout::LaunchAbout(LaunchScreen& screen)
    : LaunchIcon(screen, "LaunchAbout", "About / Support"), updateCheck(theDoc), reports(theDoc) {}

void LaunchAbout::Action() {
    theDoc.Trace();
    DialogBox* box = OpenMenu("About", menuWidth);
    if (!box)
        return;
    box->AddSection("About");
    box->AddRow("About / Credits", Bind([this] { MenuShowAbout(); }));
    box->AddRow("Change Log", Bind([this] { ShowChangeLog(); }));
    // Asked each time the menu opens, so the row comes and goes with the recovery files.
    if (theDoc.files->CheckRecoveryFiles())
        box->AddRow("Scene Recovery", Bind([this] { reports.MenuSceneRecovery(); }));
    box->AddRow("Error Log", Bind([this] { reports.MenuErrorLog(); }));
    if (theDoc.desktopVersion)
        box->AddRow("Check For Update", Bind([this] { updateCheck.StartCheckForUpdate(); }));
    box->AddSection("Support");
    box->AddRow("Forum Support", Bind([this] { MenuSupportForum(); }));
    box->AddRow("Email Support", Bind([this] { MenuEmailSupport(); }));
    box->Build();
}

void LaunchAbout::MenuShowAbout() {
    QString page = theDoc.files->LoadAppDirectoryFile(aboutFile);
    ReplaceFirst(page, "%%VERSION%%", Document::VersionInfo());
    ReplaceFirst(page, "%%OS%%", theDoc.host.System().osName);
    ShowPage("About Plotvane", page);
}

void LaunchAbout::AutoShowChangeLog() {
    // Leaving before the comparison keeps the stored size as it was, so a change found at a bad
    // moment is still shown at a later call.
    if (!theDoc.ReadyForNotifications())
        return;
    const int stored = theDoc.preferences->Get(Pref::changeLogLength);
    const int size = GetChangeLogSize();
    if (size == stored)
        return;
    // Saved before the page opens, or the next call would find the same difference and open it
    // again.
    theDoc.preferences->Set(Pref::changeLogLength, size);
    theDoc.preferences->SavePreferences();
    // A stored 0 means that no size was recorded so far, and the present one is then noted in
    // silence. With 5000 stored and 5200 found, the page opens once.
    if (stored != 0)
        ShowChangeLog();
}

int LaunchAbout::GetChangeLogSize() const {
    return static_cast<int>(DialogHTML::HTMLFileSize(theDoc, changeLogName));
}

void LaunchAbout::ShowChangeLog() {
    const QString path = theDoc.host.GetFolders().installation.filePath(changeLogFile);
    const auto page = SafeFile::Read(path);
    // A file that exists but cannot be read gets a message. A missing one gives an empty text and
    // so an empty page.
    const bool unreadable = !page && QFile::exists(path);
    ShowPage("Plotvane Version " + Document::PrintableVersionInfo(),
             unreadable ? QString("Cannot read ") + changeLogFile
                        : CleanPlatformInfo(QString::fromUtf8(page.value_or(QByteArray()))));
}

QString LaunchAbout::CleanPlatformInfo(const QString& text) const {
    QStringList kept;
    for (const QString& line : StringUtils::ExtractLines(text)) {
        if (!theDoc.CleanPlatformLine(line).isEmpty())
            kept << line;
    }
    return kept.join("\r\n");
}

void LaunchAbout::ShowPage(const QString& title, const QString& html) {
    auto& page = DialogHTML::Create(theDoc, title);
    page.LoadString(html);
    page.Show();
}

void LaunchAbout::MenuSupportForum() {
    if (WebLinks::RequireAddress(theDoc, theDoc.settings->forumUrl, "forumUrl"))
        theDoc.host.OpenUrl(QUrl(theDoc.settings->forumUrl));
}

void LaunchAbout::MenuEmailSupport() {
    DialogAlert::Ask(
        theDoc, "Forum Support?",
        "Please consider using Forum Support, which is faster and allows the whole community to learn "
        "from your issue.",
        {{"Forum", supportButtonWidth}, {"Email", supportButtonWidth}, {"Cancel", supportButtonWidth}},
        Bind([this](int button) { EmailSupportDialog(button); }));
}

void LaunchAbout::EmailSupportDialog(int button) {
    // The positions of the buttons in MenuEmailSupport, Forum 0 and Email 1, so both places must
    // change together. Cancel, at 2, matches neither and nothing happens.
    enum { Forum, Email };
    if (button == Forum)
        MenuSupportForum();
    else if (button == Email)
        WebLinks::OpenSupportMail(
            theDoc, QString("Plotvane %1 %2 Support").arg(Document::VersionInfo(), SystemName(theDoc)));
}
