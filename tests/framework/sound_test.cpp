#include "framework/sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "framework/shell.h"
#include "framework/widepath.h"
#include "platform/audio.h"
#include "tests/audio_files.h"
#include "world/records.h"

namespace {

// Each test runs in a folder of its own, since the fallback is named relative to the working folder.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = std::filesystem::current_path();
        dir = testfiles::Folder("sound_" + std::string(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::current_path(dir);
        std::filesystem::create_directories("Data/Speak");
        testfiles::WriteWav("click.wav", 0.15);
        testfiles::WriteWav("wind.wav", 0.15, 200);
        testfiles::WriteWav("Data/Speak/0.wav", 0.15, 300);
        SetupWerte.SOUND = 1;
        SetupWerte.SOUND_VOLUME = 0;
        ASSERT_TRUE(SoundInit(nullptr));
    }
    void TearDown() override {
        SoundBeenden();
        std::filesystem::current_path(home);
        std::filesystem::remove_all(dir);
    }
    static bool Ends(int32_t slot) {
        for (int i = 0; i < 500 && SoundLaeuft(slot) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return SoundLaeuft(slot) == 1;
    }
    std::filesystem::path home;
    std::string dir;
};

TEST_F(SoundTest, PlayingBeforeDuringAndAfterAShortSound) {
    EXPECT_EQ(SoundLaeuft(6), 1);  // empty slot
    LadeSound(L"click.wav", 6);
    EXPECT_EQ(SoundLaeuft(6), 1);
    SpieleSound(6);
    EXPECT_EQ(SoundLaeuft(6), 0);  // at once, so a wait for the line to end never skips it
    EXPECT_TRUE(Ends(6));
}

TEST_F(SoundTest, LoopRunsUntilStopped) {
    LadeSound(L"wind.wav", 15);
    SpieleSoundSchleife(15);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(SoundLaeuft(15), 0);
    StoppeSound(15);
    EXPECT_EQ(SoundLaeuft(15), 1);
}

// The players' path: a loop plays on over many frames, many times its length, and the game's
// "is it still playing" is the mixer's answer, for the loop and for a one-shot beside it.
TEST_F(SoundTest, OnTheMixerALoopPlaysOnOverManyFramesAndTheAnswerIsTheMixers) {
    LadeSound(L"wind.wav", 15);
    LadeSound(L"click.wav", 6);
    SpieleSoundSchleife(15);
    SpieleSound(6);
    int klick = 0, danach = 0;
    for (int frame = 0; frame < 3000 && danach < 100; ++frame) {
        ++BildNummer;
        ASSERT_EQ(SoundLaeuft(15), 0) << frame;
        ASSERT_TRUE(audio::EffectPlaying(15)) << frame;
        // The mixer ends a sound once: between two of its readings that agree, the answer is theirs.
        const bool vorher = audio::EffectPlaying(6);
        const int32_t antwort = SoundLaeuft(6);
        if (vorher == audio::EffectPlaying(6)) {
            ASSERT_EQ(antwort, vorher ? 0 : 1) << frame;
        }
        (antwort == 0 ? klick : danach) += 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(klick, 0);
    EXPECT_EQ(danach, 100);  // half a second and more after the click: the loop of 0.15 s went round
    StoppeSound(15);
    EXPECT_EQ(SoundLaeuft(15), 1);
    EXPECT_FALSE(audio::EffectPlaying(15));
}

TEST_F(SoundTest, SoundOffStillLoadsButPlaysNothing) {
    SetupWerte.SOUND = 0;
    LadeSound(L"click.wav", 6);
    LadeSound(L"wind.wav", 15);
    EXPECT_TRUE(audio::EffectLoaded(6));
    EXPECT_TRUE(audio::EffectLoaded(15));
    SpieleSound(6);
    SpieleSoundSchleife(15);
    EXPECT_EQ(SoundLaeuft(6), 1);
    EXPECT_EQ(SoundLaeuft(15), 1);
}

TEST_F(SoundTest, MissingFileFallsBackToTheSpeechSlot) {
    LadeSound(L"click.wav", 7);
    LadeSound(L"Data/Speak/123.wav", 7);
    EXPECT_FALSE(audio::EffectLoaded(7));  // loading again released the old sound
    EXPECT_TRUE(audio::EffectLoaded(Sprachkanal));
    SpieleSound(Sprachkanal);
    EXPECT_EQ(SoundLaeuft(Sprachkanal), 0);
    EXPECT_TRUE(Ends(Sprachkanal));
}

TEST_F(SoundTest, MissingFallbackLeavesTheSpeechSlotEmpty) {
    LadeSound(L"click.wav", Sprachkanal);
    std::filesystem::remove("Data/Speak/0.wav");
    LadeSound(L"Data/Speak/55.wav", Sprachkanal);
    EXPECT_FALSE(audio::EffectLoaded(Sprachkanal));
    EXPECT_EQ(SoundLaeuft(Sprachkanal), 1);
}

TEST_F(SoundTest, SlotsOutsideTheRangeAreIgnored) {
    LadeSound(L"click.wav", 6);
    for (int32_t slot : {-1, -32000, 100, 32000}) {
        LadeSound(L"click.wav", slot);
        LadeSound(L"missing.wav", slot);  // not even the fallback
        SpieleSound(slot);
        SpieleSoundSchleife(slot);
        StoppeSound(slot);
        EXPECT_EQ(SoundLaeuft(slot), 1);
    }
    EXPECT_FALSE(audio::EffectLoaded(Sprachkanal));
    SpieleSound(30);  // an empty slot in range
    EXPECT_EQ(SoundLaeuft(30), 1);
}

TEST_F(SoundTest, OneShotSetsTheEffectsVolumeAndLoopsKeepIt) {
    LadeSound(L"click.wav", 6);
    LadeSound(L"wind.wav", 13);
    SetupWerte.SOUND_VOLUME = -1000;
    SpieleSound(6);
    EXPECT_EQ(audio::EffectVolume(), -1000);
    SetupWerte.SOUND_VOLUME = -2500;
    SpieleSoundSchleife(13);
    EXPECT_EQ(audio::EffectVolume(), -1000);  // until the next one-shot
    SpieleSound(6);
    EXPECT_EQ(audio::EffectVolume(), -2500);
    EXPECT_EQ(SetupWerte.SOUND_VOLUME, -2500);
}

TEST_F(SoundTest, TheFrameClockCountsAnEffectInFramesNotByTheMixer) {
    // 0.15 s at 40 frames a second: 6 frames, however long the mixer takes to play it.
    SoundUhrNachBildern(40);
    LadeSound(L"click.wav", 6);
    LadeSound(L"wind.wav", 15);
    SpieleSound(6);
    SpieleSoundSchleife(15);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(audio::EffectPlaying(6));  // the mixer is done with it ...
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(SoundLaeuft(6), 0) << k;  // ... the frames are not
        BildNummer += 1;
    }
    EXPECT_EQ(SoundLaeuft(6), 1);
    EXPECT_EQ(SoundLaeuft(15), 0);  // a loop plays until stopped
    SpieleSound(6);
    StoppeSound(6);
    StoppeSound(15);
    EXPECT_EQ(SoundLaeuft(6), 1);
    EXPECT_EQ(SoundLaeuft(15), 1);
    // Loading anew stops the slot; effects off play nothing.
    SpieleSound(6);
    LadeSound(L"click.wav", 6);
    EXPECT_EQ(SoundLaeuft(6), 1);
    SetupWerte.SOUND = 0;
    SpieleSound(6);
    EXPECT_EQ(SoundLaeuft(6), 1);
    SoundUhrNachBildern(0);
}

TEST(SoundWithoutInit, TheFrameClockCountsWithoutADeviceToo) {
    const std::string dir = testfiles::Folder("sound_ohne_geraet");
    testfiles::WriteWav(dir + "/click.wav", 0.15);
    SetupWerte.SOUND = 1;
    SoundUhrNachBildern(40);
    LadeSound(Breit((dir + "/click.wav").c_str()).c_str(), 6);
    SpieleSound(6);
    BildNummer += 5;
    EXPECT_EQ(SoundLaeuft(6), 0);
    BildNummer += 1;
    EXPECT_EQ(SoundLaeuft(6), 1);
    SoundUhrNachBildern(0);
    SoundBeenden();
    std::filesystem::remove_all(dir);
}

TEST(SoundWithoutInit, LoadingAndPlayingAreHarmless) {
    SetupWerte.SOUND = 1;
    LadeSound(L"nothing.wav", 3);
    SpieleSound(3);
    EXPECT_EQ(SoundLaeuft(3), 1);
    EXPECT_FALSE(audio::EffectLoaded(Sprachkanal));
    SoundBeenden();
}

}  // namespace
