// The floor: the 40 x 40 tiles of the town's floor map, and the detail floor laid over them.
#include "framework/camera.h"
#include "framework/frame.h"
#include "framework/myapp.h"
#include "framework/services_townview.h"
#include "framework/szene.h"
#include "framework/zeichnen.h"
#include "townview/szene_hilfen.h"
#include "world/records.h"

namespace {

// Whether n names a place of the floor texture table (a town file could hold any index).
bool IstBodenTextur(int n) { return n >= 0 && n < MyApp::kBodenTexturen; }

}  // namespace

// Tiles lie 30 units apart. Each one is tested as a sphere of radius 17 at its corner position,
// and only visible tiles are drawn, each under its own choice of lights.
void Szene::ZeichneBoden()
{
    gfx::Device& g = *MyApp.m_pd3dDevice;
    // With depth testing and depth writes off, the floor never hides what is drawn after it,
    // whatever its depth.
    g.SetRenderState(gfx::RenderState::ZEnable, 0);
    g.SetRenderState(gfx::RenderState::ZWriteEnable, 0);
    g.SetRenderState(gfx::RenderState::Lighting, 1);
    // The base textures are drawn opaque. ZeichneBodenTile switches blending back off after each
    // overlay, so the next tile starts opaque again.
    AlphaSchalten(false);
    for (int i = 0; i < BODENKARTE_GROESSE; ++i)
        for (int j = 0; j < BODENKARTE_GROESSE; ++j) {
            if (!SichtPyramide.FrustumKugelSichtbar(30.0f * i, 0, 30.0f * j, 17)) continue;
            WaehleLichter(30.0f * i, 30.0f * j);
            ZeichneBodenTile(i, j, 0);
        }
}

// A tile outside the map draws nothing. A nonzero nurAlpha skips the base texture and draws only
// the overlay and the editor mark. For example, tile (2, 3) is placed at x 60, z 90.
void Szene::ZeichneBodenTile(int32_t i, int32_t j, uint8_t nurAlpha)
{
    if (i < 0 || j < 0 || i >= BODENKARTE_GROESSE || j >= BODENKARTE_GROESSE) return;
    gfx::Device& g = *MyApp.m_pd3dDevice;
    const BodenTile& t = BodenKarte[i][j];
    const math3d::Matrix ort = math3d::Translation(30.0f * i, 0, 30.0f * j);
    // The rotation comes before the translation, so the tile turns about its own origin and then
    // moves to its place.
    const math3d::Matrix basis = math3d::Multiply(math3d::RotationY(t.BasisDrehung), ort);
    if (!nurAlpha && IstBodenTextur(t.BasisTextur))
        ZeichneMeshSlot(slot::BodenQuad, basis, MyApp.BodenTexturen[t.BasisTextur]);
    // An AlphaTextur of 0 means the tile has no overlay, so texture 0 can never be used as one.
    if (t.AlphaTextur > 0 && IstBodenTextur(t.AlphaTextur)) {
        SetzeAlphaZustaende(g);
        ZeichneMeshSlot(slot::BodenQuad, math3d::Multiply(math3d::RotationY(t.AlphaDrehung), ort),
                        MyApp.BodenTexturen[t.AlphaTextur]);
        AlphaSchalten(false);
    }
    // In the editor every tile gets texture 133 blended over it, using the base tile's rotation.
    if (EditorAktiv) {
        SetzeAlphaZustaende(g);
        ZeichneMeshSlot(slot::BodenQuad, basis, MyApp.Texturen[133]);
        AlphaSchalten(false);
    }
}

// Returns the first of four consecutive texture indices. SonderOrt 1 takes precedence over the
// tutorial, and the tutorial over the town. For example, town 10 uses textures 241..244.
int32_t DetailTexturSatz()
{
    if (SonderOrt == 1) return 237;
    if (TutorialSchritt != 0) return 208;
    switch (AktuelleStadt) {
    case 1: return 226;
    case 3: return 230;
    case 4:
    case 15:
    case 16: return 237;
    case 10:
    case 14: return 241;
    default: return 208;
    }
}

void ZeichneDetailBoden()
{
    gfx::Device& g = *MyApp.m_pd3dDevice;
    const int t = DetailTexturSatz();
    g.SetRenderState(gfx::RenderState::ZEnable, 0);
    g.SetRenderState(gfx::RenderState::ZWriteEnable, 0);
    g.SetRenderState(gfx::RenderState::Lighting, 1);
    SetzeAlphaZustaende(g);
    // The four detail pieces are centred 640 units apart. The alpha states set above are still
    // active when the function returns.
    const float stuecke[4][2] = {{305, 305}, {945, 305}, {305, 945}, {945, 945}};
    for (int k = 0; k < 4; ++k)
        ZeichneMeshSlot(slot::Gelaende, math3d::Translation(stuecke[k][0], 0, stuecke[k][1]), MyApp.Texturen[t + k]);
    // The entrance path of tiles (20, 0) and (19, 0) stays visible over the detail pieces.
    Szene.ZeichneBodenTile(20, 0, 1);
    Szene.ZeichneBodenTile(19, 0, 1);
}
