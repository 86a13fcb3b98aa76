// artwork_measures backgrounds|colours|outlines [--brief] ICON_PACKAGE_DIR
// artwork_measures fixtures ICON_PACKAGE_DIR OUT_DIR
// What docs/artwork.md reports about the artwork tools, measured:
//   backgrounds  how well the subject finder tells the animal from its
//                background, as the overlap of the subject found with the
//                known mask of each fixture; fails below the bound.
//   colours      the perceived error (perceived_error.h) of the quantiser's
//                pictures against their sources, beside ImageMagick's
//                -remap onto the palette with ordered and Floyd-Steinberg
//                dithering, on the built-in pictures and on other icons of
//                the set; fails where ours is not the lowest. Each source
//                has its outline lifted as the pictures have
//                (outline_contrast.h), so that all three reduce the same
//                colours; the outlines measure gives what the lift costs.
//   outlines     for each built-in picture, the share of the band inside its
//                outline that shows below 3:1 against black, and the
//                perceived error at 1x, quantised as it is and with its
//                outline lifted (outline_contrast.h); fails where the
//                share passes the bound.
//   fixtures     writes the background fixtures as a user's picture
//                directories, one per background (OUT_DIR/white/rabbit.png
//                ...), for korvalembitrus-art and its preview sheet, and
//                OUT_DIR/masks/ with each fixture's subject against its true
//                mask: white where both hold the animal, red where only the
//                subject found does, blue where only the true mask does.
// --brief measures a few fixtures only, for the test run.
#include "artwork_set.h"
#include "background_fixtures.h"
#include "imagemagick_remap.h"
#include "outline_contrast.h"
#include "perceived_error.h"
#include "picture.h"
#include "pictures/program_palette.h"
#include "platform/ega_colour.h"
#include "png_files.h"
#include "quantiser.h"
#include "subject.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <unistd.h>

namespace {

// Every fixture's subject overlaps its true mask by at least this.
constexpr double least_mask_overlap = 0.9;

// The subject found, as a mask of the fixture's true mask's size.
artwork::Mask subject_mask(const artwork::Subject &subject, const artwork::Mask &size) {
    if (!subject.drawing)
        return artwork::Mask(size.width, size.height);
    const artwork::Drawing &found = *subject.drawing;
    const artwork::RgbaImage image =
        found.svg.empty() ? found.pixels
                          : artwork::render(found, size.width, size.height,
                                            {size.width / found.box.width,
                                             -found.box.left * size.width / found.box.width,
                                             -found.box.top * size.width / found.box.width});
    return measures::painted_mask(image);
}

int measure_backgrounds(const artwork::IconSet &icons, bool brief) {
    bool passed = true;
    double lowest = 1;
    std::printf("%-44s %s\n", "fixture", "overlap with the true mask");
    for (const measures::BackgroundFixture &fixture : measures::background_fixtures(icons, brief)) {
        const artwork::Subject subject = artwork::find_subject(fixture.picture);
        const double overlap =
            artwork::overlap(subject_mask(subject, fixture.true_mask), fixture.true_mask);
        std::printf("%-44s %.3f%s\n", fixture.name.c_str(), overlap,
                    subject.drawing ? "" : ("  (" + subject.why_not + ")").c_str());
        lowest = std::min(lowest, overlap);
        passed = passed && overlap >= least_mask_overlap;
    }
    std::printf("lowest %.3f; bound: at least %.2f on every fixture\n", lowest, least_mask_overlap);
    return passed ? 0 : 1;
}

// Icons the built-in set does not use, standing for a teacher's own clip-art:
// browns, oranges and greys, the colours the palette has least of.
const char *const other_pictures[] = {"fox",     "dog",   "horse",    "cow",    "ox",      "bison",
                                      "raccoon", "otter", "hedgehog", "badger", "leopard", "llama"};
constexpr int brief_built_in = 3, brief_others = 2;

measures::RgbImage shown(const bmp::IndexedImage &picture) {
    measures::RgbImage image{picture.width, picture.height, {}};
    for (std::uint8_t entry : picture.pixels) {
        const platform::Rgb c = platform::ega_to_rgb(pictures::program_palette.colors[entry]);
        image.pixels.push_back({c.r, c.g, c.b, 255});
    }
    return image;
}

measures::RgbImage opaque(const artwork::RgbaImage &image) {
    return {image.width, image.height, image.pixels};
}

int measure_colours(const artwork::IconSet &icons, bool brief) {
    struct Source {
        std::string name;
        artwork::RgbaImage pixels;
    };
    std::vector<Source> sources;
    for (const artwork::PictureSource &source : artwork::picture_sources(icons)) {
        if (brief && int(sources.size()) == brief_built_in)
            break;
        sources.push_back({artwork::picture_file(source.animal),
                           artwork::outline_lifted(artwork::picture_source(
                               source.drawing, source.width, source.height))});
    }
    int others = 0;
    for (const char *name : other_pictures) {
        if (brief && others++ == brief_others)
            break;
        sources.push_back({std::string(name) + " (other icon)",
                           artwork::outline_lifted(artwork::picture_source(
                               artwork::Drawing(icons.icon(name)), 340, 380))});
    }

    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("artwork-measures-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    bool passed = true;
    double total[6] = {};
    std::printf("%-26s %28s %28s\n", "", "at 1x", "at 2x");
    std::printf("%-26s %8s %9s %9s %9s %9s %9s\n", "picture", "ours", "ordered", "floyd", "ours",
                "ordered", "floyd");
    for (const Source &source : sources) {
        const measures::RgbImage results[3] = {
            shown(artwork::quantise(source.pixels)),
            opaque(measures::imagemagick_remap(source.pixels, measures::Dither::ordered, scratch)),
            opaque(measures::imagemagick_remap(source.pixels, measures::Dither::floyd_steinberg,
                                               scratch)),
        };
        double error[6];
        for (int i = 0; i < 3; ++i) {
            error[i] =
                measures::perceived_error(source.pixels, results[i], measures::viewing_blur_1x);
            error[3 + i] =
                measures::perceived_error(source.pixels, results[i], measures::viewing_blur_2x);
            total[i] += error[i];
            total[3 + i] += error[3 + i];
        }
        const bool lowest = error[0] < error[1] && error[0] < error[2];
        std::printf("%-26s %8.2f %9.2f %9.2f %9.2f %9.2f %9.2f%s\n", source.name.c_str(), error[0],
                    error[1], error[2], error[3], error[4], error[5],
                    lowest ? "" : "  (not the lowest at 1x)");
        passed = passed && lowest;
    }
    std::filesystem::remove_all(scratch);
    const double n = double(sources.size());
    std::printf("%-26s %8.2f %9.2f %9.2f %9.2f %9.2f %9.2f\n", "mean", total[0] / n, total[1] / n,
                total[2] / n, total[3] / n, total[4] / n, total[5] / n);
    std::printf("mean CIEDE2000 after a Gaussian blur of %.1f pixels (1x) and %.1f (2x); ours "
                "must be the lowest at 1x on every picture\n",
                measures::viewing_blur_1x, measures::viewing_blur_2x);
    return passed ? 0 : 1;
}

int measure_outlines(const artwork::IconSet &icons, bool brief) {
    bool passed = true;
    std::printf("%-14s %12s %12s %12s %12s\n", "picture", "dark unlifted", "dark now",
                "error unlifted", "error now");
    int measured = 0;
    for (const artwork::PictureSource &picture : artwork::picture_sources(icons)) {
        if (brief && measured++ == brief_built_in)
            break;
        const artwork::RgbaImage source =
            artwork::picture_source(picture.drawing, picture.width, picture.height);
        const bmp::IndexedImage before = artwork::quantise(source);
        const bmp::IndexedImage now = artwork::quantise(artwork::outline_lifted(source));
        const double dark_now = artwork::dark_band_share(source, now);
        std::printf("%-14s %11.1f%% %11.1f%% %12.2f %12.2f\n",
                    artwork::picture_file(picture.animal),
                    100 * artwork::dark_band_share(source, before), 100 * dark_now,
                    measures::perceived_error(source, shown(before), measures::viewing_blur_1x),
                    measures::perceived_error(source, shown(now), measures::viewing_blur_1x));
        passed = passed && dark_now <= artwork::most_dark_band;
    }
    std::printf("dark: the share of the %d-pixel band inside the outline below 3:1 against "
                "black, at most %.0f%%; error: perceived at 1x\n",
                artwork::outline_band_depth, 100 * artwork::most_dark_band);
    return passed ? 0 : 1;
}

void write_file(const std::filesystem::path &path, const std::string &bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out.flush())
        throw std::runtime_error(path.string() + ": cannot be written");
}

artwork::RgbaImage compared(const artwork::Mask &found, const artwork::Mask &truth) {
    artwork::RgbaImage image{truth.width, truth.height, {}};
    for (std::size_t index = 0; index < truth.set.size(); ++index)
        image.pixels.push_back(found.set[index] && truth.set[index]
                                   ? artwork::Rgba{255, 255, 255, 255}
                               : found.set[index] ? artwork::Rgba{230, 40, 40, 255}
                               : truth.set[index] ? artwork::Rgba{40, 80, 230, 255}
                                                  : artwork::Rgba{0, 0, 0, 255});
    return image;
}

int write_fixtures(const artwork::IconSet &icons, const std::filesystem::path &out) {
    std::filesystem::create_directories(out / "masks");
    for (const measures::BackgroundFixture &fixture : measures::background_fixtures(icons, false)) {
        const artwork::Mask found =
            subject_mask(artwork::find_subject(fixture.picture), fixture.true_mask);
        measures::write_png(out / "masks" / (fixture.name + ".png"),
                            compared(found, fixture.true_mask));
        if (!fixture.animal)
            continue;
        const std::filesystem::path directory = out / fixture.set;
        std::filesystem::create_directories(directory);
        if (fixture.picture.svg.empty())
            measures::write_png(directory / (std::string(fixture.animal) + ".png"),
                                fixture.picture.pixels);
        else
            write_file(directory / (std::string(fixture.animal) + ".svg"), fixture.picture.svg);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 4 && std::strcmp(argv[1], "fixtures") == 0)
        return write_fixtures(artwork::IconSet(std::filesystem::path(argv[2]) / "icons.json"),
                              argv[3]);
    const bool brief = argc == 4 && std::strcmp(argv[2], "--brief") == 0;
    if (argc != 3 && !brief) {
        std::cerr
            << "usage: artwork_measures backgrounds|colours|outlines [--brief] ICON_PACKAGE_DIR\n";
        return 2;
    }
    try {
        const artwork::IconSet icons(std::filesystem::path(argv[argc - 1]) / "icons.json");
        if (std::strcmp(argv[1], "backgrounds") == 0)
            return measure_backgrounds(icons, brief);
        if (std::strcmp(argv[1], "colours") == 0)
            return measure_colours(icons, brief);
        if (std::strcmp(argv[1], "outlines") == 0)
            return measure_outlines(icons, brief);
        std::cerr << "artwork_measures: no such measure: " << argv[1] << '\n';
        return 2;
    } catch (const std::exception &error) {
        std::cerr << "artwork_measures: " << error.what() << '\n';
        return 1;
    }
}
