#include "background_fixtures.h"

#include "png_files.h"
#include "subject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <stdexcept>

namespace measures {
namespace {

using artwork::Rgba;
using artwork::RgbaImage;

struct FixtureIcon {
    const char *icon;
    const char *animal; // the game's name for it, or null for an animal the game lacks
};

// clang-format off
// White and light animals first: their fur is what a flat tolerance loses;
// then the tiger, whose narrow gaps between the legs a JPEG fills with
// orange, so that the brief run has the hardest of both kinds.
const FixtureIcon fixture_icons[] = {
    {"rabbit",     "rabbit"    },
    {"polar-bear", "polar-bear"},
    {"tiger",      "tiger"     },
    {"skunk",      "skunk"     },
    {"ewe",        nullptr     },
    {"chipmunk",   "squirrel"  },
    {"penguin",    "penguin"   },
    {"seal",       "seal"      },
    {"llama",      nullptr     },
    {"elephant",   "elephant"  },
};
// clang-format on
constexpr int brief_icons = 3;

constexpr int canvas = 240; // the photograph, square
constexpr int margin = 24;  // between the animal and the photograph's edge
constexpr int jpeg_quality = 70;
constexpr int noise_amplitude = 10; // camera noise, at most this far each way on a channel

struct Background {
    const char *name;
    Rgba (*colour)(int x, int y);
};

Rgba white(int, int) {
    return {255, 255, 255, 255};
}
Rgba light_grey(int, int) {
    return {222, 222, 222, 255};
}
// Cool light at the top, warm at the bottom, darker towards the corners.
Rgba gradient(int x, int y) {
    const double v = double(y) / canvas;
    const double dx = x - canvas / 2.0, dy = y - canvas / 2.0;
    const double shade = 28 * (dx * dx + dy * dy) / (canvas * canvas / 2.0);
    auto channel = [&](double top, double bottom) {
        return static_cast<std::uint8_t>(std::clamp(top + (bottom - top) * v - shade, 0.0, 255.0));
    };
    return {channel(200, 238), channel(214, 224), channel(236, 198), 255};
}
const Background backgrounds[] = {
    {"white",      white     },
    {"light-grey", light_grey},
    {"gradient",   gradient  },
};

// A small fixed generator, so that the fixtures are the same on every machine.
struct Noise {
    std::uint32_t state = 2463534242u;
    int next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The sum of two uniform values: more small deviations than large ones.
        return int(state % (noise_amplitude + 1)) + int((state >> 8) % (noise_amplitude + 1)) -
               noise_amplitude;
    }
};

// The icon laid on the background: colours are premultiplied, so over is
// the icon's colour plus the background's share that shows through.
RgbaImage photographed(const RgbaImage &icon, const Background &background) {
    Noise noise;
    RgbaImage photo{canvas, canvas, {}};
    for (int y = 0; y < canvas; ++y)
        for (int x = 0; x < canvas; ++x) {
            const Rgba &front = icon.at(x, y);
            const Rgba back = background.colour(x, y);
            auto channel = [&](std::uint8_t f, std::uint8_t b) {
                const int value = f + b * (255 - front.a) / 255 + noise.next();
                return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
            };
            photo.pixels.push_back({channel(front.r, back.r), channel(front.g, back.g),
                                    channel(front.b, back.b), 255});
        }
    return through_jpeg(photo, jpeg_quality);
}

artwork::Mask mask_of(const RgbaImage &image) {
    artwork::Mask mask(image.width, image.height);
    for (std::size_t index = 0; index < image.pixels.size(); ++index)
        mask.set[index] = image.pixels[index].a >= 128;
    return mask;
}

// The icon as a document of its own, painted over a white rectangle that fills its box.
std::string with_background_rectangle(const artwork::Icon &icon) {
    std::ostringstream svg;
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox=")" << icon.box.left << ' '
        << icon.box.top << ' ' << icon.box.width << ' ' << icon.box.height << R"("><rect x=")"
        << icon.box.left << R"(" y=")" << icon.box.top << R"(" width=")" << icon.box.width
        << R"(" height=")" << icon.box.height << R"(" fill="#fff"/>)" << icon.body << "</svg>";
    return svg.str();
}

} // namespace

artwork::Mask painted_mask(const RgbaImage &image) {
    artwork::Mask mask(image.width, image.height);
    for (std::size_t index = 0; index < image.pixels.size(); ++index)
        mask.set[index] = image.pixels[index].a > 0;
    return mask;
}

std::vector<BackgroundFixture> background_fixtures(const artwork::IconSet &icons, bool brief) {
    std::vector<BackgroundFixture> fixtures;
    int count = 0;
    for (const auto &[name, animal] : fixture_icons) {
        if (brief && count++ == brief_icons)
            break;
        const artwork::Icon icon = icons.icon(name);
        const double scale = (canvas - 2 * margin) / std::max(icon.box.width, icon.box.height);
        const RgbaImage drawn =
            artwork::render(artwork::Drawing(icon), canvas, canvas,
                            {scale, margin - icon.box.left * scale, margin - icon.box.top * scale});
        for (const Background &background : backgrounds)
            fixtures.push_back({std::string(name) + " on " + background.name, background.name,
                                animal, artwork::Drawing(photographed(drawn, background)),
                                mask_of(drawn)});

        // An SVG document is rendered at the subject finder's size, its box filling it.
        const double svg_scale =
            artwork::opaque_svg_size / std::max(icon.box.width, icon.box.height);
        const int width = int(icon.box.width * svg_scale),
                  height = int(icon.box.height * svg_scale);
        fixtures.push_back({std::string(name) + ", SVG with a background rectangle", "svg", animal,
                            artwork::Drawing(with_background_rectangle(icon), icon.box),
                            mask_of(artwork::render(artwork::Drawing(icon), width, height,
                                                    {svg_scale, -icon.box.left * svg_scale,
                                                     -icon.box.top * svg_scale}))});
    }
    return fixtures;
}

} // namespace measures
