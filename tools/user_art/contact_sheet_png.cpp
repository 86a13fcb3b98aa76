// The preview written as a PNG, with gdk-pixbuf.
#include "contact_sheet_png.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>

namespace user_art {

// The pixbuf borrows the sheet's bytes without copying them, so `sheet` has to outlive it;
// declared first, it is destroyed last. The rows are packed without padding, hence a row stride of
// width * 3.
void write_contact_sheet(const std::filesystem::path &artwork_directory, const UserArtwork &made,
                         const std::filesystem::path &sheet_file) {
    SheetImage sheet = contact_sheet(artwork_directory, made);
    const std::unique_ptr<GdkPixbuf, void (*)(gpointer)> pixbuf(
        gdk_pixbuf_new_from_data(sheet.rgb.data(), GDK_COLORSPACE_RGB, FALSE, 8, sheet.width,
                                 sheet.height, sheet.width * 3, nullptr, nullptr),
        g_object_unref);
    if (!pixbuf)
        throw std::bad_alloc();
    GError *error = nullptr;
    if (!gdk_pixbuf_save(pixbuf.get(), sheet_file.c_str(), "png", &error, nullptr)) {
        // The message is copied before g_clear_error frees the GError that holds it.
        const std::string why = error ? error->message : "unknown error";
        g_clear_error(&error);
        throw std::runtime_error(sheet_file.string() + ": cannot be written (" + why + ")");
    }
}

} // namespace user_art
