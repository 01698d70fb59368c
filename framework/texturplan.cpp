#include "framework/texturplan.h"

#include <chrono>
#include <optional>
#include <string>

#include "framework/dateinamen.h"
#include "framework/items.h"
#include "framework/lists.h"
#include "framework/packarchiv.h"
#include "framework/vorlader.h"
#include "platform/image.h"
#include "platform/os.h"
#include "platform/xfile.h"

namespace {

double planMs = 0;

void Zaehle(std::vector<gfx::TextureCount>& groessen, const std::vector<uint8_t>& daten)
{
    int width = 0, height = 0;
    if (!image::ReadSize(daten.data(), daten.size(), width, height)) return;  // its loader reports it
    for (gfx::TextureCount& c : groessen)
        if (c.width == width && c.height == height) {
            ++c.count;
            return;
        }
    groessen.push_back({width, height, 1});
}

void ZaehleAusPack(std::vector<gfx::TextureCount>& groessen, const char* pack, const std::vector<std::string>& namen)
{
    if (!pack || namen.empty()) return;
    for (const std::optional<std::vector<uint8_t>>& daten : LiesPackEintraege(pack, namen))
        if (daten) Zaehle(groessen, *daten);
}

// The textures the models' materials name, one per material as the model loader makes them; the
// models are decoded on worker threads for it.
std::vector<std::string> ModellTexturen(const std::vector<std::string>& modelle)
{
    std::vector<std::string> namen;
    Vorlader<gfx::MeshData> vorlader(kModellPack, modelle, gfx::DecodeXFile, modelle.size());
    for (size_t i = 0; i < modelle.size(); ++i)
        if (const gfx::MeshData* mesh = vorlader.Nimm(i))
            for (const gfx::MeshMaterial& m : mesh->materials)
                if (!m.textureFile.empty()) namen.push_back(m.textureFile);
    return namen;
}

}  // namespace

std::vector<gfx::TextureCount> TexturenDerLadung()
{
    const PackVerzeichnisse verzeichnisse;
    std::vector<gfx::TextureCount> groessen;
    ZaehleAusPack(groessen, LevelTexturen::kPack, LeseLevelTexturenListe("Level001.txt").namen);
    const char* const schriften[4] = {"Schrift000.txt", "Schrift001.txt", "Schrift002.txt", "Schrift003.txt"};
    for (int32_t font = 0; font < 4; ++font) ZaehleAusPack(groessen, SchriftPack(font), LeseSchrift(schriften[font]));

    std::vector<std::string> modelle, slotTexturen, icons;
    for (const ModellEintrag& e : LeseLevelModelle("Level001.txt")) {
        modelle.push_back(e.mesh);
        if (!e.textur.empty()) slotTexturen.push_back(e.textur);
    }
    for (const ModellEintrag& e : LeseMeshes("s_Mesh.txt")) modelle.push_back(e.mesh);
    if (const std::optional<std::vector<ItemEintrag>> items = LeseItems("Items.txt"))
        for (const ItemEintrag& e : *items) {
            if (e.k == 0) modelle.push_back(kItemKiste);
            // The skins are read from the working directory, as their loader reads them.
            std::vector<uint8_t> daten;
            if (e.skin != "NULL" && IstSichererDateiname(e.skin) && os::ReadFile(e.skin, daten)) Zaehle(groessen, daten);
            icons.push_back(e.icon);
        }
    ZaehleAusPack(groessen, kSlotTexturPack, slotTexturen);
    ZaehleAusPack(groessen, kModellTexturPack, ModellTexturen(modelle));
    ZaehleAusPack(groessen, kEnergiePack, LeseEnergieTexturen("Level001.txt"));
    ZaehleAusPack(groessen, kIconPack, icons);
    ZaehleAusPack(groessen, kBodenPack, LeseBodenTiles("Boden.txt"));
    return groessen;
}

void ReserviereTexturen(gfx::Device& device)
{
    const auto t0 = std::chrono::steady_clock::now();
    device.ReserveTextures(TexturenDerLadung());
    planMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double TexturPlanMs() { return planMs; }
