// The town editor's overlay: previews of the current kind and the two after it, the tool bar, what
// the mouse buttons do, status lines and the name of what the kind stands for.
#include <cstdio>
#include <string>

#include "framework/font.h"
#include "framework/frame.h"
#include "framework/items.h"
#include "frontend/editor.h"
#include "framework/myapp.h"
#include "framework/szene.h"
#include "framework/tokendatei.h"
#include "framework/zeichnen.h"
#include "interaction/editor_dienste.h"
#include "townview/vorschau.h"
#include "world/ids.h"
#include "world/records.h"

namespace {

// What the two mouse buttons do with each tool (single-byte Windows-1252 texts).
struct Knopftexte {
    const char* links;
    const char* rechts;
};
constexpr Knopftexte kKnopftexte[9] = {
    {"LM: Normales Bodentile setzen", "RM: Alpha Bodentile setzen"},
    {"LM: Stadtobjekt setzen", "RM: Stadtobjekt l\xF6schen"},
    {"LM: Item setzen", "RM: Items / Partikel l\xF6schen"},
    {"LM: Sound setzen (+1 Sound)", "RM: Sound setzen (-1 Sound)"},
    {"LM: Kollisionsox setzen", "RM: Kollisionsbox l\xF6schen"},
    {"LM: Eingang setzen (+1 Art)", "RM: Eingang l\xF6schen"},
    {"LM: Partikel setzen", "RM: Partikel / Items l\xF6schen"},
    {"LM: Vegetation setzen", "RM: Vegetation l\xF6schen"},
    {nullptr, nullptr},
};

// Tool-bar icons: x and level texture.
struct Symbol {
    int x, textur;
};
// Each icon sits on the button that Werkzeugleiste tests. Tools 0..7 are at x = 32*w, then come
// 256 (grow plants), 992 (load), 960 (save) and 896 (rotation step). All are drawn 32 by 32 at y
// 736, the bar's top.
constexpr Symbol kSymbole[] = {{0, 22},   {32, 26},  {64, 24},  {96, 23},  {128, 29}, {160, 30},
                               {192, 167}, {224, 168}, {256, 171}, {992, 25}, {960, 28}, {896, 27}};

}  // namespace

std::string EditorModellName(int32_t objekt)
{
    // Token 3k + 2 of the level list, k the slot's step from 5000: the k-th entry's file name.
    TokenDatei datei;
    std::string wort;
    if (!datei.Oeffnen("Load/Level001.txt")) return wort;
    // A kind below 5000 gives a negative step count, skips the loop and so names the same entry as
    // 5000. For 5002 the first word and six more are passed over, and the eighth word is returned.
    const int32_t schritte = objekt - 5000;
    datei.Wort(wort);
    for (int32_t k = 0; k < schritte; ++k)
        for (int t = 0; t < 3; ++t)
            if (!datei.Wort(wort)) return std::string();
    return datei.Wort(wort) ? wort : std::string();
}

std::string EditorItemName(int32_t id)
{
    if (!IstItemId(id)) return std::string();
    // 1190 is shown with a fixed label instead of its ItemIds entry, and ids 1093, 1104 and 1105
    // get a band suffix on theirs.
    if (id == 1190) return "O_Strummaske";
    // ItemIds is indexed from id 1000, so id 1000 reads entry 0.
    std::string name = ItemIds[id - 1000];
    if (id == 1093) name += " (Band 1)";
    if (id == 1104) name += " (Band 2)";
    if (id == 1105) name += " (Band 3)";
    return name;
}

void ZeichneEditorHud()
{
    gfx::Device& g = *MyApp.m_pd3dDevice;
    // Previews of EditorObjekt and the two kinds after it are placed right to left: n = 0 at x
    // 960, n = 1 at 896, n = 2 at 832. Each one is the rendered preview texture with
    // BodenTexturen[20] drawn over the same 64 by 64 square.
    for (int n = 0; n < 3; ++n) {
        const int32_t slot = EditorObjekt + n;
        if (slot < 0 || slot >= MyApp::kMeshSlots) continue;  // no mesh slot: no preview
        RendereModellVorschau(slot);
        Szene.Setze2DModus();
        const float x = float(960 - 64 * n);
        g.SetTexture(MyApp.VorschauTextur);
        MyApp.Draw2D(x, 0, 64, 64);
        g.SetTexture(MyApp.BodenTexturen[20]);
        MyApp.Draw2D(x, 0, 64, 64);
    }
    Szene.Setze2DModus();
    for (const Symbol& s : kSymbole) ZeichneBild(s.textur, float(s.x), 736, 32, 32);

    const int w = EditorWerkzeug >= 0 && EditorWerkzeug <= 8 ? EditorWerkzeug : 8;
    if (kKnopftexte[w].links) {
        ZeichneSchrift(kKnopftexte[w].links, 5, 5, 2);
        ZeichneSchrift(kKnopftexte[w].rechts, 5, 20, 2);
    }
    char zeile[64];
    // Checked before StadtGitter is indexed, so off the grid the sound line is left out.
    const bool zelle = MyApp.PickX >= 0 && MyApp.PickX < GITTER_GROESSE && MyApp.PickY >= 0 && MyApp.PickY < GITTER_GROESSE;
    if (w == 3 && zelle) {
        std::snprintf(zeile, sizeof zeile, "Sound: %i", StadtGitter[MyApp.PickX][MyApp.PickY].Sound);
        ZeichneSchrift(zeile, 5, 35, 2);
    }
    // This line can share y 35 with the sound line because that one needs tool 3 and this one tool
    // 6.
    if (const char* name = w == 6 ? EditorPartikelName(EditorObjekt) : nullptr) ZeichneSchrift(name, 5, 35, 2);

    std::snprintf(zeile, sizeof zeile, "FPS: %f", double(MyApp.FPS));
    ZeichneSchrift(zeile, 2, 660, 2);
    std::snprintf(zeile, sizeof zeile, "Objektcounter: %i", MyApp.Objektcounter);
    ZeichneSchrift(zeile, 2, 675, 2);
    std::snprintf(zeile, sizeof zeile, "Pick-X, Y: %i, %i", MyApp.PickX, MyApp.PickY);
    ZeichneSchrift(zeile, 2, 690, 2);
    std::snprintf(zeile, sizeof zeile, "Editor-Objekt: %i", EditorObjekt);
    ZeichneSchrift(zeile, 2, 705, 2);

    if (w == 1) ZeichneSchrift(EditorModellName(EditorObjekt).c_str(), 2, 720, 0);
    if (w == 2) {
        const std::string name = EditorItemName(EditorObjekt);
        if (!name.empty()) ZeichneSchrift(name.c_str(), 2, 720, 0);
    }
    Szene.Setze3DKamera();
}
