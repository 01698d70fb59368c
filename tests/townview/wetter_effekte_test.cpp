// Rain, cloud shadows, the drifting layers, particles and entrance icons on the recording device.
#include "framework/geometry.h"
#include "framework/keyboard.h"
#include "framework/services_townview.h"
#include "platform/keyboard.h"
#include "szene_test_fixture.h"
#include "townview/szene_hilfen.h"
#include "townview/weather.h"
#include "world/sky.h"

namespace {

using gfx::RenderState;

class WetterTest : public SzeneTest {
protected:
    // Every rain drop starts at (100, 200, 100) and every cloud sprite at (100, 0, 100), so each
    // test sets only the slots it checks and the rest keep known values.
    void SetUp() override
    {
        SzeneTest::SetUp();
        for (Regentropfen& t : RegenTropfen) t = {100, 200, 100};
        for (DriftSprite& w : Wolken) w = {100, 0, 100};
    }
};

TEST_F(WetterTest, DropsFallAndStartAgainAboveTheEye)
{
    // A drop at height 4 falls 16 in one call, to -12, which puts it below the floor for the next
    // call.
    RegenTropfen[0] = {50, 4, 50};
    SetupWerte.PARTIKEL = 1;
    SetupWerte.CLOUDS = 0;
    Szene.ZeichneWetter();
    EXPECT_FLOAT_EQ(RegenTropfen[0].y, -12.0f);
    // The expectation of 300 draws of mesh 9009 pins the drop count drawn each call.
    EXPECT_EQ(DrawsOf(9009).size(), 300u);
    EXPECT_TRUE(DrawsOf(9005).empty()) << "no splashes with PARTIKEL 1";
    EXPECT_TRUE(DrawsOf(9006).empty()) << "no cloud shadows with CLOUDS 0";
    EXPECT_FLOAT_EQ(DrawsOf(9009)[0]->state.Get(gfx::TransformType::World).m[3][1], -12.0f);

    dev->ClearCalls();
    // Second call: the drop that sank below the floor starts again at the top.
    Szene.ZeichneWetter();
    const Regentropfen& t = RegenTropfen[0];
    EXPECT_FLOAT_EQ(t.y, 300.0f);
    // Restarted drops land within 290 of the eye on x and z.
    EXPECT_LE(std::fabs(t.x - Cam.Auge[0]), 290.0f);
    EXPECT_LE(std::fabs(t.z - Cam.Auge[2]), 290.0f);
    // A zero remainder means the new x lies on a grid of 10 measured from the eye's x.
    EXPECT_EQ(std::fmod(t.x - Cam.Auge[0], 10.0f), 0.0f);
}

TEST_F(WetterTest, SplashesGrowAndCloudShadowsWrap)
{
    SetupWerte.PARTIKEL = 2;
    // 166 falls 16 to 150, so the splash ring is at half its growth; its scale of 0.25 is what
    // that height gives.
    RegenTropfen[0] = {80, 166, 90};  // falls to 150: half way
    Wolken[3] = {1600.5f, 0, 500};
    Szene.ZeichneWetter();
    const auto ringe = DrawsOf(9005);
    ASSERT_EQ(ringe.size(), 300u);
    EXPECT_TRUE(GleicheMatrix(ringe[0]->state.Get(gfx::TransformType::World),
                              math3d::Multiply(math3d::Scaling(0.25f, 1, 0.25f), math3d::Translation(80, 0, 90))));
    EXPECT_EQ(ringe[0]->state.texture, Tex(137));
    const auto wolken = DrawsOf(9006);
    ASSERT_EQ(wolken.size(), 80u);
    EXPECT_EQ(wolken[0]->state.texture, Tex(138));
    EXPECT_EQ(State(wolken[0], RenderState::ZEnable), 0u);
    // Wolken[4] moves on by 1 (100 to 101), while Wolken[3], past the far edge, comes back at
    // -149.
    EXPECT_FLOAT_EQ(Wolken[3].x, -149.0f);
    EXPECT_FLOAT_EQ(Wolken[4].x, 101.0f);
}

TEST_F(WetterTest, FogAndCloudLayersDriftAtTheirOwnSpeed)
{
    DriftSchichtA[0] = {1600.5f, 0, 10};
    DriftSchichtA[1] = {10, 77, 10};
    DriftSchichtB[0] = {1600.5f, 0, 10};
    // Fog layer A draws first, then cloud layer B, 40 draws each, which is why d[40] carries the
    // second texture.
    ZeichneNebelSchicht();
    ZeichneWolkenSchicht();
    const auto d = dev->Draws();
    ASSERT_EQ(d.size(), 80u);
    EXPECT_EQ(d[0]->state.texture, Tex(17));
    EXPECT_EQ(d[40]->state.texture, Tex(20));
    // Both start at 1600.5 and come back at different values, -149 and -149.5, because each layer
    // has its own speed; A inside the range moves 1 a call (10 to 11).
    EXPECT_FLOAT_EQ(DriftSchichtA[0].x, -149.0f);
    EXPECT_FLOAT_EQ(DriftSchichtB[0].x, -149.5f);
    EXPECT_FLOAT_EQ(DriftSchichtA[1].x, 11.0f);
    // The sprite's y of 77 is ignored, and its index 1 becomes a turn of 1 radian.
    EXPECT_TRUE(GleicheMatrix(d[1]->state.Get(gfx::TransformType::World),
                              math3d::Multiply(math3d::RotationY(1.0f), math3d::Translation(11, 0, 10))))
        << "drawn at height 0, turned by its index";
}

TEST_F(WetterTest, ParticleLimitsByTheSetting)
{
    FigurRecord& feuer = Person(0, 300, 300, 10000);
    FigurRecord& laeufer = Person(1, 320, 300);
    laeufer.Zustand = 2;
    // A save can bring back any number: beyond the slots it means all of them.
    for (int partikel : {1, 2, 3, 1 << 30}) {
        SetupWerte.PARTIKEL = partikel;
        // Height 20 is above the campfire's restart height of 19, so every slot is due to start
        // again and the limit alone decides which become active.
        for (PartikelSlot& p : feuer.Partikel) p = {300, 20, 300, 0, {}};  // due to start again
        for (PartikelSlot& p : laeufer.Partikel) p = {320, 0, 300, 0, {}};
        Szene.ZeichneEffekte();
        for (int k = 0; k < 50; ++k) {
            // Fire enables 7 slots per setting step and dust 3, out of the 50 checked. The int64_t
            // product keeps 1 << 30 times 7 from overflowing int, so that value reads as all
            // slots.
            EXPECT_EQ(feuer.Partikel[k].aktiv == 1, k < int64_t(partikel) * 7) << "fire slot " << k;
            EXPECT_EQ(laeufer.Partikel[k].aktiv == 1, k < int64_t(partikel) * 3) << "dust slot " << k;
        }
    }
    SetupWerte.PARTIKEL = 0;
    dev->ClearCalls();
    // With PARTIKEL 0 the call issues no device calls at all, not even state changes.
    Szene.ZeichneEffekte();
    EXPECT_TRUE(dev->Calls().empty());
}

TEST_F(WetterTest, MuzzleFlashAndFireRespawn)
{
    FigurRecord& schuetze = Person(0, 300, 300);
    // State 11 with frame 1 is a firing frame, and the figure is turned a quarter turn about y.
    schuetze.Zustand = 11;
    schuetze.AnimBild = 1;
    schuetze.Drehung[1] = 1.5707963f;
    for (PartikelSlot& p : schuetze.Partikel) p = {300, 2, 300, 1, {}};
    FigurRecord& fass = Person(1, 280, 300, 10002);
    // The slot is already above the barrel's restart height of 24, so it must start again this
    // call.
    fass.Partikel[0] = {0, 24.5f, 0, 0, {}};
    Szene.ZeichneEffekte();
    int aktiv = 0;
    for (const PartikelSlot& p : schuetze.Partikel) aktiv += p.aktiv;
    // Every slot starts active, yet only one flash slot is active afterwards.
    EXPECT_EQ(aktiv, 1);
    // Slot 0 is placed 11 along the turned facing (300 to 311) at height 15.
    EXPECT_NEAR(schuetze.Partikel[0].x, 311.0f, 1e-3f);
    EXPECT_FLOAT_EQ(schuetze.Partikel[0].y, 15.0f);
    const auto d = DrawsOf(9008);
    ASSERT_GE(d.size(), 1u);
    EXPECT_EQ(d[0]->state.texture, Tex(1));
    EXPECT_EQ(State(d[0], RenderState::ZWriteEnable), 0u);
    // The barrel fire's slot started again at height 5 by the barrel.
    EXPECT_EQ(fass.Partikel[0].aktiv, 1);
    EXPECT_GE(fass.Partikel[0].y, 5.0f);
    EXPECT_LT(fass.Partikel[0].y, 5.7f);
    // The barrel stands at x 280, and the new slot starts within about half a unit of 279.5.
    EXPECT_NEAR(fass.Partikel[0].x, 279.5f, 0.6f);
}

// One slot of each emitter on either side of its numbers: the height above which it starts again
// (campfire and smoke 19, barrel 24), where it starts (the emitter's own height, the barrel's 5),
// and the flame height past which it drifts as smoke (7, the barrel's 12; smoke always).
TEST_F(WetterTest, EachEmitterStartsRisesAndTurnsToSmokeAtItsOwnHeights)
{
    const struct {
        int16_t typ;
        float y;
        bool neustart;
        float yVon, yBis;  // the slot's height afterwards
        bool treibt, flamme;
    } faelle[] = {
        {10000, 19.5f, true, 2.0f, 2.6f, false, true},  {10000, 19.0f, false, 19.4f, 19.4f, true, false},
        {10000, 6.5f, false, 6.9f, 6.9f, false, true},  {10000, 6.8f, false, 7.2f, 7.2f, true, false},
        {10007, 19.5f, true, 2.0f, 2.6f, true, false},  {10007, 19.0f, false, 19.4f, 19.4f, true, false},
        {10007, 3.0f, false, 3.4f, 3.4f, true, false},
        {10002, 24.5f, true, 5.0f, 5.6f, false, true},  {10002, 24.0f, false, 24.4f, 24.4f, true, false},
        {10002, 11.5f, false, 11.9f, 11.9f, false, true}, {10002, 11.8f, false, 12.2f, 12.2f, true, false},
    };
    SetupWerte.PARTIKEL = 1;
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << "type " << f.typ << " from " << f.y);
        FigurRecord& e = Person(0, 320, 300, f.typ);
        // The emitter stands at height 2, which is the restart height for the campfire and smoke
        // types.
        e.Position[1] = 2.0f;
        for (PartikelSlot& p : e.Partikel) p = {};
        e.Partikel[0] = {320, f.y, 300, 1, {}};
        // Slots that start again draw their offsets first; the others rise by 6 / 15 = 0.4.
        if (!f.neustart) {
            // Searches for a seed whose first Zufall() % 10 is 6, then seeds with it again so the
            // effect's own first draw repeats that 6 and the rise is 6 / 15 = 0.4.
            uint32_t saat = 1;
            do ZufallSaat(++saat); while (Zufall() % 10 != 6);
            ZufallSaat(saat);
        }
        dev->ClearCalls();
        ZeichneFigurEffekte(0);
        const PartikelSlot& p = e.Partikel[0];
        EXPECT_EQ(p.aktiv, 1);
        EXPECT_GE(p.y, f.yVon - 1e-4f);
        EXPECT_LE(p.y, f.yBis + 1e-4f);
        // d is how far the slot rose: from its start point (5 for the barrel, 2 otherwise) after a
        // restart, else 0.4. Drifting slots move d / 4 on x and z. Example: campfire from 19.0
        // rises to 19.4 as smoke, so x = 320.1 and z = 300.1.
        const float d = f.neustart ? p.y - (f.typ == 10002 ? 5.0f : 2.0f) : 0.4f;
        const float treiben = f.treibt ? d / 4 : 0.0f;
        if (f.neustart) {
            // A restarted slot begins at x 320 or 319, before its drift.
            EXPECT_TRUE(std::fabs(p.x - 320 - treiben) < 1e-4f || std::fabs(p.x - 319 - treiben) < 1e-4f) << p.x;
        } else {
            EXPECT_NEAR(p.x, 320 + treiben, 1e-4f);
            EXPECT_NEAR(p.z, 300 + treiben, 1e-4f);
        }
        const auto draws = DrawsOf(9008);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0]->state.texture, Tex(f.flamme ? 1 : 31));
        const float hoehe = f.typ == 10002 ? 12.0f : 7.0f;
        // Flames shrink as they near their height and smoke grows as it rises. Example: campfire
        // flame at 6.9 gives (7 - 6.9) / 10 = 0.01; smoke at 19.4 gives 19.4 / 13.
        const float s = f.flamme ? (hoehe - p.y) / 10.0f : p.y / 13.0f;
        math3d::Matrix ausrichtung;
        // The expected world matrix turns the sprite to face the camera target before scaling.
        RichteMatrixAus(ausrichtung, {p.x, p.y, p.z}, {Cam.Ziel[0], Cam.Ziel[1], Cam.Ziel[2]}, {0, 1, 0});
        EXPECT_TRUE(GleicheMatrix(draws[0]->state.Get(gfx::TransformType::World),
                                  math3d::Multiply(math3d::Scaling(s, s, 1), ausrichtung)));
        EXPECT_EQ(State(draws[0], RenderState::Lighting), 0u);
    }
}

TEST_F(WetterTest, ParticleStraightBelowTheCameraTargetIsLeftOut)
{
    FigurRecord& feuer = Person(0, 300, 300, 10000);
    SetupWerte.PARTIKEL = 1;
    // A flame rising straight below the target: no sideways direction to face the camera by.
    feuer.Partikel[0] = {300, 1, 300, 1, {}};
    feuer.Partikel[1] = {301, 1, 300, 1, {}};
    // With the target at x 300, z 300, the slot at (300, 300) has no horizontal offset to face by,
    // while the slot at 301 still has one.
    Cam.Ziel[0] = 300;
    Cam.Ziel[2] = 300;
    ZeichneFigurEffekte(0);
    const auto d = DrawsOf(9008);
    ASSERT_EQ(d.size(), 1u) << "only the flame beside it";
    EXPECT_FLOAT_EQ(d[0]->state.Get(gfx::TransformType::World).m[3][0], 301.0f);
}

TEST_F(WetterTest, EntranceIconsOnlyWhileAltOrShiftIsHeld)
{
    StadtGitter[30][30].Eingang = 2;
    // Only entrance values that map to an icon get drawn; 7 and 8 produce no draw.
    StadtGitter[31][30].Eingang = 7;  // the recruiter: found by sight, no icon
    StadtGitter[32][30].Eingang = 8;  // a name only: no icon
    StadtGitter[29][31].Eingang = 6;
    Szene.ZeichneFeldMarker();
    EXPECT_TRUE(dev->Calls().empty());
    // The high bit 0x80 marks the key as held.
    TastenStatus[kbd::dik::RShift] = 0x80;
    Szene.ZeichneFeldMarker();
    // The key is released again so later tests see no held Shift.
    TastenStatus[kbd::dik::RShift] = 0;
    const auto d = dev->Draws();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]->state.texture, Tex(194));
    EXPECT_EQ(d[1]->state.texture, Tex(224));
    // After the icons, the 3D projection is set back for the passes that follow.
    EXPECT_TRUE(GleicheMatrix(dev->State().Get(gfx::TransformType::Projection), MyApp.m_matProj)) << "3D again";
}

}  // namespace
