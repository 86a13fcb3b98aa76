#include "subject.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace artwork {
namespace {

// At least this share of the border must be the border colour for it to be a background.
constexpr int uniform_border_percent = 90;
// A subject covering less than this share of the picture is taken for noise.
constexpr int least_subject_per_mille = 5;

bool has_transparency(const RgbaImage &picture) {
    return std::any_of(picture.pixels.begin(), picture.pixels.end(),
                       [](const Rgba &pixel) { return pixel.a < 255; });
}

std::vector<int> border_indices(const RgbaImage &picture) {
    std::vector<int> border;
    for (int x = 0; x < picture.width; ++x) {
        border.push_back(x);
        border.push_back((picture.height - 1) * picture.width + x);
    }
    for (int y = 1; y + 1 < picture.height; ++y) {
        border.push_back(y * picture.width);
        border.push_back(y * picture.width + picture.width - 1);
    }
    return border;
}

// The middle value of each channel along the border.
Rgba border_colour(const RgbaImage &picture, const std::vector<int> &border) {
    auto median = [&](std::uint8_t Rgba::*channel) {
        std::vector<std::uint8_t> values;
        for (int index : border)
            values.push_back(picture.pixels[index].*channel);
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    return {median(&Rgba::r), median(&Rgba::g), median(&Rgba::b), 255};
}

bool near(const Rgba &pixel, const Rgba &colour) {
    return std::abs(pixel.r - colour.r) <= background_tolerance &&
           std::abs(pixel.g - colour.g) <= background_tolerance &&
           std::abs(pixel.b - colour.b) <= background_tolerance;
}

// The background: the pixels near the border colour that are reached from
// the border through such pixels, 4-connected.
std::vector<bool> background_of(const RgbaImage &picture, const std::vector<int> &border,
                                const Rgba &colour) {
    std::vector<bool> background(picture.pixels.size());
    std::vector<int> pending;
    auto visit = [&](int index) {
        if (!background[index] && near(picture.pixels[index], colour)) {
            background[index] = true;
            pending.push_back(index);
        }
    };
    for (int index : border)
        visit(index);
    while (!pending.empty()) {
        const int index = pending.back();
        pending.pop_back();
        const int x = index % picture.width;
        const int y = index / picture.width;
        if (x > 0)
            visit(index - 1);
        if (x + 1 < picture.width)
            visit(index + 1);
        if (y > 0)
            visit(index - picture.width);
        if (y + 1 < picture.height)
            visit(index + picture.width);
    }
    return background;
}

Subject subject_of_pixels(const RgbaImage &picture) {
    if (has_transparency(picture)) {
        if (std::none_of(picture.pixels.begin(), picture.pixels.end(),
                         [](const Rgba &pixel) { return pixel.a > 0; }))
            return {std::nullopt, "the picture is wholly transparent"};
        return {Drawing(picture), ""};
    }
    const std::vector<int> border = border_indices(picture);
    const Rgba colour = border_colour(picture, border);
    const auto matching = std::count_if(border.begin(), border.end(), [&](int index) {
        return near(picture.pixels[index], colour);
    });
    if (matching * 100 < static_cast<long>(border.size()) * uniform_border_percent)
        return {std::nullopt,
                "its border is not one colour, so the background cannot be told apart"};

    const std::vector<bool> background = background_of(picture, border, colour);
    RgbaImage subject = picture;
    std::size_t subject_pixels = 0;
    for (std::size_t index = 0; index < background.size(); ++index)
        if (background[index])
            subject.pixels[index] = {0, 0, 0, 0};
        else
            ++subject_pixels;
    if (subject_pixels * 1000 < background.size() * least_subject_per_mille)
        return {std::nullopt, "nothing in it stands out from its background"};
    return {Drawing(std::move(subject)), ""};
}

} // namespace

Subject find_subject(const Drawing &drawing) {
    if (!drawing.svg.empty())
        return {drawing, ""};
    return subject_of_pixels(drawing.pixels);
}

} // namespace artwork
