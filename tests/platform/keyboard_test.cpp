/*
 * Tests the keyboard layer: translating SDL scancodes into the game's one-byte key codes, forcing
 * keys from code, and the 256-entry snapshot that kbd::ReadState fills. SDL events passed through
 * win::TranslateEvent and keys set with kbd::ForceKey end up in that same snapshot. The tests that
 * force keys clear them before they end, and translation state is reset between event cases, so no
 * key carries over into a later read.
 */
#include "platform/keyboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/window.h"

TEST(Keyboard, ScancodesMapToTheGamesKeyCodes)
{
    // Each case pairs an SDL scancode with the code FromScancode must return; a scancode that has
    // no game code, such as MUTE, must map to 0.
    struct Case {
        SDL_Scancode sdl;
        uint8_t dik;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_SPACE, 0x39},
        {SDL_SCANCODE_F1, 0x3B},     {SDL_SCANCODE_F11, 0x57},    {SDL_SCANCODE_F12, 0x58},
        {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_RSHIFT, 0x36}, {SDL_SCANCODE_LALT, 0x38},
        {SDL_SCANCODE_A, 0x1E},      {SDL_SCANCODE_Q, 0x10},      {SDL_SCANCODE_Z, 0x2C},
        {SDL_SCANCODE_1, 0x02},      {SDL_SCANCODE_0, 0x0B},      {SDL_SCANCODE_BACKSPACE, 0x0E},
        {SDL_SCANCODE_UP, 0xC8},     {SDL_SCANCODE_LEFT, 0xCB},   {SDL_SCANCODE_PAGEDOWN, 0xD1},
        {SDL_SCANCODE_MINUS, 0x0C},  {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_MUTE, 0},
    };
    // The scancode's name is streamed so that a failing case names the key rather than its place
    // in the table.
    for (const Case& c : cases) EXPECT_EQ(kbd::FromScancode(c.sdl), c.dik) << SDL_GetScancodeName(c.sdl);
}

TEST(Keyboard, ForcedKeysAreTheStateAndClearAgain)
{
    uint8_t state[256];
    kbd::ReadState(state);
    // Nothing is forced yet and the test process has no window focus, so every entry must read 0;
    // ASSERT stops the test if a real key leaks in.
    for (uint8_t v : state) ASSERT_EQ(v, 0) << "no focus, no keys";
    // Two keys are forced together to show that releasing one leaves the other down: F1 reads 0
    // after its release, while LShift stays at 0x80 until ClearForcedKeys.
    kbd::ForceKey(kbd::dik::F1, true);
    kbd::ForceKey(kbd::dik::LShift, true);
    kbd::ReadState(state);
    EXPECT_EQ(state[kbd::dik::F1], 0x80);
    EXPECT_EQ(state[kbd::dik::LShift], 0x80);
    EXPECT_EQ(state[kbd::dik::Space], 0);
    kbd::ForceKey(kbd::dik::F1, false);
    kbd::ReadState(state);
    EXPECT_EQ(state[kbd::dik::F1], 0);
    kbd::ClearForcedKeys();
    kbd::ReadState(state);
    EXPECT_EQ(state[kbd::dik::LShift], 0);
}

// The game reads the keys once a frame: a key pressed and let go between two reads is down in the
// next read, and in that one only. A press made before the window lost the focus is not kept.
TEST(Keyboard, ATapBetweenTwoReadsIsSeenByOneRead)
{
    // The three event kinds the cases feed are a key press, a key release and a loss of window
    // focus.
    enum Art { Druck, Loslassen, FokusWeg };
    struct Ereignis {
        Art art;
        SDL_Scancode taste;
    };
    struct Fall {
        const char* name;
        std::vector<Ereignis> ereignisse;
        std::vector<uint8_t> erste;  // down in the first read; the second sees none
    } faelle[] = {
        {"Tippen", {{Druck, SDL_SCANCODE_Q}, {Loslassen, SDL_SCANCODE_Q}}, {kbd::dik::Q}},
        {"ZweiTasten",
         {{Druck, SDL_SCANCODE_Q}, {Loslassen, SDL_SCANCODE_Q}, {Druck, SDL_SCANCODE_SPACE},
          {Loslassen, SDL_SCANCODE_SPACE}},
         {kbd::dik::Q, kbd::dik::Space}},
        {"Wiederholt", {{Druck, SDL_SCANCODE_F1}, {Druck, SDL_SCANCODE_F1}, {Loslassen, SDL_SCANCODE_F1}}, {kbd::dik::F1}},
        {"FokusVerloren", {{Druck, SDL_SCANCODE_Q}, {Loslassen, SDL_SCANCODE_Q}, {FokusWeg, SDL_SCANCODE_UNKNOWN}}, {}},
        {"OhneCode", {{Druck, SDL_SCANCODE_MUTE}, {Loslassen, SDL_SCANCODE_MUTE}}, {}},
    };
    for (const Fall& f : faelle) {
        // Resetting between cases keeps a tap still pending from the previous case out of this
        // case's first read.
        win::ResetTranslationState();
        for (const Ereignis& e : f.ereignisse) {
            SDL_Event ev{};
            // A focus-loss event carries no scancode; the case stores SDL_SCANCODE_UNKNOWN only to
            // fill the field.
            if (e.art == FokusWeg) {
                ev.type = SDL_WINDOWEVENT;
                ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            } else {
                ev.type = e.art == Druck ? SDL_KEYDOWN : SDL_KEYUP;
                ev.key.keysym.scancode = e.taste;
            }
            win::TranslateEvent(ev);
        }
        uint8_t state[256];
        kbd::ReadState(state);
        std::vector<uint8_t> unten;
        // Down keys are collected in ascending code order, so erste must list them in that order,
        // such as Q before Space.
        for (int k = 0; k < 256; ++k)
            if (state[k]) unten.push_back(uint8_t(k));
        EXPECT_EQ(unten, f.erste) << f.name;
        kbd::ReadState(state);
        // Each tap is reported once only: by the second read every entry is 0 again, including the
        // F1 that was pressed twice.
        for (int k = 0; k < 256; ++k) EXPECT_EQ(state[k], 0) << f.name << " key " << k << " in the second read";
    }
}

// A forced press let go before the next read is seen the same way.
TEST(Keyboard, AForcedTapIsSeenByOneRead)
{
    // Forcing a key down and then up before any read must still register once, just like a tap
    // that comes in through SDL events.
    kbd::ForceKey(kbd::dik::Q, true);
    kbd::ForceKey(kbd::dik::Q, false);
    uint8_t state[256];
    kbd::ReadState(state);
    EXPECT_EQ(state[kbd::dik::Q], 0x80);
    kbd::ReadState(state);
    EXPECT_EQ(state[kbd::dik::Q], 0);
    kbd::ClearForcedKeys();
    win::PumpMessages();  // the press's KeyDown, to nobody
}
