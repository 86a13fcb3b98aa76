// The icons of an installed icon set in its JSON form: each icon is an SVG
// fragment (its body) drawn in a box of icon units.
#pragma once

#include "box.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace artwork {

struct Icon {
    std::string body; // the SVG content inside the root element
    Box box;          // the icon's view box in icon units
};

class IconSet {
  public:
    // Reads icons.json; throws std::runtime_error when it cannot be read or parsed.
    explicit IconSet(const std::filesystem::path &icons_json);

    // Throws std::runtime_error when the set has no icon of that name.
    Icon icon(std::string_view name) const;

  private:
    nlohmann::json json_;
};

} // namespace artwork
