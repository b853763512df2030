#include "batch/run/jpeg_bytes.h"

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace modMakeGraphs {
namespace {

// The library ends a failed call by a jump back out of it, never by ending the program.
struct Failure {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void jumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<Failure*>(info->err)->back, 1); }

// The encoded file, owned by the caller, out of reach of the jump.
struct Encoded {
    unsigned char* data = nullptr;
    unsigned long size = 0;
    ~Encoded() { std::free(data); }
};

// The picture's resolution as the image writer records it: per inch or per
// centimetre, whichever holds it the more nearly.
void setDensity(jpeg_compress_struct& info, const QImage& image) {
    const double x = image.dotsPerMeterX(), y = image.dotsPerMeterY();
    const double inch = std::abs(x * 2.54 / 100. - std::round(x * 2.54 / 100.)) + std::abs(y * 2.54 / 100. - std::round(y * 2.54 / 100.));
    const double cm = (std::abs(x / 100. - std::round(x / 100.)) + std::abs(y / 100. - std::round(y / 100.))) * 2.54;
    if (inch < cm) {
        info.density_unit = 1;
        info.X_density = static_cast<UINT16>(std::lround(x * 2.54 / 100.));
        info.Y_density = static_cast<UINT16>(std::lround(y * 2.54 / 100.));
    } else {
        info.density_unit = 2;
        info.X_density = static_cast<UINT16>((image.dotsPerMeterX() + 50) / 100);
        info.Y_density = static_cast<UINT16>((image.dotsPerMeterY() + 50) / 100);
    }
}

bool compress(const QImage& image, int quality, const std::vector<JSAMPROW>& rows, Encoded& out) {
    jpeg_compress_struct info{};
    Failure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jumpBack;
    if (setjmp(failure.back)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out.data, &out.size);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    // A 32-bit pixel in memory: blue, green, red and a byte that is not read.
    info.input_components = 4;
    info.in_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_set_defaults(&info);
    setDensity(info, image);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
        jpeg_write_scanlines(&info, const_cast<JSAMPARRAY>(rows.data()) + info.next_scanline, info.image_height - info.next_scanline);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

bool jpegBytes(const QImage& source, int quality, QByteArray& bytes) {
    bytes.clear();
    const QImage image = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    std::vector<JSAMPROW> rows;
    for (int y = 0; y < image.height(); ++y) rows.push_back(const_cast<JSAMPROW>(image.constScanLine(y)));
    Encoded out;
    if (!compress(image, quality, rows, out)) return false;
    bytes = QByteArray(reinterpret_cast<const char*>(out.data), static_cast<qsizetype>(out.size));
    return true;
}

}  // namespace modMakeGraphs
