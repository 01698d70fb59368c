// Planar shadows: the casters flattened onto the floor along the sun into a layer cleared to white,
// which is then multiplied over the frame. Also the three render targets (shadow layer, portrait,
// model preview).
#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/camera.h"
#include "framework/myapp.h"
#include "framework/services_townview.h"
#include "framework/szene.h"
#include "framework/zeichnen.h"
#include "platform/os.h"
#include "townview/szene_hilfen.h"
#include "world/figur_hilfen.h"
#include "world/records.h"

namespace {

// A target that cannot be made is reported once, here; the passes that would draw into it are
// skipped, since binding target 0 would mean the back buffer.
void ErstelleZiel(gfx::Texture& ziel, int breite, int hoehe, const char* routine, const char* name)
{
    gfx::Device& g = *MyApp.m_pd3dDevice;
    if (ziel != 0) g.ReleaseTexture(ziel);
    ziel = g.CreateRenderTarget(breite, hoehe, gfx::Format::R5G6B5);
    if (ziel == 0) os::MessageBox(routine, "Fehler!");
    g.Name(ziel, name);
}

// The cut-out texture of a see-through model keeps its holes in the shadow.
gfx::Texture SchattenTexturVon(int slot)
{
    if (slot >= 0 && slot < MyApp::kMeshSlots && MyApp.SlotTexturen[slot] != 0) return MyApp.SlotTexturen[slot];
    return MyApp.Texturen[132];
}

// One flattened caster: subset 0 of a slot with its world matrix and texture.
struct SchattenTeil {
    int slot;
    math3d::Matrix welt;
    gfx::Texture textur;
};

// The frame is multiplied in tiles of this size.
constexpr int kKachel = 64;

// The frame's tiles that touch any of the rectangles, as rectangles: the runs of tiles along each
// row, and rows with the same runs as the row above joined to it.
std::vector<gfx::Rect> KachelnUnter(const std::vector<gfx::Rect>& rechtecke)
{
    constexpr int spalten = (gfx::kScreenWidth + kKachel - 1) / kKachel;
    constexpr int zeilen = (gfx::kScreenHeight + kKachel - 1) / kKachel;
    bool belegt[zeilen][spalten] = {};
    for (const gfx::Rect& r : rechtecke) {
        if (r.right <= r.left || r.bottom <= r.top) continue;
        for (int y = r.top / kKachel; y <= (r.bottom - 1) / kKachel; ++y)
            for (int x = r.left / kKachel; x <= (r.right - 1) / kKachel; ++x) belegt[y][x] = true;
    }
    std::vector<gfx::Rect> flaechen;
    size_t reiheDarueber = 0;  // where the row above's rectangles begin
    for (int y = 0; y < zeilen; ++y) {
        const int unten = std::min((y + 1) * kKachel, gfx::kScreenHeight);
        if (y > 0 && std::equal(belegt[y], belegt[y] + spalten, belegt[y - 1])) {
            for (size_t k = reiheDarueber; k < flaechen.size(); ++k) flaechen[k].bottom = unten;
            continue;
        }
        reiheDarueber = flaechen.size();
        for (int x = 0; x < spalten;) {
            if (!belegt[y][x]) {
                ++x;
                continue;
            }
            const int anfang = x;
            while (x < spalten && belegt[y][x]) ++x;
            flaechen.push_back({anfang * kKachel, y * kKachel, std::min(x * kKachel, gfx::kScreenWidth), unten});
        }
    }
    return flaechen;
}

// The texels of a breite x hoehe layer that the frame's pixels in r sample, two texels wider.
gfx::Rect GelesenIn(const gfx::Rect& r, int breite, int hoehe)
{
    Umriss u;
    u.x0 = float(r.left) / gfx::kScreenWidth * 2 - 1;
    u.x1 = float(r.right) / gfx::kScreenWidth * 2 - 1;
    u.y1 = 1 - float(r.top) / gfx::kScreenHeight * 2;
    u.y0 = 1 - float(r.bottom) / gfx::kScreenHeight * 2;
    return Pixel(u, breite, hoehe, 2);
}

// The layer is cleared to white and multiplied over the frame only in the tiles that some caster's
// own box touches: the rest of the frame would be multiplied by white, which leaves it as it is.
// A caster's box takes every pixel whose filtered sample reaches one of its texels; the cleared
// part is every texel the multiplied tiles sample.
void SchichtZeichnen(const std::vector<SchattenTeil>& teile)
{
    gfx::Device& g = *MyApp.m_pd3dDevice;
    int breite = 0, hoehe = 0;
    g.TextureSize(MyApp.SchattenTextur, breite, hoehe);
    const int rand = 2 + 2 * (gfx::kScreenWidth + breite - 1) / std::max(breite, 1);
    const math3d::Matrix sicht = SichtUndProjektion();
    std::vector<gfx::Rect> kaesten;
    for (const SchattenTeil& t : teile) {
        Umriss u;
        ErweitereUmriss(u, t.slot, t.welt, sicht);
        kaesten.push_back(Pixel(u, gfx::kScreenWidth, gfx::kScreenHeight, rand));
    }
    const std::vector<gfx::Rect> imFrame = KachelnUnter(kaesten);
    std::vector<gfx::Rect> gelesen;
    for (const gfx::Rect& r : imFrame) gelesen.push_back(GelesenIn(r, breite, hoehe));
    g.SetRenderState(gfx::RenderState::Lighting, 0);
    g.SetRenderState(gfx::RenderState::AlphaBlendEnable, 1);
    g.SetRenderState(gfx::RenderState::SrcBlend, gfx::blend::SrcAlpha);
    g.SetRenderState(gfx::RenderState::DestBlend, gfx::blend::InvSrcAlpha);
    g.SetRenderState(gfx::RenderState::AlphaRef, 8);
    g.SetRenderState(gfx::RenderState::AlphaFunc, gfx::cmp::GreaterEqual);
    g.SetRenderState(gfx::RenderState::ZEnable, 0);
    g.SetRenderTarget(MyApp.SchattenTextur);
    g.SetRenderState(gfx::RenderState::ScissorTestEnable, 1);
    g.SetScissorRects(gelesen);
    g.Clear(gfx::clear::Target, 0xFFFFFFFFu, 1.0f);
    g.SetRenderState(gfx::RenderState::ScissorTestEnable, 0);
    for (const SchattenTeil& t : teile) ZeichneMeshSlot(t.slot, t.welt, t.textur);

    // The layer multiplied over the frame, then back to the 3D view.
    g.SetRenderState(gfx::RenderState::ZEnable, 1);
    g.SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
    g.SetRenderTarget(0);
    Szene.Setze2DModus();
    g.SetRenderState(gfx::RenderState::SrcBlend, gfx::blend::Zero);
    g.SetRenderState(gfx::RenderState::DestBlend, gfx::blend::SrcColor);
    g.SetTexture(MyApp.SchattenTextur);
    g.SetRenderState(gfx::RenderState::ScissorTestEnable, 1);
    g.SetScissorRects(imFrame);
    MyApp.Draw2D(0, 0, 1024, 768);
    g.SetRenderState(gfx::RenderState::ScissorTestEnable, 0);
    Szene.Setze3DKamera();
}

// The parts of figure i's shadow: the body's models, or the crate of an item on the floor.
void FigurSchattenTeile(int32_t i, std::vector<SchattenTeil>& teile)
{
    const FigurRecord& f = Figuren[i];
    const bool person = IstPerson(f.Typ);
    if ((person ? SetupWerte.SHADOW_ENTITY : SetupWerte.SHADOW_ITEM) == 0) return;
    if (IstEditorPlatzhalter(f.TeilModelle[0]) || f.Typ == 10001) return;
    const math3d::Matrix welt = math3d::Multiply(PlatzMatrix(f.Position, f.Drehung), SchattenMatrix());
    if (IstBodenItem(f.Typ)) {
        if (MeshGeladen(slot::Kiste)) teile.push_back({slot::Kiste, welt, MyApp.Texturen[132]});
        return;
    }
    const gfx::Texture textur = SchattenTexturVon(f.TeilModelle[0]);
    // Head and legs; hands, feet, worn pieces and the item in hand cast none. -1 is no slot: a mesh
    // the data puts in slot 0 is not cast in their place.
    const bool kopfUndBeine = person && f.TeilModelle[1] > 0 && f.TeilModelle[2] > 0;
    const int modelle[3] = {f.TeilModelle[0], kopfUndBeine ? f.TeilModelle[1] : -1, kopfUndBeine ? f.TeilModelle[2] : -1};
    for (int m : modelle)
        if (MeshGeladen(m)) teile.push_back({m, welt, textur});
}

}  // namespace

math3d::Matrix SchattenMatrix()
{
    const LichtRecord& sonne = LichtZustand[0];
    return math3d::Shadow({sonne.Position[0] / 1000.0f, -0.7f, sonne.Position[2] / 1000.0f, 0.0f}, {0, -1, 0, 0});
}

void ErstelleSchattenTexture()
{
    // A save can switch shadows on whatever SHADOW was at start-up, so the layer always exists;
    // its size follows the setting at start-up.
    int breite = 512, hoehe = 512;
    if (SetupWerte.SHADOW == 2) breite = hoehe = 768;
    if (SetupWerte.SHADOW == 3) {
        breite = 1024;
        hoehe = 768;
    }
    ErstelleZiel(MyApp.SchattenTextur, breite, hoehe, "ErstelleSchattenTexture()", "SchattenTextur");
}

void Szene::ErstelleVorschauTexturen()
{
    ErstelleZiel(MyApp.PortraitTextur, 128, 128, "ErstelleVorschauTexturen()", "PortraitTextur");
    ErstelleZiel(MyApp.VorschauTextur, 256, 256, "ErstelleVorschauTexturen()", "VorschauTextur");
}

void Szene::RendereFigurSchatten()
{
    if (MyApp.SchattenTextur == 0) return;
    std::vector<SchattenTeil> teile;
    for (int i = 0; i < FIGUREN_ANZAHL; ++i) {
        const FigurRecord& f = Figuren[i];
        if (f.Aktiv != 1 || f.TeilModelle[0] <= 0) continue;
        if (!SichtPyramide.FrustumKugelSichtbar(f.Position[0], f.Position[1], f.Position[2], 30)) continue;
        FigurSchattenTeile(i, teile);
    }
    SchichtZeichnen(teile);
}

void Szene::RendereObjektSchatten()
{
    if (SetupWerte.SHADOW_OBJEKT == 0 || MyApp.SchattenTextur == 0) return;
    std::vector<SchattenTeil> teile;
    for (int k = 0; k < STADTOBJEKTE_ANZAHL; ++k) {
        const ObjektRecord& o = StadtObjekte[k];
        if (o.Aktiv != 1 || o.Modell <= 0 || o.Modell == slot::Blutfleck) continue;
        if (!SichtPyramide.FrustumKugelSichtbar(o.Position[0], o.Position[1], o.Position[2], 100)) continue;
        if (IstEditorPlatzhalter(o.Modell) || !MeshGeladen(o.Modell)) continue;
        teile.push_back({o.Modell, math3d::Multiply(PlatzMatrix(o.Position, o.Drehung), SchattenMatrix()),
                         SchattenTexturVon(o.Modell)});
    }
    SchichtZeichnen(teile);
}
