/*
 * Loads an icon set's JSON once and hands out single icons by name, each with its SVG body and the
 * box it is drawn in.
 */
#include "icon_set.h"

#include <fstream>
#include <stdexcept>

namespace artwork {

IconSet::IconSet(const std::filesystem::path &icons_json) {
    std::ifstream in(icons_json);
    if (!in)
        throw std::runtime_error("cannot open " + icons_json.string());
    try {
        json_ = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception &error) {
        // Adds the path, which the parser's message lacks.
        throw std::runtime_error(icons_json.string() + ": " + error.what());
    }
}

Icon IconSet::icon(std::string_view name) const {
    const auto &icons = json_.at("icons");
    const auto found = icons.find(name);
    if (found == icons.end())
        throw std::runtime_error("the icon set has no icon \"" + std::string(name) + "\"");
    const nlohmann::json &entry = *found;
    // Each icon may override the set's default box; the set's own default is 16 x 16 units.
    auto dimension = [&](const char *key, double fallback) {
        // With a set width of 32, an icon without its own width gets 32; 16 applies only if both
        // lack the key.
        return entry.value(key, json_.value(key, fallback));
    };
    // Icon carries no transform, so the body would be drawn unturned. The key's mere presence is
    // refused, even with a value of false.
    for (const char *transform : {"rotate", "hFlip", "vFlip"})
        if (entry.contains(transform))
            throw std::runtime_error("icon \"" + std::string(name) + "\" is transformed");
    return Icon{
        entry.at("body").get<std::string>(), Box{dimension("left", 0), dimension("top", 0),
                                                 dimension("width", 16), dimension("height", 16)}
    };
}

} // namespace artwork
