/*
 * Moves pictures between the artwork's pixel lists and gdk-pixbuf, which does the encoding and
 * decoding. Everything passes through the same two converters, one for each direction, and both
 * discard alpha, so whatever is read back is fully opaque. Failures of the library's calls to save
 * or load become exceptions.
 */
#include "png_files.h"

#include "gobject_release.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace measures {
namespace {

using Pixbuf = artwork::GObjectPointer<GdkPixbuf>;

// Makes a pixbuf without alpha, three bytes a pixel; the caller owns it.
Pixbuf pixbuf_of(const artwork::RgbaImage &image) {
    Pixbuf pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, image.width, image.height));
    guchar *data = gdk_pixbuf_get_pixels(pixbuf.get());
    // Rows may be padded, so a row starts at y * stride, which can be more than y * width * 3.
    const int stride = gdk_pixbuf_get_rowstride(pixbuf.get());
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const artwork::Rgba &pixel = image.at(x, y);
            guchar *out = data + y * stride + x * 3;
            out[0] = pixel.r;
            out[1] = pixel.g;
            out[2] = pixel.b;
        }
    return pixbuf;
}

// Copies the pixels out, so the pixbuf is only borrowed and may go afterwards.
artwork::RgbaImage pixels_of(GdkPixbuf *pixbuf) {
    const guchar *in = gdk_pixbuf_read_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    // A file with alpha decodes to four channels; stepping by the real count keeps the colours
    // aligned, and the fourth byte is skipped.
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    artwork::RgbaImage image{gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf), {}};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const guchar *p = in + y * stride + x * channels;
            image.pixels.push_back({p[0], p[1], p[2], 255});
        }
    return image;
}

} // namespace

void write_png(const std::filesystem::path &file, const artwork::RgbaImage &image) {
    if (!gdk_pixbuf_save(pixbuf_of(image).get(), file.c_str(), "png", nullptr, nullptr))
        throw std::runtime_error(file.string() + ": cannot be written");
}

artwork::RgbaImage read_png(const std::filesystem::path &file) {
    const Pixbuf pixbuf(gdk_pixbuf_new_from_file(file.c_str(), nullptr));
    if (!pixbuf)
        throw std::runtime_error(file.string() + ": cannot be read");
    return pixels_of(pixbuf.get());
}

artwork::RgbaImage through_jpeg(const artwork::RgbaImage &image, int quality) {
    gchar *buffer = nullptr;
    gsize size = 0;
    const std::string quality_text = std::to_string(quality);
    // Options are pairs of strings ended by a null, which is why the quality is passed as text.
    if (!gdk_pixbuf_save_to_buffer(pixbuf_of(image).get(), &buffer, &size, "jpeg", nullptr,
                                   "quality", quality_text.c_str(), nullptr))
        throw std::runtime_error("cannot compress a picture as JPEG");
    artwork::GObjectPointer<GdkPixbufLoader> loader(gdk_pixbuf_loader_new());
    // Closing tells the loader that the data is complete; a truncated picture can fail only here.
    const bool read =
        gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<guchar *>(buffer), size, nullptr) &&
        gdk_pixbuf_loader_close(loader.get(), nullptr);
    // The buffer is the caller's to free, and this comes before the throw below so that failure
    // does not leak it.
    g_free(buffer);
    // The loader owns this pixbuf, so it is not wrapped for release, and the loader must live
    // until the pixels are copied.
    GdkPixbuf *decoded = read ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
    if (!decoded)
        throw std::runtime_error("cannot read a picture back from JPEG");
    return pixels_of(decoded);
}

} // namespace measures
