#include "routes.h"

#include "game/animal_spaces.h"

#include <map>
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
    return {0, scan_code};
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Breadth-first over the 5-pixel grid, a little beyond the screen.
std::vector<int> route(Position from, Position to) {
    struct Move {
        int code, dx, dy;
    };
    const Move moves[] = {
        {right, 5,  0 },
        {left,  -5, 0 },
        {down,  0,  5 },
        {up,    0,  -5}
    };
    std::map<Position, std::pair<Position, int>> came_from;
    std::queue<Position> frontier;
    frontier.push(from);
    came_from[from] = {from, 0};
    while (!frontier.empty()) {
        const Position here = frontier.front();
        frontier.pop();
        if (here == to) {
            std::vector<int> codes;
            for (Position p = to; p != from; p = came_from[p].first)
                codes.insert(codes.begin(), {0, came_from[p].second});
            return codes;
        }
        for (const Move m : moves) {
            const Position next = {here.first + m.dx, here.second + m.dy};
            if (next.first < -400 || next.first > 1000 || next.second < -400 || next.second > 900)
                continue;
            if (came_from.count(next) || (next != to && in_any_window(next)))
                continue;
            came_from[next] = {here, m.code};
            frontier.push(next);
        }
    }
    throw std::logic_error("no route");
}

std::vector<int> route_home(game::Animal animal) {
    const game::AnimalSpace &space = game::space_of(animal);
    return route(start_position, {space.rect_left, space.rect_top});
}

} // namespace testing_support
