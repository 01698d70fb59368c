/*
 * Tests how ErzeugeFiguren fills Figuren for the current town: townsfolk, hostiles and the fixed
 * figure of a trader cell, with their places, looks, wear, armour, loot and stock. Most tests seed
 * the generator, replay the expected Zufall draws by hand in the same order, and compare every
 * drawn field and often the generator state afterwards, so an added, dropped or reordered draw
 * fails. OffeneStadt opens the floor that placement can use and Personen counts the result. The
 * tests work through shared globals such as AktuelleStadt, StadtTabelle, StadtGitter, BodenGitter,
 * TutorialSchritt and SonderOrt, set before each call.
 */
#include "world/spawnen.h"

#include <algorithm>
#include <map>
#include <set>

#include "welt_fixture.h"

namespace {

// Sets the floor over cells 10 to 99 on both axes, which are exactly the cells placement can pick:
// positions (r % 90) * 10 + 100 run from 100 to 990, that is cells 10 to 99.
void OffeneStadt() {
    for (int x = 10; x < 100; ++x)
        for (int z = 10; z < 100; ++z) BodenGitter[x][z] = 1;
}

// The bounds are inclusive and only records with Aktiv == 1 count; each comparison adds 0 or 1.
int Personen(int typVon, int typBis) {
    int n = 0;
    for (const FigurRecord& f : Figuren) n += f.Aktiv == 1 && f.Typ >= typVon && f.Typ <= typBis;
    return n;
}

// The documented order of draws, replayed by hand for an enemy-held trader town: three townsfolk,
// two hostiles, one fixed figure. Every field that a draw decides is compared.
TEST_F(WeltKernTest, ZiehungenInDerFestgelegtenReihenfolge) {
    OffeneStadt();
    AktuelleStadt = 9;
    // Town 9 gets town 0's record with only the owner changed to 2, so it is enemy-held and
    // hostiles are made.
    StadtTabelle[9] = StadtTabelle[0];
    StadtTabelle[9].Besitzer = 2;
    // A trader cell at 5,5 adds the fixed figure, which stands at 50 (cell 5 times 10) and, as
    // checked below, does not mark its cell Belegt.
    StadtGitter[5][5].Eingang = 2;
    // An active record in slot 1 is skipped, so the townsfolk land in 0, 2 and 3 and the two
    // hostiles in 4 and 5.
    Figuren[1].Aktiv = 1;  // taken: the spawns go to 0, 2, 3, ...
    ZufallSaat(4242);
    ErzeugeFiguren(3, 2);
    // The hand replay below must end in exactly this generator state.
    const uint32_t nachSpawn = ZufallZustand();

    ZufallSaat(4242);
    auto r = [] { return Zufall(); };
    std::set<std::pair<int, int>> belegt;
    // Draws x, then z, again until the pair is not taken by an earlier figure; for example r() %
    // 90 == 37 gives 470 and marks cell 47 as Belegt.
    auto platz = [&](const FigurRecord& f) {
        int x, z;
        do {
            x = (r() % 90) * 10 + 100;
            z = (r() % 90) * 10 + 100;
        } while (belegt.count({x, z}));
        belegt.insert({x, z});
        EXPECT_EQ(f.Position[0], x);
        EXPECT_EQ(f.Position[2], z);
        EXPECT_EQ(StadtGitter[x / 10][z / 10].Belegt, 1);
    };
    // The level comes first, 1 to 4, then the looks in reverse index order: Aussehen[2], then [1],
    // then [0], each 0 to 9.
    auto start = [&](const FigurRecord& f) {
        EXPECT_EQ(f.Stufe, r() % 4 + 1);
        EXPECT_EQ(f.Aussehen[2], r() % 10);
        EXPECT_EQ(f.Aussehen[1], r() % 10);
        EXPECT_EQ(f.Aussehen[0], r() % 10);
    };
    // r() % 6 indexes this table, so types 13 to 15 never come from a townsperson draw.
    const int16_t typen[6] = {10, 11, 12, 17, 16, 18};
    // A townsperson draws start values, type, place and name index in that order; only type 16
    // then gets its fixed hand item and armour 35, and draws once for each of the 8 slots in rows
    // 0 and 1, where a value above 3 (6 of 10) takes one more draw for an item 1000 to 1191.
    for (int i : {0, 2, 3}) {
        const FigurRecord& f = Figuren[i];
        start(f);
        EXPECT_EQ(f.Typ, typen[r() % 6]);
        platz(f);
        EXPECT_EQ(f.NamensIndex, r() % 250);
        if (f.Typ == 16) {
            EXPECT_EQ(Platz(f, Hand).ItemId, 1029);
            EXPECT_EQ(f.Ruestung, 35);
            for (int reihe = 0; reihe < 2; ++reihe)
                for (int s = 0; s < 4; ++s)
                    if (r() % 10 > 3) {
                        EXPECT_EQ(f.Inventar[reihe][s].ItemId, 1000 + r() % 192);
                    }
        }
    }
    // A hostile draws its five armour chances before its start values, each adding its bonus on a
    // 1-in-10 hit: hits on the first and third give 3 + 5 = 8.
    for (int i : {4, 5}) {
        const FigurRecord& f = Figuren[i];
        int ruestung = 0;
        const int zusatz[5] = {3, 2, 5, 8, 0};
        for (int k = 0; k < 5; ++k)
            if (r() % 10 == 0) ruestung += zusatz[k];
        EXPECT_EQ(f.Ruestung, ruestung);
        start(f);
        EXPECT_EQ(f.Typ, 13 + r() % 3);
        platz(f);
        EXPECT_EQ(f.NamensIndex, r() % 250);
    }
    // The fixed figure follows in slot 6 with no place draws; it draws its name, then its looks in
    // the same reverse order.
    const FigurRecord& h = Figuren[6];
    EXPECT_EQ(h.Typ, 9999);
    EXPECT_EQ(h.Position[0], 50.0f);
    EXPECT_EQ(StadtGitter[5][5].Belegt, 0);
    EXPECT_EQ(h.NamensIndex, r() % 250);
    EXPECT_EQ(h.Aussehen[2], r() % 10);
    EXPECT_EQ(h.Aussehen[1], r() % 10);
    EXPECT_EQ(h.Aussehen[0], r() % 10);
    // Town 9 is in all eight stock groups: 12 slots x 8 draws.
    for (int k = 0; k < 12 * 8; ++k) r();
    EXPECT_EQ(ZufallZustand(), nachSpawn);
}

// With town 0 as set up by the fixture, all five townsfolk get listed types and none of the three
// hostiles asked for is made.
TEST_F(WeltKernTest, NeutraleStadtOhneFeinde) {
    OffeneStadt();
    ErzeugeFiguren(5, 3);
    EXPECT_EQ(Personen(10, 12) + Personen(16, 18), 5);
    EXPECT_EQ(Personen(13, 15), 0);
}

// In the tutorial on an encounter map every townsperson is type 11, all six hostiles are made, and
// they carry no armour, helmet or hand item and have Aussehen[1] = 10, one past the 0 to 9 the
// look draws give.
TEST_F(WeltKernTest, TutorialNurTechnikerUndNackteFeinde) {
    OffeneStadt();
    TutorialSchritt = 5;
    SonderOrt = 1;
    ErzeugeFiguren(6, 6);
    EXPECT_EQ(Personen(11, 11), 6);
    EXPECT_EQ(Personen(13, 15), 6);
    for (const FigurRecord& f : Figuren)
        if (f.Aktiv == 1 && IstFeind(f.Typ)) {
            EXPECT_EQ(f.Ruestung, 0);
            EXPECT_EQ(Platz(f, Helm).ItemId, 0);
            EXPECT_EQ(Platz(f, Hand).ItemId, 0);
            EXPECT_EQ(f.Aussehen[1], 10);
        }
}

// A trader among the townsfolk and the fixed figure of a trader cell, by every wear place: each piece
// in its own place with its count, the trader's armour the sum of his five pieces.
TEST_F(WeltKernTest, HaendlerTragenJedesStueckAnSeinemPlatz) {
    struct Stueck {
        int item, anzahl;
    };
    using Tracht = std::map<InventarPlatz, Stueck>;
    const Tracht bewohner = {{Koerper, {1027, 1}}, {Hose, {1046, 1}},    {Stiefel, {1045, 1}}, {Handschuhe, {1047, 1}},
                             {Helm, {1044, 1}},    {Hand, {1029, 1}},    {Munition, {1028, 99}}};
    const Tracht fest = {{Koerper, {1027, 1}}, {Hose, {1046, 1}}, {Stiefel, {1045, 1}}, {Handschuhe, {1047, 1}}};
    auto pruefe = [](const FigurRecord& f, const Tracht& tracht) {
        for (InventarPlatz p : {Koerper, Munition, Hand, Getragen, Hose, Helm, Handschuhe, Stiefel}) {
            const auto t = tracht.find(p);
            EXPECT_EQ(Platz(f, p).ItemId, t == tracht.end() ? 0 : t->second.item) << "place " << p;
            EXPECT_EQ(Platz(f, p).ItemAnzahl, t == tracht.end() ? 0 : t->second.anzahl) << "place " << p;
        }
    };
    // Tries seeds in turn until the single townsperson in slot 0 is type 16, giving up at seed
    // 1000; LeereStadt clears the previous try so that slot 0 is free again.
    uint32_t saat = 1;
    do {
        ASSERT_LT(saat, 1000u) << "no seed makes a trader";
        LeereStadt();
        OffeneStadt();
        ZufallSaat(saat++);
        ErzeugeFiguren(1, 0);
    } while (Figuren[0].Typ != 16);
    {
        SCOPED_TRACE("trader townsperson");
        pruefe(Figuren[0], bewohner);
        // 20 plus the bonuses of the five worn pieces.
        EXPECT_EQ(Figuren[0].Ruestung, 20 + 5 + 3 + 2 + 5);
    }
    // With no townsfolk, the trader cell's fixed figure takes slot 0 and wears only four pieces:
    // no helmet, hand item or ammunition.
    LeereStadt();
    StadtGitter[40][41].Eingang = 2;
    ErzeugeFiguren(0, 0);
    SCOPED_TRACE("fixed figure");
    ASSERT_EQ(Figuren[0].Typ, 9999);
    pruefe(Figuren[0], fest);
}

// Every piece of a hostile's armour alone: seeds are tried until the five draws (boots, gloves,
// steel helmet, police helmet, knife) hit in the row's pattern, and the hostile wears just that,
// with its armour value.
TEST_F(WeltKernTest, FeindeTragenJedesStueckMitSeinerRuestung) {
    struct Fall {
        const char* name;
        unsigned treffer;  // bit k: the k-th draw hits
        int ruestung;
        std::map<InventarPlatz, int> getragen;
    };
    const Fall faelle[] = {
        {"boots", 0b00001, 3, {{Stiefel, 1045}}},
        {"gloves", 0b00010, 2, {{Handschuhe, 1047}}},
        {"steel helmet", 0b00100, 5, {{Helm, 1044}}},
        {"police helmet", 0b01000, 8, {{Helm, 1103}}},
        {"knife", 0b10000, 0, {{Hand, 1035}}},
        {"both helmets", 0b01100, 13, {{Helm, 1103}}},
        {"boots and gloves", 0b00011, 5, {{Stiefel, 1045}, {Handschuhe, 1047}}},
        {"nothing", 0, 0, {}},
    };
    // For each row, finds by replay the first seed whose five 1-in-10 draws hit in that row's bit
    // pattern, then spawns one hostile in the enemy-held town 0 with that seed.
    for (const Fall& fall : faelle) {
        // For "both helmets" the two bonuses add to 5 + 8 = 13, but only the later helmet stays in
        // the Helm place.
        SCOPED_TRACE(fall.name);
        uint32_t saat = 1;
        for (;; ++saat) {
            ASSERT_LT(saat, 20000u) << "no seed draws the pattern";
            ZufallSaat(saat);
            unsigned treffer = 0;
            for (int k = 0; k < 5; ++k)
                if (Zufall() % 10 == 0) treffer |= 1u << k;
            if (treffer == fall.treffer) break;
        }
        LeereStadt();
        OffeneStadt();
        StadtTabelle[0].Besitzer = 2;
        ZufallSaat(saat);
        ErzeugeFiguren(0, 1);
        const FigurRecord& f = Figuren[0];
        ASSERT_TRUE(IstFeind(f.Typ));
        EXPECT_EQ(f.Ruestung, fall.ruestung) << "seed " << saat;
        for (InventarPlatz p : {Koerper, Munition, Hand, Getragen, Hose, Helm, Handschuhe, Stiefel}) {
            const auto g = fall.getragen.find(p);
            EXPECT_EQ(Platz(f, p).ItemId, g == fall.getragen.end() ? 0 : g->second) << "place " << p << ", seed " << saat;
        }
    }
}

// A hostile on an encounter map carries a find: thirteen draws for the food and drink slot, three
// for the kit slot, replayed by hand. Seeds are tried until every row has been the one that stays.
TEST_F(WeltKernTest, FeindeAufDemSonderOrtTragenDieBeuteIhrerZiehung) {
    struct Beute {
        int item, anzahl;
    };
    const Beute essen[13] = {{1006, 7}, {1013, 3}, {1019, 4}, {1036, 5}, {1037, 7}, {1008, 9}, {1003, 12},
                             {1012, 0}, {1007, 0}, {1038, 0}, {1001, 0}, {1087, 2}, {1092, 2}};
    const Beute vorrat[3] = {{1000, 30}, {1022, 15}, {1028, 30}};  // the count drawn up to this
    std::set<int> gesehenEssen, gesehenVorrat;
    // Stops once all 13 food rows and all 3 kit rows have been seen, or after seed 2000.
    for (uint32_t saat = 1; saat <= 2000 && (gesehenEssen.size() < 13 || gesehenVorrat.size() < 3); ++saat) {
        LeereStadt();
        OffeneStadt();
        SonderOrt = 1;
        ZufallSaat(saat);
        int e = -1, v = -1, anzahl = 0;
        // Each 1-in-5 hit overwrites e, so the last hit wins: hits at k = 2 and k = 9 leave row 9,
        // item 1038 with count 0.
        for (int k = 0; k < 13; ++k)
            if (Zufall() % 5 == 0) e = k;
        // A kit hit draws its count at once, 1 up to the row's maximum, and a later hit replaces
        // both item and count.
        for (int k = 0; k < 3; ++k)
            if (Zufall() % 3 == 0) {
                v = k;
                anzahl = Zufall() % vorrat[k].anzahl + 1;
            }
        ZufallSaat(saat);
        ErzeugeFiguren(0, 1);
        const FigurRecord& f = Figuren[0];
        ASSERT_TRUE(IstFeind(f.Typ));
        const ItemSlot& a = f.Inventar[0][0];
        const ItemSlot& b = f.Inventar[0][1];
        EXPECT_EQ(a.ItemId, e < 0 ? 0 : essen[e].item) << "seed " << saat;
        EXPECT_EQ(a.ItemAnzahl, e < 0 ? 0 : essen[e].anzahl) << "seed " << saat;
        EXPECT_EQ(b.ItemId, v < 0 ? 0 : vorrat[v].item) << "seed " << saat;
        EXPECT_EQ(b.ItemAnzahl, v < 0 ? 0 : anzahl) << "seed " << saat;
        if (e >= 0) gesehenEssen.insert(e);
        if (v >= 0) gesehenVorrat.insert(v);
    }
    EXPECT_EQ(gesehenEssen.size(), 13u);
    EXPECT_EQ(gesehenVorrat.size(), 3u);
}

TEST_F(WeltKernTest, OhneFreiesFeldStehtJederAufSeinemLetztenVersuch) {
    // Walls everywhere a figure could stand: after 1000 failed tries each figure takes its last
    // one anyway, so every townsperson asked for is made.
    for (int x = 10; x < 100; ++x)
        for (int z = 10; z < 100; ++z) {
            BodenGitter[x][z] = 1;
            StadtGitter[x][z].Blockiert = 1;
        }
    ErzeugeFiguren(2, 0);
    EXPECT_EQ(Personen(10, 18), 2);
    for (const FigurRecord& f : Figuren) {
        if (f.Aktiv != 1) continue;
        const int x = int(f.Position[0]), z = int(f.Position[2]);
        // Even after 1000 failed tries the last position is still on the grid: 100 to 990 in steps
        // of 10.
        EXPECT_TRUE(x >= 100 && x <= 990 && x % 10 == 0 && z >= 100 && z <= 990 && z % 10 == 0) << x << "," << z;
        // The waypoint starts at the figure's own position.
        EXPECT_EQ(f.Wegpunkt[0], f.Position[0]);
        EXPECT_EQ(StadtGitter[x / 10][z / 10].Belegt, 1);
    }
}

TEST_F(WeltKernTest, HaendlerfeldBekommtFesteFigurMitVorrat) {
    AktuelleStadt = 16;
    StadtTabelle[16] = StadtTabelle[0];
    StadtGitter[40][41].Eingang = 2;
    // An Eingang value of 3 makes no figure: slot 1 stays inactive.
    StadtGitter[60][10].Eingang = 3;
    // Left over from an earlier figure: the backpack is emptied, the other places are not.
    Figuren[0].Inventar[1][5] = {1010, 1, 0};  // no trader sells it
    Platz(Figuren[0], Helm) = {1103, 1, 0};
    Platz(Figuren[0], Koerper) = {1025, 1, 0};
    ErzeugeFiguren(0, 0);
    const FigurRecord& h = Figuren[0];
    EXPECT_EQ(h.Typ, 9999);
    EXPECT_EQ(h.TeilModelle[0], 9001);
    EXPECT_EQ(h.Position[0], 400.0f);
    EXPECT_EQ(h.Position[2], 410.0f);
    EXPECT_EQ(Platz(h, Koerper).ItemId, 1027);
    EXPECT_EQ(Platz(h, Stiefel).ItemId, 1045);
    EXPECT_EQ(Platz(h, Koerper).ItemAnzahl, 1);
    // The trader's wear has no helmet, so the helmet left in the slot stays while the body piece
    // is replaced.
    EXPECT_EQ(Platz(h, Helm).ItemId, 1103);
    // The drawn stock overwrites the backpack, so the old item cannot remain there.
    EXPECT_NE(h.Inventar[1][5].ItemId, 1010);
    int waren = 0;
    for (int reihe = 0; reihe < 2; ++reihe)
        for (const ItemSlot& s : h.Inventar[reihe]) {
            waren += s.ItemId != 0;
            if (s.ItemId != 0) {
                EXPECT_TRUE(IstItemId(s.ItemId));
            }
        }
    EXPECT_GT(waren, 6);  // the richest town: most slots are filled
    EXPECT_EQ(Figuren[1].Aktiv, 0);
}

// The trader's stock of every town, replayed by hand from the eight groups: for each backpack slot (row 0,
// then row 1) each group the town belongs to draws r = rand() % m, and a listed r puts its item there.
TEST_F(WeltKernTest, HaendlerVorratJeStadtAusDenAchtGruppen) {
    struct Ware {
        int r, item, anzahl;
    };
    struct Gruppe {
        std::vector<int> staedte;
        int m;
        std::vector<Ware> waren;
    };
    std::vector<Ware> kleidung = {{0, 1046, 1},  {1, 1108, 1},  {2, 1109, 1},  {3, 1110, 1},  {4, 1025, 1},  {5, 1026, 1},
                                  {6, 1027, 1},  {7, 1190, 1},  {8, 1044, 1},  {9, 1106, 1},  {10, 1103, 1}, {11, 1107, 1},
                                  {12, 1045, 1}, {13, 1111, 1}, {14, 1112, 1}, {15, 1113, 1}, {16, 1047, 1}, {17, 1114, 1},
                                  {18, 1115, 1}, {19, 1116, 1}, {20, 1017, 1}};
    // Group eight maps r = 0 and r = 13 to single items and r = 1 to 12 to 1068 to 1079 (r = 1
    // gives 1068).
    std::vector<Ware> gruppeAcht = {{0, 1049, 1}, {13, 1081, 1}};
    for (int r = 1; r <= 12; ++r) gruppeAcht.push_back({r, 1067 + r, 1});
    const std::vector<Gruppe> gruppen = {
        {{0, 6, 9, 10, 12, 16, 19}, 20, {{0, 1002, 1}, {1, 1004, 1}, {2, 1005, 1}, {3, 1014, 1}, {4, 1016, 1}, {5, 1018, 1},
                                         {6, 1048, 1}, {7, 1050, 1}, {8, 1051, 1}, {9, 1052, 1}, {10, 1053, 1}, {11, 1055, 1},
                                         {12, 1057, 1}, {13, 1058, 1}, {14, 1059, 1}, {15, 1080, 1}}},
        {{4, 9, 10, 11, 13, 16}, 8, {{0, 1082, 1}, {1, 1083, 1}, {2, 1084, 1}, {3, 1085, 1}, {4, 1086, 1}}},
        {{2, 9, 10, 15, 16}, 10, {{0, 1039, 1}, {1, 1041, 1}, {2, 1042, 1}, {3, 1043, 1}, {4, 1040, 1}, {5, 1035, 1}}},
        {{3, 7, 9, 10, 11, 16}, 24, {{0, 1006, 1}, {1, 1013, 3}, {2, 1019, 4}, {3, 1036, 5}, {4, 1037, 7}, {5, 1008, 9},
                                     {6, 1003, 12}, {7, 1012, 0}, {8, 1007, 0}, {9, 1038, 0}, {10, 1001, 0}, {11, 1087, 2},
                                     {12, 1092, 2}, {13, 1191, 5}}},
        {{9, 10, 16, 17}, 16, {{0, 1028, 30}, {1, 1035, 1}, {2, 1100, 1}, {3, 1029, 1}, {4, 1030, 1}, {5, 1031, 1},
                               {6, 1032, 1}, {7, 1033, 1}, {8, 1034, 1}}},
        {{4, 5, 9, 10, 14, 16}, 16, {{0, 1000, 30}, {1, 1022, 15}, {2, 1087, 2}, {3, 1035, 1}, {4, 1165, 1}, {5, 1166, 1},
                                     {6, 1080, 1}}},
        {{8, 9, 10, 16}, 40, kleidung},
        {{1, 9, 10, 12, 15, 16, 18}, 26, gruppeAcht},
    };
    // Which row of which group each slot shows in the end; every row must show somewhere.
    size_t zeilen = 0;
    for (const Gruppe& g : gruppen) zeilen += g.waren.size();
    std::set<std::pair<size_t, int>> gesehen;
    // Runs at least two seeds, at most 400, and stops early once every row of every group has been
    // seen.
    for (uint32_t saat = 1; saat <= 400 && (saat <= 2 || gesehen.size() < zeilen); ++saat) {
        for (int stadt = 0; stadt < 20; ++stadt) {
            LeereStadt();
            AktuelleStadt = stadt;
            StadtTabelle[stadt] = StadtTabelle[0];
            StadtGitter[40][41].Eingang = 2;
            ZufallSaat(saat);
            for (int k = 0; k < 4; ++k) Zufall();  // the name and three looks
            ItemSlot erwartet[2][6] = {};
            for (auto& reihe : erwartet)
                for (ItemSlot& platz : reihe) {
                    // Holds the last group and row that wrote this slot, since a later group
                    // overwrites an earlier one; only that final row counts as seen.
                    std::pair<size_t, int> zeile{0, -1};
                    for (size_t k = 0; k < gruppen.size(); ++k) {
                        const Gruppe& g = gruppen[k];
                        if (std::find(g.staedte.begin(), g.staedte.end(), stadt) == g.staedte.end()) continue;
                        // Each group the town belongs to draws once per slot whether or not r is
                        // listed; town 9 belongs to all eight, so 12 slots take 96 draws, as the
                        // first test counts.
                        const int r = Zufall() % g.m;
                        for (const Ware& w : g.waren)
                            if (w.r == r) {
                                platz = {int16_t(w.item), uint8_t(w.anzahl), 0};
                                zeile = {k, r};
                            }
                    }
                    if (zeile.second >= 0) gesehen.insert(zeile);
                }
            ZufallSaat(saat);
            ErzeugeFiguren(0, 0);
            const FigurRecord& h = Figuren[0];
            ASSERT_EQ(h.Typ, 9999);
            for (int reihe = 0; reihe < 2; ++reihe)
                for (int platz = 0; platz < 6; ++platz) {
                    EXPECT_EQ(h.Inventar[reihe][platz].ItemId, erwartet[reihe][platz].ItemId)
                        << "town " << stadt << " row " << reihe << " slot " << platz;
                    EXPECT_EQ(h.Inventar[reihe][platz].ItemAnzahl, erwartet[reihe][platz].ItemAnzahl)
                        << "town " << stadt << " row " << reihe << " slot " << platz;
                }
        }
    }
    // Every row of every group ended up in some slot at least once across the seeds and towns.
    EXPECT_EQ(gesehen.size(), zeilen);
}

}  // namespace
