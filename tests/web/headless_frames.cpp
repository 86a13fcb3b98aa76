// Plays the browser test's key script on the headless backend and writes
// what the screen shows at each wait, as the RGBA bytes a canvas holds, for
// the browser test to compare the page's canvas with. Also writes the script
// itself (script.json): the codes of the keys to press at each wait. The
// title's and the picture's palette indices and colours go into title.screen
// and picture.screen as well, from
// which the second form makes the picture the page's canvas must hold at
// WIDTH x HEIGHT device pixels, with the desktop's fullscreen scale.
//
//   headless_frames GAME_DIRECTORY OUTPUT_DIRECTORY
//   headless_frames --scale SCREEN_FILE WIDTH HEIGHT OUTPUT_FILE
#include "backends/headless/headless_backend.h"
#include "backends/present/smooth_rows.h"
#include "game/animal_spaces.h"
#include "platform/backend.h"
#include "platform/screen.h"
#include "routes.h"
#include "shell/program_sequence.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

constexpr int letter_a = 'a'; // a key with a character gives that character's code

struct Step {
    const char *wait; // the frame's name
    std::vector<int> keys;
};

std::filesystem::path output;

void write_frame(const std::string &name) {
    const platform::Screen &s = platform::screen();
    std::ofstream file(output / (name + ".rgba"), std::ios::binary);
    for (const std::uint8_t index : s.pixels) {
        const platform::Rgb c = s.colour_of(index);
        const char rgba[] = {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b),
                             static_cast<char>(0xFF)};
        file.write(rgba, 4);
    }
}

// The screen's indices, then the little-endian RGBA word of each index, as
// the browser's backend makes them.
void write_screen(const std::string &name) {
    const platform::Screen &s = platform::screen();
    std::ofstream file(output / (name + ".screen"), std::ios::binary);
    file.write(reinterpret_cast<const char *>(s.pixels.data()), s.pixels.size());
    for (int i = 0; i < 16; ++i) {
        const platform::Rgb c = s.colour_of(i);
        const char rgba[] = {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b),
                             static_cast<char>(0xFF)};
        file.write(rgba, 4);
    }
}

int write_scaled(const char *screen_file, int width, int height, const char *output_file) {
    platform::ScreenPixels pixels;
    std::array<std::uint32_t, 16> colours;
    std::ifstream in(screen_file, std::ios::binary);
    in.read(reinterpret_cast<char *>(pixels.data()), pixels.size());
    in.read(reinterpret_cast<char *>(colours.data()), sizeof colours);
    if (!in || width <= 0 || height <= 0) {
        std::fprintf(stderr, "headless_frames: cannot scale %s to %d x %d\n", screen_file, width,
                     height);
        return 1;
    }
    platform::SmoothScale scale;
    platform::prepare_smooth_scale(scale, width, height);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
    platform::draw_smooth(scale, pixels, colours,
                          {0, 0, platform::screen_width, platform::screen_height}, out.data(),
                          width);
    std::ofstream(output_file, std::ios::binary)
        .write(reinterpret_cast<const char *>(out.data()), out.size() * 4);
    return 0;
}

void write_codes(std::ofstream &file, const std::vector<int> &codes) {
    file << "[";
    for (std::size_t k = 0; k < codes.size(); ++k)
        file << (k ? ", " : "") << codes[k];
    file << "]";
}

// The keys the browser presses for the codes: an extended key's scan code
// (after 0), and a key with a character's code.
void write_key_names(std::ofstream &file) {
    using namespace platform::key_code;
    file << "\"extended\": {\"" << up << "\": \"ArrowUp\", \"" << left << "\": \"ArrowLeft\", \""
         << right << "\": \"ArrowRight\", \"" << down << "\": \"ArrowDown\"},\n";
    file << "\"plain\": {\"" << enter << "\": \"Enter\", \"" << esc << "\": \"Escape\", \"" << space
         << "\": \"Space\", \"" << letter_a << "\": \"KeyA\"},\n";
}

// The keys of a whole run to the normal end, one group for each key wait
// the program reaches; a group that places an animal ends in its picture's
// pause.
struct Group {
    std::vector<int> keys;
    bool pause = false;
};
std::vector<Group> whole_program() {
    std::vector<Group> groups;
    const auto wait = [&](int times) {
        groups.insert(groups.end(), times, Group{{platform::key_code::enter}});
    };
    const auto game = [&] {
        for (int a = 0; a < game::animal_count; ++a)
            groups.push_back({route_home(static_cast<game::Animal>(a)), true});
    };
    wait(2); // the title, the first instructions
    game();
    wait(3); // the first score, the second instructions and their prompt again
    game();
    wait(2); // the second score, the closing prompt
    return groups;
}

// The steps, the way home from the start that the pad and the gamepad play,
// the whole program, and the keys of the codes.
void write_script(const std::vector<Step> &steps, const std::vector<int> &home) {
    std::ofstream file(output / "script.json");
    file << "{";
    write_key_names(file);
    file << "\"home\": ";
    write_codes(file, home);
    file << ", \"whole\": [\n";
    const std::vector<Group> whole = whole_program();
    for (std::size_t i = 0; i < whole.size(); ++i) {
        file << "  {\"pause\": " << (whole[i].pause ? "true" : "false") << ", \"keys\": ";
        write_codes(file, whole[i].keys);
        file << "}" << (i + 1 < whole.size() ? ",\n" : "\n");
    }
    file << "]";
    file << ", \"steps\": [\n";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        file << "  {\"wait\": \"" << steps[i].wait << "\", \"keys\": ";
        write_codes(file, steps[i].keys);
        file << "}" << (i + 1 < steps.size() ? ",\n" : "\n");
    }
    file << "]}\n";
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 6 && std::string(argv[1]) == "--scale")
        return write_scaled(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argv[5]);
    if (argc != 3) {
        std::fputs("usage: headless_frames GAME_DIRECTORY OUTPUT_DIRECTORY\n"
                   "       headless_frames --scale SCREEN_FILE WIDTH HEIGHT OUTPUT_FILE\n",
                   stderr);
        return 2;
    }
    platform::backend::install();
    output = std::filesystem::absolute(argv[2]);
    std::filesystem::create_directories(output);
    std::filesystem::current_path(argv[1]);

    // The title, the first instruction page, the first placement's field,
    // a miss into the skunk's space (pushed to 250, 150), the caribou placed
    // with its picture shown, and ESC at the next animal's field. The two
    // prompts, which take any key, get typed characters: a Space and a
    // letter.
    const game::AnimalSpace &caribou = game::space_of(game::Animal::caribou);
    const std::vector<int> to_the_skunk = route(start_position, {240, 140});
    const std::vector<int> home = route({250, 150}, {caribou.rect_left, caribou.rect_top});
    // clang-format off
    //  the wait          keys pressed there
    const std::vector<Step> steps = {
        {"title",         {platform::key_code::space}},
        {"instructions",  {letter_a}},
        {"field",         to_the_skunk},
        {"miss",          home        },
        {"next_field",    {platform::key_code::esc}},
    };
    // clang-format on
    write_script(steps, route_home(game::Animal::caribou));

    std::size_t next = 0;
    platform::headless::set_key_source([&] {
        if (next == steps.size()) {
            platform::headless::request_close();
            return;
        }
        write_frame(steps[next].wait);
        if (next == 0)
            write_screen(steps[next].wait);
        for (const int code : steps[next].keys)
            platform::headless::push_keys({code});
        ++next;
    });
    platform::headless::set_pause_observer([](int) {
        write_frame("picture");
        write_screen("picture");
    });
    return shell::run_program();
}
