#include "icon_shapes.h"

#include <gtest/gtest.h>

#include "raster.h"

#include <stdexcept>

namespace {

const std::string top_bar = R"(<path fill="#000" d="M2 1h12v3H2z"/>)";
const std::string body = R"(<path fill="#fff" d="M2 6h12v8H2z"/>)";
const std::string eye = R"(<circle cx="5" cy="8" r="1" fill="#000"/>)";

artwork::Icon icon_of(const std::string &shapes) {
    return {
        R"(<g fill="none">)" + shapes + "</g>", {0, 0, 16, 16}
    };
}

TEST(IconShapes, SplitsAGroupIntoItsShapesInPaintingOrder) {
    const artwork::ShapeGroup group = artwork::split_shapes(icon_of(top_bar + body + eye).body);
    EXPECT_EQ(group.open, R"(<g fill="none">)");
    EXPECT_EQ(group.shapes, (std::vector<std::string>{top_bar, body, eye}));
    EXPECT_EQ(group.close, "</g>");
}

TEST(IconShapes, RefusesBodiesThatAreNotOneGroupOfShapes) {
    for (const std::string &odd : {body, "<g>" + body, R"(<g fill="none"><g>)" + body + "</g></g>",
                                   R"(<g fill="none">text)" + body + "</g>"}) {
        SCOPED_TRACE(odd);
        EXPECT_THROW(artwork::split_shapes(odd), std::runtime_error);
    }
}

TEST(IconShapes, DropsOnlyTheShapesWhollyAboveTheLine) {
    const artwork::Icon edited = artwork::without_shapes_above(icon_of(top_bar + body + eye), 5);
    EXPECT_EQ(edited.body, icon_of(body + eye).body);
}

TEST(IconShapes, ComplainsWhenNoShapeLiesAboveTheLine) {
    // The bar reaches down to y = 4, so a line at 3.5 cuts it rather than passing under it.
    EXPECT_THROW(artwork::without_shapes_above(icon_of(top_bar + body), 3.5), std::runtime_error);
}

TEST(IconShapes, MirrorsWithinTheBox) {
    // The eye at x 4..6 of a 16-unit box lands at 10..12.
    const std::optional<artwork::Box> ink = artwork::ink_box(artwork::mirrored(icon_of(eye)));
    ASSERT_TRUE(ink);
    EXPECT_NEAR(ink->left, 10, 0.1);
    EXPECT_NEAR(ink->width, 2, 0.1);
}

} // namespace
