// artwork_measures backgrounds|colours [--brief] ICON_PACKAGE_DIR
// artwork_measures fixtures ICON_PACKAGE_DIR OUT_DIR
// What docs/artwork.md reports about the artwork tools, measured:
//   backgrounds  how well the subject finder tells the animal from its
//                background, as the overlap of the subject found with the
//                known mask of each fixture; fails below the bound.
//   fixtures     writes the background fixtures as a user's picture
//                directories, one per background (OUT_DIR/white/rabbit.png
//                ...), for korvalembitrus-art and its preview sheet, and
//                OUT_DIR/masks/ with each fixture's subject against its true
//                mask: white where both hold the animal, red where only the
//                subject found does, blue where only the true mask does.
// --brief measures a few fixtures only, for the test run.
#include "background_fixtures.h"
#include "subject.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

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
        std::cerr << "usage: artwork_measures backgrounds|colours [--brief] ICON_PACKAGE_DIR\n";
        return 2;
    }
    try {
        const artwork::IconSet icons(std::filesystem::path(argv[argc - 1]) / "icons.json");
        if (std::strcmp(argv[1], "backgrounds") == 0)
            return measure_backgrounds(icons, brief);
        std::cerr << "artwork_measures: no such measure: " << argv[1] << '\n';
        return 2;
    } catch (const std::exception &error) {
        std::cerr << "artwork_measures: " << error.what() << '\n';
        return 1;
    }
}
