#include "read_aloud.h"

#include "backend.h"
#include "screen_words.h"

#include <algorithm>
#include <vector>

namespace platform::read_aloud {
namespace {

GameView game;
Speaker speaker = nullptr;

// What the last wait saw: the screen's count, its words and its scene.
int seen_screen = -1;
std::vector<ScreenWord> seen_words;
Scene seen_scene = Scene::page;
// The label last handed to the speaker to say after the rest, and when.
std::string armed_label;
long long armed_at = 0;

Scene scene_now() {
    return game.scene ? game.scene() : Scene::page;
}

bool same_word(const ScreenWord &a, const ScreenWord &b) {
    return a.text == b.text && a.area.left == b.area.left && a.area.top == b.area.top;
}

std::string joined(const std::vector<ScreenWord> &words) {
    std::string text;
    for (const ScreenWord &word : words) {
        const std::size_t first = word.text.find_first_not_of(' ');
        const std::size_t last = word.text.find_last_not_of(' ');
        if (!text.empty())
            text += ' ';
        text += word.text.substr(first, last - first + 1);
    }
    return text;
}

// "The polar bear."
std::string animal_named() {
    const char *name = game.animal ? game.animal() : nullptr;
    return name ? std::string("The ") + name + "." : std::string();
}

Saying what_to_say() {
    const std::vector<ScreenWord> words = words_on_screen();
    const Scene scene = scene_now();
    const bool new_screen = screens_cleared() != seen_screen || scene != seen_scene;
    std::vector<ScreenWord> added;
    for (const ScreenWord &word : words)
        if (std::none_of(seen_words.begin(), seen_words.end(),
                         [&](const ScreenWord &seen) { return same_word(seen, word); }))
            added.push_back(word);
    seen_screen = screens_cleared();
    seen_words = words;
    seen_scene = scene;
    if (new_screen) {
        armed_label.clear();
        switch (scene) {
        case Scene::field:
            return {animal_named(), true};
        case Scene::picture: // and a message drawn on it, if any
            return {
                joined({ScreenWord{animal_named(), {}, 15}}
                ) +
                    (words.empty() ? "" : " " + joined(words)),
                true
            };
        case Scene::page:
            return {joined(words), true};
        }
    }
    if (!added.empty()) // a miss's message, a prompt added to a page
        return {joined(added), scene == Scene::field};
    // A label is said once the silhouette has rested on it; moved before
    // that, it is asked for again. Said, it is not said again until the
    // silhouette has been on another or none.
    const char *label = game.label_under_silhouette ? game.label_under_silhouette() : nullptr;
    const long long now = backend::active().now_ms();
    const bool said = !armed_label.empty() && now - armed_at >= label_rest_ms;
    if (scene != Scene::field || !label) {
        armed_label.clear();
        return {};
    }
    if (label == armed_label && said)
        return {};
    armed_label = label;
    armed_at = now;
    return {armed_label, false, label_rest_ms};
}

} // namespace

void set_game_view(const GameView &view) {
    game = view;
}

void set_speaker(Speaker chosen) {
    speaker = chosen;
}

void at_wait() {
    const Saying saying = what_to_say();
    if (speaker)
        speaker(saying);
}

std::string screen_text() {
    std::string text;
    for (const ScreenWord &word : words_on_screen())
        text += word.text + "\n";
    return text;
}

} // namespace platform::read_aloud
