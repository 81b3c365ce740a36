/*
 * Converts between 8-bit RGBA pixels in memory and PNG data, using libpng. Writing goes through a
 * string: the encoder collects the whole picture there, and only a finished one is handed on to be
 * written to disk. Reading uses libpng's simplified interface, which converts what it finds to
 * RGBA.
 */
#include "png_io.hpp"

#include <png.h>

#include <string>

#include "engine/files.hpp"

namespace art {
namespace {

void append(png_structp png, png_bytep data, png_size_t n) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}
// Nothing to do for a string, but it must be passed: given no flush function, libpng falls back to
// one that treats the io pointer as a FILE*.
void flush(png_structp) {}

}  // namespace

bool encode_png(int w, int h, const std::vector<std::uint8_t>& rgba, std::string& bytes, std::string& error) {
    bytes.clear();
    // The cast comes first so that the product is worked out in size_t and not in int.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<std::size_t>(w) * h * 4) {
        error = "a picture of " + std::to_string(w) + " x " + std::to_string(h) + " with too few pixels";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        error = "out of memory";
        return false;
    }
    // libpng reports errors by jumping back here, so png and info are set before this point and
    // not changed after it. By then bytes may hold part of a picture.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "the PNG encoder failed";
        return false;
    }
    png_set_write_fn(png, &bytes, append, flush);
    // Built on every build: fast compression matters more than the last few bytes.
    png_set_compression_level(png, 3);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
        png_write_row(png, const_cast<png_bytep>(rgba.data() + static_cast<std::size_t>(y) * w * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool write_png(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba, std::string& error) {
    std::string bytes;
    if (!encode_png(w, h, rgba, bytes, error)) {
        error = path + ": " + error;
        return false;
    }
    if (!engine::write_file_atomic(path, bytes)) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

bool read_png(const std::string& path, int& w, int& h, std::vector<std::uint8_t>& rgba, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE depends on the format, so the format has to be set before the buffer is
    // sized.
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return true;
}

}  // namespace art
