/*
 * Plays two games of the program by script on the headless backend and keeps copies of the screen
 * at chosen moments. The whole script is laid down before run_program starts; its checks and the
 * pause observer then append to one list, so the frames come out in the order shown. The hash and
 * the PNG are both made from such a kept screen.
 */
#include "golden_run.h"

#include "backends/headless/headless_backend.h"
#include "game/animal_spaces.h"
#include "game_fixture.h"
#include "headless_session.h"
#include "key_script.h"
#include "pictures/silhouette_store.h"
#include "png_file.h"
#include "routes.h"
#include "scratch_directory.h"
#include "shell/program_sequence.h"

#include <cstdint>
#include <cstdio>

namespace golden {

namespace {

using namespace testing_support;
using pictures::Animal;

void copy_built_in_artwork(const ScratchDirectory &directory) {
    for (const auto &space : game::animal_spaces)
        directory.copy_game_file(space.picture_file);
    for (const auto &row : pictures::silhouette_files)
        directory.copy_game_file(row.file);
}

} // namespace

std::vector<Frame> play_golden_run() {
    ScratchDirectory directory;
    copy_built_in_artwork(directory);
    reset_program_state();
    std::vector<Frame> frames;
    auto keep = [&frames](const char *name) {
        return [&frames, name] { frames.push_back({name, shown()}); };
    };
    // Counts pauses over the whole run. Kangaroo has the value 5, so the sixth pause is the one
    // kept, and as the count is never set back the second game adds no other.
    int pauses = 0;
    platform::headless::set_pause_observer([&](int) {
        if (pauses++ == static_cast<int>(Animal::kangaroo))
            keep("picture")();
    });
    KeyScript script;
    script.check(keep("title")).keys({'k'});
    script.check(keep("first-instructions")).keys({'k'});
    // The caribou steps into the polar bear's space on its way home.
    script.check(keep("field-with-names")).keys(route(start_position, {135, 100}) + arrow(right));
    script.check(keep("miss-message")).keys(route({150, 110}, {500, 300}));
    place_animals(script, 1);
    script.check(keep("first-score")).keys({'k'});
    script.check(keep("second-instructions")).keys({'k'}).keys({'k'});
    script.check(keep("field-without-names")).keys(route_home(Animal::caribou));
    place_animals(script, 1);
    script.check(keep("second-score")).keys({'k'});
    script.check(keep("closing")).keys({'k'});
    shell::run_program();
    // The observer refers to the local count and frame list, so it has to go before they do.
    platform::headless::set_pause_observer(nullptr);
    return frames;
}

// 64-bit FNV-1a.
std::string frame_hash(const platform::Screen &screen) {
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](std::uint8_t byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (const std::uint8_t index : screen.pixels)
        add(index);
    for (const std::uint8_t value : screen.palette)
        add(value);
    // Room for 16 digits and the closing NUL; zero padding keeps the width the same for small
    // hashes.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool save_frame_png(const platform::Screen &screen, const std::filesystem::path &path) {
    return font_samples::save_png(screen, path.string());
}

} // namespace golden
