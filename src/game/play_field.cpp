/*
 * Paints the field from the table of spaces: a separate array fixes which animal comes next, and
 * space_of turns that animal into its rectangle and label. The array has to name each animal once,
 * since a repeated one would leave another space undrawn.
 */
#include "play_field.h"

#include "animal_spaces.h"
#include "platform/graphics.h"
#include "platform/text_cursor.h"
#include "score.h"

namespace game {

namespace {

// The order in which the spaces are drawn.
constexpr Animal drawing_order[animal_count] = {
    Animal::polar_bear, Animal::caribou, Animal::deer,     Animal::hippopotamus,
    Animal::seal,       Animal::giraffe, Animal::elephant, Animal::rabbit,
    Animal::skunk,      Animal::penguin, Animal::beaver,   Animal::kangaroo,
    Animal::tiger,      Animal::camel,   Animal::moose,    Animal::squirrel,
};

} // namespace

void draw_play_field() {
    using platform::text_cursor;
    platform::clearviewport();
    platform::setcolor(11);
    text_cursor = {350, 460};
    platform::print_at_cursor(text_cursor, "Press ESC to QUIT.");
    // Set after the hint, so that colour 11 stays with the hint and does not reach the rectangles
    // and labels.
    platform::setcolor(15);
    for (Animal animal : drawing_order) {
        const AnimalSpace &space = space_of(animal);
        platform::rectangle(space.rect_left, space.rect_top, space.rect_right, space.rect_bottom);
        if (!hide_names) {
            text_cursor = {space.label_x, space.label_y};
            platform::print_at_cursor(text_cursor, "%s", space.label);
        }
    }
}

} // namespace game
