// Plays the browser test's key script on the headless backend and writes
// what the screen shows at each wait, as the RGBA bytes a canvas holds, for
// the browser test to compare the page's canvas with. Also writes the script
// itself (script.json): the codes of the keys to press at each wait.
//
//   headless_frames GAME_DIRECTORY OUTPUT_DIRECTORY
#include "backends/backend.h"
#include "game/animal_spaces.h"
#include "platform/screen.h"
#include "routes.h"
#include "shell/program_sequence.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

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
    file << "\"plain\": {\"" << enter << "\": \"Enter\", \"" << esc << "\": \"Escape\"},\n";
}

// The steps, the way home from the start that the touch pad plays, and the
// keys of the codes.
void write_script(const std::vector<Step> &steps, const std::vector<int> &home) {
    std::ofstream file(output / "script.json");
    file << "{";
    write_key_names(file);
    file << "\"home\": ";
    write_codes(file, home);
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
    if (argc != 3) {
        std::fputs("usage: headless_frames GAME_DIRECTORY OUTPUT_DIRECTORY\n", stderr);
        return 2;
    }
    platform::backend::install();
    output = std::filesystem::absolute(argv[2]);
    std::filesystem::create_directories(output);
    std::filesystem::current_path(argv[1]);

    // The title, the first instruction page, the first placement's field,
    // a miss into the skunk's space (pushed to 250, 150), the caribou placed
    // with its picture shown, and ESC at the next animal's field.
    const game::AnimalSpace &caribou = game::space_of(game::Animal::caribou);
    const std::vector<int> to_the_skunk = route(start_position, {240, 140});
    const std::vector<int> home = route({250, 150}, {caribou.rect_left, caribou.rect_top});
    // clang-format off
    //  the wait          keys pressed there
    const std::vector<Step> steps = {
        {"title",         {platform::key_code::enter}},
        {"instructions",  {platform::key_code::enter}},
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
        for (const int code : steps[next].keys)
            platform::headless::push_keys({code});
        ++next;
    });
    platform::headless::set_pause_observer([](int) { write_frame("picture"); });
    return shell::run_program();
}
