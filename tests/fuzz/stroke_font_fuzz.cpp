// Arbitrary bytes as the small stroked font. The reader must refuse what it
// cannot draw safely; whatever it accepts must draw at every size, every
// character, anywhere near the screen, within the screen's bounds.
#include "platform/screen.h"
#include "platform/stroke_font.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const auto screen = std::make_unique<platform::Screen>();
    static const std::vector<char> every_code = [] {
        std::vector<char> text;
        for (int c = 1; c < 256; ++c)
            text.push_back(static_cast<char>(c));
        text.push_back('\0');
        return text;
    }();
    platform::StrokeFont font;
    if (!platform::decode_stroke_font(std::vector<std::uint8_t>(data, data + size), font))
        return 0;
    for (int size_ = 1; size_ <= 10; ++size_) {
        const int height = platform::stroke_text_height(font, size_);
        if (height < 1 || height > platform::screen_height)
            std::abort(); // a line of text taller than the screen
        platform::draw_stroke_text(*screen, font, size_, 600, 465, every_code.data(), 15);
        platform::draw_stroke_text(*screen, font, size_, -20, -5, "AMW@g", 15);
    }
    return 0;
}
