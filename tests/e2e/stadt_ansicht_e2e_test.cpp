// The town view in town 0 of the demo data, drawn by the real game after its intro, as a player
// reaches it (the intro plays into the device the game draws with): by day, by night, in rain and
// lit by a fire. Every comparison is of frames that differ only in the light: the same camera, the
// same figures, plants and drifting layers, the same random draws.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "framework/camera.h"
#include "framework/frame.h"
#include "framework/geometry.h"
#include "framework/myapp.h"
#include "framework/setup.h"
#include "platform/random.h"
#include "tests/e2e/e2e_spiel.h"
#include "tests/e2e/licht_rechnung.h"
#include "world/records.h"
#include "world/sky.h"

namespace {

// A point light as the game's lights pass puts it on the device.
gfx::Light Punktlicht(float r, float g, float b, const math3d::Vec3& ort, float reichweite, float daempfung1)
{
    gfx::Light l;
    l.diffuse = {r, g, b, 0};
    l.position = ort;
    l.range = reichweite;
    l.attenuation1 = daempfung1;
    return l;
}

// The sun of the day cycle as the lights pass puts it on the device in dry weather (0.2 brighter).
gfx::Light SonneAufDemGeraet(const LichtRecord& s)
{
    gfx::Light l = Punktlicht(s.Farbe[0] + 0.2f, s.Farbe[1] + 0.2f, s.Farbe[2] + 0.2f,
                              {s.Position[0], s.Position[1], s.Position[2]}, s.Reichweite, s.Daempfung[1]);
    l.attenuation0 = s.Daempfung[0];
    l.attenuation2 = s.Daempfung[2];
    return l;
}

// The range a channel's lighting takes over a floor tile: the lighting is computed at the tile's
// four corners and interpolated between them.
struct Spanne {
    LichtFarbe lo{1, 1, 1, 1}, hi{0, 0, 0, 0};
    void Mit(const LichtFarbe& f)
    {
        for (int c = 0; c < 3; ++c) lo[c] = std::min(lo[c], f[c]), hi[c] = std::max(hi[c], f[c]);
    }
};

// A floor pixel of the frame: where its ray meets the floor, and the tile it lies in.
struct Bodenpunkt {
    int x, y;        // pixel
    int i, j;        // tile, centred on (30 i, 0, 30 j)
};

class StadtAnsichtE2E : public SpielE2E {
protected:
    // Where the day cycle has moved the sun when its colour has faded from 1.0 to 0.31: 0.13 lower
    // in z for every 0.0001 of colour.
    static constexpr float kNachtZ = 640.0f - 6900 * 0.13f;

    // A new game in town 0 after the intro, the pointer mid-screen (at an edge it scrolls the camera).
    void InStadtNullNachDemIntro()
    {
        StarteBisHauptmenue({}, true);
        InStadtNull();
        Zeiger(512, 300);
        HinweisSichtbar = 0;
        Frames(2);
    }

    // Only the floor in town 0: no object, plant or figure, and no layer drawn over the floor tiles.
    void NurDerBoden()
    {
        for (ObjektRecord& o : StadtObjekte) o.Aktiv = 0;
        for (ObjektRecord& o : VegetationObjekte) o.Aktiv = 0;
        for (FigurRecord& f : Figuren) f.Aktiv = 0;
        SetupWerte.SHADOW = SetupWerte.DETAILMAP = SetupWerte.FOG = SetupWerte.CLOUDS = 0;
        SetupWerte.VEGETATION = SetupWerte.PARTIKEL = 0;
        RegenAktiv = 0;
    }

    // What moves from frame to frame is kept as it is now and given back before every frame.
    void Festhalten()
    {
        figuren_.assign(std::begin(Figuren), std::end(Figuren));
        objekte_.assign(std::begin(StadtObjekte), std::end(StadtObjekte));
        pflanzen_.assign(std::begin(VegetationObjekte), std::end(VegetationObjekte));
        std::copy(std::begin(DriftSchichtA), std::end(DriftSchichtA), nebel_);
        std::copy(std::begin(DriftSchichtB), std::end(DriftSchichtB), wolken_);
    }

    // One frame of the kept world under the given sun; its pixels. The sun as drawn (the day cycle
    // moves it one step before the passes) is left in LichtZustand[0].
    std::vector<uint8_t> Frame(float farbe, float z, float blau = -1)
    {
        std::copy(figuren_.begin(), figuren_.end(), Figuren);
        std::copy(objekte_.begin(), objekte_.end(), StadtObjekte);
        std::copy(pflanzen_.begin(), pflanzen_.end(), VegetationObjekte);
        std::copy(std::begin(nebel_), std::end(nebel_), DriftSchichtA);
        std::copy(std::begin(wolken_), std::end(wolken_), DriftSchichtB);
        LichtRecord& s = LichtZustand[0];
        s.Farbe[0] = s.Farbe[1] = farbe;
        s.Farbe[2] = blau < 0 ? farbe : blau;
        s.Position[0] = 640.0f, s.Position[1] = 500.0f, s.Position[2] = z;
        TagRichtung = 0;
        HinweisSichtbar = 0;
        Cam.Set(300.0f, 250.0f, 190.0f, 300.0f, 237.0f, 200.0f, 0.0f, 1.0f, 0.0f);
        ZufallSaat(1);
        FrameSchritt();
        return MyApp.m_pd3dDevice->ReadBackBuffer();
    }

    // Floor pixels of the 3D view (the HUD's panels left out) whose floor point lies clear of its
    // tile's edges, every fifth pixel. Uses the frame's view.
    static std::vector<Bodenpunkt> Bodenpunkte()
    {
        std::vector<Bodenpunkt> punkte;
        for (int y = 70; y < 630; y += 5)
            for (int x = 140; x < 1010; x += 5) {
                math3d::Vec3 o, d;
                BerechneMausStrahl(float(x), float(y), o, d);
                if (d.y >= 0) continue;
                const float t = -o.y / d.y, px = o.x + t * d.x, pz = o.z + t * d.z;
                const float fi = (px + 15.0f) / 30.0f, fj = (pz + 15.0f) / 30.0f;
                const int i = int(std::floor(fi)), j = int(std::floor(fj));
                if (i < 0 || i >= 40 || j < 0 || j >= 40) continue;
                const float ri = (fi - float(i)) * 30.0f, rj = (fj - float(j)) * 30.0f;
                if (ri < 1 || ri > 29 || rj < 1 || rj > 29) continue;
                punkte.push_back({x, y, i, j});
            }
        return punkte;
    }

    // The lighting over the tile of p, at its corners, as the floor pass draws it: the default
    // material, the ambient the lights set, the given lights.
    static Spanne Beleuchtung(const Bodenpunkt& p, const std::vector<gfx::Light>& lichter)
    {
        gfx::DeviceState z;
        z.material.diffuse = z.material.ambient = {1, 1, 1, 1};
        z.Set(gfx::RenderState::Ambient, 0xFF333333u);
        for (size_t k = 0; k < lichter.size(); ++k) {
            z.SetLight(uint32_t(k), lichter[k]);
            z.EnableLight(uint32_t(k), true);
        }
        Spanne s;
        for (float ex : {-15.0f, 15.0f})
            for (float ez : {-15.0f, 15.0f})
                s.Mit(Beleuchtet(z, {30.0f * float(p.i) + ex, 0, 30.0f * float(p.j) + ez}, {0, 1, 0}));
        return s;
    }

    static const uint8_t* Pixel(const std::vector<uint8_t>& bild, const Bodenpunkt& p)
    {
        return &bild[(size_t(p.y) * 1024 + size_t(p.x)) * 4];
    }

    // Whether a pixel shows its texel lit by the given range, within two levels of rounding.
    static bool Passt(const uint8_t* texel, const uint8_t* ist, const Spanne& licht)
    {
        for (int c = 0; c < 3; ++c)
            if (ist[c] < texel[c] * licht.lo[c] - 2.0f || ist[c] > texel[c] * licht.hi[c] + 2.0f) return false;
        return true;
    }

    // The mean brightness of the 3D part of the frame (the top bar and the bottom HUD left out).
    static double Helligkeit(const std::vector<uint8_t>& px)
    {
        double summe = 0;
        size_t n = 0;
        for (int y = 100; y < 560; y += 4)
            for (int x = 200; x < 1000; x += 4) {
                const uint8_t* p = &px[(size_t(y) * 1024 + size_t(x)) * 4];
                summe += (p[0] + p[1] + p[2]) / 3.0;
                ++n;
            }
        return summe / double(n);
    }

    // Distinct colours in the 3D part: a town drawn is more than a floor of one colour.
    static size_t Farben(const std::vector<uint8_t>& px)
    {
        std::set<uint32_t> farben;
        for (int y = 100; y < 560; y += 2)
            for (int x = 200; x < 1000; x += 2) {
                const uint8_t* p = &px[(size_t(y) * 1024 + size_t(x)) * 4];
                farben.insert((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
            }
        return farben.size();
    }

    void Speichere(const std::string& name, const std::vector<uint8_t>& px)
    {
        std::string fehler;
        EXPECT_TRUE(image::SavePng((bilder / (name + ".png")).string(), image::Image{1024, 768, px}, fehler)) << fehler;
    }

    // Town 0 after the intro with only its floor, held, drawn once by a bright day: where the sun's
    // light is clamped at 1 over a whole tile, its pixels are the texels themselves.
    void BodenBeiTag()
    {
        InStadtNullNachDemIntro();
        NurDerBoden();
        Festhalten();
        tag_ = Frame(1.0f, 640.0f);
        sonneTag_ = SonneAufDemGeraet(LichtZustand[0]);
        Speichere("stadt_boden_tag", tag_);
    }

    // The texel under a floor pixel, from the day's frame; null where that frame does not show it
    // (the light not clamped all over the tile, or a texel too dark to tell light by).
    const uint8_t* Texel(const Bodenpunkt& p) const
    {
        const uint8_t* t = Pixel(tag_, p);
        if (Beleuchtung(p, {sonneTag_}).lo[0] < 1.0f || *std::max_element(t, t + 3) < 16) return nullptr;
        return t;
    }

private:
    std::vector<uint8_t> tag_;
    gfx::Light sonneTag_;
    std::vector<FigurRecord> figuren_;
    std::vector<ObjektRecord> objekte_, pflanzen_;
    DriftSprite nebel_[40] = {}, wolken_[40] = {};
};

// The floor by day (the sun bright enough that the lit colour is the texel itself), at night and
// with the sun beyond its range: each floor pixel is its texel times ambient 0.2 plus the sun's
// colour x attenuation x N.L at its tile's corners.
TEST_F(StadtAnsichtE2E, TheSunLightsTheFloorByItsColourDistanceAndAngle)
{
    BodenBeiTag();
    const std::vector<uint8_t> nacht = Frame(0.31f, kNachtZ);
    const gfx::Light sonneNacht = SonneAufDemGeraet(LichtZustand[0]);
    const std::vector<uint8_t> fern = Frame(1.0f, 100000.0f);
    Speichere("stadt_boden_nacht", nacht);

    size_t geprueft = 0, falschNachts = 0, falschFern = 0;
    double summeTag = 0, summeNacht = 0;
    for (const Bodenpunkt& p : Bodenpunkte()) {
        const uint8_t* texel = Texel(p);
        if (!texel) continue;
        ++geprueft;
        if (!Passt(texel, Pixel(nacht, p), Beleuchtung(p, {sonneNacht})) && ++falschNachts <= 5)
            ADD_FAILURE() << "at night pixel (" << p.x << ", " << p.y << ") is " << int(Pixel(nacht, p)[0]) << " "
                          << int(Pixel(nacht, p)[1]) << " " << int(Pixel(nacht, p)[2]) << ", its texel "
                          << int(texel[0]) << " " << int(texel[1]) << " " << int(texel[2]) << " lit by "
                          << Beleuchtung(p, {sonneNacht}).lo[0] << " to " << Beleuchtung(p, {sonneNacht}).hi[0];
        if (!Passt(texel, Pixel(fern, p), Beleuchtung(p, {})) && ++falschFern <= 5)
            ADD_FAILURE() << "with the sun out of range pixel (" << p.x << ", " << p.y << ") is "
                          << int(Pixel(fern, p)[0]) << ", its texel " << int(texel[0]) << " times the ambient 0.2";
        summeTag += texel[0] + texel[1] + texel[2];
        summeNacht += Pixel(nacht, p)[0] + Pixel(nacht, p)[1] + Pixel(nacht, p)[2];
    }
    EXPECT_GT(geprueft, 2000u) << "floor pixels lit to their full texel by day";
    EXPECT_EQ(falschNachts, 0u);
    EXPECT_EQ(falschFern, 0u);
    EXPECT_LE(summeNacht, 0.8 * summeTag) << "the night's floor is a fifth darker than the day's at least";
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

// A campfire at night lights the floor around it, orange and by the same rule as the sun, within
// its range of 100; beyond that nothing changes.
TEST_F(StadtAnsichtE2E, AFireAtNightLightsTheCellsAroundIt)
{
    BodenBeiTag();
    const std::vector<uint8_t> ohne = Frame(0.31f, kNachtZ);

    const float fx = 300.0f, fz = 390.0f;  // mid-view
    Figuren[0].Aktiv = 1;
    Figuren[0].Typ = 10000;
    Figuren[0].Position[0] = fx, Figuren[0].Position[1] = 0, Figuren[0].Position[2] = fz;
    Festhalten();
    const std::vector<uint8_t> mit = Frame(0.31f, kNachtZ);
    const gfx::Light sonne = SonneAufDemGeraet(LichtZustand[0]);
    ASSERT_EQ(LichtZustand[1].Aktiv, 1) << "the fire gives light";
    Speichere("stadt_feuer_nacht", mit);

    size_t nah = 0, hellerNah = 0, falsch = 0, geaendertFern = 0;
    for (const Bodenpunkt& p : Bodenpunkte()) {
        // The fire flickers: its light stands 0 to 4 units off the fire in x and z, and lights a
        // tile whose centre is within 100 of it.
        Spanne licht;
        bool beiJedem = true, beiKeinem = true;
        for (int jx = 0; jx < 5; ++jx)
            for (int jz = 0; jz < 5; ++jz) {
                const float lx = fx + float(jx), lz = fz + float(jz);
                std::vector<gfx::Light> lichter{sonne};
                const bool an = std::hypot(lx - 30.0f * float(p.i), lz - 30.0f * float(p.j)) < 100.0f;
                if (an) lichter.push_back(Punktlicht(1.0f, 0.5f, 0.0f, {lx, 5.0f, lz}, 100.0f, 0.01f));
                beiJedem = beiJedem && an;
                beiKeinem = beiKeinem && !an;
                const Spanne s = Beleuchtung(p, lichter);
                licht.Mit(s.lo);
                licht.Mit(s.hi);
            }
        const uint8_t *vorher = Pixel(ohne, p), *nachher = Pixel(mit, p);
        if (beiKeinem) {
            geaendertFern += !std::equal(vorher, vorher + 3, nachher);
            continue;
        }
        const uint8_t* texel = Texel(p);
        if (!texel) continue;
        if (!Passt(texel, nachher, licht) && ++falsch <= 5)
            ADD_FAILURE() << "by the fire pixel (" << p.x << ", " << p.y << ") is " << int(nachher[0]) << " "
                          << int(nachher[1]) << " " << int(nachher[2]) << ", its texel " << int(texel[0]) << " "
                          << int(texel[1]) << " " << int(texel[2]);
        // The tiles next to the fire: red well up, blue as the sun left it.
        if (beiJedem && std::hypot(fx - 30.0f * float(p.i), fz - 30.0f * float(p.j)) < 30.0f) {
            ++nah;
            hellerNah += nachher[0] >= vorher[0] + 0.15f * texel[0] && nachher[2] == vorher[2];
        }
    }
    EXPECT_GT(nah, 100u) << "floor pixels on the tiles next to the fire";
    EXPECT_EQ(hellerNah, nah) << "the fire lights the cells around it";
    EXPECT_EQ(falsch, 0u);
    EXPECT_EQ(geaendertFern, 0u) << "the fire lights nothing beyond its range";
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

// The whole town with every layer of the demo settings, at one camera: night and rain darken it.
TEST_F(StadtAnsichtE2E, TownZeroByDayByNightAndInRain)
{
    InStadtNullNachDemIntro();
    RegenAktiv = 0;
    Festhalten();
    // The sun of a late afternoon, going down.
    const std::vector<uint8_t> tag = Frame(0.5f, 640.0f);
    Speichere("stadt_tag", tag);
    EXPECT_GT(Farben(tag), 500u) << "the town by day shows floor, objects, plants and figures";

    const std::vector<uint8_t> nacht = Frame(0.31f, kNachtZ, 0.38f);
    Speichere("stadt_nacht", nacht);
    EXPECT_LT(Helligkeit(nacht), 0.85 * Helligkeit(tag)) << "night is darker than day";

    RegenAktiv = 1;
    const std::vector<uint8_t> regen = Frame(0.5f, 640.0f);
    Speichere("stadt_regen", regen);
    EXPECT_LT(Helligkeit(regen), Helligkeit(tag)) << "the sun is dimmer in rain";
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

}  // namespace
