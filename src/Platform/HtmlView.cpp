/*
 * Shows an HTML string in a text browser at a given scale, without loading what the page refers
 * to. The constructor scales the default font, margin and indent; each load then rewrites the
 * sizes and fonts that the page itself brought. Clicked links do not navigate but are announced
 * through the event guard, if their scheme is a web or mail one.
 */
#include "Platform/HtmlView.h"

#include "Platform/Display/TextStyle.h"
#include "Platform/EventGuard.h"
#include "Platform/Window.h"

#include <QTextBlock>
#include <QTextBrowser>

namespace {

// Page pixels.
constexpr double pageMargin = 18;
constexpr double plainTextSize = 14;
constexpr double listIndent = 40;
constexpr double pixelsPerPoint = 96.0 / 72;

class SealedBrowser : public QTextBrowser {
public:
    SealedBrowser() {
        setFrameShape(QFrame::NoFrame);
        // A click then only emits `anchorClicked`, and the browser stays on its page.
        setOpenLinks(false);
    }

    // With no answer at all, the document would go and read the file itself.
    QVariant loadResource(int type, const QUrl&) override {
        if (type != QTextDocument::ImageResource)
            return QString("");
        QImage nothing(1, 1, QImage::Format_ARGB32);
        nothing.fill(Qt::transparent);
        return nothing;
    }
};

QTextBrowser& AsBrowser(QWidget* widget) {
    // The cast holds because the constructor makes the widget a SealedBrowser.
    return *static_cast<QTextBrowser*>(widget);
}

QTextCharFormat Restyled(QTextCharFormat format, double scale) {
    // Whatever family the page names, only the program's own font is sure to be there.
    format.clearProperty(QTextFormat::FontFamilies);
    // A pixel size wins over a point size. At scale 1.5, 12 points are 16 pixels and become 24.
    // Text without a size of its own keeps none, and so follows the default font, which is already
    // scaled.
    const double pixels = format.hasProperty(QTextFormat::FontPixelSize)
                              ? format.intProperty(QTextFormat::FontPixelSize)
                              : format.fontPointSize() * pixelsPerPoint;
    if (pixels > 0) {
        format.clearProperty(QTextFormat::FontPointSize);
        format.setProperty(QTextFormat::FontPixelSize, std::max(1, qRound(pixels * scale)));
    }
    return format;
}

void RestyleBlock(const QTextBlock& block, double scale) {
    QTextCursor cursor(block);
    QTextBlockFormat paragraph = block.blockFormat();
    paragraph.setTopMargin(paragraph.topMargin() * scale);
    paragraph.setBottomMargin(paragraph.bottomMargin() * scale);
    cursor.setBlockFormat(paragraph);
    cursor.setBlockCharFormat(Restyled(block.charFormat(), scale));

    for (const QTextLayout::FormatRange& range : block.textFormats()) {
        // Ranges count from the start of their block, while the cursor counts from the start of
        // the document. Only formats change here, so the positions stay valid throughout the loop.
        cursor.setPosition(block.position() + range.start);
        cursor.setPosition(block.position() + range.start + range.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(Restyled(range.format, scale));
    }
}

/// Qt's own zoom leaves alone whatever has a size in the style sheet.
void RestylePage(QTextDocument& page, double scale) {
    QTextCursor allAtOnce(&page);
    // Grouping the edits spares the document a new layout after each one.
    allAtOnce.beginEditBlock();
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next())
        RestyleBlock(block, scale);
    allAtOnce.endEditBlock();
}

} // namespace

HtmlView::HtmlView(Window& window, double scale)
    : NativeControl(window, std::make_unique<SealedBrowser>()), scale(scale) {
    widget->setFont(TextStyle{.size = plainTextSize * scale}.Font());
    AsBrowser(widget).document()->setDocumentMargin(pageMargin * scale);
    AsBrowser(widget).document()->setIndentWidth(listIndent * scale);

    const Callback<void(const QUrl&)> announce = Bind([this](const QUrl& url) { linkClicked.Emit(url); });
    QObject::connect(&AsBrowser(widget), &QTextBrowser::anchorClicked,
                     [&guard = window.guard, announce](const QUrl& url) {
                         if (QStringList{"http", "https", "mailto"}.contains(url.scheme()))
                             guard.Run([&] { announce(url); });
                     });
}

void HtmlView::LoadString(const QString& html) {
    AsBrowser(widget).setHtml(html);
    // Must run exactly once per load, after the HTML is set: it multiplies the sizes it finds, so
    // a second pass would scale them again.
    RestylePage(*AsBrowser(widget).document(), scale);
}

QString HtmlView::PlainText() const {
    return AsBrowser(widget).toPlainText();
}
