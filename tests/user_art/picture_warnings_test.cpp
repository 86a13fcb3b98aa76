#include "picture_warnings.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using artwork::Rgba;

// A width x height picture, transparent where `painted` says no.
artwork::Drawing picture(int width, int height, Rgba colour,
                         const std::function<bool(int, int)> &painted) {
    artwork::RgbaImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(painted(x, y) ? colour : Rgba{0, 0, 0, 0});
    return artwork::Drawing(std::move(image));
}

bmp::IndexedImage silhouette(const std::function<bool(int, int)> &white) {
    bmp::IndexedImage image{40, 40, {}};
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            image.pixels.push_back(white(x, y) ? 15 : 0);
    return image;
}

TEST(PictureWarnings, SayWhatWillLookWrongInTheGame) {
    const Rgba orange{230, 120, 30, 255}, black{20, 20, 20, 255}, navy{10, 10, 60, 255};
    auto disc = [](int size) {
        return [size](int x, int y) {
            const int dx = 2 * x - size, dy = 2 * y - size;
            return dx * dx + dy * dy < size * size;
        };
    };
    auto body = [](int x, int y) { return (x - 20) * (x - 20) + 4 * (y - 20) * (y - 20) < 300; };
    struct Case {
        const char *what;
        artwork::Drawing source;
        std::optional<bmp::IndexedImage> silhouette;
        std::vector<std::string> sheet;
    };
    auto everywhere = [](int, int) { return true; };
    auto wide = [](int, int y) { return y >= 5 && y < 35; };
    auto two_apart = [](int x, int y) { return (x < 15 || x > 25) && y > 10 && y < 30; };
    // Thin legs and antlers touch the body only at pixels' corners.
    auto diagonal_legs = [](int x, int y) {
        const bool legs = y >= 20 && (x == 10 - (y - 20) || x == 29 + (y - 20));
        const bool antler = y < 8 && x == 31 + (8 - y);
        return (x >= 8 && x < 32 && y >= 8 && y < 20) || legs || antler;
    };
    // A speck of background kept beside the animal, 2 % of the silhouette.
    auto speck_beside = [](int x, int y) {
        return (x >= 5 && x < 35 && y >= 10 && y < 30) || (x >= 37 && y >= 10 && y < 14);
    };
    // clang-format off
    const Case cases[] = {
        {"a good picture",           picture(200, 160, orange, disc(160)), silhouette(body),       {}},
        {"a 32 x 25 icon",           picture(32, 25, orange, disc(25)),    silhouette(body),       {"small, will blur"}},
        {"black clip-art",           picture(200, 200, black, disc(200)),  silhouette(body),       {"too dark"}},
        {"navy on black",            picture(200, 200, navy, disc(200)),   silhouette(body),       {"too dark"}},
        {"no background found",      picture(200, 200, orange, disc(200)), silhouette(everywhere), {"fills its block"}},
        {"an opaque picture, wider",  picture(200, 150, orange, everywhere), silhouette(wide),      {"fills its block"}},
        {"two animals side by side", picture(200, 200, orange, disc(200)), silhouette(two_apart),  {"in 2 pieces"}},
        {"thin diagonal legs",       picture(200, 200, orange, disc(200)), silhouette(diagonal_legs), {}},
        {"a speck beside it",        picture(200, 200, orange, disc(200)), silhouette(speck_beside),  {}},
        {"no silhouette of its own", picture(40, 40, black, disc(40)),     std::nullopt,           {"small, will blur", "too dark"}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<user_art::PictureWarning> warnings =
            user_art::picture_warnings(c.source, c.source, c.silhouette);
        std::vector<std::string> sheet;
        for (const user_art::PictureWarning &warning : warnings) {
            sheet.push_back(warning.sheet);
            EXPECT_EQ(warning.line.find('\n'), std::string::npos) << "one line each";
            EXPECT_NE(warning.line.find("give"), std::string::npos) << "says what to do";
        }
        EXPECT_EQ(sheet, c.sheet);
    }
}

TEST(PictureWarnings, GiveTheFiguresBehindThem) {
    const std::vector<user_art::PictureWarning> warnings = user_art::picture_warnings(
        picture(32, 25, Rgba{230, 120, 30, 255}, [](int, int) { return true; }), std::nullopt,
        silhouette([](int, int) { return true; }));
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(
        warnings[0].line.find("a solid block (95 % of its block, 100 % of the rectangle round it)"),
        std::string::npos)
        << warnings[0].line;
    EXPECT_NE(warnings[1].line.find("only 32 x 25 pixels"), std::string::npos) << warnings[1].line;
}

} // namespace
