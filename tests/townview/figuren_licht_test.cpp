// Figures, lights, shadows and portraits on the recording device.
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/geometry.h"
#include "framework/services_townview.h"
#include "szene_test_fixture.h"
#include "townview/figur_texturen.h"
#include "townview/szene_hilfen.h"
#include "townview/vorschau.h"

namespace {

using gfx::RenderState;

class FigurTest : public SzeneTest {
protected:
    static void Trage(FigurRecord& f, InventarPlatz p, int16_t item) { Platz(f, p).ItemId = item; }
};

// The figure in town and the equipment panel's model read one table of worn items.
TEST(Kleidung, EachPartTakesTheTextureOfTheItemWornInItsPlace)
{
    const struct {
        InventarPlatz platz;
        int16_t item;
        int teil, textur;
    } faelle[] = {
        {Koerper, 1025, 0, 13},     {Koerper, 1026, 0, 14},     {Koerper, 1027, 0, 18},     {Koerper, 1083, 0, 191},
        {Getragen, 1190, 1, 18},    {Hose, 1046, 2, 18},        {Hose, 1108, 2, 18},        {Hose, 1109, 2, 18},
        {Hose, 1110, 2, 18},        {Hose, 1082, 2, 191},       {Handschuhe, 1047, 3, 18},  {Handschuhe, 1114, 3, 18},
        {Handschuhe, 1115, 3, 18},  {Handschuhe, 1116, 3, 18},  {Handschuhe, 1085, 3, 191}, {Stiefel, 1045, 4, 18},
        {Stiefel, 1111, 4, 18},     {Stiefel, 1112, 4, 18},     {Stiefel, 1113, 4, 18},     {Stiefel, 1084, 4, 191},
        {Helm, 1044, 5, 130},       {Helm, 1106, 5, 130},       {Helm, 1103, 5, 246},       {Helm, 1107, 5, 246},
        {Getragen, 1017, 6, 131},   {Getragen, 1086, 7, 221},   {Hand, 1035, 8, 213},       {Hand, 1030, 8, 264},
        {Hand, 1032, 8, 264},       {Hand, 1034, 8, 264},       {Hand, 1029, 8, 268},       {Hand, 1031, 8, 268},
        {Hand, 1033, 8, 268},
    };
    for (const auto& f : faelle) {
        FigurRecord r{};
        Platz(r, f.platz).ItemId = f.item;
        for (int p = 0; p < 9; ++p) EXPECT_EQ(KleidungsTextur(r, p), p == f.teil ? f.textur : -1) << f.item << " " << p;
    }
    // An item worn in the wrong place, or one of no list, gives nothing.
    FigurRecord r{};
    Platz(r, Hose).ItemId = 1045;  // boots
    Platz(r, Hand).ItemId = 1028;  // ammunition
    for (int p = -1; p <= 9; ++p) EXPECT_EQ(KleidungsTextur(r, p), -1) << p;
}

TEST_F(FigurTest, AbcSuitAndRifleDrawPartByPart)
{
    FigurRecord& f = Person(0, 300, 300);
    f.Aussehen[0] = 1;  // head 103
    f.Aussehen[1] = 10; // torso would be 253
    Trage(f, Koerper, 1083);
    Trage(f, Hose, 1082);
    Trage(f, Stiefel, 1084);
    Trage(f, Handschuhe, 1085);
    Trage(f, Getragen, 1086);
    Trage(f, Hand, 1029);
    Szene.ZeichneFiguren();
    const auto d = dev->Draws();
    // torso, head, legs, feet, hands, gas mask, rifle; no helmet, no glasses.
    const int teile[] = {3000, 3001, 3002, 3004, 3003, 3007, 3008};
    const uint32_t texturen[] = {Tex(191), Tex(103), Tex(191), Tex(191), Tex(191), Tex(221), Tex(268)};
    ASSERT_EQ(d.size(), 7u);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(d[k]->handle, Mesh(teile[k])) << k;
        EXPECT_EQ(d[k]->state.texture, texturen[k]) << k;
        EXPECT_EQ(State(d[k], RenderState::Lighting), 1u);
        EXPECT_EQ(State(d[k], RenderState::ZEnable), 1u);
    }
}

TEST_F(FigurTest, VariantsKnifeAndTheBrokenSlotsOfAFile)
{
    FigurRecord& f = Person(0, 300, 300);
    f.Aussehen[1] = 10;  // torso: 253
    f.Aussehen[0] = 10;  // head: no texture, keeps the torso's
    f.Aussehen[2] = 77;  // a file's broken variant: no texture either
    f.TeilModelle[4] = 12000;  // feet beyond the table: not drawn
    Trage(f, Hand, 1035);
    Trage(f, Getragen, 1017);
    Szene.ZeichneFiguren();
    const auto d = dev->Draws();
    ASSERT_EQ(d.size(), 6u);  // torso, head, legs, hands, glasses, knife
    EXPECT_EQ(d[0]->state.texture, Tex(253));
    EXPECT_EQ(d[1]->state.texture, Tex(253));
    EXPECT_EQ(d[2]->state.texture, Tex(253));
    EXPECT_EQ(d[3]->handle, Mesh(3003));
    EXPECT_EQ(d[4]->state.texture, Tex(131));
    EXPECT_EQ(d[5]->state.texture, Tex(213));
    EXPECT_EQ(State(d[5], RenderState::AlphaBlendEnable), 1u) << "the knife is cut out";
    EXPECT_EQ(State(d[4], RenderState::AlphaBlendEnable), 0u);
    EXPECT_EQ(dev->State().Get(RenderState::AlphaBlendEnable), 0u);
}

// Every variant on every part: 0..9 select 12, 103, 104, 214..220; 10 selects 253 on the torso and
// the legs, and on head, hands and feet leaves the texture of the part drawn before.
TEST_F(FigurTest, EachVariantSelectsItsTextureAndTenOnlyOnTorsoAndLegs)
{
    const struct {
        uint8_t aussehen[5];  // head, torso, legs, hands, feet
        int texturen[5];      // drawn: torso, head, legs, feet, hands
    } faelle[] = {
        {{10, 1, 10, 10, 2}, {103, 103, 253, 104, 104}},
        {{2, 10, 3, 9, 10}, {253, 104, 214, 214, 220}},
        {{0, 4, 5, 6, 7}, {215, 12, 216, 218, 217}},
        {{8, 0, 9, 1, 3}, {12, 219, 220, 214, 103}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << "torso " << int(f.aussehen[1]));
        FigurRecord& p = Person(0, 300, 300);
        std::copy(std::begin(f.aussehen), std::end(f.aussehen), p.Aussehen);
        dev->ClearCalls();
        Szene.ZeichneFiguren();
        const auto d = dev->Draws();
        ASSERT_EQ(d.size(), 5u);
        for (size_t k = 0; k < 5; ++k) EXPECT_EQ(d[k]->state.texture, Tex(f.texturen[k])) << k;
    }
}

TEST_F(FigurTest, MarkerCrateFixedFigureAndCulling)
{
    FigurRecord& marke = Person(0, 300, 300, 10001);
    marke.Phase = 0.5f;
    Person(1, 310, 300, 1050);          // an item on the floor
    Person(2, 290, 300, 9999).TeilModelle[0] = 9001;  // a trader cell's sign
    Person(3, 3000, 300);               // far out of view
    Person(4, 300, 310, 10000);         // an emitter: nothing to draw
    Szene.ZeichneFiguren();
    auto d = dev->Draws();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]->handle, Mesh(9005));
    EXPECT_EQ(d[0]->state.texture, Tex(135));
    EXPECT_EQ(State(d[0], RenderState::Lighting), 0u);
    EXPECT_EQ(State(d[0], RenderState::AlphaBlendEnable), 1u);
    EXPECT_TRUE(GleicheMatrix(d[0]->state.Get(gfx::TransformType::World),
                              math3d::Multiply(math3d::Scaling(0.5f, 0, 0.5f), math3d::Translation(300, 0, 300))));
    EXPECT_EQ(d[1]->handle, Mesh(1000));
    EXPECT_EQ(d[1]->state.texture, ErsteTex(1000));

    // In the editor a figure on the pick cell gives way to the editor's floor cursor there.
    EditorAktiv = 1;
    EditorObjekt = 3;
    MyApp.PickX = 31;
    MyApp.PickY = 30;
    dev->ClearCalls();
    Szene.ZeichneFiguren();
    d = dev->Draws();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]->handle, Mesh(9005));
    EXPECT_EQ(d[1]->handle, Mesh(9003));
    EXPECT_EQ(d[1]->state.texture, Boden(3));
    EXPECT_FLOAT_EQ(d[1]->state.Get(gfx::TransformType::World).m[3][0], 310);
    EditorAktiv = 0;
}

TEST_F(FigurTest, LightsOfTheFrameAndTheirChoiceForAPoint)
{
    // A lamp carrier who also fires gives one light; a red lamp; a smoke emitter none.
    FigurRecord& traeger = Person(0, 300, 300);
    traeger.Inventar[0][2].ItemId = 1021;
    traeger.Inventar[1][4].ItemId = 1062;
    traeger.Zustand = 10;
    traeger.AnimBild = 1;
    Person(1, 450, 300, 10004);
    Person(2, 300, 300, 10007);
    LichtZustand[0].Farbe[0] = LichtZustand[0].Farbe[1] = LichtZustand[0].Farbe[2] = 0.5f;
    Szene.SetzeFigurLichter();
    EXPECT_EQ(LichtZustand[1].Aktiv, 1);
    EXPECT_EQ(LichtZustand[2].Aktiv, 1);
    EXPECT_EQ(LichtZustand[3].Aktiv, 0);
    EXPECT_GE(LichtZustand[1].Position[0], 300.0f);
    EXPECT_LT(LichtZustand[1].Position[0], 305.0f);
    EXPECT_FLOAT_EQ(LichtZustand[2].Position[0], 450);
    EXPECT_FLOAT_EQ(LichtZustand[2].Farbe[0], 1.0f);
    EXPECT_FLOAT_EQ(LichtZustand[2].Farbe[1], 0.0f);
    EXPECT_FLOAT_EQ(dev->State().lights[0].diffuse.r, 0.7f) << "the dry sun is 0.2 brighter";
    EXPECT_TRUE(dev->State().lightEnabled[0]);

    WaehleLichter(300, 300);
    EXPECT_TRUE(dev->State().lightEnabled[1]);
    EXPECT_FALSE(dev->State().lightEnabled[2]) << "150 away";
    WaehleLichter(400, 300);
    EXPECT_TRUE(dev->State().lightEnabled[1]);
    EXPECT_TRUE(dev->State().lightEnabled[2]);
    WaehleLichter(350, 300);
    EXPECT_FALSE(dev->State().lightEnabled[2]) << "100 away is too far";
    WaehleLichter(350.5f, 300);
    EXPECT_TRUE(dev->State().lightEnabled[2]);

    RegenAktiv = 1;
    Szene.SetzeFigurLichter();
    EXPECT_FLOAT_EQ(dev->State().lights[0].diffuse.r, 0.5f);
}

// Every kind of figure alone: its colour, and whether it flickers (fires and carried lamps) or
// stands on the figure (the coloured lamps); everything else gives no light.
TEST_F(FigurTest, EachSourceGivesItsColourAndOnlyFiresAndCarriedLampsFlicker)
{
    enum Traegt { Nichts, LampeVorn, LaterneHinten, LampeInDerHand };
    const struct {
        int16_t typ;
        Traegt traegt;
        bool licht;
        float r, g, b;
        bool flackert;
    } faelle[] = {
        {10000, Nichts, true, 1, 0.5f, 0, true},          // campfire
        {10002, Nichts, true, 1, 0.5f, 0, true},          // barrel fire
        {10, LampeVorn, true, 1, 0.5f, 0, true},          // townsperson with a torch
        {1, LaterneHinten, true, 1, 0.5f, 0, true},       // squad member with a lantern
        {18, LampeVorn, true, 1, 0.5f, 0, true},
        {10003, Nichts, true, 1, 0.5f, 0, false},         // yellow lamp
        {10004, Nichts, true, 1, 0, 0, false},            // red
        {10005, Nichts, true, 0, 1, 0, false},            // green
        {10006, Nichts, true, 0, 0, 1, false},            // blue
        {10, Nichts, false, 0, 0, 0, false},
        {10, LampeInDerHand, false, 0, 0, 0, false},      // only the backpack counts
        {19, LampeVorn, false, 0, 0, 0, false},           // not a person
        {1021, Nichts, false, 0, 0, 0, false},            // a torch lying on the floor
        {10001, Nichts, false, 0, 0, 0, false},           // move marker
        {10007, Nichts, false, 0, 0, 0, false},           // smoke
        {9999, Nichts, false, 0, 0, 0, false},            // fixed figure
    };
    // A seed whose two jitter draws both move the light.
    uint32_t saat = 1;
    int dx = 0, dz = 0;
    for (;; ++saat) {
        ZufallSaat(saat);
        dx = Zufall() % 5;
        dz = Zufall() % 5;
        if (dx != 0 && dz != 0 && dx != dz) break;
    }
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << "type " << f.typ << " carrying " << f.traegt);
        std::memset(Figuren, 0, sizeof Figuren);
        FigurRecord& q = Person(0, 300, 200, f.typ);
        if (f.traegt == LampeVorn) q.Inventar[0][0].ItemId = 1021;
        if (f.traegt == LaterneHinten) q.Inventar[1][5].ItemId = 1062;
        if (f.traegt == LampeInDerHand) Trage(q, Hand, 1021);
        ZufallSaat(saat);
        Szene.SetzeFigurLichter();
        const LichtRecord& l = LichtZustand[1];
        EXPECT_EQ(LichtZustand[2].Aktiv, 0);
        ASSERT_EQ(l.Aktiv == 1, f.licht);
        if (!f.licht) continue;
        EXPECT_EQ(l.Index, 1);
        EXPECT_EQ(std::make_tuple(l.Farbe[0], l.Farbe[1], l.Farbe[2]), std::make_tuple(f.r, f.g, f.b));
        const float x = f.flackert ? 300.0f + float(dx) : 300.0f, z = f.flackert ? 200.0f + float(dz) : 200.0f;
        EXPECT_EQ(std::make_tuple(l.Position[0], l.Position[1], l.Position[2]), std::make_tuple(x, 5.0f, z));
        EXPECT_EQ(l.Reichweite, 100.0f);
        EXPECT_EQ(std::make_tuple(l.Daempfung[0], l.Daempfung[1], l.Daempfung[2]), std::make_tuple(0.0f, 0.01f, 0.0f));
        EXPECT_EQ(l.Art, 10000);
    }
}

// A shot lights its surroundings and flashes at the muzzle only in frame 1 of a firearm attack:
// AK47 7, Desert Eagle 10, Galil 11, USP 12, MP5 13, SW5906 14. Fist, brass knuckles and knife
// (8, 17, 15) and every other state give neither.
TEST_F(FigurTest, ShotsLightAndFlashOnlyInFrameOneOfAFirearmAttack)
{
    const int feuerwaffen[] = {7, 10, 11, 12, 13, 14};
    for (int zustand = 0; zustand <= 20; ++zustand) {
        for (int bild = 0; bild <= 3; ++bild) {
            const bool schuss = std::count(std::begin(feuerwaffen), std::end(feuerwaffen), zustand) == 1 && bild == 1;
            SCOPED_TRACE(testing::Message() << "state " << zustand << " frame " << bild);
            FigurRecord& f = Person(0, 300, 300);
            f.Zustand = uint8_t(zustand);
            f.AnimBild = uint8_t(bild);
            for (PartikelSlot& p : f.Partikel) p = {};
            Szene.SetzeFigurLichter();
            EXPECT_EQ(LichtZustand[1].Aktiv == 1, schuss);
            ZeichneFigurEffekte(0);
            EXPECT_EQ(f.Partikel[0].aktiv == 1 && f.Partikel[0].y == 15.0f, schuss);
        }
    }
}

TEST_F(FigurTest, PickCellUnderTheMouseAndKeptOverTheSky)
{
    const BildschirmPunkt p = ProjiziereAufBildschirm(320, 0, 290);
    ASSERT_TRUE(p.vorAuge);
    MyApp.MausX = p.x;
    MyApp.MausY = 768 - p.y;
    Szene.AktualisiereMausFeld();
    EXPECT_EQ(MyApp.PickX, 32);
    EXPECT_EQ(MyApp.PickY, 29);
    // Looking at the horizon, the top of the screen shows no cell.
    Cam.Set(300, 20, 300, 300, 20, 600, 0, 1, 0);
    Szene.Setze3DKamera();
    SichtPyramide.FrustumAktualisieren();
    MyApp.MausX = 512;
    MyApp.MausY = 5;
    Szene.AktualisiereMausFeld();
    EXPECT_EQ(MyApp.PickX, 32);
    EXPECT_EQ(MyApp.PickY, 29);
}

TEST_F(FigurTest, MoreThanNinetyNineLightsAreIgnored)
{
    for (int i = 0; i < 150; ++i) Person(i, float(i), 0, 10003);
    Szene.SetzeFigurLichter();
    for (int k = 1; k < LICHTER_ANZAHL; ++k) EXPECT_EQ(LichtZustand[k].Aktiv, 1) << k;
    EXPECT_FLOAT_EQ(LichtZustand[99].Position[0], 98.0f);
}

TEST_F(FigurTest, ShadowMatrixFlattensAlongTheSun)
{
    LichtZustand[0].Position[0] = 640;
    LichtZustand[0].Position[2] = -350;
    const math3d::Vec3 p = math3d::TransformCoord({0, 10, 0}, SchattenMatrix());
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
    EXPECT_NEAR(p.x, 10 * 0.64f / 0.7f, 1e-4f);
    EXPECT_NEAR(p.z, 10 * -0.35f / 0.7f, 1e-4f);
}

TEST_F(FigurTest, ShadowLayerIsDrawnAndMultipliedOverTheFrame)
{
    ErstelleSchattenTexture();
    ASSERT_NE(MyApp.SchattenTextur, 0u);
    Person(0, 300, 300);
    Person(1, 310, 300, 10001);  // the marker casts none
    dev->ClearCalls();
    Szene.RendereFigurSchatten();
    const auto d = dev->Draws();
    ASSERT_EQ(d.size(), 4u);  // torso, head, legs, then the layer over the frame
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(d[k]->state.renderTarget, MyApp.SchattenTextur);
        EXPECT_EQ(d[k]->state.texture, Tex(132));
        EXPECT_EQ(State(d[k], RenderState::Lighting), 0u);
    }
    EXPECT_EQ(d[3]->state.renderTarget, 0u);
    EXPECT_EQ(d[3]->state.texture, MyApp.SchattenTextur);
    EXPECT_EQ(State(d[3], RenderState::SrcBlend), gfx::blend::Zero);
    EXPECT_EQ(State(d[3], RenderState::DestBlend), gfx::blend::SrcColor);
    bool weiss = false;
    for (const gfx::Call& c : dev->Calls())
        if (c.type == gfx::CallType::Clear) weiss = c.clearColor == 0xFFFFFFFFu && c.clearFlags == gfx::clear::Target;
    EXPECT_TRUE(weiss);
    EXPECT_TRUE(GleicheMatrix(dev->State().Get(gfx::TransformType::Projection), MyApp.m_matProj)) << "3D again";

    // Without the layer (its creation failed) neither pass binds a target or draws.
    dev->ReleaseTexture(MyApp.SchattenTextur);
    MyApp.SchattenTextur = 0;
    StadtObjekte[0] = {1, {}, {300, 0, 300}, {}, 0, 3001};
    dev->ClearCalls();
    Szene.RendereFigurSchatten();
    Szene.RendereObjektSchatten();
    for (const gfx::Call& c : dev->Calls()) EXPECT_NE(c.type, gfx::CallType::SetRenderTarget);
    EXPECT_TRUE(dev->Draws().empty());
}

// A layer is cleared and multiplied only in the 64 x 64 tiles its casters' boxes touch (the rest
// would be multiplied by white), each pixel once; the cleared part holds every texel the multiplied
// part samples. No casters, nothing; a caster whose mesh has no known box, the whole frame as before.
TEST_F(FigurTest, ShadowLayerIsClearedAndMultipliedOnlyWhereItsCastersDrew)
{
    ErstelleSchattenTexture();  // 512 x 512 with SHADOW 1
    for (int s : {3000, 3001, 3002}) MyApp.MeshBoxen[s] = {{-3, 0, -2}, {3, 19, 2}, true};
    Person(0, 300, 300);
    using Rechtecke = std::vector<gfx::Rect>;
    auto bereiche = [&] {
        dev->ClearCalls();
        Szene.RendereFigurSchatten();
        Rechtecke geloescht, multipliziert;
        bool schere = false;
        for (const gfx::Call& c : dev->Calls()) {
            if (c.type == gfx::CallType::SetRenderState && c.which == uint32_t(RenderState::ScissorTestEnable))
                schere = c.value != 0;
            if (c.type == gfx::CallType::SetScissorRect) multipliziert = c.rects;
            if (c.type == gfx::CallType::Clear) {
                EXPECT_TRUE(schere) << "the layer's clear is limited";
                geloescht = multipliziert;
            }
        }
        const auto d = dev->Draws();
        EXPECT_EQ(State(d.back(), RenderState::ScissorTestEnable), 1u);
        EXPECT_EQ(d.back()->state.texture, MyApp.SchattenTextur);
        EXPECT_EQ(dev->State().Get(RenderState::ScissorTestEnable), 0u) << "off again for the passes after it";
        EXPECT_EQ(geloescht.size(), multipliziert.size());
        return std::pair{geloescht, multipliziert};
    };
    auto huelle = [](const Rechtecke& r) {
        gfx::Rect h{1 << 20, 1 << 20, 0, 0};
        for (const gfx::Rect& q : r)
            h = {std::min(h.left, q.left), std::min(h.top, q.top), std::max(h.right, q.right), std::max(h.bottom, q.bottom)};
        return h;
    };
    auto [layer, frame] = bereiche();
    ASSERT_FALSE(frame.empty());
    int flaeche = 0;
    for (size_t i = 0; i < frame.size(); ++i) {
        const gfx::Rect& f = frame[i];
        flaeche += (f.right - f.left) * (f.bottom - f.top);
        for (int kante : {f.left, f.top, f.right, f.bottom}) EXPECT_EQ(kante % 64, 0) << "whole tiles";
        for (size_t j = 0; j < i; ++j)
            EXPECT_TRUE(f.left >= frame[j].right || frame[j].left >= f.right || f.top >= frame[j].bottom ||
                        frame[j].top >= f.bottom)
                << "no pixel is multiplied twice";
        // Frame pixel x samples the layer around (x + 0.5) / 2 - 0.5, y around (y + 0.5) / 1.5 - 0.5.
        const gfx::Rect& l = layer[i];
        EXPECT_LE(l.left, f.left / 2 - 1);
        EXPECT_GE(l.right, (f.right + 1) / 2 + 1);
        EXPECT_LE(l.top, f.top * 2 / 3 - 1);
        EXPECT_GE(l.bottom, (f.bottom * 2 + 2) / 3 + 1);
    }
    // The figure stands mid-screen, its shadow straight below it (the sun stands overhead).
    const gfx::Rect h = huelle(frame);
    EXPECT_LT(h.left, 512);
    EXPECT_GT(h.right, 512);
    EXPECT_LT(h.top, 384);
    EXPECT_GT(h.bottom, 384);
    EXPECT_LE(flaeche, 1024 * 768 / 12);

    Figuren[0].Aktiv = 0;
    std::tie(layer, frame) = bereiche();
    EXPECT_TRUE(frame.empty());
    EXPECT_TRUE(layer.empty());

    Figuren[0].Aktiv = 1;
    MyApp.MeshBoxen[3001] = {};
    std::tie(layer, frame) = bereiche();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(std::tie(frame[0].left, frame[0].top, frame[0].right, frame[0].bottom), std::make_tuple(0, 0, 1024, 768));
    EXPECT_EQ(std::tie(layer[0].left, layer[0].top, layer[0].right, layer[0].bottom), std::make_tuple(0, 0, 512, 512));
}

TEST_F(FigurTest, ShadowTargetExistsWhateverTheSetting)
{
    for (int schatten : {0, 1, 2, 3}) {
        SetupWerte.SHADOW = schatten;
        ErstelleSchattenTexture();
        int w = 0, h = 0;
        ASSERT_TRUE(dev->TextureSize(MyApp.SchattenTextur, w, h)) << schatten;
        EXPECT_EQ(w, schatten == 3 ? 1024 : schatten == 2 ? 768 : 512);
        EXPECT_EQ(h, schatten == 3 ? 768 : schatten == 2 ? 768 : 512);
    }
}

TEST_F(FigurTest, PortraitOfAFixedFigureLendsItTheDefaultPartsForThePictureOnly)
{
    Szene.ErstelleVorschauTexturen();
    FigurRecord& f = Person(0, 300, 300, 9999);
    f.TeilModelle[0] = 9001;
    f.TeilModelle[1] = 0;
    f.TeilModelle[5] = 3005;
    Trage(f, Koerper, 1027);
    dev->ClearCalls();
    RenderePortrait(0);
    const auto d = dev->Draws();
    ASSERT_GE(d.size(), 2u);
    EXPECT_EQ(d[0]->handle, Mesh(2000));
    EXPECT_EQ(d[0]->state.texture, Tex(18)) << "armour 1027 over the skin";
    EXPECT_EQ(d[0]->state.renderTarget, MyApp.PortraitTextur);
    EXPECT_EQ(d[1]->handle, Mesh(2012));
    for (int p = 0; p < 5; ++p) EXPECT_EQ(f.TeilModelle[p], 0) << p;
    EXPECT_EQ(f.TeilModelle[5], 3005);
    EXPECT_EQ(dev->State().renderTarget, 0u);

    MyApp.PortraitTextur = 0;  // creation failed: nothing at all, the frame stays untouched
    dev->ClearCalls();
    RenderePortrait(0);
    EXPECT_TRUE(dev->Calls().empty());
}

TEST_F(FigurTest, ModelPreviewOfAnEmptySlotIsOnlyCleared)
{
    Szene.ErstelleVorschauTexturen();
    dev->ClearCalls();
    RendereModellVorschau(4321);
    EXPECT_TRUE(dev->Draws().empty());
    bool schwarz = false;
    for (const gfx::Call& c : dev->Calls())
        if (c.type == gfx::CallType::Clear) schwarz = c.clearColor == 0xFF000000u;
    EXPECT_TRUE(schwarz);
    RendereModellVorschau(3001);
    ASSERT_EQ(dev->Draws().size(), 1u);
    EXPECT_EQ(dev->Draws()[0]->state.renderTarget, MyApp.VorschauTextur);
    EXPECT_EQ(dev->State().renderTarget, 0u);
}

}  // namespace
