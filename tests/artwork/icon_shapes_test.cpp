#include "icon_shapes.h"

#include <gtest/gtest.h>

#include "raster.h"

namespace {

const std::string eye = R"(<circle cx="5" cy="8" r="1" fill="#000"/>)";

artwork::Icon icon_of(const std::string &shapes) {
    return {
        R"(<g fill="none">)" + shapes + "</g>", {0, 0, 16, 16}
    };
}

TEST(IconShapes, MirrorsWithinTheBox) {
    // The eye at x 4..6 of a 16-unit box lands at 10..12.
    const std::optional<artwork::Box> ink = artwork::ink_box(artwork::mirrored(icon_of(eye)));
    ASSERT_TRUE(ink);
    EXPECT_NEAR(ink->left, 10, 0.1);
    EXPECT_NEAR(ink->width, 2, 0.1);
}

} // namespace
