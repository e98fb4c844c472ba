#include "Platform/HtmlView.h"

#include "Platform/EventGuard.h"
#include "Platform/Window.h"

#include <QTextBrowser>

namespace {

constexpr int pageMargin = 18;

class SealedBrowser : public QTextBrowser {
public:
    SealedBrowser() {
        setFrameShape(QFrame::NoFrame);
        setOpenLinks(false);
        document()->setDocumentMargin(pageMargin);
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
    return *static_cast<QTextBrowser*>(widget);
}

} // namespace

HtmlView::HtmlView(Window& window) : NativeControl(window, std::make_unique<SealedBrowser>()) {
    const Callback<void(const QUrl&)> announce = Bind([this](const QUrl& url) { linkClicked.Emit(url); });
    QObject::connect(&AsBrowser(widget), &QTextBrowser::anchorClicked,
                     [&guard = window.guard, announce](const QUrl& url) {
                         if (QStringList{"http", "https", "mailto"}.contains(url.scheme()))
                             guard.Run([&] { announce(url); });
                     });
}

void HtmlView::LoadString(const QString& html) {
    AsBrowser(widget).setHtml(html);
}

QString HtmlView::PlainText() const {
    return AsBrowser(widget).toPlainText();
}
