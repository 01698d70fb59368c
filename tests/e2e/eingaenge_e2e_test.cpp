// Places are found where they are seen: in the tutorial map and in town 0, drawn by the real game,
// the pointer on the drawn middle of a cell makes that cell the pick cell, and on every entrance
// it makes the entrance's name show; coming into a town, the places to eat and drink are in the
// first view. Pictures of the entrances with their icons (Alt held) go to e2e_screens for a look.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/geometry.h"
#include "platform/keyboard.h"
#include "tests/e2e/e2e_spiel.h"
#include "framework/frame.h"
#include "frontend/travel.h"
#include "townview/picking.h"
#include "world/enemy_army.h"
#include "world/records.h"

namespace {

class EingaengeE2E : public SpielE2E {
protected:
    // The pointer on the drawn middle of cell (x, z); the frame after it takes the pick cell.
    static void ZeigerAufMitte(int x, int z)
    {
        const BildschirmPunkt p = ProjiziereAufBildschirm(10.0f * float(x), 0, 10.0f * float(z));
        ASSERT_TRUE(p.vorAuge);
        Zeiger(p.x, 768 - p.y);
        Frames(2);
    }

    // Every cell round the camera's point, and every entrance of the town, under the pointer.
    void PruefeStadt(const std::string& name)
    {
        KameraUeber(600, 300);
        for (int x = 52; x <= 68; x += 2)
            for (int z = 28; z <= 40; z += 3) {
                ZeigerAufMitte(x, z);
                EXPECT_EQ(MyApp.PickX * 1000 + MyApp.PickY, x * 1000 + z) << name << ": cell " << x << ", " << z;
            }
        int bilder = 0;
        for (int x = 0; x < GITTER_GROESSE; ++x)
            for (int z = 0; z < GITTER_GROESSE; ++z) {
                if (StadtGitter[x][z].Eingang <= 0) continue;
                KameraUeber(10.0f * float(x), 10.0f * float(z));
                ZeigerAufMitte(x, z);
                EXPECT_EQ(MyApp.PickX * 1000 + MyApp.PickY, x * 1000 + z) << name << ": entrance " << x << ", " << z;
                EXPECT_EQ(PickeFeld(10 * x, 10 * z), 1) << name << ": entrance " << x << ", " << z;
                if (bilder++ < 12) {
                    kbd::ForceKey(kbd::dik::LMenu, true);
                    Frames(1);
                    char datei[64];
                    std::snprintf(datei, sizeof datei, "eingang_%s_%d_%d_%d", name.c_str(), int(StadtGitter[x][z].Eingang), x, z);
                    Bild(datei);
                    kbd::ClearForcedKeys();
                }
            }
    }
};

TEST_F(EingaengeE2E, TheDrawnMiddleOfACellPicksItInTheTutorialAndInTownZero)
{
    StarteBisHauptmenue();
    ASSERT_NO_FATAL_FAILURE(NeuesSpielImTutorial());
    Frames(2);
    Bild("eingang_tutorial_panel");
    // The walk to the recruiter, without the sergeant's panel over the view.
    TutorialSchritt = 99;
    Frames(2);
    PruefeStadt("tutorial");

    ASSERT_TRUE(StarteStadtNull());
    Frames(20);
    Bild("eingang_stadt0_hinweis");
    HinweisSichtbar = 0;
    PruefeStadt("stadt0");
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

// A party coming into a town, by a new game or a journey (and back from an encounter on the way),
// finds the nearest places to eat and to drink in its first view, the camera not moved: the
// pointer on each one's drawn middle picks it.
TEST_F(EingaengeE2E, ThePlacesToEatAndDrinkAreInTheFirstViewOfATown)
{
    StarteBisHauptmenue();
    ASSERT_NO_FATAL_FAILURE(NeuesSpielImTutorial());  // lays the towns' working copies
    ASSERT_TRUE(StarteStadtNull());
    Zeiger(512, 400);  // off the screen's edges, which move the camera
    Frames(20);
    HinweisSichtbar = 0;
    Camera ankunft{};
    ankunft.StadtStart();
    for (const int ziel : {0, 4, 9, 15}) {
        SCOPED_TRACE("town " + std::to_string(ziel));
        if (ziel != AktuelleStadt) {
            ASSERT_TRUE(Reise(ziel, kStadtZellen[ziel].spalte, kStadtZellen[ziel].reihe, 1));
            Frames(2);
            if (SonderOrt != 0) Klick(62, 742);  // the way back from the encounter into the town
            ASSERT_EQ(SonderOrt, 0);
            Frames(3);
        }
        ASSERT_EQ(std::memcmp(&Cam, &ankunft, sizeof Cam), 0);
        HinweisSichtbar = 0;  // the town's hint, read and closed
        const std::string name = "ankunft_stadt" + std::to_string(ziel);
        kbd::ForceKey(kbd::dik::LMenu, true);
        Frames(1);
        Bild(name);
        kbd::ClearForcedKeys();
        for (const int art : {3, 6}) {
            int bx = -1, bz = -1;
            for (int x = 0; x < GITTER_GROESSE; ++x)
                for (int z = 0; z < GITTER_GROESSE; ++z)
                    if (StadtGitter[x][z].Eingang == art &&
                        (bx < 0 || std::hypot(x - 61, z) < std::hypot(bx - 61, bz)))
                        bx = x, bz = z;
            ASSERT_GE(bx, 0) << "kind " << art;
            ZeigerAufMitte(bx, bz);
            EXPECT_EQ(MyApp.PickX * 1000 + MyApp.PickY, bx * 1000 + bz) << "kind " << art;
            EXPECT_EQ(PickeFeld(10 * bx, 10 * bz), 1) << "kind " << art;
            Bild(name + "_" + std::to_string(art));
        }
        Zeiger(512, 400);
        Frames(1);
    }
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

}  // namespace
