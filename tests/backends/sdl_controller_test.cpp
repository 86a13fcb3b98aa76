// The desktop's game controllers, through a virtual pad of SDL's own: its
// buttons and stick go through SDL's game-controller events into the DOS
// codes of the console key queue, with the repeat and the long press of
// Start timed on the clock the test hands in.
#include "backends/sdl/sdl_controller.h"
#include "platform/key_codes.h"
#include "platform/key_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace platform;
using namespace platform::key_code;

class GameController : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_keys();
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0"); // only the virtual pad
        sdl_controller::start();
        ASSERT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
        const int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        pass_events(0);
        pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        ASSERT_NE(pad, nullptr);
    }
    void TearDown() override {
        sdl_controller::stop();
        clear_keys();
    }

    // Hands SDL's pending events to the controller code at time `now`.
    void pass_events(long long now) {
        SDL_JoystickUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            sdl_controller::handle(event, now);
    }
    void button(SDL_GameControllerButton which, bool down, long long now) {
        SDL_JoystickSetVirtualButton(pad, which, down);
        pass_events(now);
    }
    void stick_x(int value, long long now) {
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(value));
        pass_events(now);
    }
    static std::vector<int> keys() {
        std::vector<int> codes;
        while (key_waiting())
            codes.push_back(take_key());
        return codes;
    }

    SDL_Joystick *pad = nullptr;
};

TEST_F(GameController, DpadGivesArrowsThatRepeatAfter400msWhileHeld) {
    button(SDL_CONTROLLER_BUTTON_DPAD_UP, true, 1000);
    EXPECT_EQ(keys(), (std::vector<int>{extended, up}));
    EXPECT_EQ(sdl_controller::due_in(1000), 400);
    EXPECT_FALSE(sdl_controller::give_due(1399));
    EXPECT_TRUE(sdl_controller::give_due(1400));
    EXPECT_TRUE(sdl_controller::give_due(1460));
    EXPECT_EQ(keys(), (std::vector<int>{extended, up, extended, up}));
    button(SDL_CONTROLLER_BUTTON_DPAD_UP, false, 1470);
    EXPECT_EQ(sdl_controller::due_in(1470), -1); // nothing held: the wait sleeps
    EXPECT_FALSE(sdl_controller::give_due(5000));
    EXPECT_EQ(keys(), std::vector<int>{});
}

TEST_F(GameController, TheLeftStickTiltedHalfWayGivesTheArrow) {
    stick_x(-10000, 0);
    EXPECT_EQ(keys(), std::vector<int>{});
    stick_x(-30000, 0);
    stick_x(-32000, 10); // still the same hold
    EXPECT_EQ(keys(), (std::vector<int>{extended, left}));
    stick_x(30000, 20);
    EXPECT_EQ(keys(), (std::vector<int>{extended, right}));
}

TEST_F(GameController, AGivesOneEnterAndStartGivesEscOnlyAfterASecond) {
    button(SDL_CONTROLLER_BUTTON_A, true, 0);
    EXPECT_EQ(sdl_controller::due_in(0), -1); // no repeat
    button(SDL_CONTROLLER_BUTTON_A, false, 50);
    EXPECT_EQ(keys(), std::vector<int>{enter});

    button(SDL_CONTROLLER_BUTTON_START, true, 100);
    button(SDL_CONTROLLER_BUTTON_START, false, 900); // let go too soon
    EXPECT_FALSE(sdl_controller::give_due(2000));
    button(SDL_CONTROLLER_BUTTON_START, true, 3000);
    EXPECT_EQ(sdl_controller::due_in(3000), 1000);
    EXPECT_FALSE(sdl_controller::give_due(3999));
    EXPECT_TRUE(sdl_controller::give_due(4000));
    EXPECT_FALSE(sdl_controller::give_due(6000)); // once for each hold
    EXPECT_EQ(keys(), std::vector<int>{esc});
}

} // namespace
