/*
 * Plays one spoken line at a time in the speech slot and reports whether it still plays.
 */
#include "interaction/sprache.h"

#include "framework/sound.h"
#include "framework/widepath.h"

void SprichZeile(const char* pfad) {
    StoppeSound(Sprachkanal);
    LadeSound(Breit(pfad).c_str(), Sprachkanal);
    SpieleSound(Sprachkanal);
}

bool ZeileLaeuft() { return SoundLaeuft(Sprachkanal) == 0; }

void StoppeZeile() { StoppeSound(Sprachkanal); }
