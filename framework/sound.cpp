#include "framework/sound.h"

#include <string>

#include "framework/shell.h"
#include "framework/widepath.h"
#include "platform/audio.h"
#include "platform/os.h"
#include "world/records.h"


const char* const SoundDateien[kSoundDateienAnzahl] = {
    "miss.wav", "Schlag000.wav", "YesSir.wav", "Ready.wav", "Yes.wav", "Hmm.wav", "Click.wav",
    "np.wav", "AllRight.wav", "iwillgo.wav", "Yeah.wav", "Flug.wav", "Blitz000.wav", "Regen.wav",
    "Pistole000.wav", "Wind000.wav", "Footstep.wav", "Stempel.wav", "Gewehr000.wav",
    nullptr,  // the speech slot
    "Blitz001.wav", "Nachladen.wav", "Info.wav", "Equip.wav", "Item.wav", "Scroll_Text.wav",
};
namespace {
bool GueltigerSlot(int32_t slot) { return slot >= 0 && slot < kSoundSlots; }

constexpr const char* kErsatzZeile = "Data/Speak/0.wav";

// The frame clock of the slots: the file's length read from its header (-1: none), the frame at
// which the last one-shot started is over, and whether a loop runs.
struct SlotUhr {
    int32_t ms = -1;
    uint32_t ende = 0;
    bool schleife = false;
};
int32_t bilderJeSekunde = 0;  // 0: the mixer says whether a slot plays
SlotUhr uhren[kSoundSlots];
}  // namespace

bool SoundInit(SDL_Window*) {
    std::string fehler;
    if (!audio::Open(fehler)) return false;
    audio::SetEffectVolume(SetupWerte.SOUND_VOLUME);
    return true;
}

void LadeSound(const wchar_t* pfad, int32_t slot) {
    if (!GueltigerSlot(slot)) return;
    const std::string datei = os::ResolvePath(Utf8Pfad(pfad));
    // Loading stops the slot. The frame clock reads the lengths, whether a device is open or not;
    // the mixer needs none of them.
    uhren[slot] = SlotUhr{bilderJeSekunde > 0 ? audio::WavLengthMs(datei) : -1};
    if (bilderJeSekunde > 0 && uhren[slot].ms < 0)
        uhren[Sprachkanal] = SlotUhr{audio::WavLengthMs(os::ResolvePath(kErsatzZeile))};
    // Without a sound system there is nothing to load into.
    if (!audio::IsOpen()) return;
    if (audio::LoadEffect(slot, datei)) return;
    // Tried once only: when the fallback is missing too, the speech slot stays empty.
    audio::LoadEffect(Sprachkanal, os::ResolvePath(kErsatzZeile));
}

// What the frame clock counts of a start: a one-shot from this frame for its length, a loop until stopped.
void StarteUhr(int32_t slot, bool schleife) {
    if (!GueltigerSlot(slot) || SetupWerte.SOUND == 0 || uhren[slot].ms <= 0) return;
    SlotUhr& u = uhren[slot];
    if (schleife) u.schleife = true;
    else u.ende = BildNummer + SoundUhrBilder(u.ms);
}

void SpieleSound(int32_t slot) {
    StarteUhr(slot, false);
    if (!audio::EffectLoaded(slot) || SetupWerte.SOUND == 0) return;
    audio::SetEffectVolume(SetupWerte.SOUND_VOLUME);
    audio::PlayEffect(slot, false);
}

// Loops play at the effects volume of the last one-shot.
void SpieleSoundSchleife(int32_t slot) {
    StarteUhr(slot, true);
    if (!audio::EffectLoaded(slot) || SetupWerte.SOUND == 0) return;
    audio::PlayEffect(slot, true);
}

int32_t SoundLaeuft(int32_t slot) {
    if (bilderJeSekunde == 0) return audio::EffectPlaying(slot) ? 0 : 1;
    if (!GueltigerSlot(slot)) return 1;
    const SlotUhr& u = uhren[slot];
    return u.schleife || int32_t(u.ende - BildNummer) > 0 ? 0 : 1;
}

void StoppeSound(int32_t slot) {
    if (GueltigerSlot(slot)) {
        uhren[slot].ende = BildNummer;
        uhren[slot].schleife = false;
    }
    audio::StopEffect(slot);
}

void SoundBeenden() {
    VergissToene();
    audio::Close();
}

void SoundUhrNachBildern(int32_t n) {
    bilderJeSekunde = n > 0 ? n : 0;
    for (SlotUhr& u : uhren) {
        u.ende = BildNummer;
        u.schleife = false;
    }
}

int32_t SoundUhrBilderJeSekunde() { return bilderJeSekunde; }

uint32_t SoundUhrBilder(int32_t ms) { return uint32_t((int64_t(ms) * bilderJeSekunde + 999) / 1000); }

void VergissToene() {
    for (SlotUhr& u : uhren) u = SlotUhr{};
}
