// Overlays over figures: badges and rings, the selection box, labels, floating texts, chatter and the
// cell name.
#include "framework/geometry.h"
#include "framework/texte.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "stadt_fixture.h"
#include "townview/figur_overlays.h"
#include "townview/picking.h"

namespace {

// Every overlay test starts with the camera straight above the origin and the mouse at the screen
// centre (512, 384). A figure placed at the origin therefore lands under the mouse, and badge,
// label and text positions can be checked against fixed pixel numbers.
class OverlayTest : public StadtTest {
protected:
    void SetUp() override
    {
        StadtTest::SetUp();
        // Straight down on the origin: a point there is at the screen's centre.
        Kamera(0, 100, 0, 0, 0, 0);
        Maus(512, 384);
        // A single flat triangle in the y = 0 plane, with normals along +y and one subset of three
        // indices, stored in mesh slot 9005.
        const gfx::MeshData quad{{{0, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 1, 0}, {0, 0, 1, 0, 1, 0, 0, 1}},
                                 {0, 1, 2},
                                 {{0, 3}},
                                 {{}}};
        MyApp.Meshes[9005] = dev->CreateMesh(quad);
        // Drops the mesh-creation call so each test sees only the calls it causes itself.
        dev->ClearCalls();
    }
    // The mesh draws since the last ClearCalls.
    std::vector<const gfx::Call*> Ringe() const
    {
        std::vector<const gfx::Call*> r;
        // In BadgesAndRings each DrawSubset call found here counts as one ring.
        for (const gfx::Call* c : dev->Draws())
            if (c->type == gfx::CallType::DrawSubset) r.push_back(c);
        return r;
    }
    // Looks along +z from z = -50: a figure at z < -50 is behind the eye.
    static void KameraFlach() { Kamera(0, 10, -50, 0, 10, 0); }
};

// The band edges come in pairs. For type 1, health 12 gives ring 7 and health 13 gives ring 6; 50
// and 51 give 4 and 3. Health 88, 100 and even 150 all give ring 0. Types 9999 and 1005 get -1, no
// ring at all.
TEST_F(OverlayTest, HealthBandToRingTexture)
{
    struct Fall {
        int typ, gesundheit, ring;
    } const faelle[] = {
        {1, 1, 7},    {1, 12, 7},   {1, 13, 6},   {1, 50, 4},   {1, 51, 3},  {1, 88, 0},   {1, 100, 0},
        {1, 150, 0},  {10, 1, 10},  {16, 37, 12}, {18, 38, 13}, {12, 87, 16}, {11, 100, 17}, {13, 12, 19},
        {14, 25, 20}, {15, 62, 23}, {13, 63, 24}, {15, 100, 26}, {9999, 50, -1}, {1005, 50, -1},
    };
    for (const Fall& f : faelle) {
        // A zeroed record, so only Typ and Gesundheit can affect the result.
        FigurRecord r{};
        r.Typ = static_cast<int16_t>(f.typ);
        r.Gesundheit = f.gesundheit;
        EXPECT_EQ(EnergieRing(r), f.ring) << f.typ << " " << f.gesundheit;
    }
}

TEST_F(OverlayTest, BadgesAndRings)
{
    // Each case places a single figure and checks three things: which badge textures out of 180,
    // 182, 183 and 184 ZeichneEnergie draws, and in what order; where they are placed; and which
    // ring texture, if any, it draws.
    struct Fall {
        const char* was;
        int typ;
        uint8_t stationiert, eigene, ausgewaehlt, imKampf;
        int gesundheit;
        std::vector<int> abzeichen;
        int ring;  // -1 none
    } const faelle[] = {
        {"squad", 1, 0, 0, 0, 0, 100, {182}, -1},
        {"own figure selected", 2, 0, 1, 1, 0, 60, {180}, 3},
        {"stationed", 3, 1, 1, 0, 0, 100, {183}, -1},
        {"hostile", 14, 0, 0, 0, 0, 30, {184}, 21},
        {"townsperson at peace", 11, 0, 0, 0, 0, 100, {}, -1},
        {"selected townsperson in combat", 12, 0, 0, 1, 1, 100, {184}, 17},
        {"dead squad member", 1, 0, 0, 1, 0, 0, {}, -1},
        {"floor item", 1005, 0, 0, 1, 0, 100, {}, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Clears the whole figure table so a figure left from the previous case cannot add badges
        // or rings.
        std::memset(Figuren, 0, sizeof Figuren);
        FigurRecord& r = Figur(0, f.typ, 0, 0);
        r.Stationiert = f.stationiert;
        r.EigeneFigur = f.eigene;
        r.Ausgewaehlt = f.ausgewaehlt;
        r.ImKampf = f.imKampf;
        r.Gesundheit = f.gesundheit;
        dev->ClearCalls();
        ZeichneEnergie(0);
        std::vector<int> abzeichen;
        for (int t : {180, 182, 183, 184})
            for (const Quad& q : QuadsVon(t)) {
                abzeichen.push_back(t);
                // 504 is 512 - 8, so the 16-wide badge is centred on the figure's screen x.
                EXPECT_NEAR(q.x, 504, 1);
                EXPECT_EQ(q.w, 16);
            }
        EXPECT_EQ(abzeichen, f.abzeichen);
        const std::vector<const gfx::Call*> ringe = Ringe();
        // A ring of -1 means that no DrawSubset call may be recorded.
        ASSERT_EQ(ringe.size(), f.ring < 0 ? 0u : 1u);
        if (f.ring >= 0) {
            EXPECT_EQ(ringe[0]->state.texture, MyApp.EnergieTexturen[f.ring]);
            EXPECT_EQ(ringe[0]->state.Get(gfx::RenderState::ZEnable), 1u);
            EXPECT_EQ(ringe[0]->state.Get(gfx::RenderState::AlphaBlendEnable), 1u);
        }
    }
}

TEST_F(OverlayTest, NothingIsDrawnForPointsBehindTheEye)
{
    // The eye is at z = -50 looking along +z, so the figure at z = -100 lies behind it. None of
    // the four overlay routines called below may draw anything for it.
    KameraFlach();
    FigurRecord& f = Figur(0, 13, 0, -100);
    f.SpruchZeile = 0;
    f.SpruchTimer = 50;
    f.LabelAnzeigen = 1;
    ZufallZeilenZahl = 1;
    std::strcpy(SprechTexte[SPRECH_ZUFALL][0], "Hallo");
    // A floating number for this figure with value 7 at height 20; the height is still expected to
    // reach 21.
    SchwebeZahlen[0] = {f.Id, 7, 20, 0};
    dev->ClearCalls();
    ZeichneEnergie(0);
    ZeichneFigurLabel(0, 0);
    ZeichneSchwebeZahlen();
    StadtbewohnerSprueche(0);
    EXPECT_TRUE(QuadsVon(184).empty());
    EXPECT_TRUE(Texte().empty());
    // The number still rises while unseen.
    EXPECT_EQ(SchwebeZahlen[0].Hoehe, 21);
}

// The box runs from the start (300, 200) to the mouse (250, 120), so the quad gets width -50 and
// height -80.
TEST_F(OverlayTest, SelectionBoxWithNegativeSize)
{
    AuswahlRahmenAktiv = 0;
    ZeichneAuswahlRahmen();
    EXPECT_TRUE(Quads().empty());
    AuswahlRahmenAktiv = 1;
    AuswahlRahmenStart[0] = 300;
    AuswahlRahmenStart[1] = 200;
    Maus(250, 120);
    ZeichneAuswahlRahmen();
    const std::vector<Quad> q = QuadsVon(0);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].w, -50);
    EXPECT_EQ(q[0].h, -80);
    const gfx::Call* d = dev->Draws().back();
    EXPECT_EQ(d->state.Get(gfx::RenderState::CullMode), gfx::cull::None);
    // The box is drawn with culling off so the mirrored quad is visible, and the device is back at
    // counter-clockwise culling afterwards.
    EXPECT_EQ(dev->State().Get(gfx::RenderState::CullMode), gfx::cull::CCW);
}

TEST_F(OverlayTest, FloorItemStackIsListedDownwardsFromTheMouse)
{
    std::strcpy(ItemNamen[5], "Draht");
    std::strcpy(ItemNamen[14], "Muttern");
    Figur(0, 1005, 0, 0);
    Figur(1, 1014, 0, 0);
    Figur(2, 1005, 0, 0);
    // Figures 0 to 2 share the mouse's spot and are listed: x 522 is 10 right of the mouse, and
    // the rows fall at y 384, 400 and 416.
    Figur(3, 1005, 30, 0);  // another spot
    // Resets both shown flags so the first call may start the list.
    FigurLabelGezeigt = ItemListeGezeigt = 0;
    int32_t summe = 0;
    // Each call receives the running sum of the earlier returns as its offset; after all four
    // calls the sum is expected to be 16.
    for (int i = 0; i < 4; ++i) summe += ZeichneFigurLabel(i, summe);
    const std::vector<Text> t = Texte();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].text, "Draht");
    EXPECT_EQ(t[1].text, "Muttern");
    EXPECT_EQ(t[2].text, "Draht");
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(t[k].x, 522);
        EXPECT_EQ(t[k].y, 384 + 16 * k);
    }
    EXPECT_EQ(summe, 16);
    EXPECT_EQ(ItemListeGezeigt, 1);

    // With a label key held each item shows its badge instead, and nothing is listed.
    TastenStatus[kbd::dik::LShift] = 0x80;
    ItemListeGezeigt = 0;
    Figuren[3].LabelAnzeigen = 1;
    dev->ClearCalls();
    EXPECT_EQ(ZeichneFigurLabel(3, 0), 16);
    EXPECT_EQ(QuadsVon(176).size(), 1u);
    EXPECT_TRUE(Texte().empty());
    // In the trade conversation no labels at all.
    SpielModus = 10000;
    // With this mode set the call draws nothing and returns 0.
    EXPECT_EQ(ZeichneFigurLabel(0, 0), 0);
}

// Both persons are near the mouse, but only the first one drawn gets a label. Its Ziel[0] is set
// back to its Wegpunkt[0] (90 becomes 10), while the second keeps 90.
TEST_F(OverlayTest, OnlyTheFirstHoveredPersonIsLabelledAndStopped)
{
    std::strcpy(MaennerNamen[2], "Ulf");
    std::strcpy(MaennerNamen[3], "Kai");
    FigurRecord& a = Figur(0, 11, 0, 0);
    a.NamensIndex = 2;
    a.Stufe = 7;
    a.Gesundheit = 50;
    a.Wegpunkt[0] = 10;
    a.Ziel[0] = 90;
    FigurRecord& b = Figur(1, 12, 1, 1);
    b.NamensIndex = 3;
    b.Ziel[0] = 90;
    ZeichneFigurLabel(0, 0);
    ZeichneFigurLabel(1, 0);
    EXPECT_EQ(FigurLabelGezeigt, 1);
    EXPECT_EQ(a.Ziel[0], 10);
    EXPECT_EQ(b.Ziel[0], 90);
    const std::vector<Text> t = Texte();
    ASSERT_NE(TextMit(t, "Ulf"), nullptr);
    EXPECT_EQ(TextMit(t, "Kai"), nullptr);
    EXPECT_NE(TextMit(t, "( 7 )"), nullptr);
    Quad balken{};
    for (const Quad& q : QuadsVon(9)) balken = q;
    // With health 50 the last quad of texture 9 is expected to be 12 wide.
    EXPECT_EQ(balken.w, 12);
    EXPECT_EQ(QuadsVon(178).size(), 1u);

    // A label key held (the figure's flag set) labels everyone at its own place, without stopping.
    FigurLabelGezeigt = 0;
    // This per-figure flag, not the key state, makes the label appear here.
    b.LabelAnzeigen = 1;
    dev->ClearCalls();
    ZeichneFigurLabel(1, 0);
    EXPECT_NE(TextMit(Texte(), "Kai"), nullptr);
    EXPECT_EQ(b.Ziel[0], 90);
}

TEST_F(OverlayTest, FloatingTextsRiseTwentyOneFramesAndFreeWithTheirFigure)
{
    std::strcpy(TextStandard[123], "Stufe");
    Figur(0, 2, 0, 0);
    Figur(1, 13, 0, 0);
    SchwebeTexte[0] = {1, 1, 20, 0};
    SchwebeZahlen[0] = {1, 12, 20, 0};
    SchwebeZahlen[1] = {2, 7, 20, 0};
    // The first array of each entry is a figure id: ids 1 and 2 are figures 0 (type 2) and 1 (type
    // 13), drawn in fonts 2 and 3.
    SchwebeZahlen[2] = {99, 3, 20, 0};  // its figure is gone
    int gezeigt = 0;
    // Thirty frames are more than the 21 an entry lives, so the counts show that entries stop and
    // free themselves.
    for (int frame = 0; frame < 30; ++frame) {
        dev->ClearCalls();
        ZeichneSchwebeTexte();
        ZeichneSchwebeZahlen();
        const std::vector<Text> t = Texte();
        if (TextMit(t, "Stufe")) ++gezeigt;
        if (frame == 0) {
            ASSERT_NE(TextMit(t, "12"), nullptr);
            EXPECT_EQ(TextMit(t, "12")->font, 2);
            ASSERT_NE(TextMit(t, "7"), nullptr);
            EXPECT_EQ(TextMit(t, "7")->font, 3);
            EXPECT_EQ(TextMit(t, "Stufe")->font, 2);
            // The entry whose figure id is 99 is cleared on the first pass.
            EXPECT_EQ(SchwebeZahlen[2].Wert, 0);
        }
    }
    EXPECT_EQ(gezeigt, 21);
    EXPECT_EQ(SchwebeTexte[0].Aktiv, 0);
    EXPECT_EQ(SchwebeZahlen[0].Wert, 0);
    // One function clears both tables.
    SchwebeTexte[3] = {1, 1, 25, 0};
    SchwebeZahlen[50] = {1, 4, 25, 0};
    LoescheSchwebeAnzeigen();
    EXPECT_EQ(SchwebeTexte[3].Aktiv, 0);
    EXPECT_EQ(SchwebeZahlen[50].Wert, 0);
}

// With seed 1, the type 10 townsperson gets between 50 and 200 starts over 100000 tries. The line
// is reset after each try so every frame is a fresh chance. Squad member 1 is processed as well
// and must never get a line.
TEST_F(OverlayTest, ChatterStartsRarelyAndRunsOnlyOnScreen)
{
    std::strcpy(SprechTexte[SPRECH_ZUFALL][0], "Hallo");
    std::strcpy(SprechTexte[SPRECH_KAMPF][0], "Angriff");
    ZufallZeilenZahl = 1;
    // Updates the view frustum so the figure at the origin counts as on screen.
    SichtPyramide.FrustumAktualisieren();
    FigurRecord& f = Figur(0, 10, 0, 0);
    Figur(1, 1, 0, 0);  // the squad never chatters
    // A fixed seed keeps the start count reproducible.
    ZufallSaat(1);
    int starts = 0;
    for (int frame = 0; frame < 100000; ++frame) {
        StadtbewohnerSprueche(1);
        if (f.SpruchZeile == KEINE_FIGUR) {
            StadtbewohnerSprueche(0);
            if (f.SpruchZeile != KEINE_FIGUR) ++starts;
        }
        f.SpruchZeile = KEINE_FIGUR;
    }
    EXPECT_GT(starts, 50);
    EXPECT_LT(starts, 200);
    EXPECT_EQ(Figuren[1].SpruchZeile, KEINE_FIGUR);

    // A line shows for 99 frames on screen, in combat with the battle cry of the same index.
    f.SpruchZeile = 0;
    f.SpruchTimer = 100;
    int hallo = 0, angriff = 0;
    // With timer 100, "Hallo" shows in frames 0 to 49. Combat starts at frame 50, and "Angriff"
    // shows for 49 frames until the line ends, 99 frames in all.
    for (int frame = 0; frame < 120; ++frame) {
        f.ImKampf = frame >= 50 ? 1 : 0;
        dev->ClearCalls();
        StadtbewohnerSprueche(0);
        hallo += TextMit(Texte(), "Hallo") != nullptr;
        angriff += TextMit(Texte(), "Angriff") != nullptr;
        if (f.SpruchZeile == KEINE_FIGUR) break;
    }
    EXPECT_EQ(hallo, 50);
    EXPECT_EQ(angriff, 49);

    // Out of view the line and its timer wait.
    f.Position[0] = 5000;
    f.SpruchZeile = 0;
    f.SpruchTimer = 40;
    StadtbewohnerSprueche(0);
    EXPECT_EQ(f.SpruchTimer, 40);
    // A saved line no table holds, or a time already run out, ends the line.
    for (auto [zeile, timer] : {std::pair<int16_t, int16_t>{-3, 50}, {500, 50}, {0, 0}, {0, -7}}) {
        f.SpruchZeile = zeile;
        f.SpruchTimer = timer;
        StadtbewohnerSprueche(0);
        EXPECT_EQ(f.SpruchZeile, KEINE_FIGUR) << zeile << " " << timer;
    }
    // A long time still runs out by itself: the line stays.
    f.SpruchZeile = 0;
    // Still at x 5000 and out of view: a large but valid timer is neither counted down nor treated
    // as run out.
    f.SpruchTimer = 30000;
    StadtbewohnerSprueche(0);
    EXPECT_EQ(f.SpruchZeile, 0);
    EXPECT_EQ(f.SpruchTimer, 30000);
}

TEST_F(OverlayTest, CellNameOfEveryEntranceKind)
{
    // Kinds 1..7 name entries 5..11, 8..10 entries 13..15; entry 12 is never shown.
    const char* const namen[16] = {"", "", "", "", "", "Kiste", "Laden", "Essen", "Arzt", "Brunnen", "Bar", "Werber",
                                   "Zwoelf", "Acht", "Neun", "Zehn"};
    for (int k = 5; k <= 15; ++k) std::strcpy(TextStandard[k], namen[k]);
    const char* const erwartet[12] = {nullptr, "Kiste",   "Laden", "Essen", "Arzt", "Brunnen",
                                      "Bar",   "Werber", "Acht",  "Neun",  "Zehn", nullptr};
    // Straight down at x 20, z 30, which the test treats as over cell [2][3].
    Kamera(20, 100, 30, 20, 0, 30);
    // Kinds past the named ones, up to the field's limit and past it (a wrapped negative kind).
    for (int art : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 100, 32767, -32768}) {
        StadtGitter[2][3].Eingang = int16_t(art);
        dev->ClearCalls();
        ZeichneFeldName();
        const std::vector<Text> texte = Texte();
        // Kind 0, kind 11, any kind above 11 and any negative kind must produce no text.
        if (art < 0 || art > 11 || !erwartet[art]) {
            EXPECT_TRUE(texte.empty()) << art;
            continue;
        }
        ASSERT_EQ(texte.size(), 1u) << art;
        EXPECT_EQ(texte[0].text, erwartet[art]) << art;
    }
}

TEST_F(OverlayTest, CellNameOfTheFirstEntranceInScanOrder)
{
    std::strcpy(TextStandard[9], "Brunnen");
    std::strcpy(TextStandard[13], "Werkstatt");
    std::strcpy(TextStandard[12], "Lager");
    Kamera(20, 100, 30, 20, 0, 30);
    StadtGitter[2][3].Eingang = 8;
    dev->ClearCalls();
    ZeichneFeldName();
    ASSERT_EQ(Texte().size(), 1u);
    EXPECT_EQ(Texte()[0].text, "Werkstatt");
    EXPECT_EQ(Texte()[0].x, 522);
    // Kind 8 names entry 13 and places it 10 right of the mouse and 16 above it.
    EXPECT_EQ(Texte()[0].y, 384 - 16);

    // Two cells in line from the side: the smaller x is named even when it lies behind.
    Kamera(100, 10, 30, 0, 10, 30);
    StadtGitter[2][3].Eingang = 0;
    StadtGitter[1][3].Eingang = 5;
    StadtGitter[5][3].Eingang = 8;
    dev->ClearCalls();
    ZeichneFeldName();
    ASSERT_EQ(Texte().size(), 1u);
    EXPECT_EQ(Texte()[0].text, "Brunnen");

    // A kind without a name ends the scan and shows nothing.
    StadtGitter[1][3].Eingang = 11;
    dev->ClearCalls();
    ZeichneFeldName();
    EXPECT_TRUE(Texte().empty());
}

}  // namespace
