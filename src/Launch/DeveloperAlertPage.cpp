/*
 * Reads an alert page line by line in the constructor and puts the collected texts together as
 * HTML on request. ReadLine sorts the lines by their number of fields and their keyword, and
 * passes those with three fields to ReadAlert. A later header or footer replaces an earlier one,
 * while alerts and ETAs add up.
 */
#include "Launch/DeveloperAlertPage.h"

#include "Core/Preferences.h"
#include "Platform/Numbers.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int shortestLine = 5;

QString ListOf(const QStringList& items) {
    QString html = "<ul>";
    for (const QString& item : items)
        html += R"(<li style="padding-bottom:6px;">)" + item + "</li>";
    return html + "</ul>";
}

} // namespace

DeveloperAlertPage::DeveloperAlertPage(const QStringList& lines, QString runningVersion, int seenTacho)
    : runningVersion(std::move(runningVersion)), seenTacho(seenTacho) {
    for (const QString& line : lines)
        ReadLine(line);
}

void DeveloperAlertPage::ReadLine(const QString& line) {
    if (line.size() < shortestLine || line.startsWith(u'#'))
        return;
    // A text that itself contains a bar yields more fields, so its line fits neither count below
    // and is dropped.
    const QStringList fields = line.split(u'|');
    if (fields.size() == 3)
        ReadAlert(fields[0], fields[1], fields[2]);
    if (fields.size() != 2)
        return;
    if (line.startsWith("ETA"))
        etas << fields[1];
    else if (line.startsWith("HEADER"))
        header = fields[1];
    else if (line.startsWith("FOOTER"))
        footer = fields[1];
}

void DeveloperAlertPage::ReadAlert(const QString& tacho, const QString& version, const QString& text) {
    if (const auto parsed = Numbers::Parse(tacho)) {
        // Clamped before the cast, as converting a double outside the range of int is undefined. A
        // value of 12.7 counts as 12.
        const int number = static_cast<int>(std::clamp<double>(*parsed, 0, std::numeric_limits<int>::max()));
        // Comes before the tests below, so that alerts dropped by them raise the number too.
        highestTacho = std::max(highestTacho, number);
        if (number <= seenTacho)
            return;
    }
    if (!Preferences::VersionGreater(version, runningVersion, /*ignorePatch=*/false))
        alerts << text;
}

QString DeveloperAlertPage::BodyHtml() const {
    const bool single = alerts.size() == 1;
    QString opening = header;
    opening.replace("%%BUG%%", single ? "a bug " : "a couple of bugs ")
        .replace("%%IT%%", single ? "it" : "them");
    // A single call fills all four places, so a "%1" inside one of the texts is not taken for a
    // place marker.
    return QString(R"(<div style="padding:10px;"><p>%1</p>%2<p>%3</p>%4</div>)")
        .arg(opening, ListOf(alerts), footer, ListOf(etas));
}
