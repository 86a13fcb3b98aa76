/*
 * Paints the preview into one RGB buffer: a grid four cells wide, each cell holding a label, the
 * picture and, below it, the silhouette on black. contact_sheet() collects the names of the user's
 * files, loads the font from the artwork directory and measures the largest picture, since the
 * sheet's size depends on it, before it draws cell by cell. Sheet owns the pixels, and all its
 * drawing ends in put(). The pictures are decoded from the files in the directory, so the sheet
 * shows what was really written there.
 */
#include "contact_sheet.h"

#include "artwork_files.h"
#include "game/animal_spaces.h"
#include "pictures/program_palette.h"
#include "platform/bitmap_font.h"
#include "platform/driver_file.h"
#include "platform/ega_colour.h"
#include "platform/platform_files.h"
#include "silhouette.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

namespace user_art {
namespace {

constexpr int columns = 4;
constexpr int gap = 8;
constexpr int label_height = 14;
// Eight more than the silhouette itself, for four pixels of black on each side of it.
constexpr int silhouette_strip = artwork::silhouette_size + 8;

using Colour = platform::Rgb;
constexpr Colour frame{40, 40, 96};
constexpr Colour black{0, 0, 0};
// The labels in the EGA's yellow, light grey and light red.
constexpr Colour yours_label = platform::ega_to_rgb(62);
constexpr Colour built_in_label = platform::ega_to_rgb(7);
constexpr Colour warning_label = platform::ega_to_rgb(60);
constexpr int line_height = 10;

class Sheet {
  public:
    Sheet(int width, int height)
        : image_{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 3)} {
        // Everything starts in the frame colour, so whatever the cells' black does not cover later
        // becomes the borders, the gaps and the ground behind the labels.
        fill(0, 0, width, height, frame);
    }

    // x and y must lie inside the sheet, as nothing is clipped here. Rows follow one another at
    // three bytes a pixel: in a sheet 100 wide, x 5 and y 2 begin at byte (2 * 100 + 5) * 3 = 615.
    void put(int x, int y, Colour colour) {
        std::uint8_t *pixel = &image_.rgb[(static_cast<std::size_t>(y) * image_.width + x) * 3];
        pixel[0] = colour.r;
        pixel[1] = colour.g;
        pixel[2] = colour.b;
    }

    void fill(int left, int top, int width, int height, Colour colour) {
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                put(x, y, colour);
    }

    void text(int x, int y, const std::string &text, const platform::DriverData &font,
              Colour colour) {
        platform::for_each_text_pixel(font.glyphs, text.c_str(), [&](int column, int row) {
            put(x + column, y + row, colour);
        });
    }

    // The file's pixels in the colours an image viewer shows them in.
    void image(int left, int top, const std::filesystem::path &file) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        bmp::IndexedImage picture;
        try {
            // The decoder's std::invalid_argument is turned into the std::runtime_error that the
            // header promises, with the file's name added.
            picture = bmp::decode_bmp4(bytes);
        } catch (const std::invalid_argument &error) {
            throw std::runtime_error(file.string() + ": cannot be read back (" + error.what() +
                                     ")");
        }
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                // Two lookups: the pixel selects an entry of the program's palette, and that entry
                // is an EGA colour number, which still has to become RGB.
                const platform::Rgb colour = platform::ega_to_rgb(
                    pictures::program_palette
                        .colors[picture.pixels[std::size_t(y) * picture.width + x]]);
                put(left + x, top + y, colour);
            }
    }

    // Callable only on a Sheet that is being given up, because it moves the buffer out; hence the
    // std::move at the end of contact_sheet().
    SheetImage image() && { return std::move(image_); }

  private:
    SheetImage image_;
};

} // namespace

SheetImage contact_sheet(const std::filesystem::path &artwork_directory, const UserArtwork &made) {
    std::set<std::string> yours;
    for (const artwork::ArtworkFile &file : made.files)
        yours.insert(file.name);
    platform::DriverData font;
    std::string why;
    if (!platform::read_driver_file((artwork_directory / platform::driver_file_name).string(), font,
                                    why))
        throw std::runtime_error(why);

    // Each cell holds the widest and tallest picture; narrower ones end where
    // the widest ends, as on the screen.
    int picture_width = 0, picture_height = 0;
    for (int index = 0; index < game::animal_count; ++index) {
        picture_width = std::max(picture_width, artwork::picture_width(game::Animal(index)));
        picture_height = std::max(picture_height, artwork::picture_height(game::Animal(index)));
    }
    const int cell_width = picture_width;
    const int cell_height = label_height + picture_height + silhouette_strip;
    // Rounded up, so that a partly filled last row still gets its space: 16 animals give (16 + 3)
    // / 4 = 4 rows, 17 would give 5.
    constexpr int rows = (game::animal_count + columns - 1) / columns;
    Sheet sheet(gap + columns * (cell_width + gap), gap + rows * (cell_height + gap));
    for (int index = 0; index < game::animal_count; ++index) {
        const auto animal = static_cast<game::Animal>(index);
        // Cells fill row by row: index 6 lands in column 2 of row 1, both counted from 0.
        const int left = gap + index % columns * (cell_width + gap);
        const int top = gap + index / columns * (cell_height + gap);
        const bool picture_yours = yours.contains(artwork::picture_file(animal));
        const bool silhouette_yours = yours.contains(artwork::silhouette_file(animal));
        // Where the silhouette came from is told only when the picture is the user's; otherwise
        // the label just says built in.
        const char *whose = !picture_yours     ? "  built in"
                            : silhouette_yours ? "  yours"
                                               : "  yours, silhouette built in";
        sheet.text(left, top + 2, std::string(game::space_of(animal).label) + whose, font,
                   picture_yours ? yours_label : built_in_label);
        const int picture_top = top + label_height;
        sheet.fill(left, picture_top, cell_width, picture_height + silhouette_strip, black);
        // Moved right by the width it lacks, so a picture 20 pixels narrower than the widest
        // starts 20 pixels into the cell.
        sheet.image(left + picture_width - artwork::picture_width(animal), picture_top,
                    artwork_directory / artwork::picture_file(animal));
        sheet.image(left + 4, picture_top + picture_height + 4,
                    artwork_directory / artwork::silhouette_file(animal));
        if (const auto found = made.sheet_warnings.find(animal);
            found != made.sheet_warnings.end()) {
            // The first warning is level with the silhouette's top and starts four pixels past its
            // right edge; each further one sits ten pixels lower, the third at + 20.
            int line_top = picture_top + picture_height + 4;
            for (const std::string &warning : found->second) {
                sheet.text(left + silhouette_strip, line_top, "! " + warning, font, warning_label);
                line_top += line_height;
            }
        }
    }
    return std::move(sheet).image();
}

} // namespace user_art
