// The sixteen animals, in the order in which a game presents them.
#pragma once

namespace pictures {

enum class Animal {
    caribou,
    polar_bear,
    skunk,
    hippopotamus,
    moose,
    kangaroo,
    rabbit,
    tiger,
    penguin,
    camel,
    seal,
    deer,
    beaver,
    elephant,
    giraffe,
    squirrel,
};

inline constexpr int animal_count = 16;

} // namespace pictures
