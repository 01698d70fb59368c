#pragma once
// Which sounds a step starts, by slot and file: the sound output opened (SDL's dummy driver in the
// tests), in a folder of its own a short WAV at every path the step may load, the given effect slots
// loaded, and the mixer's log of every start. A spoken line whose path differs from the ones written
// finds no file (nor the fallback), so it starts nothing: the log holds the whole path's choice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "framework/sound.h"
#include "platform/audio.h"
#include "tests/audio_files.h"
#include "world/records.h"

class TonMitschnitt {
public:
    TonMitschnitt(std::initializer_list<const char*> sprache, std::initializer_list<int> effekte)
    {
        vorher_ = std::filesystem::current_path();
        ordner_ = std::filesystem::path(::testing::TempDir()) / ("velquor_toene_" + std::to_string(getpid()));
        std::filesystem::remove_all(ordner_);
        std::filesystem::create_directories(ordner_);
        std::filesystem::current_path(ordner_);
        for (const char* pfad : sprache) {
            std::filesystem::create_directories(std::filesystem::path(pfad).parent_path());
            testfiles::WriteWav(pfad, 0.05);
        }
        std::string fehler;
        EXPECT_TRUE(audio::Open(fehler)) << fehler;
        testfiles::WriteWav("effekt.wav", 0.05);
        for (int slot : effekte) LadeSound(L"effekt.wav", slot);
        tonVorher_ = SetupWerte.SOUND;
        SetupWerte.SOUND = 1;
        audio::SetLog(&log_);
    }
    ~TonMitschnitt()
    {
        audio::SetLog(nullptr);
        SoundBeenden();
        SetupWerte.SOUND = tonVorher_;
        std::filesystem::current_path(vorher_);
        std::filesystem::remove_all(ordner_);
    }
    TonMitschnitt(const TonMitschnitt&) = delete;
    TonMitschnitt& operator=(const TonMitschnitt&) = delete;

    // "slot file" of every sound started since the last call, in order (stops left out).
    std::vector<std::string> Gestartet()
    {
        std::vector<std::string> starts;
        for (const std::string& zeile : log_) {
            // "effect <slot>[ loop] vol <volume> <file>"
            std::istringstream in(zeile);
            std::string art, slot, wort, datei;
            in >> art >> slot >> wort;
            if (art != "effect" || wort == "stop") continue;
            while (in >> wort) datei = wort;
            starts.push_back(slot + " " + datei);
        }
        log_.clear();
        return starts;
    }

private:
    std::filesystem::path vorher_, ordner_;
    std::vector<std::string> log_;
    int32_t tonVorher_ = 0;
};
