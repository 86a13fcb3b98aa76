#include "subject.h"

#include "pixel_mask.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace artwork {
namespace {

// A border pixel this close to the border's middle colour on each of red,
// green and blue (0..255) is where the background starts.
constexpr int seed_tolerance = 48;
// The background's colour is modelled over the picture as a smooth surface
// fitted to those border pixels (a gradient, a vignette, a shadow towards a
// corner). The background grows from the border into every pixel whose
// smoothed colour lies at most this far (in RGB, 0..255 a channel) from the
// model there: camera noise and compression stay below it, the light grey
// of a skunk's stripe on a light grey table does not.
constexpr double model_tolerance = 8;
// At least this share of the border must be background for the picture to have one.
constexpr int background_border_percent = 90;
// A pocket of background the growing could not reach (between the legs, under
// the tail) is cleared when its mean colour is this close to the model's,
// when it is at most this share of the subject (per cent), and when it lies
// this close to the outside (per cent of the picture's longer side): white
// fur on white paper is large, or lies deep inside the animal, and is kept.
// A pocket is made of the pixels this close to the model, looser than the
// growing's tolerance: in a narrow gap between two legs a JPEG's colours
// bleed from the legs into every pixel, and only their mean is the model's.
constexpr double pocket_tolerance = 6;
constexpr double pocket_pixel_tolerance = 14;
constexpr int largest_pocket_percent = 10;
constexpr int pocket_depth_percent = 4;
// The outline's blended pixels are settled in this many passes, one pixel deep each.
constexpr int outline_passes = 3;
// A part of the subject smaller than this share of the picture (per mille)
// is a speck of noise the background did not reach.
constexpr int least_part_per_mille = 2;
// A subject covering less than this share of the picture is taken for noise.
constexpr int least_subject_per_mille = 5;

struct Colour {
    double r, g, b;
};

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

// Each channel the middle of the 3 x 3 pixels around: noise and the
// speckle of compression go, edges stay where they are.
std::vector<Colour> smoothed(const RgbaImage &picture) {
    std::vector<Colour> result;
    result.reserve(picture.pixels.size());
    std::uint8_t r[9], g[9], b[9];
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            int n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx, ++n) {
                    const Rgba &pixel = picture.at(std::clamp(x + dx, 0, picture.width - 1),
                                                   std::clamp(y + dy, 0, picture.height - 1));
                    r[n] = pixel.r;
                    g[n] = pixel.g;
                    b[n] = pixel.b;
                }
            std::nth_element(r, r + 4, r + 9);
            std::nth_element(g, g + 4, g + 9);
            std::nth_element(b, b + 4, b + 9);
            result.push_back({double(r[4]), double(g[4]), double(b[4])});
        }
    return result;
}

double distance(const Colour &a, const Colour &b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

// The background colour as c0 + c1 u + c2 v + c3 u^2 + c4 v^2 + c5 u v for
// each channel, with u and v running from -1 to 1 across the picture.
class BackgroundModel {
  public:
    BackgroundModel(const RgbaImage &picture, const std::vector<Colour> &colours,
                    const std::vector<int> &seeds)
        : width_(picture.width), height_(picture.height) {
        // Least squares by the normal equations, solved by Gaussian elimination.
        double normal[terms][terms + channels] = {};
        for (int index : seeds) {
            double t[terms];
            terms_at(index % width_, index / width_, t);
            const Colour &c = colours[index];
            for (int i = 0; i < terms; ++i) {
                for (int j = 0; j < terms; ++j)
                    normal[i][j] += t[i] * t[j];
                normal[i][terms] += t[i] * c.r;
                normal[i][terms + 1] += t[i] * c.g;
                normal[i][terms + 2] += t[i] * c.b;
            }
        }
        for (int i = 0; i < terms; ++i)
            normal[i][i] += 1e-6; // a border of one colour leaves the squares free
        for (int column = 0; column < terms; ++column) {
            int pivot = column;
            for (int row = column + 1; row < terms; ++row)
                if (std::abs(normal[row][column]) > std::abs(normal[pivot][column]))
                    pivot = row;
            std::swap(normal[pivot], normal[column]);
            for (int row = 0; row < terms; ++row) {
                if (row == column)
                    continue;
                const double factor = normal[row][column] / normal[column][column];
                for (int k = column; k < terms + channels; ++k)
                    normal[row][k] -= factor * normal[column][k];
            }
        }
        for (int i = 0; i < terms; ++i)
            for (int channel = 0; channel < channels; ++channel)
                coefficients_[channel][i] = normal[i][terms + channel] / normal[i][i];
    }

    Colour at(int index) const {
        double t[terms];
        terms_at(index % width_, index / width_, t);
        double c[channels] = {};
        for (int channel = 0; channel < channels; ++channel)
            for (int i = 0; i < terms; ++i)
                c[channel] += coefficients_[channel][i] * t[i];
        return {c[0], c[1], c[2]};
    }

  private:
    static constexpr int terms = 6, channels = 3;

    void terms_at(int x, int y, double *t) const {
        const double u = 2.0 * x / std::max(width_ - 1, 1) - 1;
        const double v = 2.0 * y / std::max(height_ - 1, 1) - 1;
        t[0] = 1;
        t[1] = u;
        t[2] = v;
        t[3] = u * u;
        t[4] = v * v;
        t[5] = u * v;
    }

    int width_, height_;
    double coefficients_[channels][terms] = {};
};

// The middle value of each channel along the border.
Colour border_colour(const std::vector<Colour> &colours, const std::vector<int> &border) {
    auto median = [&](double Colour::*channel) {
        std::vector<double> values;
        for (int index : border)
            values.push_back(colours[index].*channel);
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    return {median(&Colour::r), median(&Colour::g), median(&Colour::b)};
}

std::vector<int> seeds_of(const std::vector<Colour> &colours, const std::vector<int> &border) {
    const Colour middle = border_colour(colours, border);
    std::vector<int> seeds;
    for (int index : border) {
        const Colour &c = colours[index];
        if (std::abs(c.r - middle.r) <= seed_tolerance &&
            std::abs(c.g - middle.g) <= seed_tolerance &&
            std::abs(c.b - middle.b) <= seed_tolerance)
            seeds.push_back(index);
    }
    return seeds;
}

// The pixels like the background: the model's colour there, within the tolerance.
Mask background_like(const std::vector<Colour> &colours, const BackgroundModel &model, int width,
                     int height) {
    Mask like(width, height);
    for (std::size_t index = 0; index < colours.size(); ++index)
        like.set[index] = distance(colours[index], model.at(int(index))) <= model_tolerance;
    return like;
}

// The background-like pixels reached from the seeds through such pixels.
Mask reached(const Mask &like, const std::vector<int> &seeds) {
    Mask background(like.width, like.height);
    std::vector<int> pending;
    for (int index : seeds)
        if (like.set[index] && !background.set[index]) {
            background.set[index] = 1;
            pending.push_back(index);
        }
    std::vector<int> beside;
    for (std::size_t next = 0; next < pending.size(); ++next) {
        neighbours_of(pending[next], like.width, like.height, beside);
        for (int neighbour : beside)
            if (like.set[neighbour] && !background.set[neighbour]) {
                background.set[neighbour] = 1;
                pending.push_back(neighbour);
            }
    }
    return background;
}

// How far each pixel lies from the background, in steps through the subject.
std::vector<int> depth_from(const Mask &background) {
    std::vector<int> depth(background.set.size(), -1);
    std::vector<int> pending;
    for (std::size_t index = 0; index < depth.size(); ++index)
        if (background.set[index]) {
            depth[index] = 0;
            pending.push_back(int(index));
        }
    std::vector<int> beside;
    for (std::size_t next = 0; next < pending.size(); ++next) {
        neighbours_of(pending[next], background.width, background.height, beside);
        for (int neighbour : beside)
            if (depth[neighbour] < 0) {
                depth[neighbour] = depth[pending[next]] + 1;
                pending.push_back(neighbour);
            }
    }
    return depth;
}

// Clears the pockets of background the growing could not reach.
void clear_pockets(Mask &background, const Mask &like, const std::vector<Colour> &colours,
                   const BackgroundModel &model) {
    Mask enclosed(like.width, like.height);
    std::size_t subject = 0;
    for (std::size_t index = 0; index < like.set.size(); ++index) {
        enclosed.set[index] =
            !background.set[index] &&
            distance(colours[index], model.at(int(index))) <= pocket_pixel_tolerance;
        subject += !background.set[index];
    }
    const std::vector<int> depth = depth_from(background);
    const int near = std::max(like.width, like.height) * pocket_depth_percent / 100;
    std::vector<int> pockets;
    for (const std::vector<int> &pocket : connected_parts(enclosed)) {
        if (pocket.size() * 100 > subject * largest_pocket_percent)
            continue;
        Colour found{0, 0, 0}, modelled{0, 0, 0};
        int shallowest = near + 1;
        for (int index : pocket) {
            const Colour &c = colours[index], m = model.at(index);
            found = {found.r + c.r, found.g + c.g, found.b + c.b};
            modelled = {modelled.r + m.r, modelled.g + m.g, modelled.b + m.b};
            shallowest = std::min(shallowest, depth[index]);
        }
        // The pocket's own pixels lie behind its rim, which is as deep as the shallowest of them.
        if (distance(found, modelled) <= pocket_tolerance * double(pocket.size()) &&
            shallowest <= near)
            pockets.insert(pockets.end(), pocket.begin(), pocket.end());
    }
    for (int index : pockets)
        background.set[index] = 1;
}

// Gives the background the outline's blended pixels that show more of it
// than of the animal: each subject pixel beside the background is compared
// with the model there and with the animal two pixels further in.
void settle_outline(Mask &background, const std::vector<Colour> &colours,
                    const BackgroundModel &model) {
    const int w = background.width, h = background.height;
    for (int pass = 0; pass < outline_passes; ++pass) {
        std::vector<int> settled;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int index = y * w + x;
                if (background.set[index])
                    continue;
                for (const auto &[dx, dy] : {
                         std::pair{1,  0 },
                         {-1, 0 },
                         {0,  1 },
                         {0,  -1}
                }) {
                    const int ox = x + dx, oy = y + dy, ix = x - 2 * dx, iy = y - 2 * dy;
                    if (ox < 0 || oy < 0 || ox >= w || oy >= h || !background.set[oy * w + ox] ||
                        ix < 0 || iy < 0 || ix >= w || iy >= h || background.set[iy * w + ix])
                        continue;
                    if (distance(colours[index], model.at(index)) <
                        distance(colours[index], colours[iy * w + ix])) {
                        settled.push_back(index);
                        break;
                    }
                }
            }
        for (int index : settled)
            background.set[index] = 1;
    }
}

Subject subject_of_pixels(const RgbaImage &picture) {
    if (has_transparency(picture)) {
        if (std::none_of(picture.pixels.begin(), picture.pixels.end(),
                         [](const Rgba &pixel) { return pixel.a > 0; }))
            return {std::nullopt, "the picture is wholly transparent"};
        return {Drawing(picture), ""};
    }
    const std::vector<int> border = border_indices(picture);
    const std::vector<Colour> colours = smoothed(picture);
    const BackgroundModel model(picture, colours, seeds_of(colours, border));
    const Mask like = background_like(colours, model, picture.width, picture.height);
    Mask background = reached(like, seeds_of(colours, border));
    const auto on_background = std::count_if(border.begin(), border.end(),
                                             [&](int index) { return background.set[index]; });
    if (on_background * 100 < static_cast<long>(border.size()) * background_border_percent)
        return {std::nullopt,
                "its border is not one background, so the animal cannot be told apart"};
    clear_pockets(background, like, colours, model);
    settle_outline(background, colours, model);

    // Specks the background went round are background too.
    Mask subject(picture.width, picture.height);
    for (std::size_t index = 0; index < subject.set.size(); ++index)
        subject.set[index] = !background.set[index];
    const std::size_t least_part = picture.pixels.size() * least_part_per_mille / 1000;
    std::size_t subject_pixels = 0;
    RgbaImage alone = picture;
    for (const std::vector<int> &part : connected_parts(subject)) {
        const bool speck = part.size() < least_part;
        for (int index : part)
            if (speck)
                subject.set[index] = 0;
        subject_pixels += speck ? 0 : part.size();
    }
    if (subject_pixels * 1000 < picture.pixels.size() * least_subject_per_mille)
        return {std::nullopt, "nothing in it stands out from its background"};
    for (std::size_t index = 0; index < subject.set.size(); ++index)
        if (!subject.set[index])
            alone.pixels[index] = {0, 0, 0, 0};
    return {Drawing(std::move(alone)), ""};
}

// The SVG document rendered with its box filling opaque_svg_size pixels on the longer side.
// The SVG document rendered with its box filling `size` pixels on the longer side.
RgbaImage rendered_whole(const Drawing &drawing, int size) {
    const Box &box = drawing.box;
    const double scale = size / std::max(box.width, box.height);
    return render(drawing, std::max(int(box.width * scale), 1),
                  std::max(int(box.height * scale), 1),
                  {scale, -box.left * scale, -box.top * scale});
}

// Whether a document paints the whole of its box's edge, as a background
// rectangle does; judged on a small rendering, which shows that as well.
bool paints_its_border(const Drawing &drawing) {
    constexpr int probe_size = 64;
    const RgbaImage probe = rendered_whole(drawing, probe_size);
    const std::vector<int> border = border_indices(probe);
    return std::all_of(border.begin(), border.end(),
                       [&](int index) { return probe.pixels[index].a == 255; });
}

} // namespace

Subject find_subject(const Drawing &drawing) {
    if (drawing.svg.empty())
        return subject_of_pixels(drawing.pixels);
    // A document with transparency round it is kept as a document, drawn
    // sharp at every size; one that paints its whole box is taken as pixels.
    if (!paints_its_border(drawing))
        return {drawing, ""};
    return subject_of_pixels(rendered_whole(drawing, opaque_svg_size));
}

} // namespace artwork
