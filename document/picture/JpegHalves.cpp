#include "document/picture/JpegHalves.h"

#include "document/picture/LargeImage.h"

#include <QThread>
#include <csetjmp>
#include <cstdio>
#include <future>
#include <system_error>

#include <jpeglib.h>

namespace tess {

namespace {

// Below this a second thread saves about what starting it costs.
constexpr qint64 kMinPixels = 2'000'000;

// Reading past a row costs a little under half of decoding it, so when the
// first thread decodes five eighths of the rows, the second, which reads
// past those before decoding the rest, ends at about the same time.
constexpr int kTopEighths = 5;

// libjpeg reports a fatal error by calling back, never returning; the
// callback jumps back into the function that set it up. Warnings are only
// counted, for the caller to turn the file over to Qt's reader.
struct Failure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void Fail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<Failure*>(info->err)->jump, 1);
}

void Count(j_common_ptr info, int level) {
    if (level < 0) ++info->err->num_warnings;
}

void Attach(jpeg_decompress_struct* info, Failure* failure, const QByteArray& bytes) {
    info->err = jpeg_std_error(&failure->manager);
    failure->manager.error_exit = Fail;
    failure->manager.emit_message = Count;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
}

// What the header says, for a file the halves can decode.
struct Layout {
    bool fits = false;
    bool large = false; // worth a second thread
    QSize own;          // the picture's own size
    QSize size;         // the size it decodes to
    int blockRows = 8;  // the decoded rows one row of coded blocks makes
    // Set only where the file gives a resolution, as the reader does.
    int dotsPerMeterX = -1;
    int dotsPerMeterY = -1;
};

// The same header checks and resolution as Qt's reader, and the decoded
// size at eighths/8. Nothing here may need destroying when libjpeg jumps
// back, hence the plain structures.
Layout ReadLayout(const QByteArray& bytes, int eighths) {
    jpeg_decompress_struct info;
    Failure failure;
    Layout layout;
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        return Layout();
    }
    Attach(&info, &failure, bytes);
    // A colour profile would make the reader's image carry it.
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    const qint64 pixels = qint64(info.image_width) * info.image_height;
    layout.fits = !info.progressive_mode && info.num_components == 3 && info.marker_list == nullptr &&
                  (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB) &&
                  failure.manager.num_warnings == 0;
    layout.large = pixels >= kMinPixels;
    layout.own = QSize(int(info.image_width), int(info.image_height));
    info.scale_num = unsigned(eighths);
    info.scale_denom = 8;
    jpeg_calc_output_dimensions(&info);
    layout.size = QSize(int(info.output_width), int(info.output_height));
    layout.blockRows = info.max_v_samp_factor * info.min_DCT_scaled_size;
    if (info.density_unit == 1) {
        layout.dotsPerMeterX = int(100. * info.X_density / 2.54);
        layout.dotsPerMeterY = int(100. * info.Y_density / 2.54);
    } else if (info.density_unit == 2) {
        layout.dotsPerMeterX = int(100. * info.X_density);
        layout.dotsPerMeterY = int(100. * info.Y_density);
    }
    jpeg_destroy_decompress(&info);
    return layout;
}

// Decodes rows [from, to) into the image's rows; false on any error or
// warning. The part that ends at the last row also reads what follows the
// last scan, as Qt's reader does when it finishes: a bad marker there, or
// anything the library warns about, leaves the file to that reader.
bool DecodeRows(const QByteArray& bytes, int eighths, uchar* bits, qsizetype bytesPerLine, int from, int to) {
    jpeg_decompress_struct info;
    Failure failure;
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    Attach(&info, &failure, bytes);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    info.scale_num = unsigned(eighths);
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    if (from > 0) jpeg_skip_scanlines(&info, JDIMENSION(from));
    while (info.output_scanline < JDIMENSION(to)) {
        JSAMPROW row = bits + qsizetype(info.output_scanline) * bytesPerLine;
        jpeg_read_scanlines(&info, &row, 1);
    }
    if (info.output_scanline == info.output_height) jpeg_finish_decompress(&info);
    const bool clean = failure.manager.num_warnings == 0;
    jpeg_destroy_decompress(&info);
    return clean;
}

// Halves are decoded on two threads, or not at all when they cannot be had;
// or halves where they pay and can be had, and the whole picture on the
// calling thread otherwise.
enum class Split { HalvesOnly, AsFits };

bool Decode(const QByteArray& bytes, QImage* image, Split split, int eighths) {
    const bool twoCores = QThread::idealThreadCount() >= 2;
    if (split == Split::HalvesOnly && !twoCores) return false;
    const Layout layout = ReadLayout(bytes, eighths);
    if (!layout.fits) return false;
    const int height = layout.size.height();
    // Whole rows of coded blocks, so that no block is decoded by both
    // threads.
    int at = layout.large && twoCores ? height * kTopEighths / 8 / layout.blockRows * layout.blockRows : 0;
    if (split == Split::HalvesOnly && at <= 0) return false;
    // Each thread faults in the pages of its own rows: a third thread
    // faulting ahead of them would only take turns with them on two cores.
    QImage decoded = LargeImage(layout.size, QImage::Format_RGB32, Prefault::No);
    if (decoded.isNull()) return false;
    uchar* bits = decoded.bits();
    const qsizetype bytesPerLine = decoded.bytesPerLine();
    std::future<bool> bottom;
    if (at > 0) {
        try {
            bottom = std::async(std::launch::async,
                                [&] { return DecodeRows(bytes, eighths, bits, bytesPerLine, at, height); });
        } catch (const std::system_error&) {
            // No second thread to be had: the reader decodes it alone.
            if (split == Split::HalvesOnly) return false;
            at = 0;
        }
    }
    if (at <= 0) {
        if (!DecodeRows(bytes, eighths, bits, bytesPerLine, 0, height)) return false;
    } else {
        const bool topDecoded = DecodeRows(bytes, eighths, bits, bytesPerLine, 0, at);
        if (!bottom.get() || !topDecoded) return false;
    }
    if (layout.dotsPerMeterX >= 0) {
        decoded.setDotsPerMeterX(layout.dotsPerMeterX);
        decoded.setDotsPerMeterY(layout.dotsPerMeterY);
    }
    *image = std::move(decoded);
    return true;
}

} // namespace

bool DecodeJpegInHalves(const QByteArray& bytes, QImage* image, int eighths) {
    return Decode(bytes, image, Split::HalvesOnly, eighths);
}

bool DecodeJpegWithoutQt(const QByteArray& bytes, QImage* image, const std::function<QSize()>& shownBound) {
    int eighths = 8;
    if (shownBound) {
        const Layout layout = ReadLayout(bytes, 8);
        if (!layout.fits) return false;
        // A picture ShownEighths keeps whole does not wait for the bound.
        if (layout.large) eighths = ShownEighths(layout.own, shownBound());
    }
    return Decode(bytes, image, Split::AsFits, eighths);
}

QSize EighthsSize(QSize size, int eighths) {
    return QSize(int((qint64(size.width()) * eighths + 7) / 8),
                 int((qint64(size.height()) * eighths + 7) / 8));
}

int ShownEighths(QSize size, QSize bound) {
    if (bound.isEmpty() || qint64(size.width()) * size.height() < kMinPixels ||
        (size.width() <= bound.width() && size.height() <= bound.height()))
        return 8;
    const QSize shown = size.scaled(bound, Qt::KeepAspectRatio);
    for (int eighths = 1; eighths < 8; ++eighths) {
        const QSize decoded = EighthsSize(size, eighths);
        if (decoded.width() >= shown.width() && decoded.height() >= shown.height()) return eighths;
    }
    return 8;
}

} // namespace tess
