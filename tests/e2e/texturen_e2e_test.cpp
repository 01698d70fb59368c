// The textures of the real start: every one has its place before it is made, and those a save's load
// makes again (item icons, skins, the crate) show their own pictures in the game's frame.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "framework/items.h"
#include "framework/lists.h"
#include "framework/packarchiv.h"
#include "framework/szene.h"
#include "platform/gfx_recording.h"
#include "platform/xfile.h"
#include "tests/e2e/e2e_spiel.h"

namespace {

class TexturenE2E : public SpielE2E {
protected:
    static image::Image AusPack(const char* pack, const std::string& name)
    {
        std::vector<uint8_t> daten;
        image::Image bild;
        std::string fehler;
        EXPECT_TRUE(LiesPackEintrag(pack, name.c_str(), daten) && image::Decode(daten.data(), daten.size(), bild, fehler)) << name;
        return bild;
    }

    // Each texture drawn at its own size through the game's 2D quad, in frames of 1024 x 768 as many
    // as fit, and compared with its picture where that is opaque.
    static void PruefeBilder(const std::vector<std::pair<gfx::Texture, image::Image>>& texturen)
    {
        gfx::Device& g = *MyApp.m_pd3dDevice;
        size_t i = 0;
        while (i < texturen.size()) {
            g.BeginScene();
            g.Clear(gfx::clear::Target | gfx::clear::ZBuffer, 0xff000000, 1.0f);
            Szene.Setze2DModus();
            struct Platz {
                size_t i;
                int x, y;
            };
            std::vector<Platz> plaetze;
            int x = 0, y = 0, zeile = 0;
            for (; i < texturen.size(); ++i) {
                const image::Image& b = texturen[i].second;
                if (x + b.width > gfx::kScreenWidth) {
                    x = 0;
                    y += zeile;
                    zeile = 0;
                }
                if (y + b.height > gfx::kScreenHeight) break;
                ASSERT_NE(texturen[i].first, 0u) << "texture " << i;
                g.SetTexture(texturen[i].first);
                MyApp.Draw2D(float(x), float(y), float(b.width), float(b.height));
                plaetze.push_back({i, x, y});
                x += b.width;
                zeile = std::max(zeile, b.height);
            }
            g.EndScene();
            const std::vector<uint8_t> bild = g.ReadBackBuffer();
            for (const Platz& p : plaetze) {
                const image::Image& b = texturen[p.i].second;
                int falsch = 0, deckend = 0;
                for (int ty = 0; ty < b.height; ++ty)
                    for (int tx = 0; tx < b.width; ++tx) {
                        const uint8_t* soll = &b.rgba[(size_t(ty) * b.width + tx) * 4];
                        if (soll[3] != 255) continue;
                        ++deckend;
                        const uint8_t* ist = &bild[(size_t(p.y + ty) * gfx::kScreenWidth + p.x + tx) * 4];
                        for (int c = 0; c < 3; ++c) falsch += std::abs(int(ist[c]) - int(soll[c])) > 3 ? 1 : 0;
                    }
                ASSERT_GT(deckend, 0) << "texture " << p.i;
                EXPECT_LE(falsch, deckend * 3 / 100) << "texture " << p.i << " shows another picture";
            }
        }
    }
};

// The start-up and the loading sequence reserve each size before its first texture is made, exactly
// as many as they then make: no texture of its own, no layer that nothing holds.
TEST_F(TexturenE2E, EveryTextureOfTheStartHasItsPlaceBeforeItIsMade)
{
    gfx::RecordingDevice* geraet = nullptr;
    StarteBisHauptmenue([&geraet](std::string&) -> std::unique_ptr<gfx::Device> {
        auto d = std::make_unique<gfx::RecordingDevice>();
        geraet = d.get();
        return d;
    });
    ASSERT_NE(geraet, nullptr);
    std::map<std::pair<int, int>, int> reserviert, gemacht;
    int reservierungen = 0;
    for (const gfx::Call& c : geraet->Calls()) {
        if (c.type == gfx::CallType::ReserveTextures) {
            EXPECT_TRUE(gemacht.empty()) << "reserved after a texture was made";
            ++reservierungen;
            for (const gfx::TextureCount& n : c.sizes) reserviert[{n.width, n.height}] += n.count;
        }
        if (c.type == gfx::CallType::CreateTexture) ++gemacht[{c.width, c.height}];
    }
    EXPECT_EQ(reservierungen, 1);
    EXPECT_GT(gemacht.size(), 3u);
    EXPECT_EQ(reserviert, gemacht);
}

// A save's load reads the item list again: the icons, the skins and the crate are made anew into the
// layers their forerunners left, and those beyond them on their own. Each shows its own picture, and
// the models' textures that share their array keep theirs.
TEST_F(TexturenE2E, ItemTexturesMadeAgainByASavesLoadShowTheirOwnPictures)
{
    StarteBisHauptmenue();
    // Skins for the first items, each of its own colours, of the icons' size.
    std::ifstream ein("Items.txt", std::ios::binary);
    std::stringstream liste;
    liste << ein.rdbuf();
    ein.close();
    std::string text = liste.str();
    constexpr int kHaeute = 12;
    size_t an = 0;
    for (int k = 0; k < kHaeute; ++k) {
        image::Image haut;
        haut.width = haut.height = 64;
        for (int p = 0; p < 64 * 64; ++p)
            haut.rgba.insert(haut.rgba.end(), {uint8_t(20 * k + p % 64), uint8_t(255 - 15 * k), uint8_t(p / 64 * 4), 255});
        const std::string name = "haut_" + std::to_string(k) + ".png";
        std::string fehler;
        ASSERT_TRUE(image::SavePng(name, haut, fehler)) << fehler;
        an = text.find(" NULL ", an);
        ASSERT_NE(an, std::string::npos);
        text.replace(an + 1, 4, name);
    }
    std::ofstream("Items.txt", std::ios::binary) << text;

    LadeItems("Items.txt");  // as the save's load does

    const std::optional<std::vector<ItemEintrag>> items = LeseItems("Items.txt");
    ASSERT_TRUE(items);
    std::vector<std::pair<gfx::Texture, image::Image>> texturen;
    size_t modellTexturen = 0;
    {
        const PackVerzeichnisse verzeichnisse;
        // The models' textures, the crate's made again and the others' beside them in their array.
        std::vector<ModellEintrag> modelle = LeseMeshes("s_Mesh.txt");
        modelle.push_back({kItemKiste, kItemKisteSlot, {}});
        std::string fehler;
        for (const ModellEintrag& e : modelle) {
            gfx::MeshData modell;
            std::vector<uint8_t> daten;
            ASSERT_TRUE(LiesPackEintrag(kModellPack, e.mesh.c_str(), daten) &&
                        gfx::DecodeXFile(daten.data(), daten.size(), modell, fehler)) << e.mesh;
            for (size_t m = 0; m < modell.materials.size(); ++m) {
                if (modell.materials[m].textureFile.empty()) continue;
                image::Image bild = AusPack(kModellTexturPack, modell.materials[m].textureFile);
                // Only a picture with opaque texels can be told from another one drawn.
                for (size_t i = 3; i < bild.rgba.size(); i += 4)
                    if (bild.rgba[i] == 255) {
                        texturen.push_back({MyApp.MeshTexturen[e.slot][m], std::move(bild)});
                        break;
                    }
            }
        }
        modellTexturen = texturen.size();
        ASSERT_GT(modellTexturen, 100u);
        for (const ItemEintrag& e : *items) {
            if (e.skin != "NULL") {
                image::Image haut;
                ASSERT_TRUE(image::Load(e.skin, haut, fehler)) << fehler;
                texturen.push_back({MyApp.SlotTexturen[kItemKisteSlot + e.k], haut});
            }
            texturen.push_back({ItemIconTextur(e.k), AusPack(kIconPack, e.icon)});
        }
    }
    ASSERT_EQ(texturen.size(), modellTexturen + kHaeute + items->size());
    PruefeBilder(texturen);
}

}  // namespace
