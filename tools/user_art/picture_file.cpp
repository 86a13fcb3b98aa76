#include "picture_file.h"

#include "gobject_release.h"
#include "svg_references.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace user_art {
namespace {

std::string lower_case_extension(const std::filesystem::path &file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

[[noreturn]] void refuse(const std::filesystem::path &file, const std::string &reason) {
    throw std::runtime_error(file.string() + ": " + reason);
}

// A library's message, kept to one line.
std::string taken_from(GError *error) {
    std::string message = error ? error->message : "unknown error";
    if (error)
        g_error_free(error);
    std::replace(message.begin(), message.end(), '\n', ' ');
    return message;
}

// The kind of picture the library takes the file's content for; empty when none.
std::string format_name(const std::filesystem::path &file) {
    GdkPixbufFormat *format = gdk_pixbuf_get_file_info(file.c_str(), nullptr, nullptr);
    if (!format)
        return "";
    gchar *name = gdk_pixbuf_format_get_name(format);
    const std::string result = name;
    g_free(name);
    return result;
}

// Decoded by the library's PNG, JPEG or GIF reader, and by no other: its
// SVG reader, say, would resolve references to files beside the picture.
// The reader is chosen from the file's first bytes, the same way both times.
artwork::GObjectPointer<GdkPixbuf> decoded(const std::filesystem::path &file) {
    const std::string type = format_name(file);
    if (type != "png" && type != "jpeg" && type != "gif")
        refuse(file, "not a readable picture (neither PNG, JPEG nor GIF)");
    GError *error = nullptr;
    artwork::GObjectPointer<GdkPixbuf> pixbuf(gdk_pixbuf_new_from_file(file.c_str(), &error));
    if (!pixbuf)
        refuse(file, "not a readable picture (" + taken_from(error) + ")");
    return pixbuf;
}

artwork::Drawing read_pixels(const std::filesystem::path &file) {
    const artwork::GObjectPointer<GdkPixbuf> loaded = decoded(file);
    // A camera's JPEG may be stored on its side, with a tag that says which way up it goes.
    artwork::GObjectPointer<GdkPixbuf> upright(gdk_pixbuf_apply_embedded_orientation(loaded.get()));
    GdkPixbuf *pixbuf = upright.get();
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    if (width < smallest_picture_side || height < smallest_picture_side)
        refuse(file, "too small (" + std::to_string(width) + " x " + std::to_string(height) +
                         " pixels; at least " + std::to_string(smallest_picture_side) +
                         " on each side)");

    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar *data = gdk_pixbuf_read_pixels(pixbuf);
    artwork::RgbaImage image{width, height, {}};
    image.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const guchar *p = data + static_cast<std::size_t>(y) * stride + x * channels;
            const int a = alpha ? p[3] : 255;
            auto laid_over_black = [a](int c) {
                return static_cast<std::uint8_t>((c * a + 127) / 255);
            };
            image.pixels.push_back({laid_over_black(p[0]), laid_over_black(p[1]),
                                    laid_over_black(p[2]), static_cast<std::uint8_t>(a)});
        }
    return artwork::Drawing(std::move(image));
}

artwork::Drawing read_svg(const std::filesystem::path &file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        refuse(file, "cannot be opened");
    const std::string svg{std::istreambuf_iterator<char>(in), {}};
    std::string reference;
    if (!svg_is_self_contained(svg, reference))
        refuse(file, reference.empty() ? "not a readable SVG document"
                                       : "refers to " + reference +
                                             " outside itself; such references are refused");

    // Read from memory, with no file to resolve references against, so that
    // librsvg itself never looks outside the document either.
    GError *error = nullptr;
    artwork::GObjectPointer<RsvgHandle> handle(rsvg_handle_new_from_data(
        reinterpret_cast<const guint8 *>(svg.data()), svg.size(), &error));
    if (!handle)
        refuse(file, "not a readable SVG document (" + taken_from(error) + ")");
    gboolean has_width, has_height, has_view_box;
    RsvgLength width, height;
    RsvgRectangle view_box;
    rsvg_handle_get_intrinsic_dimensions(handle.get(), &has_width, &width, &has_height, &height,
                                         &has_view_box, &view_box);
    if (has_view_box && view_box.width > 0 && view_box.height > 0)
        return artwork::Drawing(svg, {view_box.x, view_box.y, view_box.width, view_box.height});
    double pixel_width = 0, pixel_height = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &pixel_width, &pixel_height) &&
        pixel_width > 0 && pixel_height > 0)
        return artwork::Drawing(svg, {0, 0, pixel_width, pixel_height});
    refuse(file, "the SVG document gives no size (neither a viewBox nor a width and height)");
}

} // namespace

bool is_picture_file(const std::filesystem::path &file) {
    const std::string extension = lower_case_extension(file);
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg" ||
           extension == ".gif" || extension == ".svg";
}

artwork::Drawing read_picture_file(const std::filesystem::path &file) {
    return lower_case_extension(file) == ".svg" ? read_svg(file) : read_pixels(file);
}

} // namespace user_art
