/*
 * Effect slots hold decoded chunks that play on any free mixer channel, and the channel pool grows
 * when every channel is busy. Music slots keep their raw file bytes. Only one slot at a time,
 * named by current, is decoded into the single Mix_Music the mixer plays, and binding another slot
 * first stores the old one's place. Each slot keeps its own running, ended and position state, and
 * NoteEnd runs before each query or change so that a track the mixer halted at its end is recorded
 * as ended. Volumes in hundredths of a decibel become mixer levels through GainFromHundredthsDb.
 */
#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/bytes.h"

namespace audio {
namespace {

// Per-slot music state; it outlives Unbind, so a track bound again later goes on from position.
struct Track {
    bool loaded = false;
    // False once the bytes failed to decode; the bytes are then cleared and RunMusic does nothing
    // for the slot.
    bool playable = false;
    std::vector<uint8_t> bytes;
    // What the game asked for: true from RunMusic until StopMusic or Unbind, and it stays true
    // after the mixer has run out.
    bool running = false;
    // Set only by NoteEnd and cleared only by RewindMusic (or a reload).
    bool ended = false;
    double position = 0;  // seconds, where a stopped track goes on
    float volume = 0;
    int32_t lengthMs = -1;  // known once the track has decoded
};

bool open = false;
int32_t effectVolume = 0;  // hundredths of a decibel
Mix_Chunk* effects[kSlots] = {};
Track tracks[kSlots];
int current = -1;             // the slot whose track the mixer holds
Mix_Music* music = nullptr;   // decoded from tracks[current].bytes
// Channels allocated at Open; PlayEffect adds this many more each time all of them are busy.
constexpr int kChannels = 32;
std::string effectFiles[kSlots];      // the name of the file each effect slot holds (the log's)
// Not owned; set by SetLog, and null turns logging off.
std::vector<std::string>* eventLog = nullptr;

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Log(const char* format, ...) {
    if (!eventLog) return;
    // vsnprintf truncates longer lines to 511 characters.
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    eventLog->push_back(line);
}

bool Valid(int slot) { return slot >= 0 && slot < kSlots; }

// For example, -600 hundredths gives a gain of 10^-0.3, about 0.501, which times MIX_MAX_VOLUME
// (128) rounds to 64.
int MixerVolume(float hundredths) { return int(std::lround(GainFromHundredthsDb(hundredths) * MIX_MAX_VOLUME)); }

Mix_Music* Decode(int slot, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return nullptr;
    Log("music %d decode", slot);
    // The RWops reads the vector in place and is closed with the music (freesrc 1), so the bytes
    // must stay unchanged while the music lives; FreeMusic and LoadMusic unbind before they
    // replace them.
    return Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
}

// SDL_mixer halts music at its end; a running track that no longer plays has ended.
void NoteEnd() {
    if (current >= 0 && tracks[current].running && !Mix_PlayingMusic()) tracks[current].ended = true;
}

int32_t LengthMs(Mix_Music* m) {
    const double s = Mix_MusicDuration(m);
    // A non-positive duration means unknown; 2.5 s becomes 2500, capped at INT32_MAX.
    return s > 0 ? int32_t(std::min(s * 1000.0, double(INT32_MAX))) : -1;
}

// The mixer's place in the bound track as the place a later run goes on from; a track at its end
// keeps none (it stays at its end until rewound).
void KeepPosition(Track& t) {
    // A negative position means the mixer cannot tell its place, and the old position then stays.
    const double pos = Mix_GetMusicPosition(music);
    if (pos >= 0 && !t.ended) t.position = pos;
}

// Takes the mixer's track away from its slot. A running track keeps its place; a stopped one kept
// it when it stopped, and a rewind since then must stand.
void Unbind() {
    if (current < 0) return;
    Track& t = tracks[current];
    // NoteEnd runs first, so a track that ran out is marked ended and KeepPosition leaves its
    // stored place alone.
    NoteEnd();
    if (music) {
        if (t.running) KeepPosition(t);
        Mix_HaltMusic();
        Mix_FreeMusic(music);
        music = nullptr;
    }
    t.running = false;
    current = -1;
}

Track* FindTrack(int slot) { return Valid(slot) && tracks[slot].loaded ? &tracks[slot] : nullptr; }

}  // namespace

float GainFromHundredthsDb(float hundredths) {
    // Dividing hundredths by 2000 gives the power of ten (20 dB per decade): -2000 gives 0.1 and 0
    // gives 1. Anything at or below kMinVolume is exact silence.
    float v = std::clamp(hundredths, float(kMinVolume), 0.0f);
    if (v <= float(kMinVolume)) return 0.0f;
    return std::pow(10.0f, v / 2000.0f);
}

bool Open(std::string& error) {
    if (open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    // 44.1 kHz, native 16-bit, stereo, 1024-sample buffer. On failure the mixer and audio
    // subsystem are shut again, so a later Open starts clean.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open = true;
    return true;
}

bool IsOpen() { return open; }

void Close() {
    if (!open) return;
    for (int i = 0; i < kSlots; ++i) {
        // FreeMusic unbinds the mixer's track before the device closes.
        FreeMusic(i);
        FreeEffect(i);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
}

bool LoadEffect(int slot, const std::string& path) {
    if (!Valid(slot)) return false;
    // The old effect is freed even when the device is closed or the new load fails, which is how a
    // failed load leaves the slot empty.
    FreeEffect(slot);
    if (!open) return false;
    effects[slot] = Mix_LoadWAV(path.c_str());
    // Keeps only the part after the last slash; with no slash, npos + 1 wraps to 0 and the whole
    // path is kept.
    effectFiles[slot] = path.substr(path.find_last_of('/') + 1);
    return effects[slot] != nullptr;
}

void FreeEffect(int slot) {
    if (!Valid(slot) || !effects[slot]) return;
    Mix_FreeChunk(effects[slot]);  // halts the channels playing it
    effects[slot] = nullptr;
}

bool EffectLoaded(int slot) { return Valid(slot) && effects[slot]; }

size_t EffectBytes(int slot) { return EffectLoaded(slot) ? effects[slot]->alen : 0; }

void SetEffectVolume(int32_t hundredths) {
    effectVolume = hundredths;
    // Channel -1 sets every allocated channel; while the device is closed only the value is
    // stored.
    if (open) Mix_Volume(-1, MixerVolume(float(hundredths)));
}

int32_t EffectVolume() { return effectVolume; }

void PlayEffect(int slot, bool loop) {
    if (!EffectLoaded(slot)) return;
    Log("effect %d%s vol %d %s", slot, loop ? " loop" : "", int(effectVolume), effectFiles[slot].c_str());
    // -1 repeats endlessly, 0 plays once.
    int loops = loop ? -1 : 0;
    if (Mix_PlayChannel(-1, effects[slot], loops) < 0) {
        // every channel busy: make room for more, all at the current effects gain
        int count = Mix_AllocateChannels(-1);
        // Channel 0's volume stands for the effects gain, since SetEffectVolume set all channels
        // alike; the enlarged pool is then set to it as a whole.
        int volume = Mix_Volume(0, -1);
        Mix_AllocateChannels(count + kChannels);
        Mix_Volume(-1, volume);
        Mix_PlayChannel(-1, effects[slot], loops);
    }
}

void StopEffect(int slot) {
    if (!EffectLoaded(slot)) return;
    Log("effect %d stop %s", slot, effectFiles[slot].c_str());
    // Mix_AllocateChannels(-1) only queries the count; every channel holding this chunk is halted.
    for (int ch = 0, n = Mix_AllocateChannels(-1); ch < n; ++ch)
        if (Mix_GetChunk(ch) == effects[slot]) Mix_HaltChannel(ch);
}

bool EffectPlaying(int slot) {
    if (!EffectLoaded(slot)) return false;
    for (int ch = 0, n = Mix_AllocateChannels(-1); ch < n; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == effects[slot]) return true;
    return false;
}

// Walks the RIFF chunks after the 12-byte header. The fmt chunk gives the byte rate at its offset
// 8, and the data chunk's size divided by it gives the length, e.g. 441000 bytes at 176400 bytes/s
// is 2500 ms. Chunks are padded to even sizes, hence the added (size & 1) in each skip.
int32_t WavLengthMs(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return -1;
    uint8_t kopf[12];
    uint32_t byteRate = 0;
    int32_t ms = -1;
    if (std::fread(kopf, 1, 12, f) == 12 && std::memcmp(kopf, "RIFF", 4) == 0 && std::memcmp(kopf + 8, "WAVE", 4) == 0) {
        uint8_t chunk[8];
        while (std::fread(chunk, 1, 8, f) == 8) {
            const uint32_t groesse = bytes::Le32(chunk + 4);
            if (std::memcmp(chunk, "fmt ", 4) == 0 && groesse >= 16) {
                uint8_t fmt[16];
                if (std::fread(fmt, 1, 16, f) != 16) break;
                byteRate = bytes::Le32(fmt + 8);
                if (std::fseek(f, long(groesse - 16 + (groesse & 1)), SEEK_CUR) != 0) break;
            } else if (std::memcmp(chunk, "data", 4) == 0) {
                // A data chunk met before any fmt chunk gives -1.
                if (byteRate > 0) ms = int32_t(std::min<uint64_t>(uint64_t(groesse) * 1000 / byteRate, INT32_MAX));
                break;
            } else if (std::fseek(f, long(groesse) + (groesse & 1), SEEK_CUR) != 0) {
                break;
            }
        }
    }
    std::fclose(f);
    return ms;
}

bool LoadMusic(int slot, std::vector<uint8_t> bytes) {
    if (!Valid(slot)) return false;
    // FreeMusic unbinds the slot if the mixer holds it, because Decode read the old bytes in
    // place.
    FreeMusic(slot);
    Track& t = tracks[slot];
    t.loaded = true;
    t.bytes = std::move(bytes);
    // The game loads its tracks before it opens the device: then the bytes are kept and tried at
    // the first run.
    t.playable = !t.bytes.empty();
    if (open) {
        // A trial decode learns whether the bytes play and how long they last; it is freed at once
        // and never bound, so the mixer's current track is untouched.
        Mix_Music* probe = Decode(slot, t.bytes);
        t.playable = probe != nullptr;
        if (probe) t.lengthMs = LengthMs(probe);
        if (probe) Mix_FreeMusic(probe);
    }
    // Undecodable bytes are dropped, but loaded stays true, so MusicLoaded still reports the slot.
    if (!t.playable) t.bytes.clear();
    return t.playable;
}

bool MusicLoaded(int slot) { return FindTrack(slot) != nullptr; }

size_t MusicBytes(int slot)
{
    const Track* t = FindTrack(slot);
    return t ? t->bytes.size() : 0;
}

void FreeMusic(int slot) {
    if (!FindTrack(slot)) return;
    if (current == slot) Unbind();
    // Resetting clears loaded, volume, position and length together.
    tracks[slot] = Track{};
}

void RunMusic(int slot) {
    Track* t = FindTrack(slot);
    if (!t || !t->playable || !open) return;
    NoteEnd();
    // A track that ran out still counts as running, so calling again does nothing until it is
    // rewound.
    if (t->running) return;
    if (current != slot) {
        // Unbind stores the old track's place; a failed decode then marks this slot unplayable for
        // good.
        Unbind();
        music = Decode(slot, t->bytes);
        if (!music) {
            t->playable = false;
            t->bytes.clear();
            return;
        }
        t->lengthMs = LengthMs(music);
        current = slot;
    }
    t->running = true;
    if (!t->ended) {  // else it stays at its end until rewound
        Mix_VolumeMusic(MixerVolume(t->volume));
        // Mix_PlayingMusic is also true while paused, so a track paused by StopMusic resumes in
        // place. After a fresh bind nothing plays yet, so the track starts and seeks to its stored
        // place.
        if (Mix_PlayingMusic()) {
            Mix_ResumeMusic();
        } else {
            Mix_PlayMusic(music, 0);
            if (t->position > 0) Mix_SetMusicPosition(t->position);
        }
    }
    Log("music %d run vol %.0f at %.3f s", slot, double(t->volume), Mix_GetMusicPosition(music));
}

void StopMusic(int slot) {
    Track* t = FindTrack(slot);
    if (!t) return;
    NoteEnd();
    if (t->running) Log("music %d stop", slot);
    // Only the bound track touches the mixer; pausing rather than halting keeps it decoded.
    if (current == slot && t->running) {
        KeepPosition(*t);
        if (Mix_PlayingMusic()) Mix_PauseMusic();
    }
    t->running = false;
}

void RewindMusic(int slot) {
    Track* t = FindTrack(slot);
    if (!t) return;
    NoteEnd();
    t->ended = false;
    t->position = 0;
    // An unbound track only gets position 0 for its next bind.
    if (current != slot) return;
    if (Mix_PlayingMusic())
        Mix_RewindMusic();
    else if (t->running)
        Mix_PlayMusic(music, 0);  // it had run out: start again
}

void SetMusicVolume(int slot, float hundredths) {
    Track* t = FindTrack(slot);
    if (!t) return;
    // Logs only real changes, so repeated calls with the same volume add no lines.
    if (t->volume != hundredths) Log("music %d vol %.0f", slot, double(hundredths));
    t->volume = hundredths;
    if (current == slot) Mix_VolumeMusic(MixerVolume(hundredths));
}

bool MusicEnded(int slot) {
    Track* t = FindTrack(slot);
    if (!t) return false;
    NoteEnd();
    return t->ended;
}

int32_t MusicLengthMs(int slot) {
    const Track* t = FindTrack(slot);
    return t ? t->lengthMs : -1;
}

bool MusicPlaying(int slot) {
    Track* t = FindTrack(slot);
    if (!t) return false;
    NoteEnd();
    return current == slot && t->running && !t->ended;
}

float MusicVolume(int slot) {
    Track* t = FindTrack(slot);
    return t ? t->volume : 0.0f;
}

void SetLog(std::vector<std::string>* target) { eventLog = target; }

}  // namespace audio
