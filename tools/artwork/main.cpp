// make_artwork PACKAGE_DIR OUTPUT_DIR
// Makes the game's 32 artwork files and their CREDITS from the installed
// icon set in PACKAGE_DIR and writes them into OUTPUT_DIR. CREDITS is written
// last, so the build can take it as the mark of a complete set. Before it
// writes anything it checks the silhouettes (one piece each, no two alike,
// each its picture's animal) and the pictures' outlines (they show on the
// black screen), prints the figures and fails on a fault.
#include "artwork_set.h"
#include "credits.h"
#include "text_file.h"

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char **argv) {
    if (argc != 3) {
        std::cerr << "usage: make_artwork PACKAGE_DIR OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path package_dir = argv[1];
    const std::filesystem::path output_dir = argv[2];
    try {
        const artwork::SourcePackage source = artwork::read_source_package(package_dir);
        const artwork::IconSet icons(package_dir / "icons.json");
        const std::vector<artwork::ArtworkFile> files = artwork::make_artwork_set(icons);
        const std::vector<artwork::SilhouetteFigures> figures =
            artwork::check_silhouettes(artwork::silhouettes_to_check(icons, files));
        const std::vector<artwork::OutlineFigures> outlines =
            artwork::outlines_to_check(icons, files);
        std::cout << artwork::silhouette_report(figures) << artwork::outline_report(outlines);
        std::vector<std::string> faults = artwork::silhouette_faults(figures);
        for (const std::string &fault : artwork::outline_faults(outlines))
            faults.push_back(fault);
        for (const std::string &fault : faults)
            std::cerr << "make_artwork: " << fault << '\n';
        if (!faults.empty())
            return 1;
        std::filesystem::create_directories(output_dir);
        for (const artwork::ArtworkFile &file : files)
            bmp::write_bmp4((output_dir / file.name).string(), file.image);
        artwork::write_text_file(output_dir / "CREDITS",
                                 artwork::credits_text(source, artwork::artwork_sources()));
    } catch (const std::exception &error) {
        std::cerr << "make_artwork: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
