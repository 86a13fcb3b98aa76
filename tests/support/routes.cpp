/*
 * Finds arrow-key sequences by a breadth-first search in 5-pixel steps, so the path is a shortest
 * one when the goal leaves the queue. One table is both the visited set and the trail back: each
 * cell keeps the move that entered it, and the codes are rebuilt from goal to start.
 */
#include "routes.h"

#include "game/animal_spaces.h"

#include <queue>
#include <stdexcept>

namespace testing_support {

namespace {

bool in_any_window(Position p) {
    for (const game::AnimalSpace &space : game::animal_spaces)
        if (game::in_landing_window(space, static_cast<std::int16_t>(p.first),
                                    static_cast<std::int16_t>(p.second)))
            return true;
    return false;
}

} // namespace

std::vector<int> arrow(int scan_code) {
    return {platform::key_code::extended, scan_code};
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Breadth-first over the 5-pixel grid, a good way beyond the screen.
std::vector<int> route(Position from, Position to) {
    constexpr int low_x = -400, high_x = 1000, low_y = -400, high_y = 900, step = 5;
    // Both ends count, hence the + 1: 1400 / 5 + 1 = 281 columns and 1300 / 5 + 1 = 261 rows.
    constexpr int columns = (high_x - low_x) / step + 1, rows = (high_y - low_y) / step + 1;
    struct Move {
        int code, dx, dy;
    };
    const Move moves[] = {
        {right, step,  0    },
        {left,  -step, 0    },
        {down,  0,     step },
        {up,    0,     -step}
    };
    // Row by row: (240, 220) is column 128, row 124, so cell 124 * 281 + 128 = 34972. Both ends
    // must lie a multiple of 5 apart, or the goal is never met.
    auto cell = [&](Position p) {
        return (p.second - low_y) / step * columns + (p.first - low_x) / step;
    };
    std::vector<int> move_into(columns * rows, -1); // index into moves, -2 for the start
    std::queue<Position> frontier;
    frontier.push(from);
    move_into[cell(from)] = -2;
    while (!frontier.empty()) {
        const Position here = frontier.front();
        frontier.pop();
        if (here == to) {
            std::vector<int> codes;
            for (Position p = to; p != from;) {
                const Move m = moves[move_into[cell(p)]];
                // The walk runs backwards, so each pair goes in front of those already found.
                codes.insert(codes.begin(), {platform::key_code::extended, m.code});
                p = {p.first - m.dx, p.second - m.dy};
            }
            return codes;
        }
        for (int i = 0; i < 4; ++i) {
            const Position next = {here.first + moves[i].dx, here.second + moves[i].dy};
            if (next.first < low_x || next.first > high_x || next.second < low_y ||
                next.second > high_y)
                continue;
            if (move_into[cell(next)] != -1 || (next != to && in_any_window(next)))
                continue;
            move_into[cell(next)] = i;
            frontier.push(next);
        }
    }
    throw std::logic_error("no route");
}

std::vector<int> route_home(pictures::Animal animal) {
    const game::AnimalSpace &space = game::space_of(animal);
    return route(start_position, {space.rect_left, space.rect_top});
}

} // namespace testing_support
