// From a key's arrival (getch returning its code) to the changed frame
// presented in the real window, for the two keys of a game that change the
// screen: an arrow step, and the step that lands the silhouette in its own
// space and shows the animal's picture. The same calls the game makes, with
// the game's files, in the window size the display gives the game.
#include "game/animal_spaces.h"
#include "game/play_field.h"
#include "game/play_game.h"
#include "pictures/bmp_picture.h"
#include "pictures/silhouette_store.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/screen.h"
#include "shell/startup.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr int key_left = platform::key_code::left, key_right = platform::key_code::right;

void present() {
    platform::present(platform::screen());
}

void arrow_step(benchmark::State &state) {
    platform::clearviewport();
    game::draw_play_field();
    present();
    int key = key_right;
    for (auto _ : state) {
        game::move_silhouette(key);
        present();
        key = key == key_right ? key_left : key_right;
    }
}

// The field with the silhouette on it, then the landing step: the step's two
// exclusive-or draws, the screen cleared, the picture drawn and presented.
void landing(benchmark::State &state) {
    const game::AnimalSpace &own = game::space_of(game::Animal::caribou);
    for (auto _ : state) {
        state.PauseTiming();
        platform::clearviewport();
        game::draw_play_field();
        game::move_silhouette(key_right);
        present();
        state.ResumeTiming();
        game::move_silhouette(key_left);
        platform::clearviewport();
        pictures::draw_bmp_picture(own.picture_file, own.picture_x, own.picture_y);
        present();
    }
}

} // namespace

int main(int argc, char **argv) {
    platform::backend::install();
    std::filesystem::current_path(AK_GAME_DIRECTORY);
    shell::graphics_start();
    pictures::load_silhouettes();
    platform::settextstyle(platform::SMALL_FONT, platform::HORIZ_DIR, 4);
    benchmark::RegisterBenchmark("key_to_present/arrow_step", arrow_step)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("key_to_present/landing", landing)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pictures::release_silhouettes();
    platform::closegraph();
    return 0;
}
