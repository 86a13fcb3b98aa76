// Writes the game's tables as JSON for the Python tests, so that they read
// the one set of tables the game is built from: the spaces and pictures in
// Animal order, the silhouette files, both palettes, the platform's two file
// names, the BMP layout's fields, the screen's size, the key codes, the RGB
// colour of every EGA value, the window's default-size rule and the list of
// files the game reads.
#include "backends/present/window_scale.h"
#include "game/animal_spaces.h"
#include "game/runtime_files.h"
#include "pictures/bmp_layout.h"
#include "pictures/program_palette.h"
#include "pictures/silhouette_files.h"
#include "platform/ega_colour.h"
#include "platform/key_codes.h"
#include "platform/platform_files.h"
#include "platform/screen.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::cerr << "usage: game_tables OUT.json\n";
        return 2;
    }
    nlohmann::json spaces = nlohmann::json::array();
    for (const game::AnimalSpace &s : game::animal_spaces)
        spaces.push_back({
            {"rectangle",    {s.rect_left, s.rect_top, s.rect_right, s.rect_bottom}},
            {"label",        s.label                                               },
            {"label_at",     {s.label_x, s.label_y}                                },
            {"message",      s.message                                             },
            {"message_at",   {s.message_x, s.message_y}                            },
            {"picture_file", s.picture_file                                        },
            {"picture_at",   {s.picture_x, s.picture_y}                            },
        });
    for (const pictures::SilhouetteFile &row : pictures::silhouette_files) {
        nlohmann::json &space = spaces[static_cast<int>(row.animal)];
        space["silhouette_file"] = row.file;
        space["load_at"] = {row.x, row.y};
    }
    nlohmann::json program_palette = nlohmann::json::array();
    for (int entry = 0; entry < 16; ++entry)
        program_palette.push_back(pictures::program_palette.colors[entry]);
    namespace layout = pictures::bmp_layout;
    const nlohmann::json bmp_layout = {
        {"data_offset", layout::data_offset},
        {"width",       layout::width      },
        {"height",      layout::height     },
    };
    nlohmann::json ega_rgb = nlohmann::json::array();
    for (int value = 0; value < 64; ++value) {
        const platform::Rgb c = platform::ega_to_rgb(value);
        ega_rgb.push_back({c.r, c.g, c.b});
    }
    namespace key = platform::key_code;
    const nlohmann::json key_codes = {
        {"extended", key::extended},
        {"enter",    key::enter   },
        {"esc",      key::esc     },
        {"up",       key::up      },
        {"left",     key::left    },
        {"right",    key::right   },
        {"down",     key::down    },
    };
    // default_window_size: the largest size of the screen's proportions
    // that the usable area less the decoration holds, at least the screen.
    const nlohmann::json window_rule = {
        {"decoration_width",  platform::decoration_width },
        {"decoration_height", platform::decoration_height},
    };
    const nlohmann::json tables = {
        {"animals",         spaces                                           },
        {"program_palette", program_palette                                  },
        {"default_palette", platform::ega_default_palette                    },
        {"driver_file",     platform::driver_file_name                       },
        {"small_font_file", platform::small_font_file_name                   },
        {"bmp_layout",      bmp_layout                                       },
        {"screen",          {platform::screen_width, platform::screen_height}},
        {"key_codes",       key_codes                                        },
        {"ega_rgb",         ega_rgb                                          },
        {"window_rule",     window_rule                                      },
        {"runtime_files",   game::runtime_files()                            },
    };
    std::ofstream out(argv[1]);
    out << tables.dump(1) << '\n';
    out.close();
    if (!out) {
        std::cerr << "game_tables: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
