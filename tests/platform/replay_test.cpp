/*
 * Tests input recording and replay. A scripted game run is recorded and saved to a text file, then
 * replayed while live input is present, and the replay must produce the same messages and key
 * reads entry for entry. Proc and LiesTasten append to the shared list erhalten, which is the
 * trace compared between the two runs. The fixture installs Proc before each test; afterwards it
 * stops replay, clears forced keys and drains the message queue so that no input leaks into the
 * next test. Damaged files must be refused without changing the mode, and the frame clock must
 * move only through os::Sleep.
 */
#include "platform/replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/os.h"
#include "platform/window.h"
#include "tests/arbeitsordner.h"

namespace {

// Holds every delivered message and every key read in arrival order; Proc and LiesTasten share it,
// and the fixture clears it for each test.
std::vector<std::string> erhalten;

// What the window procedure gets and what the keyboard reads, as one list.
intptr_t Proc(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // Message entries start with "m" and key reads with "k", so the two kinds can never be
    // mistaken for each other when traces are compared.
    std::string eintrag = "m";
    eintrag += std::to_string(message) + "," + std::to_string(wParam) + "," + std::to_string(lParam);
    erhalten.push_back(eintrag);
    return 0;
}

void LiesTasten()
{
    uint8_t s[256];
    kbd::ReadState(s);
    // A read with no key down yields just "k", which is how the tests recognise an empty read.
    std::string t = "k";
    for (int k = 0; k < 256; ++k)
        if (s[k]) t += std::to_string(k) + ",";
    erhalten.push_back(t);
}

class Wiedergabe : public Arbeitsordner {
protected:
    void SetUp() override
    {
        Arbeitsordner::SetUp();
        erhalten.clear();
        win::SetWindowProc(Proc);
    }
    void TearDown() override
    {
        replay::Stop();
        kbd::ClearForcedKeys();
        win::SetWindowProc(nullptr);
        // This pump runs after the proc is removed, so any message still queued is dropped instead
        // of reaching the next test.
        win::PumpMessages();
        Arbeitsordner::TearDown();
    }

    // A short game: idle frames, a click, a held key, a long step that pumps only the window's
    // messages while it is clicked, a message posted without a pump after it.
    static void Spiel(bool live)
    {
        // Frames 15 to 17 only pump window messages and skip LiesTasten, so the recording must
        // also hold pumps that have no key read after them.
        for (int frame = 0; frame < 40; ++frame) {
            if (live && frame == 15) {
                win::PostMessage(win::msg::LButtonDown, win::mk::LButton, win::MakeLParam(30, 20));
                win::PostMessage(win::msg::Activate, win::wa::Active, 0);
            }
            if (live && frame == 16) win::PostMessage(win::msg::LButtonUp, 0, win::MakeLParam(30, 20));
            if (frame >= 15 && frame < 18) {
                win::PumpWindowMessages();
                continue;
            }
            if (live && frame == 5) {
                win::PostMessage(win::msg::MouseMove, 0, win::MakeLParam(300, 200));
                win::PostMessage(win::msg::LButtonDown, win::mk::LButton, win::MakeLParam(300, 200));
            }
            if (live && frame == 6) win::PostMessage(win::msg::LButtonUp, 0, win::MakeLParam(300, 200));
            // Only the live run posts messages and forces keys; the replay passes false, so every
            // input it sees has to come from the file.
            if (live) kbd::ForceKey(kbd::dik::A, frame >= 10 && frame < 13);
            if (live && frame == 20) {
                kbd::ForceKey(kbd::dik::LShift, true);
                kbd::ForceKey(kbd::dik::Delete, true);
            }
            if (live && frame == 21) kbd::ClearForcedKeys();
            if (live && frame == 30) win::PostMessage(win::msg::MouseWheel, uintptr_t(uint32_t(-0x780000)), 7);
            win::PumpMessages();
            LiesTasten();
        }
    }
};

TEST_F(Wiedergabe, ARecordedGameComesBackInputForInput)
{
    replay::Record();
    Spiel(true);
    std::string fehler;
    ASSERT_TRUE(replay::Save("eingabe.txt", fehler)) << fehler;
    // This copy is taken before erhalten is cleared and serves as the reference the replay must
    // match.
    const std::vector<std::string> aufgenommen = erhalten;
    std::vector<uint8_t> datei;
    ASSERT_TRUE(os::ReadFile("eingabe.txt", datei));
    // Idle frames are one line with a count: the file stays small.
    EXPECT_LT(datei.size(), 400u) << std::string(datei.begin(), datei.end());

    erhalten.clear();
    // Live input during the replay does not count.
    win::PostMessage(win::msg::RButtonDown, win::mk::RButton, 0);
    // Q stays forced through the whole replay; the equality check below shows that it never
    // reaches a key read.
    kbd::ForceKey(kbd::dik::Q, true);
    ASSERT_TRUE(replay::Play("eingabe.txt", fehler)) << fehler;
    EXPECT_EQ(replay::CurrentMode(), replay::Mode::Replaying);
    Spiel(false);
    EXPECT_EQ(erhalten, aufgenommen);
    EXPECT_TRUE(replay::Finished());
    EXPECT_EQ(replay::Fault(), "");
    // A pump beyond the recording asks the game to end.
    erhalten.clear();
    win::PumpMessages();
    // Past the end of the recording, a pump delivers only the single message m16,0,0 and no
    // recorded input.
    EXPECT_EQ(erhalten, std::vector<std::string>{"m16,0,0"});
}

TEST_F(Wiedergabe, AGameThatLeavesTheRecordingsPathIsReported)
{
    replay::Record();
    Spiel(true);
    std::string fehler;
    ASSERT_TRUE(replay::Save("eingabe.txt", fehler)) << fehler;
    ASSERT_TRUE(replay::Play("eingabe.txt", fehler)) << fehler;
    // The recording's first frame is a pump followed by a read, and its second frame begins with a
    // pump. The next pump comes where a key read is recorded, and the fault text calls that pump
    // 2.
    win::PumpMessages();
    LiesTasten();
    win::PumpMessages();
    win::PumpMessages();  // the recording holds a key read here
    EXPECT_NE(replay::Fault().find("pumped messages at pump 2"), std::string::npos) << replay::Fault();
    EXPECT_TRUE(replay::Finished());
    // From there on no keys are fed, and every pump asks the game to end.
    erhalten.clear();
    LiesTasten();
    win::PumpMessages();
    EXPECT_EQ(erhalten, (std::vector<std::string>{"k", "m16,0,0"}));
}

TEST_F(Wiedergabe, DamagedRecordingsAreRefusedAndChangeNothing)
{
    // Each case gives a file body together with a piece of text that the error message must
    // contain.
    struct Fall {
        const char* name;
        std::string inhalt;
        const char* grund;
    } faelle[] = {
        {"empty", "", "not an input recording"},
        {"other_file", "FILTER 1\nP\n", "not an input recording"},
        {"unknown_entry", "velquor-eingabe 1\nP\nP q1\n", "line 3: unknown entry \"q1\""},
        {"short_message", "velquor-eingabe 1\nP m200,0\n", "line 2: unknown entry"},
        {"key_out_of_range", "velquor-eingabe 1\nP k1c,100\n", "key code out of range"},
        {"bad_count", "velquor-eingabe 1\n0x P\n", "bad repeat count"},
        {"huge_count", "velquor-eingabe 1\n99999999999x P k\n", "bad repeat count"},
        {"too_many", "velquor-eingabe 1\n40000000x P k\n", "too many entries"},
        {"huge_number", "velquor-eingabe 1\nP m12345678901234567,0,0\n", "unknown entry"},
    };
    // Every damaged file must fail Play, say why, and leave the mode Off, so a failed load never
    // starts a partial replay.
    for (const Fall& f : faelle) {
        // The body is written under the case's name, which Play then opens.
        Schreibe(f.name, f.inhalt);
        std::string fehler;
        EXPECT_FALSE(replay::Play(f.name, fehler)) << f.name;
        EXPECT_NE(fehler.find(f.grund), std::string::npos) << f.name << ": " << fehler;
        EXPECT_EQ(replay::CurrentMode(), replay::Mode::Off) << f.name;
    }
    std::string fehler;
    // A file that does not exist fails with its own reason, separate from the reasons for damaged
    // content.
    EXPECT_FALSE(replay::Play("missing.txt", fehler));
    EXPECT_NE(fehler.find("cannot be read"), std::string::npos) << fehler;
}

// The frame clock: time passes only by the game's own waits, from 0 whenever it is switched on.
TEST(FrameClock, MovesOnlyWhileTheGameSleeps)
{
    // Each switch-on restarts the count at 0, as the second UseFrameClock(true) below shows.
    os::UseFrameClock(true);
    EXPECT_TRUE(os::FrameClockOn());
    EXPECT_EQ(os::GetTickCount(), 0u);
    os::Sleep(25);
    os::Sleep(1);
    // 25 + 1 gives 26; reading the count twice in a row shows that reading alone never moves it.
    EXPECT_EQ(os::GetTickCount(), 26u);
    EXPECT_EQ(os::GetTickCount(), 26u);
    os::UseFrameClock(true);
    EXPECT_EQ(os::GetTickCount(), 0u);
    os::UseFrameClock(false);
    EXPECT_FALSE(os::FrameClockOn());
    // With the frame clock off the real clock is back, so only a lower bound on the 5 ms sleep can
    // be checked.
    const uint32_t t0 = os::GetTickCount();
    os::Sleep(5);
    EXPECT_GE(os::GetTickCount() - t0, 5u);
}

}  // namespace
