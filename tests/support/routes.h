// Key codes that steer a silhouette from one position to another along the
// play field without entering any landing window but the goal's.
#pragma once

#include "pictures/animal.h"
#include "platform/key_codes.h"

#include <utility>
#include <vector>

namespace testing_support {

using Position = std::pair<int, int>;

inline constexpr Position start_position = {240, 220};

// Arrow codes (each as 0 and its scan code) for the shortest path from
// `from` to `to` that touches no landing window on the way; `to` itself
// may lie in one.
std::vector<int> route(Position from, Position to);

// From the start position into the animal's own space.
std::vector<int> route_home(pictures::Animal animal);

// The codes of one arrow press.
std::vector<int> arrow(int scan_code);
using platform::key_code::down;
using platform::key_code::left;
using platform::key_code::right;
using platform::key_code::up;

std::vector<int> operator+(std::vector<int> a, const std::vector<int> &b);

} // namespace testing_support
