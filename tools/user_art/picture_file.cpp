#include "picture_file.h"

#include "file_completeness.h"
#include "gobject_release.h"
#include "refusals.h"
#include "svg_reference_rules.h"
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

// A file this long is no picture a class would use; reading it whole would
// be the first memory it takes.
constexpr std::uintmax_t largest_file_bytes = 256u << 20;
// A picture is decoded no larger than this on its longer side: the game's
// pictures are at most a few hundred pixels, and the background and the
// silhouette are found as well in this many. A camera's 50 megapixels would
// otherwise take their many bytes a pixel at every step after the decoder.
constexpr int largest_working_side = 2048;

std::string lower_case_extension(const std::filesystem::path &file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

[[noreturn]] void refuse(const std::filesystem::path &file, const std::string &reason) {
    throw std::runtime_error(file.string() + ": " + reason);
}

// A library's message, kept to one line and without the file name the
// line already starts with ("Failed to load image “tiger.gif”: ").
std::string taken_from(GError *error) {
    std::string message = error ? error->message : "unknown error";
    if (error)
        g_error_free(error);
    if (const std::size_t named = message.find("”: "); named != std::string::npos)
        message.erase(0, named + std::string_view("”: ").size());
    std::replace(message.begin(), message.end(), '\n', ' ');
    return message;
}

std::string read_bytes(const std::filesystem::path &file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        refuse(file, "cannot be read (" + error.message() + ")");
    if (size > largest_file_bytes)
        refuse(file, "a file of " + std::to_string(size >> 20) + " MB, larger than any picture " +
                         "the tool reads (" + std::to_string(largest_file_bytes >> 20) + " MB)");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        refuse(file, "cannot be opened");
    return {std::istreambuf_iterator<char>(in), {}};
}

void check_size(const std::filesystem::path &file, double width, double height) {
    if (const std::string problem = too_large_problem(width, height); !problem.empty())
        refuse(file, problem);
}

// The reader the library would choose from the file's first bytes must be
// one of the picture formats: its SVG reader, say, would resolve references
// to files beside the picture. The size the file declares is given back;
// zero or less where the reader cannot tell it without decoding. The
// reader's name is given back.
std::string check_format(const std::filesystem::path &file, std::string_view bytes, int &width,
                         int &height) {
    GdkPixbufFormat *format = gdk_pixbuf_get_file_info(file.c_str(), &width, &height);
    std::string name;
    if (format) {
        gchar *found = gdk_pixbuf_format_get_name(format);
        name = found;
        g_free(found);
    }
    if (name == "png" || name == "jpeg" || name == "gif" || name == "webp" ||
        name.starts_with("heif"))
        return name;
    const std::string phone = phone_format(bytes, lower_case_extension(file));
    if (phone == "HEIC")
        refuse(file, heic_problem());
    if (phone == "WebP")
        refuse(file, "cannot read WebP: convert it to PNG");
    throw std::runtime_error(
        unreadable_problem(file.string(), "neither PNG, JPEG, GIF, WebP nor HEIC"));
}

// The size the decoder finds, and the smaller size it is asked to decode at
// where its format allows (a JPEG's scaled decode; other readers decode a
// row at a time and scale as they go or at the end).
struct DecodedSize {
    int width = 0, height = 0;
};

void on_size_prepared(GdkPixbufLoader *loader, int width, int height, gpointer data) {
    auto *found = static_cast<DecodedSize *>(data);
    *found = {width, height};
    // Too large: decoded as one pixel, and refused once the decoder is done.
    if (!too_large_problem(width, height).empty()) {
        gdk_pixbuf_loader_set_size(loader, 1, 1);
        return;
    }
    const int longer = std::max(width, height);
    if (longer <= largest_working_side)
        return;
    auto scaled = [&](int side) {
        return std::max(std::min(side, smallest_picture_side),
                        int((long(side) * largest_working_side + longer / 2) / longer));
    };
    gdk_pixbuf_loader_set_size(loader, scaled(width), scaled(height));
}

artwork::GObjectPointer<GdkPixbuf> decoded(const std::filesystem::path &file) {
    const std::string bytes = read_bytes(file);
    int width = 0, height = 0;
    const std::string format = check_format(file, bytes, width, height);
    check_size(file, width, height);
    if (const std::string why = why_incomplete(bytes); !why.empty())
        refuse(file, "damaged: " + why);
    // A reader that gives a picture may still say it is incomplete ("GIF
    // file was missing some data"): that is a refusal too.
    GError *error = nullptr;
    artwork::GObjectPointer<GdkPixbufLoader> loader(
        gdk_pixbuf_loader_new_with_type(format.c_str(), &error));
    if (!loader)
        throw std::runtime_error(unreadable_problem(file.string(), taken_from(error)));
    DecodedSize found;
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(on_size_prepared), &found);
    const bool written = gdk_pixbuf_loader_write(
        loader.get(), reinterpret_cast<const guchar *>(bytes.data()), bytes.size(), &error);
    // Closed even after a failed write, which it then reports no further.
    GError *closing = nullptr;
    const bool closed = gdk_pixbuf_loader_close(loader.get(), written ? &error : &closing);
    if (closing)
        g_error_free(closing);
    GdkPixbuf *pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
    // The decoder's own "insufficient memory" is the memory refusal, with
    // what it says of the sizes a picture may have, where the picture is
    // large enough to need it: a small one is decoded in a few megabytes, so
    // a decoder that says so of it read a damaged file (a GIF frame far
    // outside its picture), and says so in a parent's words.
    if (error && g_error_matches(error, GDK_PIXBUF_ERROR, GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY)) {
        g_error_free(error);
        if (std::max(found.width, found.height) <= largest_working_side)
            refuse(file, "damaged: its parts do not fit the picture's size");
        throw std::bad_alloc();
    }
    if (!written || !closed || !pixbuf || error)
        throw std::runtime_error(unreadable_problem(file.string(), taken_from(error)));
    if (const std::string problem = size_problem(found.width, found.height); !problem.empty())
        refuse(file, problem);
    return artwork::GObjectPointer<GdkPixbuf>(GDK_PIXBUF(g_object_ref(pixbuf)));
}

artwork::Drawing read_pixels(const std::filesystem::path &file) {
    const artwork::GObjectPointer<GdkPixbuf> loaded = decoded(file);
    // A camera's JPEG may be stored on its side, with a tag that says which way up it goes.
    artwork::GObjectPointer<GdkPixbuf> upright(gdk_pixbuf_apply_embedded_orientation(loaded.get()));
    if (!upright)
        throw std::bad_alloc();
    GdkPixbuf *pixbuf = upright.get();
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);

    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar *data = gdk_pixbuf_read_pixels(pixbuf);
    if (gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < (alpha ? 4 : 3))
        throw std::runtime_error(unreadable_problem(file.string(), "an unusual pixel layout"));
    artwork::RgbaImage image{width, height, {}};
    image.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const guchar *p = data + static_cast<std::size_t>(y) * stride + x * channels;
            image.pixels.push_back(artwork::laid_over_black(p[0], p[1], p[2], alpha ? p[3] : 255));
        }
    return artwork::Drawing(std::move(image));
}

artwork::Drawing read_svg(const std::filesystem::path &file) {
    const std::string svg = read_bytes(file);
    std::string reference;
    if (!svg_is_self_contained(svg, reference))
        refuse(file, svg_problem(reference));

    // Read from memory, with no file to resolve references against, so that
    // librsvg itself never looks outside the document either.
    GError *error = nullptr;
    artwork::GObjectPointer<RsvgHandle> handle(rsvg_handle_new_from_data(
        reinterpret_cast<const guint8 *>(svg.data()), svg.size(), &error));
    if (!handle)
        refuse(file, "not a readable SVG document (" + taken_from(error) + ")");
    // The size it declares is checked as a picture's; it is drawn at the
    // size of the game's picture, whatever it declares.
    double pixel_width = 0, pixel_height = 0;
    const bool sized =
        rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &pixel_width, &pixel_height);
    if (sized)
        check_size(file, pixel_width, pixel_height);
    gboolean has_width, has_height, has_view_box;
    RsvgLength width, height;
    RsvgRectangle view_box;
    rsvg_handle_get_intrinsic_dimensions(handle.get(), &has_width, &width, &has_height, &height,
                                         &has_view_box, &view_box);
    if (has_view_box && view_box.width > 0 && view_box.height > 0)
        return artwork::Drawing(svg, {view_box.x, view_box.y, view_box.width, view_box.height});
    if (sized && pixel_width > 0 && pixel_height > 0)
        return artwork::Drawing(svg, {0, 0, pixel_width, pixel_height});
    refuse(file, "the SVG document gives no size (neither a viewBox nor a width and height)");
}

} // namespace

artwork::Drawing read_picture_file(const std::filesystem::path &file) {
    return lower_case_extension(file) == ".svg" ? read_svg(file) : read_pixels(file);
}

} // namespace user_art
