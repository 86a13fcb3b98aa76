// Writes the game's tables as JSON for the Python tests, so that they read
// the one set of tables the game is built from: the spaces and pictures in
// Animal order, the silhouette files, both palettes, the platform's two file
// names and the BMP layout's fields.
#include "game/animal_spaces.h"
#include "pictures/bmp_layout.h"
#include "pictures/program_palette.h"
#include "pictures/silhouette_files.h"
#include "platform/ega_colour.h"
#include "platform/platform_files.h"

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
    const nlohmann::json tables = {
        {"animals",         spaces                        },
        {"program_palette", program_palette               },
        {"default_palette", platform::ega_default_palette },
        {"driver_file",     platform::driver_file_name    },
        {"small_font_file", platform::small_font_file_name},
        {"bmp_layout",      bmp_layout                    },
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
