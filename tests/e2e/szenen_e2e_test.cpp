// The close-up scenes in the real game: in town 0 a squad member walks into a container cell, the
// well and the eat, drink and doctor scenes; each scene is photographed. In the eat scene an item is
// offered and both choices are clicked. Last the tutorial's recruiter starts the game anew. Each
// scene closed by its own button draws the town in that same frame.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "framework/frame.h"
#include "framework/setup.h"
#include "interaction/szenen.h"
#include "interaction/tutorial.h"
#include "platform/random.h"
#include "tests/e2e/e2e_spiel.h"
#include "world/anzeige.h"
#include "world/figur_hilfen.h"
#include "world/records.h"
#include "world/sky.h"

namespace {

class SzenenE2E : public SpielE2E {
protected:
    int mitglied = -1;

    void SetUp() override
    {
        SpielE2E::SetUp();
        StarteBisHauptmenue();
        InStadtNull();
        SetupWerte.FRAMERATE = 0.0f;  // no pacing: the walks take a few hundred frames
        // The walks below go the way the game's random sequence lets the townsfolk wander; particles
        // and rain draw from it every frame, so they stay off here to keep the walks as they were made.
        SetupWerte.PARTIKEL = 0;
        RegenAktiv = 0;
        mitglied = WaehleErstesMitglied();
        ASSERT_GE(mitglied, 0);
    }

    void TearDown() override
    {
        BeendeProgramm();  // the music thread must not outlive the program's tables
        os::SetTickSource(nullptr);
        SpielE2E::TearDown();
    }

    // Walks the member from two cells off into the first entrance of this kind: the walk order
    // written into its record as the entrance order gives it.
    void Betritt(int art)
    {
        const int id = Figuren[mitglied].Id;
        int x = 0, z = 0;
        ASSERT_TRUE(SchickeZumEingang(id, art, x, z)) << "town 0 has no reachable entrance of kind " << art;
        for (int n = 0; n < 400 && InteraktionsModus == 0; ++n) Frames(1);
        ASSERT_EQ(InteraktionsModus, art) << "cell " << x << ", " << z;
        EXPECT_EQ(SzenenFeld[0], x);
        EXPECT_EQ(SzenenFeld[1], z);
        EXPECT_EQ(EintretendeFigur, id);
        mitglied = AktiveFigurMitId(id);  // the records are re-sorted every frame
    }
};

TEST_F(SzenenE2E, ContainerWellEatDrinkDoctor)
{
    Betritt(1);
    Zeiger(230, 200);
    Frames(3);
    Bild("szene_1_behaelter");
    EXPECT_GE(HudSchieber[1], 376);  // the town stock panel stays out during a scene
    SchliesseSzene();  // the close button's handler runs in the interface controller
    Frames(2);

    Betritt(5);
    Zeiger(790, 480);  // the close button's hover art
    Frames(3);
    Bild("szene_5_brunnen");
    SchliesseSzene();
    Frames(2);

    Betritt(3);
    FigurRecord& f = Figuren[mitglied];
    f.Nahrung = 2;
    CursorItem = 1006;  // five breads, offered
    CursorItemAnzahl = 5;
    Klick(720, 380);
    EXPECT_EQ(AngebotSlot.ItemId, 1006);
    EXPECT_EQ(CursorItem, 0);
    EXPECT_EQ(int(VorratsPool), 3);
    Zeiger(400, 441);
    Frames(2);
    Bild("szene_3_essen");
    Klick(400, 441);  // choice 1: the squad eats
    EXPECT_EQ(Figuren[AktiveFigurMitId(AuswahlSlots[0])].Nahrung, 5);
    EXPECT_EQ(AngebotSlot.ItemId, 0);
    Klick(400, 456);  // choice 2: back to the town
    EXPECT_EQ(InteraktionsModus, 0);
    Frames(2);

    Betritt(6);
    CursorItem = 1087;
    CursorItemAnzahl = 2;
    Klick(720, 380);
    Zeiger(600, 300);
    Frames(2);
    Bild("szene_6_trinken");
    Klick(400, 456);  // left with the offer: it goes back into the bag
    EXPECT_EQ(InteraktionsModus, 0);
    bool imBeutel = false;
    for (const auto& reihe : Figuren[AktiveFigurMitId(AuswahlSlots[0])].Inventar)
        for (const ItemSlot& s : reihe) imBeutel = imBeutel || (s.ItemId == 1087 && s.ItemAnzahl == 2);
    EXPECT_TRUE(imBeutel);
    Frames(2);

    Betritt(4);
    CursorItem = 1022;
    CursorItemAnzahl = 4;
    Klick(720, 380);
    Zeiger(600, 300);
    Frames(2);
    Bild("szene_4_doktor");
    EXPECT_EQ(int(VorratsPool), 12);
    Klick(400, 456);
    EXPECT_EQ(InteraktionsModus, 0);
    EXPECT_EQ(CursorItem, 0);

    // The recruiter, as the tutorial town opens it in the pause after step 3; his second answer
    // starts the game afresh.
    TutorialSchritt = 99;
    Cam.Set(38.0f, 25.0f, -21.3f, -4.432f, 11.875f, -7.826f, 0.0f, 1.0f, 0.0f);  // the close-up camera
    InteraktionsModus = 7;
    Zeiger(400, 456);
    Frames(3);
    Bild("szene_7_anwerber");
    EXPECT_EQ(GespraechsPhase, 1);
    Klick(400, 456);
    EXPECT_EQ(TutorialSchritt, 0);
    EXPECT_EQ(InteraktionsModus, 0);
    EXPECT_EQ(SpielModus, 1000);
    EXPECT_TRUE(meldungen.empty());
}

// A scene closed by its own button closes inside the frame: the rest of that frame draws the town,
// as the next frame does. Each kind of scene is entered by a member, its button pressed as a player
// presses it, and the frame of the press compared with the next one at the same camera, the world
// given back between them as it stood before the press.
TEST_F(SzenenE2E, OwnButtonCloseDrawsTheTownInTheSameFrame)
{
    struct Fall {
        const char* name;
        int art;        // scene kind
        int stand;      // the entrance kind whose cell opens it: the recruiter stands only in the tutorial town
        int x, y;       // the button
        bool gehalten;  // the world held between the two frames; a new game has a world of its own
    } const faelle[] = {
        {"essen_verlassen", 3, 3, 400, 456, true},  {"trinken_verlassen", 6, 6, 400, 456, true},
        {"doktor_verlassen", 4, 4, 400, 456, true}, {"handel_abbrechen", 2, 2, 400, 456, true},
        {"anwerber_weiter", 7, 3, 400, 441, true},  {"anwerber_neues_spiel", 7, 6, 400, 456, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int zelle = ZelleMitEingang(fall.stand);
        ASSERT_GE(zelle, 0);
        const float wx = 10.0f * float(zelle / 1000), wz = 10.0f * float(zelle % 1000);
        StadtFeld& stand = StadtGitter[zelle / 1000][zelle % 1000];
        stand.Eingang = int16_t(fall.art);
        Cam.Set(wx, 250, wz - 170, wx, 237, wz - 160, 0, 1, 0);  // the town's camera over it
        Betritt(fall.art);
        if (HasFatalFailure()) return;
        stand.Eingang = int16_t(fall.stand);
        HinweisSichtbar = 0;
        Zeiger(fall.x, fall.y);
        Frames(3);

        // A fire's light jitters by the random draws, and the scene takes draws of its own before the
        // light pass in the frame it closes: no fire burns while the two frames are compared.
        for (FigurRecord& f : Figuren)
            if (f.Aktiv == 1 && (f.Typ == 10000 || f.Typ == 10002)) f.Aktiv = 0;

        // What the frame draws of the town and moves from frame to frame.
        const std::vector<FigurRecord> figuren(std::begin(Figuren), std::end(Figuren));
        const std::vector<ObjektRecord> objekte(std::begin(StadtObjekte), std::end(StadtObjekte));
        const std::vector<ObjektRecord> pflanzen(std::begin(VegetationObjekte), std::end(VegetationObjekte));
        const std::vector<LichtRecord> lichter(std::begin(LichtZustand), std::end(LichtZustand));
        const std::vector<DriftSprite> nebel(std::begin(DriftSchichtA), std::end(DriftSchichtA));
        const std::vector<DriftSprite> wolken(std::begin(DriftSchichtB), std::end(DriftSchichtB));
        const uint8_t tagRichtung = TagRichtung;
        os::SetTickSource([] { return 5000u; });  // the turning sprites turn by the clock
        SortierZaehler = 5;  // the objects are not sorted anew, by either camera
        ZufallSaat(7);
        const int32_t versatz = LinkesPanelVersatz;
        Druecke(fall.x, fall.y);
        FrameSchritt();
        ASSERT_EQ(InteraktionsModus, 0);
        ASSERT_EQ(SpielModus, 1000);
        // The HUD is drawn once in the closing frame: its panel slides back one step, not two.
        if (fall.gehalten) {
            EXPECT_EQ(LinkesPanelVersatz, versatz - 12);
        }
        const std::vector<uint8_t> klick = MyApp.m_pd3dDevice->ReadBackBuffer();
        Bild(std::string("szene_zu_") + fall.name + "_klick");

        win::PostMessage(win::msg::LButtonUp, 0, win::MakeLParam(fall.x, fall.y));
        if (fall.gehalten) {
            std::copy(figuren.begin(), figuren.end(), Figuren);
            std::copy(objekte.begin(), objekte.end(), StadtObjekte);
            std::copy(pflanzen.begin(), pflanzen.end(), VegetationObjekte);
            std::copy(lichter.begin(), lichter.end(), LichtZustand);
            std::copy(nebel.begin(), nebel.end(), DriftSchichtA);
            std::copy(wolken.begin(), wolken.end(), DriftSchichtB);
            TagRichtung = tagRichtung;
        }
        SortierZaehler = 5;
        ZufallSaat(7);
        FrameSchritt();
        os::SetTickSource(nullptr);
        const std::vector<uint8_t> danach = MyApp.m_pd3dDevice->ReadBackBuffer();
        Bild(std::string("szene_zu_") + fall.name + "_danach");

        // The whole frame but the left panel: the HUD slides it back from where the scene had it,
        // a step each time the HUD is drawn.
        size_t anders = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 125; x < 1024; ++x) {
                const size_t k = (size_t(y) * 1024 + size_t(x)) * 4;
                if (klick[k] != danach[k] || klick[k + 1] != danach[k + 1] || klick[k + 2] != danach[k + 2]) ++anders;
            }
        const size_t n = 768 * (1024 - 125);
        if (fall.gehalten)
            EXPECT_EQ(anders, 0u) << "of " << n << " pixels";
        else  // a new game's first two frames: its first tick, the hint panel sliding in
            EXPECT_LT(anders, n / 4) << "of " << n << " pixels";

        TutorialSchritt = 0;
        mitglied = WaehleErstesMitglied();
        ASSERT_GE(mitglied, 0);
        Frames(2);
    }
    EXPECT_TRUE(meldungen.empty());
}

}  // namespace
