#pragma once
// The resource list files: each entry names a file in a pack, which is unpacked, handed to a MyApp
// loader and deleted again. Reading ends at the first token that cannot be read; slots and
// indexes outside their table are passed over.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/vorlader.h"
#include "platform/image.h"

// The nine list files of a language pack: unpacked at start-up, deleted at shut-down.
constexpr int kListenDateiAnzahl = 9;
extern const char* const ListenDateien[kListenDateiAnzahl];

// The pack of font 0..3's glyphs for the language; null for a language without fonts.
const char* SchriftPack(int32_t font);

// The list files the loading sequence loads from (and the texture count reads before it).
constexpr const char* kLevelListe = "Level001.txt";
constexpr const char* kMeshListe = "s_Mesh.txt";
constexpr const char* kBodenListe = "Boden.txt";
constexpr const char* kSchriftListen[4] = {"Schrift000.txt", "Schrift001.txt", "Schrift002.txt", "Schrift003.txt"};

// The packs of the textures and models the lists name.
constexpr const char* kModellPack = "Data/Pack9.gzp";
constexpr const char* kModellTexturPack = "Data/Pack10.gzp";
constexpr const char* kSlotTexturPack = "Data/Pack11.gzp";
constexpr const char* kEnergiePack = "Data/Pack4.gzp";
constexpr const char* kBodenPack = "Data/Pack2.gzp";
constexpr const char* kFigAnimsPack = "Data/Pack12.gzp";

// Each loader reads its list first, as the Lese function gives it (the texture plan reads the same
// lists before anything is made), then loads the entries in order.
struct ModellEintrag {
    std::string mesh;
    int32_t slot = 0;
    std::string textur;  // the slot's own texture; empty for none
};
std::vector<ModellEintrag> LeseMeshes(const char* file);
void LadeMeshes(const char* file);
std::vector<ModellEintrag> LeseLevelModelle(const char* file);
void LadeLevelModelle(const char* file);
void LadeLevelTexturen(const char* file);
// The same in two steps: the list read, all its pictures decoding on worker threads from then on
// (while the window and the device start, when nothing takes them yet), and later the textures made
// in the list's order.
struct LevelTexturen {
    static constexpr const char* kPack = "Data/Pack3.gzp";
    std::vector<int32_t> indizes;
    std::vector<std::string> namen;
    std::unique_ptr<Vorlader<image::Image>> bilder;
};
LevelTexturen LeseLevelTexturen(const char* file);
LevelTexturen LeseLevelTexturenListe(const char* file);  // the list alone, nothing decoded
void LadeLevelTexturen(LevelTexturen& texturen);
std::vector<std::string> LeseEnergieTexturen(const char* file);
void LadeEnergieTexturen(const char* file);
std::vector<std::string> LeseSchrift(const char* file);  // the glyphs' files, 100 at most
void LadeSchrift(const char* file, int32_t font);
std::vector<std::string> LeseBodenTiles(const char* file);
void LadeBodenTiles(const char* file);
// The figure animations' list among the list files, which the loading sequence loads.
constexpr const char* kFigAnimsListe = "Fig_Anims.txt";
void LadeFigAnims(const char* file);
// The figure animations' meshes read and decoded from now on, all of them ahead rather than a few
// (the intro's time is idle for the workers); the next LadeFigAnims of the same list takes them.
void LadeFigAnimsVoraus(const char* file);
// What was read ahead, dropped (a fresh start of the program).
void VergissFigAnimsVoraus();
