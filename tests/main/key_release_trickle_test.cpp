/*
 * Feeds key events one by one to a KeyReleaseTrickle and checks which releases it holds back, and
 * that take_held hands them over and begins a new frame.
 */
#include "main/key_release_trickle.h"

#include <gtest/gtest.h>

namespace tovrin::runner {
namespace {

SDL_Event key(Uint32 type, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    return event;
}

TEST(KeyReleaseTrickle, AReleaseOfAKeyPressedInTheSameFrameWaitsForTheNextFrame) {
    KeyReleaseTrickle trickle;
    EXPECT_FALSE(trickle.hold_back(key(SDL_KEYUP, SDL_SCANCODE_A)))
        << "pressed in an earlier frame";
    EXPECT_FALSE(trickle.hold_back(key(SDL_KEYDOWN, SDL_SCANCODE_RETURN)));
    EXPECT_TRUE(trickle.hold_back(key(SDL_KEYUP, SDL_SCANCODE_RETURN)));
    EXPECT_TRUE(trickle.hold_back(key(SDL_KEYUP, SDL_SCANCODE_LCTRL)))
        << "pressed earlier, but let go after a release that waits: it waits behind it";
    // A press passes even while releases wait; only releases queue up.
    EXPECT_FALSE(trickle.hold_back(key(SDL_KEYDOWN, SDL_SCANCODE_B)));
    EXPECT_TRUE(trickle.holding());

    // The held events come out in the order they were held, Return before left Ctrl, and leave the
    // queue empty.
    const std::vector<SDL_Event> next_frame = trickle.take_held();
    ASSERT_EQ(next_frame.size(), 2u);
    EXPECT_EQ(next_frame[0].type, static_cast<Uint32>(SDL_KEYUP));
    EXPECT_EQ(next_frame[0].key.keysym.scancode, SDL_SCANCODE_RETURN);
    EXPECT_EQ(next_frame[1].key.keysym.scancode, SDL_SCANCODE_LCTRL);
    EXPECT_FALSE(trickle.holding());
    // The same release that was held above passes now, since take_held has forgotten the press.
    EXPECT_FALSE(trickle.hold_back(key(SDL_KEYUP, SDL_SCANCODE_RETURN)))
        << "a press of the frame before no longer counts";
}

} // namespace
} // namespace tovrin::runner
