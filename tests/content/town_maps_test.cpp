// The town maps and templates, read back with the game's own readers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/town_maps.h"
#include "content/town_models.h"
#include "framework/frame.h"
#include "framework/geometry.h"
#include "framework/myapp.h"
#include "framework/services_interaction.h"
#include "framework/szene.h"
#include "interaction/szenen.h"
#include "platform/gfx.h"
#include "platform/random.h"
#include "world/aufstellung.h"
#include "world/gamefiles.h"
#include "world/ids.h"
#include "world/item_regeln.h"
#include "world/new_game.h"
#include "world/records.h"
#include "world/tutorial_karte.h"

namespace {

namespace fs = std::filesystem;
using content::KartenArt;
using content::KartenPlan;

class Karten : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ordner_ = new fs::path(fs::path(::testing::TempDir()) / ("velquor_karten_" + std::to_string(getpid())));
        fs::remove_all(*ordner_);
        content::SchreibeKarten(ordner_->string(), (*ordner_ / "bilder").string());
    }
    static void TearDownTestSuite() {
        fs::remove_all(*ordner_);
        delete ordner_;
    }
    static std::string Pfad(const std::string& datei) { return (*ordner_ / datei).string(); }
    static void LiesKarte(const KartenPlan& p) {
        std::string fehler;
        ASSERT_TRUE(LeseStadtDatei(Pfad(p.karte), &fehler)) << fehler;
    }
    static void LiesZustand(const KartenPlan& p) {
        std::string fehler;
        ASSERT_TRUE(LeseStadtZustandDatei(Pfad(p.zustand), &fehler)) << fehler;
    }
    static std::map<int, int> Eingaenge() {
        std::map<int, int> zahl;
        for (auto& spalte : StadtGitter)
            for (StadtFeld& f : spalte)
                if (f.Eingang != 0) ++zahl[f.Eingang];
        return zahl;
    }
    static int FreiePlaetze() {  // cells the spawning may draw
        int frei = 0;
        for (int x = 10; x < 100; ++x)
            for (int z = 10; z < 100; ++z)
                frei += BodenGitter[x][z] == 1 && !StadtGitter[x][z].Blockiert && !StadtGitter[x][z].Eingang;
        return frei;
    }
    static fs::path* ordner_;
};
fs::path* Karten::ordner_ = nullptr;

TEST_F(Karten, EveryFileIsWrittenAtItsSizeWithAPicture) {
    for (const KartenPlan& p : content::AlleKarten()) {
        EXPECT_EQ(fs::file_size(Pfad(p.karte)), STADTDATEI_GROESSE) << p.karte;
        if (!p.zustand.empty()) {
            EXPECT_EQ(fs::file_size(Pfad(p.zustand)), STADTZUSTANDDATEI_GROESSE) << p.zustand;
        }
        image::Image bild;
        std::string fehler;
        ASSERT_TRUE(image::Load(Pfad("bilder/" + p.name + ".png"), bild, fehler)) << fehler;
        EXPECT_EQ(bild.width, 118 * 6);
    }
    EXPECT_EQ(content::AlleKarten().size(), 32u);  // 20 towns, the tutorial, 11 encounter maps
}

TEST_F(Karten, MapsKeepTheLimitsOfTheirRecords) {
    const auto slots = content::modell::AlleObjektSlots();
    const std::set<int> bekannt(slots.begin(), slots.end());
    for (const KartenPlan& p : content::AlleKarten()) {
        SCOPED_TRACE(p.name);
        LiesKarte(p);
        int eingaenge = 0, vegetation = 0, k = 0, klaenge = 0;
        for (int x = 0; x < GITTER_GROESSE; ++x)
            for (int z = 0; z < GITTER_GROESSE; ++z) {
                const StadtFeld& f = StadtGitter[x][z];
                EXPECT_GE(f.Eingang, 0);
                EXPECT_LE(f.Eingang, 7);
                if (f.Eingang > 0) {
                    EXPECT_EQ(f.BehaelterIndex, k++);  // as the game numbers them after a load
                    EXPECT_EQ(f.Blockiert, 1);         // the entrance is the object's own cell
                } else {
                    EXPECT_EQ(f.BehaelterIndex, 255);  // no container
                }
                EXPECT_EQ(f.Belegt, 0);
                EXPECT_LE(f.VegetationErlaubt, 1);
                EXPECT_GE(f.Sound, 0);
                EXPECT_LT(f.Sound, 100);  // a sound slot
                klaenge += f.Sound != 0;
                eingaenge += f.Eingang > 0;
                vegetation += f.VegetationErlaubt;
                EXPECT_LE(BodenGitter[x][z], 1);
            }
        EXPECT_LE(eingaenge, BEHAELTER_ANZAHL);
        EXPECT_GT(klaenge, 0);
        EXPECT_LE(vegetation, 100);
        EXPECT_GT(vegetation, 10);
        int objekte = 0;
        for (const ObjektRecord& o : StadtObjekte) {
            if (!o.Aktiv) continue;
            ++objekte;
            EXPECT_TRUE(bekannt.count(o.Modell)) << "model " << o.Modell;
        }
        EXPECT_GT(objekte, 100);
        EXPECT_LT(objekte, STADTOBJEKTE_ANZAHL - 200);  // room for blood stains
        for (auto& zeile : BodenKarte)
            for (BodenTile& t : zeile) {
                EXPECT_GE(t.BasisTextur, 0);
                EXPECT_LE(t.BasisTextur, 24);
                EXPECT_NE(t.BasisTextur, 20);  // the overlay
                EXPECT_NE(t.BasisTextur, 15);  // the border's see-through edges and corners
                EXPECT_NE(t.BasisTextur, 17);
                EXPECT_EQ(t.AlphaTextur, 0);
            }
    }
}

TEST_F(Karten, TownsHoldEveryKindOfPlaceAndRoomForTheirPeople) {
    std::set<int> arten;
    std::set<std::string> verschieden;
    for (const KartenPlan& p : content::AlleKarten()) {
        SCOPED_TRACE(p.name);
        LiesKarte(p);
        const auto zahl = Eingaenge();
        for (const auto& [art, n] : zahl) arten.insert(art);
        verschieden.insert(std::string(reinterpret_cast<const char*>(StadtGitter), sizeof StadtGitter));
        if (p.art == KartenArt::Stadt) {
            for (int art : {1, 2, 3, 4, 5, 6}) EXPECT_GT(zahl.count(art), 0u) << "kind " << art;
            EXPECT_EQ(zahl.count(7), 0u);  // the recruiter would start the tutorial's steps
            EXPECT_GE(zahl.at(1), 4);
            // The towns whose traders carry every group of goods have a stall for each of three traders.
            if (p.nummer == 9 || p.nummer == 10 || p.nummer == 16) {
                EXPECT_EQ(zahl.at(2), 3);
            }
            // Town 9 spawns 25 townsfolk; every town has room for them and their wandering.
            EXPECT_GT(FreiePlaetze(), 1500);
        } else if (p.art != KartenArt::Tutorial) {
            EXPECT_TRUE(zahl.empty());  // the travel keeps the destination's containers
            EXPECT_GT(FreiePlaetze(), 1500);
        }
        // The party arrives in rows at x 560..610, z 0..30, its garrison stays at (610 + 10k, 0, 20).
        for (int x = 56; x <= 61; ++x)
            for (int z = 0; z <= 3; ++z) EXPECT_EQ(StadtGitter[x][z].Blockiert, 0) << x << "," << z;
        for (int x = 61; x <= 80; ++x) EXPECT_EQ(StadtGitter[x][2].Blockiert, 0) << x;
    }
    EXPECT_EQ(arten, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(verschieden.size(), content::AlleKarten().size());
}

// The pointer finds an entrance by the box over its cell, so what the player sees of it stands on
// that cell: a prop or well centred in it, or the front of a house or stall whose footprint holds
// it. In the tutorial nothing stands on the cells its steps open.
TEST_F(Karten, EveryEntranceStandsOnTheCellThatOpensIt) {
    namespace m = content::modell;
    for (const KartenPlan& p : content::AlleKarten()) {
        SCOPED_TRACE(p.name);
        LiesKarte(p);
        auto bedeckt = [](const ObjektRecord& o, int x, int z) {
            const float dx = std::fabs(o.Position[0] - float(10 * x)), dz = std::fabs(o.Position[2] - float(10 * z));
            float w = 0, d = 0;
            if (m::IstHaus(o.Modell)) w = float(m::HausBreite(o.Modell)), d = float(m::HausTiefe(o.Modell));
            else if (o.Modell == m::Marktstand) w = 3, d = 2;
            else return dx <= 5 && dz <= 5 && o.Modell != m::Anwerber;
            if (std::fabs(std::sin(o.Drehung[1])) > 0.5f) std::swap(w, d);
            return dx < w * 5 && dz < d * 5;
        };
        for (int x = 0; x < GITTER_GROESSE; ++x)
            for (int z = 0; z < GITTER_GROESSE; ++z) {
                if (StadtGitter[x][z].Eingang <= 0) continue;
                int modelle = 0;
                for (const ObjektRecord& o : StadtObjekte) modelle += o.Aktiv && bedeckt(o, x, z);
                EXPECT_GE(modelle, 1) << "entrance " << x << "," << z;
            }
        if (p.art != KartenArt::Tutorial) continue;
        for (const content::Zelle& c : content::TutorialDurchgaenge())
            for (const ObjektRecord& o : StadtObjekte) {
                const bool darauf = o.Aktiv && std::lround(o.Position[0] / 10) == c.x && std::lround(o.Position[2] / 10) == c.z;
                EXPECT_FALSE(darauf) << "model " << o.Modell << " on the passage " << c.x << "," << c.z;
            }
    }
}

TEST_F(Karten, EveryEntranceAndPlacementCellIsReachableByThePathFinder) {
    for (const KartenPlan& p : content::AlleKarten()) {
        SCOPED_TRACE(p.name);
        LiesKarte(p);
        if (p.art == KartenArt::Tutorial) {
            // Before the first passage opens only the start yard and the recruiter are reachable.
            std::memset(BodenGitter, 0, sizeof BodenGitter);
            for (auto& spalte : StadtGitter)
                for (StadtFeld& f : spalte)
                    if (f.Eingang != 7) f.Eingang = 0;
            EXPECT_EQ(content::PruefeErreichbarkeit(1), "");
            LiesKarte(p);
            EXPECT_NE(content::PruefeErreichbarkeit(1), "");  // the yards behind the walls are closed
            content::TutorialAllesOeffnen();
        }
        EXPECT_EQ(content::PruefeErreichbarkeit(4), "");
    }
}

// A party entering a town sees where to eat and drink: the nearest place of each kind to the first
// member's arrival cell has its icon on the first screen, with the camera a town is entered with,
// clear of the HUD's panels and of the other icon, and its cell's middle in view beside it.
TEST_F(Karten, EveryTownShowsItsNearestEatAndDrinkPlacesOnArrival) {
    MyApp.m_pd3dDevice = gfx::CreateRecordingDevice();
    struct Flaeche {
        int x0, y0, x1, y1;  // x1, y1 exclusive
        bool Schneidet(const Flaeche& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    // What the HUD covers on arrival: the top bar with the portraits (while the pointer is at the
    // top), the left panel with the command grid, the member page beside it and a full squad bar.
    const Flaeche hud[] = {{0, 0, 1024, 120}, {0, 256, 128, 768}, {126, 512, 382, 768}, {377, 641, 1024, 768}};
    float ankunft[3];
    AnkunftsPlatz(1, ankunft);
    int staedte = 0;
    for (const KartenPlan& p : content::AlleKarten()) {
        if (p.art != KartenArt::Stadt) continue;
        SCOPED_TRACE(p.name);
        ++staedte;
        LiesKarte(p);
        Cam.StadtStart();
        Szene.Setze3DKamera();
        std::vector<Flaeche> icons;
        for (const int art : {3, 6}) {
            int bx = -1, bz = -1;
            float best = 1e9f;
            for (int x = 0; x < GITTER_GROESSE; ++x)
                for (int z = 0; z < GITTER_GROESSE; ++z) {
                    const float d = std::hypot(10.0f * float(x) - ankunft[0], 10.0f * float(z) - ankunft[2]);
                    if (StadtGitter[x][z].Eingang == art && d < best) best = d, bx = x, bz = z;
                }
            ASSERT_GE(bx, 0) << "kind " << art;
            // The icon is drawn 48 x 48 from the point 20 above the cell, as the label key shows it.
            const BildschirmPunkt icon = ProjiziereAufBildschirm(10.0f * float(bx), 20, 10.0f * float(bz));
            const BildschirmPunkt boden = ProjiziereAufBildschirm(10.0f * float(bx), 0, 10.0f * float(bz));
            ASSERT_TRUE(icon.vorAuge && boden.vorAuge);
            const Flaeche f = {icon.x, 768 - icon.y, icon.x + 48, 768 - icon.y + 48};
            const Flaeche mitte = {boden.x, 768 - boden.y, boden.x + 1, 768 - boden.y + 1};
            for (const Flaeche& teil : {f, mitte}) {
                EXPECT_TRUE(teil.x0 >= 0 && teil.y0 >= 0 && teil.x1 <= 1024 && teil.y1 <= 768)
                    << "kind " << art << " at " << bx << "," << bz << " off the screen at " << teil.x0 << "," << teil.y0;
                for (const Flaeche& h : hud)
                    EXPECT_FALSE(teil.Schneidet(h)) << "kind " << art << " at " << bx << "," << bz << " under the HUD at "
                                                    << teil.x0 << "," << teil.y0;
            }
            for (const Flaeche& andere : icons) EXPECT_FALSE(f.Schneidet(andere)) << "the eat and drink icons overlap";
            icons.push_back(f);
        }
    }
    EXPECT_EQ(staedte, STAEDTE_BENUTZT);
    MyApp.Shutdown();
}

TEST_F(Karten, TheTutorialMapIsLaidOutAsItsStepsNameIt) {
    const KartenPlan tutorial = content::AlleKarten()[20];
    ASSERT_EQ(tutorial.art, KartenArt::Tutorial);
    LiesKarte(tutorial);
    EXPECT_EQ(StadtGitter[kAnwerberX][kAnwerberZ].Eingang, 7);
    // The recruiter's table is in the start yard's north wall, left of the first passage, with
    // open ground before it.
    EXPECT_EQ(kAnwerberX, 48);
    EXPECT_EQ(kAnwerberZ, 21);
    EXPECT_EQ(StadtGitter[kAnwerberX][kAnwerberZ - 1].Blockiert, 0);
    // And someone stands at it: his model in the table's blocked cell, behind it, facing the start.
    int anwerber = 0;
    for (const ObjektRecord& o : StadtObjekte)
        if (o.Aktiv && o.Modell == content::modell::Anwerber) {
            ++anwerber;
            EXPECT_EQ(std::lround(o.Position[0] / 10), kAnwerberX);
            EXPECT_EQ(std::lround(o.Position[2] / 10), kAnwerberZ);
            EXPECT_GT(o.Position[2], float(kAnwerberZ * 10));
            EXPECT_EQ(o.Drehung[1], 0.0f);
        }
    EXPECT_EQ(anwerber, 1);
    for (const content::Zelle& c : content::TutorialDurchgaenge()) EXPECT_EQ(StadtGitter[c.x][c.z].Blockiert, 1);
    // Figures are placed only in the hostile's yard until step 13 moves the area.
    for (int x = 0; x < GITTER_GROESSE; ++x)
        for (int z = 0; z < GITTER_GROESSE; ++z)
            if (BodenGitter[x][z]) {
                EXPECT_TRUE(x >= 51 && x <= 63 && z >= 35 && z <= 45) << x << "," << z;
                EXPECT_EQ(StadtGitter[x][z].Blockiert, 0);
            }
    int freiNeu = 0;
    for (int x = 65; x <= 75; ++x)
        for (int z = 35; z <= 45; ++z) freiNeu += !StadtGitter[x][z].Blockiert && !StadtGitter[x][z].Eingang;
    EXPECT_GT(freiNeu, 90);
    const auto zahl = Eingaenge();
    EXPECT_EQ(zahl.count(2), 0u);  // a trader cell would get a fixed figure at every spawn
    EXPECT_GE(zahl.at(1), 5);
    EXPECT_EQ(zahl.at(5), 1);
    EXPECT_EQ(zahl.at(3), 1);
    EXPECT_EQ(zahl.at(6), 1);

    // The template holds what the steps ask for, and more than 12 tins to recruit with.
    LiesZustand(tutorial);
    std::map<int, int> items;
    for (auto& behaelter : Behaelter)
        for (auto& reihe : behaelter)
            for (ItemSlot& s : reihe)
                if (s.ItemId) items[s.ItemId] += std::max<int>(1, s.ItemAnzahl);
    for (int id : {1029, 1028, 1027, 1042, 1039, 1036, 1004, 1053, 1014}) EXPECT_GT(items[id], 0) << id;
    EXPECT_GT(items[1003], 12);
    EXPECT_EQ(Figuren[0].Aktiv, 0);

    // Coming into the store through its passage, the nearest chest is the one with pump and trap,
    // and nothing without an entrance that looks like a chest stands near it.
    LiesKarte(tutorial);
    LiesZustand(tutorial);
    auto abstand = [](int ax, int az, int bx, int bz) { return std::max(std::abs(ax - bx), std::abs(az - bz)); };
    int kisteX = -1, kisteZ = -1;
    for (int x = 0; x < GITTER_GROESSE; ++x)
        for (int z = 0; z < GITTER_GROESSE; ++z)
            if (StadtGitter[x][z].Eingang == 1 && (kisteX < 0 || abstand(x, z, 77, 40) < abstand(kisteX, kisteZ, 77, 40)))
                kisteX = x, kisteZ = z;
    ASSERT_GE(kisteX, 0);
    std::set<int> drin;
    for (const auto& reihe : Behaelter[StadtGitter[kisteX][kisteZ].BehaelterIndex])
        for (const ItemSlot& s : reihe) drin.insert(s.ItemId);
    EXPECT_TRUE(drin.count(1042) && drin.count(1039)) << "the chest at " << kisteX << "," << kisteZ;
    namespace m = content::modell;
    for (const ObjektRecord& o : StadtObjekte) {
        const int x = int(std::lround(o.Position[0] / 10)), z = int(std::lround(o.Position[2] / 10));
        const bool kistenartig = o.Modell == m::Kiste || o.Modell == m::Kistenstapel || o.Modell == m::Fass;
        if (!o.Aktiv || !kistenartig || StadtGitter[x][z].Eingang != 0) continue;
        EXPECT_GT(abstand(x, z, kisteX, kisteZ), 8) << "model " << o.Modell << " at " << x << "," << z;
    }
    // The places to eat and drink and the well stand apart, so their icons do not touch.
    std::vector<std::pair<int, int>> orte;
    for (int x = 0; x < GITTER_GROESSE; ++x)
        for (int z = 0; z < GITTER_GROESSE; ++z)
            if (StadtGitter[x][z].Eingang == 3 || StadtGitter[x][z].Eingang == 5 || StadtGitter[x][z].Eingang == 6) orte.push_back({x, z});
    for (size_t i = 0; i < orte.size(); ++i)
        for (size_t j = i + 1; j < orte.size(); ++j)
            EXPECT_GE(abstand(orte[i].first, orte[i].second, orte[j].first, orte[j].second), 5)
                << orte[i].first << "," << orte[i].second << " and " << orte[j].first << "," << orte[j].second;
    // The passages that stay closed while the player works beside them (the kitchen's, opened at
    // step 23, and the workshop's, at step 31) lie in walls that run away from the camera: a wall
    // on both sides along z, open ground on both sides along x once opened.
    content::TutorialAllesOeffnen();
    for (const content::Zelle c : {content::Zelle{81, 47}, content::Zelle{81, 59}}) {
        EXPECT_EQ(StadtGitter[c.x][c.z - 1].Blockiert, 1) << c.x << "," << c.z;
        EXPECT_EQ(StadtGitter[c.x][c.z + 1].Blockiert, 1) << c.x << "," << c.z;
        EXPECT_EQ(StadtGitter[c.x - 1][c.z].Blockiert, 0) << c.x << "," << c.z;
        EXPECT_EQ(StadtGitter[c.x + 1][c.z].Blockiert, 0) << c.x << "," << c.z;
    }
}

// The steps that send the player to the chest just behind the gateway they open (the store's at
// step 15, the kitchen's at step 23): the chest that holds the step's item stands in line with one
// of the step's passage cells, at most three cells beyond it, and no other chest is as near that
// gateway; the store's has a lantern beside it, so that the eye finds it from the yard before.
TEST_F(Karten, TheChestBehindAGatewayStandsInLineWithIt) {
    const KartenPlan tutorial = content::AlleKarten()[20];
    LiesKarte(tutorial);
    LiesZustand(tutorial);
    struct Fall {
        int schritt, item;
        bool laterne;
    };
    for (const Fall& f : {Fall{15, 1042, true}, Fall{23, 1036, false}}) {
        SCOPED_TRACE("step " + std::to_string(f.schritt));
        std::vector<std::pair<int, int>> kisten;
        std::set<std::pair<int, int>> mitItem;
        for (int x = 0; x < GITTER_GROESSE; ++x)
            for (int z = 0; z < GITTER_GROESSE; ++z) {
                if (StadtGitter[x][z].Eingang != 1) continue;
                kisten.push_back({x, z});
                for (const auto& reihe : Behaelter[StadtGitter[x][z].BehaelterIndex])
                    for (const ItemSlot& s : reihe)
                        if (s.ItemId == f.item) mitItem.insert({x, z});
            }
        ASSERT_EQ(mitItem.size(), 1u);
        const auto [kx, kz] = *mitItem.begin();
        // Every passage of these steps lies in a wall along z, with the yard it opens to its east.
        int naechstes = 99;
        bool inLinie = false;
        for (const TutorialDurchgang& d : kTutorialDurchgaenge) {
            if (d.schritt != f.schritt) continue;
            inLinie |= d.z == kz && kx > d.x && kx - d.x <= 3;
            for (const auto& [x, z] : kisten)
                if (x != kx || z != kz) naechstes = std::min(naechstes, std::max(std::abs(x - d.x), std::abs(z - d.z)));
        }
        EXPECT_TRUE(inLinie) << "the chest at " << kx << "," << kz;
        EXPECT_GT(naechstes, 3);
        bool laterne = false;
        for (const ObjektRecord& o : StadtObjekte)
            laterne |= o.Aktiv && o.Modell == content::modell::Laterne &&
                       std::max(std::abs(std::lround(o.Position[0] / 10) - kx), std::abs(std::lround(o.Position[2] / 10) - kz)) <= 2;
        EXPECT_TRUE(laterne || !f.laterne);
    }
}

// The eating step asks for the kitchen's rats, eaten stack by stack until full. Step 24 sets the
// member who fetched them to food 5; the other has 3 after the two days waited. Whoever of the two
// fetched them and whoever is selected to eat, alone or both in either order, the stacks the
// kitchen's chest holds end the step.
TEST_F(Karten, TheKitchensRatsEndTheEatingStepWhoeverEatsThem) {
    const KartenPlan tutorial = content::AlleKarten()[20];
    ASSERT_EQ(tutorial.art, KartenArt::Tutorial);
    LiesKarte(tutorial);
    LiesZustand(tutorial);
    std::vector<ItemSlot> ratten;
    for (const auto& behaelter : Behaelter)
        for (const auto& reihe : behaelter)
            for (const ItemSlot& s : reihe)
                if (s.ItemId == 1036) ratten.push_back(s);
    ASSERT_FALSE(ratten.empty());
    ASSERT_LE(ratten.size(), 12u);  // they fit one bag

    MyApp.m_pd3dDevice = gfx::CreateRecordingDevice();
    StadtBildGezeichnet = 1;
    InteraktionsModus = 3;  // the eat scene
    auto klick = [](int x, int y) {
        MyApp.MausX = x;
        MyApp.MausY = y;
        MausLinksGedrueckt = 1;
        EssenDialog();
    };
    enum Wer { Holer, Anderer, Beide };
    for (const bool eigeneHolt : {true, false})
        for (const bool eigeneZuerst : {true, false})
            for (const Wer wer : {Holer, Anderer, Beide}) {
                SCOPED_TRACE(std::string(eigeneHolt ? "own figure fetched" : "technician fetched") +
                             (eigeneZuerst ? ", own figure first" : ", technician first") + ", eats: " +
                             (wer == Holer ? "the fetcher" : wer == Anderer ? "the other" : "both"));
                std::memset(Figuren, 0, sizeof Figuren);
                FigurRecord& eigene = Figuren[eigeneZuerst ? 0 : 1];
                FigurRecord& techniker = Figuren[eigeneZuerst ? 1 : 0];
                for (FigurRecord* f : {&eigene, &techniker}) {
                    f->Aktiv = 1;
                    f->Gesundheit = 100;
                    f->Nahrung = 3;
                    f->Wasser = 1;
                    f->ZielId = KEINE_FIGUR;
                }
                eigene.Id = 1;
                eigene.Typ = 1;
                eigene.EigeneFigur = 1;
                techniker.Id = 2;
                techniker.Typ = 2;
                FigurRecord& holer = eigeneHolt ? eigene : techniker;
                FigurRecord& anderer = eigeneHolt ? techniker : eigene;
                for (size_t k = 0; k < ratten.size(); ++k) holer.Inventar[k / 6][k % 6] = ratten[k];
                TutorialSchritt = 24;
                TutorialAblauf();
                ASSERT_EQ(TutorialSchritt, 25);
                ASSERT_EQ(holer.Nahrung, 5);

                for (int32_t& slot : AuswahlSlots) slot = KEINE_FIGUR;
                AuswahlIndex = 0;
                if (wer != Anderer) AuswahlSlots[0] = holer.Id;
                if (wer != Holer) AuswahlSlots[wer == Beide ? 1 : 0] = anderer.Id;
                AngebotSlot = ItemSlot{};
                VorratsPool = 0.0f;
                // One stack at a time from the fetcher's bag onto the offer slot, then "eat".
                for (int platz = 0; platz < 12 && TutorialSchritt == 25; ++platz) {
                    ItemSlot& s = holer.Inventar[platz / 6][platz % 6];
                    if (s.ItemId != 1036) continue;
                    CursorItem = s.ItemId;
                    CursorItemAnzahl = s.ItemAnzahl;
                    s = ItemSlot{};
                    klick(720, 380);
                    klick(400, 440);
                    TutorialAblauf();
                }
                EXPECT_EQ(TutorialSchritt, 26) << "food " << eigene.Nahrung << " and " << techniker.Nahrung;
            }
    TutorialSchritt = 0;
    InteraktionsModus = 0;
    MyApp.Shutdown();
}

TEST_F(Karten, TemplatesStockTheContainersAndHoldNoPersons) {
    for (const KartenPlan& p : content::AlleKarten()) {
        if (p.zustand.empty()) continue;
        SCOPED_TRACE(p.name);
        LiesKarte(p);
        LiesZustand(p);
        EXPECT_EQ(Figuren[0].Aktiv, 0);
        int frei = 0, feuer = 0, lichter = 0;
        std::set<int> typen;
        for (const FigurRecord& f : Figuren) {
            if (!f.Aktiv) {
                ++frei;
                continue;
            }
            typen.insert(f.Typ);
            const bool emitter = f.Typ == 10000 || (f.Typ >= 10002 && f.Typ <= 10007);
            EXPECT_TRUE(emitter || (f.Typ >= 1000 && f.Typ <= 1191)) << "type " << f.Typ;
            feuer += f.Typ == 10000 || f.Typ == 10002;
            lichter += emitter && f.Typ != 10007;
            if (f.Typ < 2000) {  // a floor item on a free cell
                EXPECT_EQ(f.TeilModelle[0], f.Typ);
                EXPECT_EQ(StadtGitter[int(f.Position[0]) / 10][int(f.Position[2]) / 10].Blockiert, 0);
            }
        }
        EXPECT_GT(frei, 400);
        EXPECT_GT(feuer, 0);
        EXPECT_LT(lichter, 99);
        if (p.art == KartenArt::Stadt) {
            for (int t : {10000, 10002, 10003, 10006, 10007}) EXPECT_TRUE(typen.count(t)) << t;
        }
        // Every container entrance has something in it; wells hold water vessels.
        for (int x = 0; x < GITTER_GROESSE; ++x)
            for (int z = 0; z < GITTER_GROESSE; ++z) {
                const StadtFeld& c = StadtGitter[x][z];
                if (c.Eingang != 1 && c.Eingang != 5) continue;
                int belegt = 0, wasser = 0;
                for (auto& reihe : Behaelter[c.BehaelterIndex])
                    for (ItemSlot& s : reihe) {
                        belegt += s.ItemId != 0;
                        wasser += s.ItemId == 1007 || s.ItemId == 1012 || s.ItemId == 1038;
                    }
                // The tutorial's well stays empty: the day's water is for the player's bottles.
                if (c.Eingang == 5 && p.art == KartenArt::Tutorial) {
                    EXPECT_EQ(belegt, 0) << x << "," << z;
                    continue;
                }
                EXPECT_GT(belegt, 0) << x << "," << z;
                if (c.Eingang == 5) {
                    EXPECT_GT(wasser, 0) << x << "," << z;
                }
            }
    }
}

// What the templates lay keeps within its item's stack limit, in every container and on the floor
// of every town and the tutorial: a bigger stack could be taken apart but never put together again.
TEST_F(Karten, NoStackTheTemplatesLayExceedsItsItemsLimit) {
    int vorlagen = 0, stapel = 0;
    for (const KartenPlan& p : content::AlleKarten()) {
        if (p.art != KartenArt::Stadt && p.art != KartenArt::Tutorial) continue;
        SCOPED_TRACE(p.name);
        ASSERT_FALSE(p.zustand.empty());
        LiesZustand(p);
        ++vorlagen;
        auto pruefe = [&](int item, int anzahl, const std::string& wo) {
            const int grenze = StapelGrenze(item);
            if (grenze == 0) return;
            ++stapel;
            EXPECT_LE(anzahl, grenze) << "item " << item << " " << wo;
        };
        for (int b = 0; b < BEHAELTER_ANZAHL; ++b)
            for (int r = 0; r < 10; ++r)
                for (int k = 0; k < 10; ++k)
                    pruefe(Behaelter[b][r][k].ItemId, Behaelter[b][r][k].ItemAnzahl,
                           "in container " + std::to_string(b) + ", slot " + std::to_string(r) + "," + std::to_string(k));
        for (const FigurRecord& f : Figuren)
            if (f.Aktiv && IstItemId(f.Typ))
                pruefe(f.Typ, f.Anzahl, "on the floor at " + std::to_string(int(f.Position[0])) + "," + std::to_string(int(f.Position[2])));
    }
    EXPECT_EQ(vorlagen, 21);
    EXPECT_GT(stapel, 0);  // the templates do lay food that stacks
}

// The game scatters a vegetation cell's plants up to 25 units round it: none may stand on a street
// or a square, whose floors are the cobbles, asphalt, gravel and tiles.
TEST_F(Karten, PlantsNeverGrowOnStreetsOrSquares) {
    const std::set<int> pflaster = {4, 5, 7, 9, 13, 14, 18};
    auto kachel = [](int welt) { return std::clamp((welt + 15) / 30, 0, BODENKARTE_GROESSE - 1); };
    for (const KartenPlan& p : content::AlleKarten()) {
        SCOPED_TRACE(p.name);
        LiesKarte(p);
        for (int x = 0; x < GITTER_GROESSE; ++x)
            for (int z = 0; z < GITTER_GROESSE; ++z) {
                if (!StadtGitter[x][z].VegetationErlaubt) continue;
                for (int i = kachel(10 * x - 25); i <= kachel(10 * x + 24); ++i)
                    for (int j = kachel(10 * z - 25); j <= kachel(10 * z + 24); ++j)
                        EXPECT_FALSE(pflaster.count(BodenKarte[i][j].BasisTextur))
                            << "plants of cell " << x << "," << z << " on tile " << i << "," << j;
            }
    }
}

// A new game in town 0 with the generated files: the own figure and the eight townsfolk stand on
// free cells, every figure on a placement cell.
TEST_F(Karten, ANewGameInTownZeroPlacesEveryoneOnFreeCells) {
    const fs::path vorher = fs::current_path();
    fs::current_path(*ordner_);
    ZufallSaat(1);
    ASSERT_TRUE(StarteStadtNull());
    fs::current_path(vorher);
    int leute = 0;
    for (const FigurRecord& f : Figuren) {
        if (!f.Aktiv || f.Typ < 10 || f.Typ > 18) continue;
        ++leute;
        const int x = int(f.Position[0]) / 10, z = int(f.Position[2]) / 10;
        EXPECT_EQ(BodenGitter[x][z], 1);
        EXPECT_EQ(StadtGitter[x][z].Blockiert, 0);
    }
    EXPECT_EQ(leute, StadtTabelle[0].Bewohner);
    int traders = 0;
    for (const FigurRecord& f : Figuren) traders += f.Aktiv && f.Typ == 9999;
    EXPECT_GT(traders, 0);
}

}  // namespace
