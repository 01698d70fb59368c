#pragma once
// Small sound, music and video files made by the audio tests themselves.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/tools.h"

namespace testfiles {

// A folder of its own for one test program run.
inline std::string Folder(const std::string& name) {
    std::filesystem::path p = std::filesystem::temp_directory_path() /
                              ("velquor_" + name + "_" + std::to_string(getpid()));
    std::filesystem::create_directories(p);
    return p.string();
}

// A 16-bit mono WAV of a sine tone.
inline void WriteWav(const std::string& path, double seconds, double frequency = 440) {
    const uint32_t rate = 22050, samples = uint32_t(seconds * rate), bytes = samples * 2;
    std::vector<uint8_t> f;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) f.push_back(uint8_t(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { f.push_back(uint8_t(v)); f.push_back(uint8_t(v >> 8)); };
    auto tag = [&](const char* t) { f.insert(f.end(), t, t + 4); };
    tag("RIFF"); u32(36 + bytes); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    tag("data"); u32(bytes);
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t(12000 * std::sin(6.2831853 * frequency * i / rate))));
    FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(f.data(), 1, f.size(), out);
    std::fclose(out);
}

inline bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// An MP3 of a tone over noise, encoded as the game's music is. The noise, like the drums of the
// game's tracks, makes the encoder use its bit reservoir, whose bytes a decoder that seeks into the
// track lacks.
inline bool WriteMp3(const std::string& path, double seconds, double frequency = 440) {
    constexpr int rate = 22050;
    std::vector<float> samples(size_t(seconds * rate));
    uint32_t noise = 1;
    for (size_t i = 0; i < samples.size(); ++i) {
        noise = noise * 1664525u + 1013904223u;
        samples[i] = 0.25f * float(std::sin(6.2831853 * frequency * double(i) / rate)) +
                     0.2f * (float(noise >> 8) / 8388608.0f - 1.0f);
    }
    const std::string wav = path + ".wav";
    content::WriteBytes(wav, content::EncodeWav(samples, rate));
    const bool ok = Run(content::Mp3Command(wav, path));
    std::filesystem::remove(wav);
    return ok;
}

// The mixer's place in seconds right after a music start, from the sound log's line of it ("music
// <slot> run vol <volume> at <seconds> s"); -1 for another line.
inline double MusicStartSeconds(const std::string& line) {
    int slot = 0;
    float volume = 0;
    double at = -1;
    return std::sscanf(line.c_str(), "music %d run vol %f at %lf s", &slot, &volume, &at) == 3 ? at : -1;
}

// A small AVI with a test picture and a tone.
inline bool WriteAvi(const std::string& path, double seconds) {
    std::string d = std::to_string(seconds);
    return Run("ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:rate=10:duration=" + d +
               " -f lavfi -i sine=frequency=440:duration=" + d + " -c:v mpeg4 -c:a pcm_s16le '" + path + "'");
}

inline std::vector<uint8_t> ReadAll(const std::string& path) {
    std::vector<uint8_t> data;
    if (FILE* in = std::fopen(path.c_str(), "rb")) {
        uint8_t buf[65536];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) data.insert(data.end(), buf, buf + n);
        std::fclose(in);
    }
    return data;
}

}  // namespace testfiles
