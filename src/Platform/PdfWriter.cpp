/*
 * Draws pages with Qt's PDF writer into a buffer, then reworks that draft with qpdf. Text goes
 * straight to the page, whereas `PlaceJpeg` only notes a picture and its page, which is why
 * `NewPage` must come first. `Finish` ends the painter that the constructor began, and `Complete`
 * then inserts the noted pictures and edits the document's own entries.
 */
#include "Platform/PdfWriter.h"

#include "Platform/Display/TextStyle.h"

#include <QFontMetricsF>
#include <QScopeGuard>

#include <qpdf/qpdf-c.h>

namespace {

constexpr int pointsPerInch = 72;
/// Setting a spacing, even the normal one, switches off the ligatures that hide "first" from a search.
constexpr double normalSpacingPercent = 100;

qpdf_oh NewStream(qpdf_data pdf, const QByteArray& bytes, const char* filter = "null") {
    const qpdf_oh stream = qpdf_oh_new_stream(pdf);
    qpdf_oh_replace_stream_data(pdf, stream, reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(),
                                qpdf_oh_parse(pdf, filter), qpdf_oh_new_null(pdf));
    return stream;
}

qpdf_oh NewImage(qpdf_data pdf, const QByteArray& jpeg, QSize pixels) {
    const qpdf_oh image = NewStream(pdf, jpeg, "/DCTDecode");
    const auto set = [&](const char* key, const QByteArray& value) {
        qpdf_oh_replace_key(pdf, qpdf_oh_get_dict(pdf, image), key, qpdf_oh_parse(pdf, value));
    };
    set("/Type", "/XObject");
    set("/Subtype", "/Image");
    set("/Width", QByteArray::number(pixels.width()));
    set("/Height", QByteArray::number(pixels.height()));
    set("/ColorSpace", "/DeviceRGB");
    set("/BitsPerComponent", "8");
    return image;
}

void Underlay(qpdf_data pdf, const PdfWriter::PlacedJpeg& jpeg) {
    const qpdf_oh page = qpdf_get_page_n(pdf, jpeg.pageIndex);
    const qpdf_oh image = NewImage(pdf, jpeg.bytes, jpeg.pixels);
    // The object id makes the name unique in the file, such as "/Jpeg12" for object 12.
    const QByteArray name = "/Jpeg" + QByteArray::number(qpdf_oh_get_object_id(pdf, image));
    const qpdf_oh images = qpdf_oh_get_key(pdf, qpdf_oh_get_key(pdf, page, "/Resources"), "/XObject");
    qpdf_oh_replace_key(pdf, images, name, image);

    const QRectF& area = jpeg.area;
    // A PDF image fills a square of side 1, which the matrix stretches and moves: 200 by 100 at
    // (50, 600) takes "200 0 0 100 50 600 cm", with three decimals each. The q and Q keep the
    // matrix from the rest of the page.
    const QString drawing = QString::asprintf("q %.3f 0 0 %.3f %.3f %.3f cm %s Do Q\n", area.width(),
                                              area.height(), area.x(), area.y(), name.constData());
    const qpdf_oh contents = qpdf_oh_wrap_in_array(pdf, qpdf_oh_get_key(pdf, page, "/Contents"));
    // What comes first in the array is drawn first, so beneath the rest. Of two pictures on one
    // page, the one placed later lies lower.
    qpdf_oh_insert_item(pdf, contents, 0, NewStream(pdf, drawing.toLatin1()));
    qpdf_oh_replace_key(pdf, page, "/Contents", contents);
}

// Warnings alone are no failure.
bool Failed(QPDF_ERROR_CODE code) {
    return code & QPDF_ERRORS;
}

/// Adds what `QPdfWriter` has no means for.
std::optional<QByteArray> Complete(const QByteArray& draft, const std::vector<PdfWriter::PlacedJpeg>& jpegs) {
    qpdf_data pdf = qpdf_init();
    const auto release = qScopeGuard([&] { qpdf_cleanup(&pdf); });
    if (Failed(qpdf_read_memory(pdf, "draft", draft.constData(), draft.size(), nullptr)))
        return std::nullopt;

    for (const PdfWriter::PlacedJpeg& jpeg : jpegs)
        Underlay(pdf, jpeg);
    qpdf_oh_replace_key(pdf, qpdf_get_root(pdf), "/ViewerPreferences",
                        qpdf_oh_parse(pdf, "<< /FitWindow true >>"));
    qpdf_oh_remove_key(pdf, qpdf_get_trailer(pdf), "/Info");

    // The calls on objects return no error code, so their errors are asked for here, before
    // writing.
    if (qpdf_has_error(pdf) || Failed(qpdf_init_write_memory(pdf)) || Failed(qpdf_write(pdf)))
        return std::nullopt;
    // The buffer belongs to `pdf`, so its bytes are copied before the guard frees it.
    const auto size = qsizetype(qpdf_get_buffer_length(pdf));
    return QByteArray(reinterpret_cast<const char*>(qpdf_get_buffer(pdf)), size);
}

} // namespace

PdfWriter::PdfWriter(QSize pageSize) : pageSize(pageSize) {
    buffer.open(QIODevice::WriteOnly);
    document.setResolution(pointsPerInch);
    document.setPageSize(QPageSize(pageSize, {}, QPageSize::ExactMatch));
    document.setPageMargins({});
    // This opens the first page, so resolution, size and margins have to be set by now.
    painter.begin(&document);
}

void PdfWriter::NewPage() {
    // The first page is open already, so the first call only counts it.
    if (pageCount++ > 0)
        document.newPage();
}

QFont PdfWriter::Font(double size) {
    QFont font = TextStyle{.size = size}.Font();
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setLetterSpacing(QFont::PercentageSpacing, normalSpacingPercent);
    return font;
}

void PdfWriter::DrawText(const QString& text, QPointF baselineStart, double size, double maxWidth) {
    painter.setFont(Font(size));
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(painter.font(), &document);
    painter.drawText(baselineStart, metrics.elidedText(text, Qt::ElideMiddle, maxWidth));
}

void PdfWriter::PlaceJpeg(const QByteArray& jpeg, QSize pixels, const QRectF& area) {
    // On a page 842 high, an area from 100 to 300 below the top gets 542 as its lower edge.
    const QPointF lowerLeft(area.left(), pageSize.height() - area.bottom());
    jpegs.push_back({pageCount - 1, jpeg, pixels, {lowerLeft, area.size()}});
}

std::optional<QByteArray> PdfWriter::Finish() {
    // Ending the painter completes the draft, so the buffer is read only afterwards. A second call
    // finds the painter ended and gives no value.
    return painter.end() ? Complete(buffer.data(), jpegs) : std::nullopt;
}
