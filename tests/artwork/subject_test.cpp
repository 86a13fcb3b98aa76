/*
 * Tests how artwork::find_subject parts a drawing from its background. Most tests paint a small
 * opaque picture from a colour function, wrap it in an artwork::Drawing and probe single pixels of
 * the result, where alpha above zero means the pixel was kept. One test passes SVG text instead,
 * to tell documents that are turned into pixels from those handed back as text. A result has
 * either a drawing or a reason in why_not, so each test asserts which it got before looking
 * further.
 */
#include "subject.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using artwork::Rgba;
using artwork::RgbaImage;

constexpr int size = 120;

// A picture painted pixel by pixel, with a little fixed noise on every channel.
RgbaImage painted(const std::function<Rgba(int x, int y)> &colour) {
    RgbaImage image{size, size, {}};
    // The seed restarts on each call, so a picture is the same in every run. It stands outside the
    // loops so that the noise runs on from pixel to pixel instead of repeating.
    unsigned noise = 12345;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Rgba c = colour(x, y);
            auto jitter = [&](std::uint8_t v) {
                noise = noise * 1103515245 + 12345;
                // The remainder is 0 to 6, so a channel moves by -3 to 3. Light grey 222 becomes
                // 219 to 225, and the clamp stops white from wrapping round: 255 + 3 stays 255.
                return static_cast<std::uint8_t>(
                    std::clamp(int(v) + int(noise >> 16) % 7 - 3, 0, 255));
            };
            // The braces fix the order of the three draws, red first. The painter's own alpha is
            // dropped: the picture is opaque throughout.
            image.pixels.push_back({jitter(c.r), jitter(c.g), jitter(c.b), 255});
        }
    return image;
}

// Right and bottom are exclusive, so a rectangle from 30 to 90 covers pixels 30 to 89.
bool inside(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

constexpr Rgba white{255, 255, 255, 255}, light_grey{222, 222, 222, 255},
    stripe_grey{211, 211, 211, 255}, outline_grey{155, 155, 155, 255}, brown{140, 85, 67, 255};

// Whether the subject found paints the pixel.
bool kept(const artwork::Subject &subject, int x, int y) {
    // Dereferences the drawing, so assert that there is one before calling this.
    return subject.drawing->pixels.at(x, y).a > 0;
}

TEST(Subject, KeepsWhiteFurInsideItsOutlineOnWhitePaper) {
    // A white body with a grey outline three pixels wide, on white.
    const artwork::Subject subject =
        artwork::find_subject(artwork::Drawing(painted([](int x, int y) {
            // The inner rectangle must be tested first, since the outer one contains it; what is
            // left of the outer one is the outline, pixels 30 to 32 and 87 to 89.
            if (inside(x, y, 33, 33, 87, 87))
                return white;
            return inside(x, y, 30, 30, 90, 90) ? outline_grey : white;
        })));
    ASSERT_TRUE(subject.drawing) << subject.why_not;
    EXPECT_TRUE(kept(subject, 60, 60)) << "the white body";
    EXPECT_TRUE(kept(subject, 31, 60)) << "the outline";
    EXPECT_FALSE(kept(subject, 10, 10)) << "the paper";
    EXPECT_FALSE(kept(subject, 28, 60)) << "the paper beside the outline";
}

TEST(Subject, KeepsALightGreyStripeThatMeetsALightGreyBackground) {
    // A brown body with a stripe of 211 reaching its edge, on 222.
    const artwork::Subject subject =
        artwork::find_subject(artwork::Drawing(painted([](int x, int y) {
            // The stripe starts at 30 and the body at 40, so ten columns of stripe lie directly on
            // the background. With noise the two greys can come as near as 214 and 219.
            if (inside(x, y, 30, 50, 90, 58))
                return stripe_grey;
            return inside(x, y, 40, 30, 90, 90) ? brown : light_grey;
        })));
    ASSERT_TRUE(subject.drawing) << subject.why_not;
    EXPECT_TRUE(kept(subject, 34, 54)) << "the stripe beyond the body";
    EXPECT_TRUE(kept(subject, 60, 54)) << "the stripe on the body";
    EXPECT_FALSE(kept(subject, 20, 54));
}

TEST(Subject, FollowsAShadedBackgroundAndClearsThePocketBetweenTheLegs) {
    // A body on two legs over a backdrop shading from blue-grey to beige: the
    // backdrop between the legs, under the body, is reached from nowhere.
    auto backdrop = [](int, int y) {
        // Runs from 0 in the top row to 39 in the bottom one, taking the colour from (200, 214,
        // 236) to (239, 223, 197).
        const int t = y * 40 / size;
        return Rgba{std::uint8_t(200 + t), std::uint8_t(214 + t / 4), std::uint8_t(236 - t), 255};
    };
    const artwork::Subject subject =
        artwork::find_subject(artwork::Drawing(painted([&](int x, int y) {
            const bool body = inside(x, y, 10, 20, 110, 90);
            // The bar in rows 100 to 102 joins the legs and closes the pocket, columns 43 to 76 of
            // rows 90 to 99.
            const bool legs = inside(x, y, 40, 90, 43, 100) || inside(x, y, 77, 90, 80, 100) ||
                              inside(x, y, 40, 100, 80, 103);
            return body || legs ? brown : backdrop(x, y);
        })));
    ASSERT_TRUE(subject.drawing) << subject.why_not;
    EXPECT_TRUE(kept(subject, 60, 50)) << "the body";
    EXPECT_TRUE(kept(subject, 41, 95)) << "a leg";
    EXPECT_FALSE(kept(subject, 60, 95)) << "the pocket between the legs";
    int kept_backdrop = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            kept_backdrop += kept(subject, x, y) && (y < 18 || y > 105);
    EXPECT_EQ(kept_backdrop, 0) << "no speck of the shaded backdrop";
}

TEST(Subject, KeepsAWhiteMuzzleDeepInsideAFaceOnWhite) {
    // A near-white face (244) with a pure white muzzle (255) in its middle.
    const artwork::Subject subject =
        artwork::find_subject(artwork::Drawing(painted([](int x, int y) {
            // The muzzle has the paper's exact colour, so only its place, 39 pixels inside the
            // face, sets it apart.
            if (inside(x, y, 52, 52, 68, 68))
                return white;
            if (inside(x, y, 13, 13, 107, 107))
                return Rgba{244, 244, 244, 255};
            return inside(x, y, 10, 10, 110, 110) ? outline_grey : white;
        })));
    ASSERT_TRUE(subject.drawing) << subject.why_not;
    EXPECT_TRUE(kept(subject, 60, 60)) << "the muzzle";
}

TEST(Subject, RemovesAnSvgDocumentsBackgroundRectangleAndKeepsOneWithTransparency) {
    const std::string disc = R"(<circle cx="16" cy="16" r="10" fill="#888"/>)";
    const artwork::Box box{0, 0, 32, 32};
    auto document = [](const std::string &body) {
        return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">)" + body + "</svg>";
    };
    const artwork::Subject framed = artwork::find_subject(
        artwork::Drawing(document(R"(<rect width="32" height="32" fill="#fff"/>)" + disc), box));
    ASSERT_TRUE(framed.drawing) << framed.why_not;
    ASSERT_TRUE(framed.drawing->svg.empty()) << "rendered, then treated as pixels";
    const RgbaImage &pixels = framed.drawing->pixels;
    EXPECT_EQ(pixels.width, artwork::opaque_svg_size);
    // The disc begins 6 units in from each side, so this corner showed only the rectangle.
    EXPECT_EQ(pixels.at(10, 10).a, 0) << "the rectangle is gone";
    EXPECT_EQ(pixels.at(512, 512).a, 255) << "the disc is kept";

    const artwork::Subject open = artwork::find_subject(artwork::Drawing(document(disc), box));
    ASSERT_TRUE(open.drawing);
    EXPECT_EQ(open.drawing->svg, document(disc)) << "kept as a document, drawn sharp";
}

TEST(Subject, SaysWhyWhenNoBackgroundCanBeFound) {
    struct Case {
        const char *what;
        std::function<Rgba(int, int)> colour;
        const char *why;
    };
    for (const Case &c : {
             Case{"a border of many colours",
                  [](int x,                           int y) {
                      // Neighbouring border pixels differ by far more than the noise, in steps
                      // such as 37 in red along a row.
                      return Rgba{std::uint8_t(x * 37 % 256), std::uint8_t(y * 91 % 256),
                                  std::uint8_t((x + y) * 53 % 256), 255};
                  },                                    "its border is not one background"},
             Case{"an empty background",      [](int, int) { return light_grey; },
                  "nothing in it stands out from its background"                                                     },
    }) {
        SCOPED_TRACE(c.what);
        const artwork::Subject subject = artwork::find_subject(artwork::Drawing(painted(c.colour)));
        EXPECT_FALSE(subject.drawing);
        // The expected text need only occur somewhere in the reason.
        EXPECT_NE(subject.why_not.find(c.why), std::string::npos) << subject.why_not;
    }
}

} // namespace
