#include "play_game.h"

#include "animal_spaces.h"
#include "pictures/bmp_picture.h"
#include "pictures/silhouette_store.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/pointer_keys.h"
#include "platform/read_aloud.h"
#include "platform/text_cursor.h"
#include "play_field.h"
#include "score.h"

#include <array>
#include <cctype>
#include <string>

namespace game {

namespace {

constexpr std::int16_t start_x = 240, start_y = 220;
constexpr std::int16_t step = 5;
constexpr std::int16_t push = 10;
constexpr unsigned picture_pause_ms = 1600;

// The running game.
Animal current_animal = Animal::caribou;
std::int16_t silhouette_x = start_x, silhouette_y = start_y;
int last_key = 0;
// What the screen shows of the game: the field with the silhouette (from
// its first drawing in a placement until the landing), or the picture.
using platform::read_aloud::Scene;
Scene scene = Scene::page;

void toggle() {
    pictures::toggle_silhouette(current_animal, silhouette_x, silhouette_y);
}

void wrong_space(const AnimalSpace &space) {
    toggle();
    silhouette_x = static_cast<std::int16_t>(silhouette_x + push);
    silhouette_y = static_cast<std::int16_t>(silhouette_y + push);
    toggle();
    ++score.missed;
    platform::setcolor(15);
    platform::text_cursor = {space.message_x, space.message_y};
    platform::print_at_cursor(platform::text_cursor, "%s", space.message);
}

// Tests every space in Animal order; true when the animal reached its own.
bool test_spaces() {
    for (int other = 0; other < animal_count; ++other) {
        const AnimalSpace &space = animal_spaces[other];
        if (!in_landing_window(space, silhouette_x, silhouette_y))
            continue;
        if (static_cast<Animal>(other) == current_animal)
            return true;
        wrong_space(space);
    }
    return false;
}

void show_picture() {
    const AnimalSpace &own = space_of(current_animal);
    ++score.correct;
    scene = Scene::picture;
    platform::clearviewport();
    pictures::draw_bmp_picture(own.picture_file, own.picture_x, own.picture_y);
    platform::delay(picture_pause_ms);
    platform::clearviewport();
    scene = Scene::page;
}

void place_current_animal() {
    draw_play_field();
    silhouette_x = start_x;
    silhouette_y = start_y;
    toggle();
    scene = Scene::field;
    do {
        last_key = platform::getch();
        if (last_key == platform::key_code::esc)
            platform::close_program(); // the shell's quit path
        move_silhouette(last_key);
    } while (!test_spaces());
    show_picture();
}

// What a finger dragging the silhouette may see of it (the platform's
// pointer keys): where it stands, read only.
std::optional<platform::ScreenArea> silhouette_place() {
    if (scene != Scene::field)
        return std::nullopt;
    return platform::ScreenArea{silhouette_x, silhouette_y,
                                silhouette_x + pictures::silhouette_size,
                                silhouette_y + pictures::silhouette_size};
}

// What read aloud may see: the scene, the animal's name as a child says it
// (from its space's message: "NO. This is POLAR BEAR's space." gives "polar
// bear"), and the label under the silhouette's middle where labels are shown.
Scene scene_shown() {
    return scene;
}

const char *animal_name() {
    static std::array<std::string, animal_count> names;
    std::string &name = names[static_cast<int>(current_animal)];
    if (name.empty()) {
        const std::string message = space_of(current_animal).message;
        const std::size_t from = message.find(" is ") + 4, to = message.find("'s space");
        for (const char c : message.substr(from, to - from))
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name.c_str();
}

const char *label_under_silhouette() {
    if (hide_names || scene != Scene::field)
        return nullptr;
    const int middle_x = silhouette_x + pictures::silhouette_size / 2;
    const int middle_y = silhouette_y + pictures::silhouette_size / 2;
    for (const AnimalSpace &space : animal_spaces)
        if (middle_x >= space.rect_left && middle_x <= space.rect_right &&
            middle_y >= space.rect_top && middle_y <= space.rect_bottom)
            return space.label;
    return nullptr;
}

} // namespace

void move_silhouette(int key) {
    std::int16_t dx = 0, dy = 0;
    switch (key) {
    case platform::key_code::right:
        dx = step;
        break;
    case platform::key_code::left:
        dx = -step;
        break;
    case platform::key_code::down:
        dy = step;
        break;
    case platform::key_code::up:
        dy = -step;
        break;
    default:
        return;
    }
    toggle();
    silhouette_x = static_cast<std::int16_t>(silhouette_x + dx);
    silhouette_y = static_cast<std::int16_t>(silhouette_y + dy);
    toggle();
}

void play_game() {
    platform::pointer::set_steered_piece({silhouette_place, step});
    platform::read_aloud::set_game_view({scene_shown, animal_name, label_under_silhouette});
    platform::settextstyle(platform::SMALL_FONT, platform::HORIZ_DIR, 4);
    for (int animal = 0; animal < animal_count; ++animal) {
        current_animal = static_cast<Animal>(animal);
        place_current_animal();
    }
}

} // namespace game
