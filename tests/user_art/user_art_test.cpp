// The artwork command run on pictures made in the test: what it writes, as
// the game's own reader and an independent one see it; which silhouettes it
// makes; and writing into an existing directory.
#include "command_run.h"
#include "headless_session.h"
#include "pillow_check.h"
#include "pixel_box.h"
#include "scratch_directory.h"

#include "animal_names.h"
#include "artwork_set.h"
#include "data_directory.h"
#include "pictures/bmp_picture.h"
#include "pictures/program_palette.h"
#include "platform/ega_colour.h"
#include "platform/graphics.h"
#include "user_artwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testing_support::game_directory;
using testing_support::shown;

// A scratch directory with the fixtures in `pictures` and room for the output in `out`.
class ArtCommand : public testing_support::HeadlessTest {
  protected:
    // The base class sets up first, then the pictures directory is created so that the fixtures
    // have somewhere to go. `out()` is deliberately not created: a test that wants an existing
    // output directory has to make it before running the command.
    void SetUp() override {
        HeadlessTest::SetUp();
        fs::create_directory(pictures());
        make_fixtures({"good", pictures()});
    }
    const fs::path &scratch() const { return directory.path(); }
    fs::path pictures() const { return scratch() / "pictures"; }
    fs::path out() const { return scratch() / "out"; }

    // What the command means to write for the fixtures, made here in-process.
    user_art::UserArtwork meant() const {
        // Each call reads the source pictures and makes the artwork again, so a test that needs it
        // more than once keeps the result.
        return user_art::make_user_artwork(user_art::find_source_pictures(pictures()).pictures);
    }
};

// The result refers into `artwork`, which must outlive it. Passing `meant()` directly works only
// within one full expression, where the temporary is still alive.
const bmp::IndexedImage &image_named(const user_art::UserArtwork &artwork,
                                     const std::string &name) {
    for (const artwork::ArtworkFile &file : artwork.files)
        if (file.name == name)
            return file.image;
    throw std::runtime_error("no file " + name);
}

bool made(const user_art::UserArtwork &artwork, const std::string &name) {
    return std::any_of(artwork.files.begin(), artwork.files.end(),
                       [&](const artwork::ArtworkFile &file) { return file.name == name; });
}

// The game's picture reader draws the file at (0, 0) on a cleared screen.
::testing::AssertionResult game_draws(const fs::path &file, const bmp::IndexedImage &image) {
    // Clearing first matters twice: pixels left by the file checked before would show up as
    // errors, and everything outside the image is expected to be 0. The loops cover the whole
    // screen, so drawing beyond the image's edges fails too.
    platform::clearviewport();
    pictures::draw_bmp_picture(file.c_str(), 0, 0);
    for (int y = 0; y < platform::screen_height; ++y)
        for (int x = 0; x < platform::screen_width; ++x) {
            const bool inside = x < image.width && y < image.height;
            // Pixels are stored row by row without padding: in an image 40 wide, (3, 2) is index 2
            // * 40 + 3 = 83.
            const int wanted = inside ? image.pixels[y * image.width + x] : 0;
            if (shown().pixel(x, y) != wanted)
                return ::testing::AssertionFailure()
                       << file.filename() << " at " << x << ", " << y << ": "
                       << int{shown().pixel(x, y)} << ", meant " << wanted;
        }
    return ::testing::AssertionSuccess();
}

// Pillow must decode the files to exactly the meant indices, with the program palette.
void expect_pillow_decodes(const fs::path &out, const user_art::UserArtwork &artwork,
                           const fs::path &scratch) {
    // The reader gets a directory of its own, so the palette and the expectations never mix with
    // the command's output. Only files in `artwork` are copied; built-in ones are not decoded
    // here.
    const fs::path check = scratch / "pillow";
    fs::create_directory(check);
    pillow_check::write_palette(check);
    for (const artwork::ArtworkFile &file : artwork.files) {
        fs::copy_file(out / file.name, check / file.name);
        pillow_check::write_expectation(check, fs::path(file.name).stem().string(), file.image);
    }
    const pillow_check::ReaderRun run = pillow_check::pillow_reader({"check", check.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    // The exit status alone would not show that a file had been passed over. The count in the
    // output must equal the number of files made, so nine files need "checked 9 files, 0
    // problems".
    EXPECT_NE(
        run.output.find("checked " + std::to_string(artwork.files.size()) + " files, 0 problems"),
        std::string::npos)
        << run.output;
}

TEST_F(ArtCommand, WritesEveryFileAsMeantAndKeepsTheBuiltInOnesForTheRest) {
    const fs::path preview = scratch() / "preview.png";
    const CommandRun run = run_art_command({"--preview", preview, pictures(), out()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("5 of 16 animals from your pictures"), std::string::npos) << run.out;
    // The moose is reported on the error stream although the run succeeds: a picture without a
    // usable silhouette is a warning, not a failure.
    EXPECT_NE(
        run.err.find((pictures() / "moose.png").string() + ": its border is not one background"),
        std::string::npos)
        << run.err;

    const user_art::UserArtwork artwork = meant();
    EXPECT_EQ(artwork.files.size(), 9u); // five pictures, four silhouettes
    const auto written = files_in(out());
    // The equal count, together with finding every expected name below, leaves no room for an
    // extra file in the output.
    EXPECT_EQ(written.size(), user_art::game_data_files().size());
    for (const std::string &name : user_art::game_data_files()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(written.contains(name));
        // A file made from a user picture is compared by what the game draws, any other with the
        // built-in bytes. CREDITS fits neither case, because the command adds lines to it, and is
        // checked separately below.
        if (made(artwork, name)) {
            EXPECT_TRUE(game_draws(out() / name, image_named(artwork, name)));
        } else if (name != "CREDITS") {
            EXPECT_EQ(written.at(name), bytes_of(game_directory() / name))
                << "not the built-in file";
        }
    }
    expect_pillow_decodes(out(), artwork, scratch());

    const std::string &credits = written.at("CREDITS");
    for (const char *line :
         {"  caribou: picture and silhouette from caribou.png\n",
          "  polarbear: picture and silhouette from polar-bear.jpg\n",
          "  skunk: picture and silhouette from skunk.gif\n",
          "  hippopotamus: picture and silhouette from hippopotamus.svg\n",
          "  moose: picture from moose.png, the silhouette is the built-in one\n"})
        EXPECT_NE(credits.find(line), std::string::npos) << line << credits;
    // The new lines stand in front of the built-in text, which must follow unchanged to the last
    // byte.
    EXPECT_TRUE(credits.ends_with(bytes_of(game_directory() / "CREDITS")))
        << "the built-in artwork's credits stay";

    // These eight bytes are the signature that starts every PNG file.
    EXPECT_EQ(bytes_of(preview).substr(0, 8), "\x89PNG\r\n\x1a\n");
    // Without `overwrite_existing` the copy would throw on a second run, when the sheet from the
    // run before is already there.
    fs::copy_file(preview, AK_PREVIEW_SHEET, fs::copy_options::overwrite_existing);
}

int at(const bmp::IndexedImage &image, int x, int y) {
    return image.pixels[y * image.width + x];
}

// The rows and columns that hold any of the colour.
using Extent = pixel_box::Box;
// Both edges of the box are inclusive, so a size is right - left + 1. If no pixel has the colour,
// a fixed box stands in for the empty optional.
Extent extent_of(const bmp::IndexedImage &image, int colour) {
    return pixel_box::find(image.width, image.height,
                           [&](int x, int y) { return at(image, x, y) == colour; })
        .value_or(Extent{99, 99, -1, -1});
}

// A colour-0 pixel with silhouette pixels on all four sides, further out.
bool has_enclosed_hole(const bmp::IndexedImage &image) {
    // Pixels on the border are left out, since at least one side has nothing further out.
    for (int y = 1; y + 1 < image.height; ++y)
        for (int x = 1; x + 1 < image.width; ++x) {
            if (at(image, x, y) != 0)
                continue;
            // Starts one step from the pixel and walks straight to the image's edge, passing over
            // other colours on the way. A solid convex shape has no pixel that succeeds in all
            // four directions: a corner outside an oval sees the oval on two sides at most.
            auto reaches = [&](int dx, int dy) {
                for (int px = x + dx, py = y + dy;
                     px >= 0 && py >= 0 && px < image.width && py < image.height;
                     px += dx, py += dy)
                    if (at(image, px, py) == 15)
                        return true;
                return false;
            };
            if (reaches(1, 0) && reaches(-1, 0) && reaches(0, 1) && reaches(0, -1))
                return true;
        }
    return false;
}

// The sizes expected here come from the shapes drawn in the fixtures, not from the artwork code,
// so they check `meant()` itself, on which the other tests rely.
TEST_F(ArtCommand, SilhouettesComeFromTheTransparencyOrFromTheBackgroundColour) {
    const user_art::UserArtwork artwork = meant();
    {
        SCOPED_TRACE("PNG with transparency: a 100 x 70 oval with an eye");
        const Extent body = extent_of(image_named(artwork, "wcaribou.bmp"), 15);
        // The 100 x 70 oval is scaled to the full width of 40, a factor of 0.4, which gives a
        // height of 70 * 0.4 = 28. The height may be one row off for rounding.
        EXPECT_EQ(body.right - body.left + 1, 40);
        EXPECT_NEAR(body.bottom - body.top + 1, 28, 1);
        EXPECT_TRUE(has_enclosed_hole(image_named(artwork, "wcaribou.bmp")));
    }
    {
        SCOPED_TRACE("SVG: a disc with an eye");
        EXPECT_TRUE(has_enclosed_hole(image_named(artwork, "whippo.bmp")));
    }
    {
        SCOPED_TRACE("opaque JPEG on white: a 100 x 80 block, solid");
        const bmp::IndexedImage &block = image_named(artwork, "wpolarb.bmp");
        const Extent body = extent_of(block, 15);
        EXPECT_EQ(body.right - body.left + 1, 40);
        // The same factor of 0.4 turns 80 rows into 32.
        EXPECT_NEAR(body.bottom - body.top + 1, 32, 1);
        // The outermost pixels are exempt, leaving 38 x 30 to check for a body of 40 x 32. ASSERT
        // stops at the first wrong pixel instead of reporting each one.
        for (int y = body.top + 1; y < body.bottom; ++y)
            for (int x = body.left + 1; x < body.right; ++x)
                ASSERT_EQ(at(block, x, y), 15) << x << ", " << y;
        const bmp::IndexedImage &picture = image_named(artwork, "polarb.bmp");
        // For a picture of 340 x 380, the points tested are two opposite corners, which must be
        // background, and the middle, which must belong to the block.
        EXPECT_EQ(at(picture, 0, 0), 0) << "the white background is cleared";
        EXPECT_EQ(at(picture, 339, 379), 0);
        EXPECT_NE(at(picture, 170, 190), 0);
    }
    {
        SCOPED_TRACE("opaque GIF on green: a triangle, point up");
        const bmp::IndexedImage &triangle = image_named(artwork, "wskunk.bmp");
        const Extent body = extent_of(triangle, 15);
        // Counts the silhouette pixels of one row. The row length of 40 is written in, so row 3
        // covers indices 120 to 159.
        auto row_width = [&](int y) {
            return static_cast<int>(std::count(triangle.pixels.begin() + y * 40,
                                               triangle.pixels.begin() + y * 40 + 40, 15));
        };
        // The limits leave a few pixels for the scaled edges. A silhouette written upside down
        // would fail both.
        EXPECT_LE(row_width(body.top), 4);
        EXPECT_GE(row_width(body.bottom), 36);
    }
    {
        SCOPED_TRACE("noise: no background to tell apart");
        EXPECT_TRUE(made(artwork, "moose.bmp"));
        EXPECT_FALSE(made(artwork, "wmoose.bmp"));
        // ASSERT, because the notes are indexed next. Their order is part of the check: the polar
        // bear's comes before the moose's.
        ASSERT_EQ(artwork.notes.size(), 2u);
        // The blue block is a solid rectangle: well found, and warned of all the same.
        EXPECT_NE(artwork.notes[0].find("polar-bear.jpg: the silhouette is a solid block"),
                  std::string::npos)
            << artwork.notes[0];
        EXPECT_NE(artwork.notes[1].find("moose.png"), std::string::npos);
    }
}

TEST_F(ArtCommand, WritesIntoAnExistingDirectoryAndLeavesItsOtherFiles) {
    fs::create_directory(out());
    // Both streams are temporaries that close at the end of their statements, so the contents are
    // on disk before the command runs.
    std::ofstream(out() / "notes.txt") << "mine\n";
    std::ofstream(out() / "caribou.bmp") << "an old picture\n";
    const CommandRun run = run_art_command({pictures(), out()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto written = files_in(out());
    // One more than the game's files, for notes.txt. The old caribou.bmp adds nothing, since its
    // name is one of the game's and the file is replaced.
    EXPECT_EQ(written.size(), user_art::game_data_files().size() + 1);
    EXPECT_EQ(written.at("notes.txt"), "mine\n");
    EXPECT_TRUE(game_draws(out() / "caribou.bmp", image_named(meant(), "caribou.bmp")));
}

// The icon set's own icons, saved as SVG files the way the set publishes
// them, are user pictures like any other: every animal that the built-in set
// draws from one icon, unchanged, comes out byte for byte as built in.
TEST(ArtCommandOnTheIconSet, GivesTheBuiltInFilesForEveryAnimalMadeFromOneIconUnchanged) {
    const testing_support::ScratchDirectory scratch(
        testing_support::ScratchDirectory::DataFiles::left_out);
    const fs::path pictures = scratch.path() / "icons";
    fs::create_directory(pictures);
    const artwork::IconSet icons(fs::path(AK_ICON_PACKAGE_DIR) / "icons.json");
    const std::vector<std::string> sources = artwork::artwork_sources();
    std::vector<game::Animal> compared;
    for (int index = 0; index < game::animal_count; ++index) {
        // "caribou.bmp: deer" and "wcaribou.bmp: deer": one icon, and no change noted.
        auto icon_of = [](const std::string &line) { return line.substr(line.find(": ") + 2); };
        // The sources list all pictures first and then all silhouettes in the same order, so an
        // animal's second line is `animal_count` further on. In "caribou.bmp: deer" the separator
        // is at 11 and the icon's name starts at 13.
        const std::string icon = icon_of(sources[index]);
        if (icon != icon_of(sources[game::animal_count + index]) ||
            icon.find(',') != std::string::npos)
            continue;
        const auto animal = static_cast<game::Animal>(index);
        const artwork::Icon drawn = icons.icon(icon);
        std::ostringstream svg;
        // Width and height equal those of the viewBox, so the icon's coordinates keep their scale,
        // and its left and top carry over any offset of the box.
        svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << drawn.box.width
            << R"(" height=")" << drawn.box.height << R"(" viewBox=")" << drawn.box.left << ' '
            << drawn.box.top << ' ' << drawn.box.width << ' ' << drawn.box.height << R"(">)"
            << drawn.body << "</svg>";
        std::ofstream(pictures / (user_art::animal_name(animal) + ".svg")) << svg.str();
        compared.push_back(animal);
    }
    // Nine of the 16 animals are left out, which leaves seven. The count also keeps the comparison
    // below from passing on an empty list.
    EXPECT_EQ(compared.size(), 7u) << "all but the caribou, polar bear, hippo, moose, rabbit, "
                                      "deer, beaver, tiger and squirrel (drawn anew)";

    const CommandRun run = run_art_command({pictures, scratch.path() / "out"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const game::Animal animal : compared)
        for (const char *name : {artwork::picture_file(animal), artwork::silhouette_file(animal)}) {
            SCOPED_TRACE(name);
            // Comparing inside EXPECT_TRUE keeps binary contents out of a failure message; the
            // trace gives the file's name.
            EXPECT_TRUE(bytes_of(scratch.path() / "out" / name) ==
                        bytes_of(game_directory() / name));
        }
}

// What phones give: WebP and HEIC, through gdk-pixbuf's loaders for them.
class ArtCommandOnPhonePictures : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directory(pictures);
        make_fixtures({"phone", pictures});
    }
    // Must stay declared before `pictures`, whose initializer calls `scratch.path()`: members are
    // initialized in the order of their declaration.
    const testing_support::ScratchDirectory scratch{
        testing_support::ScratchDirectory::DataFiles::left_out};
    const fs::path pictures = scratch.path() / "pictures";
};

// A lossless WebP makes the very files its PNG makes.
TEST_F(ArtCommandOnPhonePictures, ReadsWebPAndHeic) {
    const CommandRun run = run_art_command({pictures, scratch.path() / "out"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string credits = bytes_of(scratch.path() / "out" / "CREDITS");
    for (const char *line : {"  rabbit: picture and silhouette from rabbit.webp\n",
                             "  seal: picture and silhouette from seal.heic\n"})
        EXPECT_NE(credits.find(line), std::string::npos) << line << credits;

    // The second run writes to a directory of its own, so both results exist side by side for the
    // comparison.
    const CommandRun as_png = run_art_command({pictures / "as-png", scratch.path() / "png"});
    ASSERT_EQ(as_png.status, 0) << as_png.err;
    for (const char *name : {"rabbit.bmp", "wrabbit.bmp"})
        EXPECT_TRUE(bytes_of(scratch.path() / "out" / name) ==
                    bytes_of(scratch.path() / "png" / name))
            << name;
}

// Where the loaders are not installed, the line says what to do instead.
TEST_F(ArtCommandOnPhonePictures, WithoutTheirLoadersSaysToConvertThem) {
    // The system's list of loaders without the WebP and HEIF ones: entries
    // are separated by empty lines, each starting with its module's path.
    std::ifstream all(AK_PIXBUF_LOADERS_CACHE);
    std::ostringstream kept;
    std::string entry, line;
    // Ends the current entry, copying it with its separating empty line unless it mentions one of
    // the two loaders. It is cleared either way, or a dropped entry would run into the next one
    // and take that with it.
    auto keep = [&] {
        if (entry.find("webp") == std::string::npos && entry.find("heif") == std::string::npos)
            kept << entry << '\n';
        entry.clear();
    };
    while (std::getline(all, line))
        if (line.empty())
            keep();
        else
            entry += line + '\n';
    // The last entry may end with the file instead of an empty line, and would otherwise be lost.
    keep();
    const fs::path cache = scratch.path() / "loaders.cache";
    std::ofstream(cache) << kept.str();

    // `env` sets the variable for this one child process, so the other tests keep the system's
    // loaders.
    const CommandRun run = run_command({"/usr/bin/env", "GDK_PIXBUF_MODULE_FILE=" + cache.string(),
                                        AK_USER_ART, pictures, scratch.path() / "out"});
    EXPECT_EQ(run.status, 1);
    // The whole error output is compared, so both pictures must be reported in one run, the rabbit
    // first: the command does not stop at the first one it cannot read.
    EXPECT_EQ(run.err,
              "korvalembitrus-art: " + (pictures / "rabbit.webp").string() +
                  ": cannot read WebP: convert it to PNG\n"
                  "korvalembitrus-art: " +
                  (pictures / "seal.heic").string() +
                  ": cannot read HEIC photos: give it as a JPEG or a PNG (on an iPad, Settings > "
                  "Camera > Formats > Most Compatible takes photos as JPEG, and a "
                  "screenshot of the photo is a PNG; on a Chromebook, a screenshot of "
                  "the opened photo, Ctrl + Show windows, is a PNG)\n");
}

} // namespace
