/*
 * Encodes a picture a few rows at a time, so that other events get their turn in between. RunSteps
 * takes a batch of steps from the Compressor, then posts itself to the clock again until the last
 * row is written or libjpeg fails. The Compressor keeps libjpeg's state and the growing output
 * between the steps. `finished` reports the end, and no progress of 1 comes before it.
 */
#include "Platform/JpegEncoder.h"

#include "Platform/Clock.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

constexpr int pixelsPerBlock = DCTSIZE2;
/// A few milliseconds of work; with one step per frame a page would take three seconds.
constexpr int stepsPerFrame = 12;
constexpr qsizetype firstBufferSize = 64 * 1024;
constexpr double metersPerInch = 0.0254;
constexpr UINT8 dotsPerInch = 1;

} // namespace

/// libjpeg's scanline interface. The library reports an error by a jump back into `Step`, so nothing
/// between there and its calls may need a destructor.
class JpegEncoder::Compressor {
public:
    // Three bytes per pixel in the order red, green, blue is what JCS_RGB expects.
    Compressor(const QImage& source, Settings settings)
        : image(source.convertToFormat(QImage::Format_RGB888)), settings(settings) {
        state.err = jpeg_std_error(&errors);
        state.client_data = this;
        // This handler must not return, and libjpeg's own would end the process.
        errors.error_exit = [](j_common_ptr failed) { std::longjmp(Of(failed->client_data).onError, 1); };
        errors.output_message = [](j_common_ptr) {};
        destination.init_destination = [](j_compress_ptr owner) { Of(owner->client_data).GrowBuffer(); };
        // Called when the buffer is full to its last byte, so all of `bytes` is output by then.
        destination.empty_output_buffer = [](j_compress_ptr owner) -> boolean {
            Of(owner->client_data).GrowBuffer();
            return TRUE;
        };
        // Cuts off the unused tail: of 131072 bytes with 100000 free, 31072 remain.
        destination.term_destination = [](j_compress_ptr owner) {
            Of(owner->client_data).bytes.chop(owner->dest->free_in_buffer);
        };
    }
    // Does nothing if Begin never ran, as the state starts out zeroed.
    ~Compressor() { jpeg_destroy_compress(&state); }

    /// False after an error.
    bool Step() {
        // Set anew in every step, because the jump is valid only while the call that set it is
        // still running. It returns 0 now and 1 after an error.
        if (setjmp(onError))
            return false;
        // libjpeg rejects an empty image in here, so WriteRows never divides by a width of 0.
        if (rowsDone == 0)
            Begin();
        WriteRows();
        // Writes out what is still held back and trims the buffer; Bytes is complete only after
        // this.
        if (IsDone())
            jpeg_finish_compress(&state);
        return true;
    }

    bool IsDone() const { return rowsDone == image.height(); }
    double Progress() const { return double(rowsDone) / image.height(); }
    const QByteArray& Bytes() const { return bytes; }

private:
    static Compressor& Of(void* clientData) { return *static_cast<Compressor*>(clientData); }

    void Begin() {
        jpeg_create_compress(&state);
        // Creating the state clears it except for `err` and `client_data`, so the destination can
        // only be set now.
        state.dest = &destination;
        state.image_width = image.width();
        state.image_height = image.height();
        state.input_components = 3;
        state.in_color_space = JCS_RGB;
        // Relies on the colour space above and resets quality, sampling and density, which
        // therefore follow.
        jpeg_set_defaults(&state);
        jpeg_set_quality(&state, settings.quality, TRUE);
        // Colour at full resolution keeps thin coloured lines and small texts clean.
        state.comp_info[0].h_samp_factor = state.comp_info[0].v_samp_factor = 1;
        state.density_unit = dotsPerInch;
        // 3780 dots per metre give 96 per inch.
        state.X_density = qRound(image.dotsPerMeterX() * metersPerInch);
        state.Y_density = qRound(image.dotsPerMeterY() * metersPerInch);
        jpeg_start_compress(&state, TRUE);
    }

    void WriteRows() {
        // At 300 blocks and a width of 2480 this is 19200 / 2480, cut to 7 rows. A picture wider
        // than 19200 still advances by one.
        const int rowsPerStep = std::max(1, settings.blocksPerStep * pixelsPerBlock / image.width());
        for (const int end = std::min(rowsDone + rowsPerStep, image.height()); rowsDone < end; ++rowsDone) {
            // libjpeg's type lacks the const, but it only reads the row.
            auto* row = const_cast<JSAMPROW>(image.constScanLine(rowsDone));
            jpeg_write_scanlines(&state, &row, 1);
        }
    }

    // The first call provides 65536 bytes, the next doubles them and continues at the old end.
    // Resizing may move the data, so the pointer is taken afterwards.
    void GrowBuffer() {
        const qsizetype used = bytes.size();
        bytes.resize(std::max(firstBufferSize, 2 * used));
        destination.next_output_byte = reinterpret_cast<JOCTET*>(bytes.data() + used);
        destination.free_in_buffer = bytes.size() - used;
    }

    const QImage image;
    const Settings settings;
    int rowsDone = 0;
    QByteArray bytes;
    jpeg_compress_struct state{};
    jpeg_error_mgr errors{};
    jpeg_destination_mgr destination{};
    std::jmp_buf onError{};
};

JpegEncoder::JpegEncoder(Clock& clock, const QImage& image, Settings settings,
                         Callback<void(double)> progress, EncodedCallback finished)
    : clock(clock),
      compressor(std::make_unique<Compressor>(image, settings)),
      progress(std::move(progress)),
      finished(std::move(finished)) {
    clock.Post(Bind([this] { RunSteps(); }));
}

// Defined here, where Compressor is a complete type.
JpegEncoder::~JpegEncoder() = default;

void JpegEncoder::RunSteps() {
    // Each report is the last thing that happens here, because its listener may destroy the encoder.
    for (int step = 0; step < stepsPerFrame; ++step) {
        if (!compressor->Step())
            return finished(std::nullopt);
        // The optional holds its own QByteArray, which outlasts an encoder destroyed by the
        // listener.
        if (compressor->IsDone())
            return finished(compressor->Bytes());
    }
    clock.Post(Bind([this] { RunSteps(); }));
    progress(compressor->Progress());
}
