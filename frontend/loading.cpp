// The start-up loading sequence (modes 0-999): everything beyond the start-up data, in one frame,
// with a growing bar over the loading picture between the steps. Ends in mode 13000.
#include <cstring>
#include <string>

#include "framework/frame.h"
#include "framework/items.h"
#include "framework/lists.h"
#include "framework/music.h"
#include "framework/myapp.h"
#include "framework/packarchiv.h"
#include "framework/services_frontend.h"
#include "framework/setup.h"
#include "framework/sound.h"
#include "framework/szene.h"
#include "framework/texte.h"
#include "framework/widepath.h"
#include "frontend/screen_frame.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/window.h"
#include "townview/weather.h"
#include "world/anzeige.h"
#include "world/records.h"
#include "world/save_load.h"

namespace {

// A cursor slot of CursorTabelle and the file that fills it from Data/Pack15.gzp.
struct Zeiger {
    int slot;
    const char* datei;
};
constexpr Zeiger kZeiger[7] = {
    {0, "blank.cur"}, {1, "heilen.cur"}, {2, "Bewegen.cur"}, {3, "Angreifen.cur"},
    {4, "Sprechen.cur"}, {5, "Sanduhr.cur"}, {6, "Drehen.cur"},
};

struct Musik {
    int slot;
    const char* datei;
};
// Slots 0, 1, 2, 4 and 5 are filled, and MusikTrack 4, set below, selects Hauptmenue.mp3.
constexpr Musik kMusik[5] = {
    {0, "Ingame.mp3"}, {1, "Ingame2.mp3"}, {2, "Enemy.mp3"}, {4, "Hauptmenue.mp3"}, {5, "Kampf.mp3"},
};


void TextTabellen()
{
    // Without a pack for the language none of the four tables is loaded, and the bar stays at 126
    // until 168 is drawn after LiesSlotNamen.
    const char* pack = TextPack();
    if (!pack) return;
    MitEntpackterDatei(pack, "Text_Standard.txt", [] { LadeTextStandard("Text_Standard.txt"); });
    ZeichneLadebalken(140);
    MitEntpackterDatei(pack, "namen_m.txt", [] { LadeNamen("namen_m.txt"); });
    ZeichneLadebalken(154);
    MitEntpackterDatei(pack, "Sprechen.txt", [] { LadeSprechen("Sprechen.txt"); });
    MitEntpackterDatei(pack, "mitwirkende.txt", [] { LadeMitwirkende("mitwirkende.txt"); });
}

}  // namespace

void DatenLaden()
{
    const PackVerzeichnisse verzeichnisse;
    gfx::Device* g = MyApp.m_pd3dDevice.get();
    Szene.Setze2DModus();
    // The loading picture, texture 41, is drawn full screen and presented once. A failed Present
    // only shows a message, and loading goes on.
    ZeichneBild(41, 0, 0, 1024, 768);
    g->EndScene();
    if (!g->Present()) os::MessageBox("EndScene() Nr: 001", "Error");

    EditorAktiv = 0;
    // The bar grows in steps of 14, from 14 here to 238 at the end.
    ZeichneLadebalken(14);
    MenueZaehlerNullen(false);
    ZeichneLadebalken(28);

    // Each drop starts on a 10-unit grid: x and z from 0 to 290 (Zufall() % 30 gives 0..29), y
    // from 0 to 490.
    for (auto& tropfen : RegenTropfen) {
        tropfen.x = static_cast<float>(10 * (Zufall() % 30));
        tropfen.y = static_cast<float>(10 * (Zufall() % 50));
        tropfen.z = static_cast<float>(10 * (Zufall() % 30));
    }
    ZeichneLadebalken(42);

    LadeLevelModelle(kLevelListe);
    LadeMeshes(kMeshListe);
    ZeichneLadebalken(56);
    LadeSchrift(kSchriftListen[0], 0);
    LadeSchrift(kSchriftListen[1], 1);
    LadeSchrift(kSchriftListen[3], 3);
    ZeichneLadebalken(70);
    LadeEnergieTexturen(kLevelListe);
    ZeichneLadebalken(84);
    LadeItems(kItemListe);
    ZeichneLadebalken(98);
    LadeBodenTiles(kBodenListe);
    ZeichneLadebalken(112);
    LadeFigAnims(kFigAnimsListe);
    ZeichneLadebalken(126);

    TextTabellen();
    LiesSlotNamen();
    ZeichneLadebalken(168);

    for (const Zeiger& z : kZeiger)
        MitEntpackterDatei("Data/Pack15.gzp", z.datei, [&] { CursorTabelle[z.slot] = os::LoadCursorFile(z.datei); });
    // Slot 2, Bewegen.cur.
    CursorIndex = 2;
    ZeichneLadebalken(182);

    // The music slots keep the tracks in memory, so the unpacked files can go at once.
    for (const Musik& m : kMusik)
        MitEntpackterDatei("Data/Pack13.gzp", m.datei, [&] { LadeMusik(m.slot, Breit(m.datei).c_str()); });
    ZeichneLadebalken(196);

    MusikTrack = 4;
    // Sound is set up with the window handle before any effect below is loaded.
    SoundInit(win::Handle());
    ZeichneLadebalken(210);

    // The effect files stay unpacked until shut-down deletes them.
    for (int id = 0; id < kSoundDateienAnzahl; ++id) {
        // The channel numbered Sprachkanal takes its sound from Data/Speak directly, not from the
        // pack.
        if (id == Sprachkanal) {
            LadeSound(L"Data/Speak/Tutorial/0135.wav", id);
            continue;
        }
        // Each effect is unpacked into the working directory and loaded from there under the same
        // name, widened.
        EntpackeDatei("Data/Pack13.gzp", SoundDateien[id]);
        LadeSound(Breit(SoundDateien[id]).c_str(), id);
    }
    ZeichneLadebalken(224);

    GespraechsPhase = 0;
    SpielModus = 13000;
    ZeichneLadebalken(238);
}
