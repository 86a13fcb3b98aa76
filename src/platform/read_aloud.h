// Read aloud, for children who cannot read yet: at each wait of the program
// it works out from the words on the screen (screen_words.h) and from what
// the game lets it see what is worth saying now, most important first:
// - a new screen: its words once, in reading order;
// - a new animal on the field: its name ("The giraffe."), not the labels
//   that stay the same;
// - a miss: its message at once, cutting off whatever was being said;
// - a landing: the animal's name as its picture appears;
// - where the labels are shown, the label of the space the silhouette rests
//   on, half a second after it stopped.
// What it says goes to the speaker a backend or the program's start sets;
// saying never waits: the speaker only hands the words on.
#pragma once

#include <string>

namespace platform::read_aloud {

// What the game lets read aloud see, read only.
enum class Scene { page, field, picture };
struct GameView {
    Scene (*scene)() = nullptr;
    // The animal being placed, or whose picture is shown ("polar bear").
    const char *(*animal)() = nullptr;
    // The label under the silhouette where labels are shown, else null.
    const char *(*label_under_silhouette)() = nullptr;
};
// Called by: the game, as it starts.
void set_game_view(const GameView &view);

// One thing to say: `cut_off` stops what is being said first; a saying
// `after_ms` > 0 is said that much later unless another saying comes first.
// Every saying (even an empty one) drops one still waiting to be said.
struct Saying {
    std::string text;
    bool cut_off = false;
    int after_ms = 0;
};
using Speaker = void (*)(const Saying &saying);
void set_speaker(Speaker speaker);

// Called by: getch and delay, as the program starts to wait.
void at_wait();

// The words on the screen now, in reading order, one string a line.
std::string screen_text();

// How long the silhouette rests on a label before it is said.
inline constexpr int label_rest_ms = 500;

} // namespace platform::read_aloud
