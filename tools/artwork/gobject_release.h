// Holds a GObject (a librsvg handle, a gdk-pixbuf picture) in a unique_ptr,
// released with the reference it was made with.
#pragma once

#include <glib-object.h>

#include <memory>

namespace artwork {

struct GObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};

template <typename T> using GObjectPointer = std::unique_ptr<T, GObjectRelease>;

} // namespace artwork
