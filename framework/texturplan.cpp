#include "framework/texturplan.h"

#include <chrono>
#include <optional>
#include <string>

#include "framework/dateinamen.h"
#include "framework/items.h"
#include "framework/lists.h"
#include "framework/packarchiv.h"
#include "platform/image.h"
#include "platform/os.h"
#include "platform/xfile.h"

namespace {

double planMs = 0;

// Enough for the header of every format the image reader knows, and mostly for a JPEG's frame header.
constexpr size_t kKopfBytes = 512;

// False where the header does not tell the size.
bool Zaehle(std::vector<gfx::TextureCount>& groessen, const std::vector<uint8_t>& daten)
{
    int width = 0, height = 0;
    if (!image::ReadSize(daten.data(), daten.size(), width, height)) return false;
    for (gfx::TextureCount& c : groessen)
        if (c.width == width && c.height == height) {
            ++c.count;
            return true;
        }
    groessen.push_back({width, height, 1});
    return true;
}

// The textures the models' materials name, one per material as the model loader makes them, read
// one model at a time with their geometry passed over. On this thread: a worker beside it gained
// nothing on two cores, busy with the level textures then. A damaged model may name textures its
// loader then never makes: their places stay unused, nothing worse.
std::vector<std::string> ModellTexturen(const std::vector<std::string>& modelle)
{
    std::vector<std::string> namen;
    LiesPackEintraegeEinzeln(kModellPack, modelle, [&](size_t, std::vector<uint8_t>* daten) {
        std::vector<std::string> texturen;
        std::string fehler;
        if (daten && gfx::ReadXFileTextureNames(daten->data(), daten->size(), texturen, fehler))
            namen.insert(namen.end(), texturen.begin(), texturen.end());
    });
    return namen;
}

}  // namespace

void ZaehleAusPack(std::vector<gfx::TextureCount>& groessen, const char* pack, const std::vector<std::string>& namen)
{
    if (!pack || namen.empty()) return;
    std::vector<std::string> ganz;
    LiesPackEintraegeEinzeln(
        pack, namen,
        [&](size_t i, std::vector<uint8_t>* kopf) {
            if (kopf && !Zaehle(groessen, *kopf) && kopf->size() == kKopfBytes) ganz.push_back(namen[i]);
        },
        kKopfBytes);
    if (ganz.empty()) return;
    LiesPackEintraegeEinzeln(pack, ganz, [&](size_t, std::vector<uint8_t>* daten) {
        if (daten) Zaehle(groessen, *daten);  // its loader reports one that tells no size
    });
}

std::vector<gfx::TextureCount> TexturenDerLadung()
{
    const PackVerzeichnisse verzeichnisse;
    std::vector<gfx::TextureCount> groessen;
    ZaehleAusPack(groessen, LevelTexturen::kPack, LeseLevelTexturenListe(kLevelListe).namen);
    for (int32_t font = 0; font < 4; ++font) ZaehleAusPack(groessen, SchriftPack(font), LeseSchrift(kSchriftListen[font]));

    std::vector<std::string> modelle, slotTexturen, icons;
    for (const ModellEintrag& e : LeseLevelModelle(kLevelListe)) {
        modelle.push_back(e.mesh);
        if (!e.textur.empty()) slotTexturen.push_back(e.textur);
    }
    for (const ModellEintrag& e : LeseMeshes(kMeshListe)) modelle.push_back(e.mesh);
    if (const std::optional<std::vector<ItemEintrag>> items = LeseItems(kItemListe))
        for (const ItemEintrag& e : *items) {
            if (e.k == 0) modelle.push_back(kItemKiste);
            // The skins are read from the working directory, as their loader reads them.
            std::vector<uint8_t> daten;
            if (e.skin != "NULL" && IstSichererDateiname(e.skin) && os::ReadFile(e.skin, daten)) Zaehle(groessen, daten);
            icons.push_back(e.icon);
        }
    ZaehleAusPack(groessen, kSlotTexturPack, slotTexturen);
    ZaehleAusPack(groessen, kModellTexturPack, ModellTexturen(modelle));
    ZaehleAusPack(groessen, kEnergiePack, LeseEnergieTexturen(kLevelListe));
    ZaehleAusPack(groessen, kIconPack, icons);
    ZaehleAusPack(groessen, kBodenPack, LeseBodenTiles(kBodenListe));
    return groessen;
}

TexturZaehlung ZaehleTexturen()
{
    const auto t0 = std::chrono::steady_clock::now();
    TexturZaehlung z;
    z.groessen = TexturenDerLadung();
    z.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return z;
}

void ReserviereTexturen(gfx::Device& device, const TexturZaehlung& zaehlung)
{
    const auto t0 = std::chrono::steady_clock::now();
    device.ReserveTextures(zaehlung.groessen);
    planMs = zaehlung.ms + std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double TexturPlanMs() { return planMs; }
