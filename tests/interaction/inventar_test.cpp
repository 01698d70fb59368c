// Items on the mouse and in the left inventory panel: the slot-click rule, the hand and ammunition
// slots, the right-button use table and the recruit slot.
#include "interaction/inventar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "framework/items.h"
#include "interaction/handler.h"
#include "tests/interaction/interaktion_fixture.h"
#include "tests/ton_mitschnitt.h"

namespace {

using InventarTest = InteraktionTest;

// One left click on the bag slot under the mouse: whether shift is held, the slot and the mouse
// item before, and the slot and mouse item the click must leave behind.
struct SlotKlick {
    const char* name;
    bool shift;
    ItemSlot vorher;
    int mausId, mausAnzahl;
    ItemSlot nachher;
    int mausIdNachher, mausAnzahlNachher;
};

class SlotKlickTest : public InteraktionTest, public ::testing::WithParamInterface<SlotKlick> {};

// Every case puts one slot and one mouse stack in place, clicks once through the grid handler, and
// then checks both sides. So a move that loses or doubles units shows up in the counts.
TEST_P(SlotKlickTest, BagSlotUnderTheMouse) {
    const SlotKlick& k = GetParam();
    // Only this slot is set. Its screen place is fixed by the point given to Zeige below.
    ItemSlot& s = Figuren[0].Inventar[1][2];  // screen column 1, row 2
    s = k.vorher;
    Maus(k.mausId, k.mausAnzahl);
    Shift(k.shift);
    // With a column pitch of 52 and a row pitch of 32, column 1 row 2 starts at 8 + 52, 361 + 64.
    // The extra 10 pixels put the point inside the slot, not on its edge.
    Zeige(8 + 52 + 10, 361 + 64 + 10);
    // The press is raised by hand. The grid must clear it, as the next check shows, so that no
    // later handler acts on the same click.
    MausLinksGedrueckt = 1;
    InventarRaster(0);
    EXPECT_EQ(MausLinksGedrueckt, 0);
    EXPECT_EQ(s.ItemId, k.nachher.ItemId);
    EXPECT_EQ(s.ItemAnzahl, k.nachher.ItemAnzahl);
    EXPECT_EQ(CursorItem, k.mausIdNachher);
    EXPECT_EQ(CursorItemAnzahl, k.mausAnzahlNachher);
}

// Cases come in pairs that pin the stack limits. Item 1008: 7 in the slot plus 5 on the mouse
// gives 9 and 3, so its stack stops at 9. A shift click with 2 on the mouse moves one more, giving
// 6 and 3. Item 1013: the mouse stops at 3, so a shift click with 3 already held moves nothing.
// With mouse id 0, a count of 7 is read as 0, and one unit moves.
INSTANTIATE_TEST_SUITE_P(
    Regel, SlotKlickTest,
    ::testing::Values(
        SlotKlick{"ShiftTakesOne", true, {1013, 3, 0}, 0, 0, {1013, 2, 0}, 1013, 1},
        SlotKlick{"ShiftTakesTheLastAndEmptiesTheSlot", true, {1013, 1, 0}, 1013, 2, {0, 0, 0}, 1013, 3},
        SlotKlick{"ShiftWithAFullStackOnTheMouseMovesNothing", true, {1013, 2, 0}, 1013, 3, {1013, 2, 0}, 1013, 3},
        SlotKlick{"ShiftReadsAnEmptyMouseAsCountZero", true, {1013, 3, 0}, 0, 7, {1013, 2, 0}, 1013, 1},
        SlotKlick{"ShiftOnAnItemThatDoesNotStackSwaps", true, {1029, 1, 0}, 0, 0, {0, 0, 0}, 1029, 1},
        SlotKlick{"ShiftOnAnEmptyStackSwaps", true, {1013, 0, 0}, 0, 0, {0, 0, 0}, 1013, 0},
        SlotKlick{"MergeLeavesTheRestOnTheMouse", false, {1008, 7, 0}, 1008, 5, {1008, 9, 0}, 1008, 3},
        SlotKlick{"MergeTakesAll", false, {1008, 7, 0}, 1008, 2, {1008, 9, 0}, 0, 0},
        SlotKlick{"ShiftBelowTheLimitTakesOneMore", true, {1008, 7, 0}, 1008, 2, {1008, 6, 0}, 1008, 3},
        SlotKlick{"DifferentStacksSwap", false, {1006, 4, 0}, 1008, 5, {1008, 5, 0}, 1006, 4},
        SlotKlick{"PutDownIntoAnEmptySlot", false, {0, 0, 0}, 1029, 1, {1029, 1, 0}, 0, 0},
        SlotKlick{"EqualItemsThatDoNotStackSwap", false, {1029, 1, 0}, 1029, 1, {1029, 1, 0}, 1029, 1},
        SlotKlick{"AnEmptySlotHandsNoCountToTheMouse", false, {0, 9, 0}, 0, 0, {0, 0, 0}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Two stacks of the same item let the test show that a mouse filled by shift clicks refuses a
// second source but still puts the whole stack back.
TEST_F(InventarTest, ThreeShiftClicksEmptyAStackOfThreeAndAClickPutsItBack) {
    ItemSlot& a = Figuren[0].Inventar[0][0];
    ItemSlot& b = Figuren[0].Inventar[0][1];
    a = {1013, 3, 0};
    b = {1013, 2, 0};
    Shift(true);
    Zeige(20, 370);
    // Each shift click takes one unit. The slot goes 3, 2, 1, 0 and the mouse goes 0, 1, 2, 3. The
    // last unit empties the slot to id 0.
    for (int k = 0; k < 3; ++k) {
        MausLinksGedrueckt = 1;
        InventarRaster(0);
    }
    EXPECT_EQ(a.ItemId, 0);
    EXPECT_EQ(CursorItemAnzahl, 3);
    Zeige(20, 400);  // another stack of O_Maden: the mouse is full
    MausLinksGedrueckt = 1;
    InventarRaster(0);
    // The mouse already holds 3 of item 1013, its limit, so a fourth shift click leaves this stack
    // alone.
    EXPECT_EQ(b.ItemAnzahl, 2);
    Shift(false);
    // Without shift, the three units on the mouse drop back into the now empty first slot as one
    // stack.
    Zeige(20, 370);
    MausLinksGedrueckt = 1;
    InventarRaster(0);
    EXPECT_EQ(a.ItemId, 1013);
    EXPECT_EQ(a.ItemAnzahl, 3);
    EXPECT_EQ(CursorItem, 0);
}

// An offset of 120 moves every slot down by that much. The first row's top edge goes from 361 to
// 481.
TEST_F(InventarTest, ThePanelSlidesDownWhileASceneIsOpen) {
    Figuren[0].Inventar[0][0] = {1029, 1, 0};
    LinkesPanelVersatz = 120;
    Zeige(20, 370);
    MausLinksGedrueckt = 1;
    InventarRaster(0);
    // At y 370 there is no slot once the panel has slid, so the press is not taken and stays
    // raised.
    EXPECT_EQ(MausLinksGedrueckt, 1);  // above the slid panel
    // 481 is the shifted top edge of slot (0,0), and it already counts as inside. The press from
    // before is still set, so it is not raised again.
    Zeige(20, 481);
    InventarRaster(0);
    EXPECT_EQ(CursorItem, 1029);
}

TEST_F(InventarTest, TheHandTakesWeaponsOnly) {
    // This point lies on the hand slot, which the checks below show is Inventar[2][2].
    Zeige(50, 570);
    Maus(1008, 3);
    MausLinksGedrueckt = 1;
    // Item 1008 is no weapon. It stays on the mouse, yet the click is still used up.
    HandItemTauschen(0);
    EXPECT_EQ(MausLinksGedrueckt, 0);  // consumed all the same
    EXPECT_EQ(CursorItem, 1008);
    Maus(1100, 1);
    MausLinksGedrueckt = 1;
    HandItemTauschen(0);
    EXPECT_EQ(Figuren[0].Inventar[2][2].ItemId, 1100);
    EXPECT_EQ(CursorItem, 0);
    MausLinksGedrueckt = 1;
    HandItemTauschen(0);  // an empty mouse takes it back
    EXPECT_EQ(CursorItem, 1100);
    EXPECT_EQ(Figuren[0].Inventar[2][2].ItemId, 0);
}

TEST_F(InventarTest, TheHandTakesEveryWeaponAndNothingBesideThem) {
    // The weapon ids 1029 to 1035 and 1100 are each tested next to their neighbours 1028, 1036,
    // 1099 and 1101. This pins both edges of the accepted range, and 1022 is an extra case.
    struct Fall {
        int16_t item;
        bool waffe;
    } const faelle[] = {{1029, true},  {1030, true},  {1031, true},  {1032, true},  {1033, true},
                        {1034, true},  {1035, true},  {1100, true},  {1028, false}, {1036, false},
                        {1099, false}, {1101, false}, {1022, false}};
    Zeige(50, 570);
    for (const Fall& f : faelle) {
        ItemSlot& hand = Figuren[0].Inventar[2][2];
        // The hand is emptied each round. An accepted weapon would otherwise swap back onto the
        // mouse and spoil the next case.
        hand = {};
        Maus(f.item, 1);
        MausLinksGedrueckt = 1;
        HandItemTauschen(0);
        EXPECT_EQ(hand.ItemId, f.waffe ? f.item : 0) << f.item;
        EXPECT_EQ(CursorItem, f.waffe ? 0 : f.item) << f.item;
    }
}

TEST_F(InventarTest, EachBookRaisesTheLevelOfItsOwnSquadTypeOnly) {
    // Book ids and squad types do not rise together: 1178 belongs to type 1 and 1177 to type 2.
    // This is why each pair is listed and not worked out.
    struct Buch {
        int16_t item;
        int typ;
    } const buecher[] = {{1178, 1}, {1177, 2}, {1180, 3}, {1179, 4}, {1181, 5}};
    FigurRecord& f = Figuren[0];
    Zeige(20, 370);
    for (const Buch& b : buecher)
        for (int typ = 1; typ <= 5; ++typ) {
            f.Typ = int16_t(typ);
            // The level and the book are reset each round, so only a read of the matching book
            // lifts 4 to 5 and empties the slot.
            f.Stufe = 4;
            f.Inventar[0][0] = {b.item, 1, 0};
            MausRechtsGedrueckt = 1;
            InventarSpalteLinks(0);
            const bool gelesen = typ == b.typ;
            EXPECT_EQ(f.Stufe, gelesen ? 5 : 4) << b.item << " type " << typ;
            EXPECT_EQ(f.Inventar[0][0].ItemId, gelesen ? 0 : b.item) << b.item << " type " << typ;
        }
}

// One click on the ammunition slot: the slot and mouse item before and after.
struct Laden {
    const char* name;
    ItemSlot slot;
    int mausId, mausAnzahl;
    ItemSlot slotNachher;
    int mausIdNachher, mausAnzahlNachher;
};

class MunitionTest : public InteraktionTest, public ::testing::WithParamInterface<Laden> {};

TEST_P(MunitionTest, AmmunitionSlot) {
    const Laden& l = GetParam();
    // The ammunition slot is Inventar[2][1], reached at the point (30, 620) below.
    ItemSlot& s = Figuren[0].Inventar[2][1];
    s = l.slot;
    Maus(l.mausId, l.mausAnzahl);
    Zeige(30, 620);
    MausLinksGedrueckt = 1;
    MunitionLaden(0);
    EXPECT_EQ(MausLinksGedrueckt, 0);
    EXPECT_EQ(s.ItemId, l.slotNachher.ItemId);
    EXPECT_EQ(s.ItemAnzahl, l.slotNachher.ItemAnzahl);
    EXPECT_EQ(CursorItem, l.mausIdNachher);
    EXPECT_EQ(CursorItemAnzahl, l.mausAnzahlNachher);
}

// The slot holds at most 99. 50 plus 60 fills it to 99 and leaves 11 on the mouse, while 50 plus
// 49 fits exactly and empties the mouse. A slot or mouse with id 0 has its count ignored. So 40 in
// an empty slot does not add to 10, and 30 on an empty mouse moves nothing.
INSTANTIATE_TEST_SUITE_P(
    Regel, MunitionTest,
    ::testing::Values(Laden{"SixtyOntoFifty", {1028, 50, 0}, 1028, 60, {1028, 99, 0}, 1028, 11},
                      Laden{"FortyNineOntoFifty", {1028, 50, 0}, 1028, 49, {1028, 99, 0}, 0, 0},
                      Laden{"FullSlotTakesNothing", {1028, 99, 0}, 1028, 10, {1028, 99, 0}, 1028, 10},
                      Laden{"WrongItemIsRefused", {1028, 50, 0}, 1008, 5, {1028, 50, 0}, 1008, 5},
                      Laden{"EmptyMouseTakesTheWholeSlot", {1028, 50, 0}, 0, 0, {0, 0, 0}, 1028, 50},
                      Laden{"AnEmptySlotsCountIsNotAdded", {0, 40, 0}, 1028, 10, {1028, 10, 0}, 0, 0},
                      Laden{"AnEmptyMousesCountIsNotTaken", {0, 0, 0}, 0, 30, {0, 0, 0}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Figure type, food, water and level before and after one right click on bag slot (0,0), with the
// slot before and after.
struct Benutzung {
    const char* name;
    int typ, nahrung, wasser, stufe;
    ItemSlot slot;
    ItemSlot nachher;
    int nahrungNachher, wasserNachher, stufeNachher;
};

class BenutzenTest : public InteraktionTest, public ::testing::WithParamInterface<Benutzung> {};

TEST_P(BenutzenTest, RightClickOnABagSlot) {
    const Benutzung& b = GetParam();
    FigurRecord& f = Figuren[0];
    f.Typ = int16_t(b.typ);
    f.Nahrung = b.nahrung;
    f.Wasser = b.wasser;
    f.Stufe = uint8_t(b.stufe);
    f.Inventar[0][0] = b.slot;
    Zeige(20, 370);
    MausRechtsGedrueckt = 1;
    InventarSpalteLinks(0);
    EXPECT_EQ(MausRechtsGedrueckt, 0);
    EXPECT_EQ(f.Inventar[0][0].ItemId, b.nachher.ItemId);
    EXPECT_EQ(f.Inventar[0][0].ItemAnzahl, b.nachher.ItemAnzahl);
    EXPECT_EQ(f.Nahrung, b.nahrungNachher);
    EXPECT_EQ(f.Wasser, b.wasserNachher);
    EXPECT_EQ(f.Stufe, b.stufeNachher);
}

// Food stops at 10 and water at 5: 14 and 9 are cut to 10 and 5 even when nothing is eaten. A
// canteen keeps its id at count 0. The last vodka or beer becomes the empty bottle 1012, and the
// last tin becomes 1002. Vodka needs water and costs one unit of it. A book stops raising the
// level at 10.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, BenutzenTest,
    ::testing::Values(
        Benutzung{"MeatFeeds", 1, 5, 3, 1, {1008, 2, 0}, {1008, 1, 0}, 6, 3, 1},
        Benutzung{"TheLastMeatEmptiesTheSlot", 1, 5, 3, 1, {1008, 1, 0}, {0, 0, 0}, 6, 3, 1},
        Benutzung{"FullFoodEatsNothing", 1, 10, 3, 1, {1006, 2, 0}, {1006, 2, 0}, 10, 3, 1},
        Benutzung{"FoodAboveTheCapIsClamped", 1, 14, 9, 1, {1006, 2, 0}, {1006, 2, 0}, 10, 5, 1},
        Benutzung{"ACanteenLeavesAnEmptyVessel", 1, 5, 3, 1, {1007, 1, 0}, {1007, 0, 0}, 5, 4, 1},
        Benutzung{"AnEmptyCanteenGivesNothing", 1, 5, 3, 1, {1007, 0, 0}, {1007, 0, 0}, 5, 3, 1},
        Benutzung{"VodkaWithoutWaterDoesNothing", 1, 5, 0, 1, {1087, 2, 0}, {1087, 2, 0}, 5, 0, 1},
        Benutzung{"VodkaCostsWater", 1, 5, 3, 1, {1087, 2, 0}, {1087, 1, 0}, 5, 2, 1},
        Benutzung{"TheLastVodkaLeavesAnEmptyBottle", 1, 5, 3, 1, {1087, 1, 0}, {1012, 0, 0}, 5, 2, 1},
        Benutzung{"TheLastBeerLeavesAnEmptyBottle", 1, 5, 4, 1, {1092, 1, 0}, {1012, 0, 0}, 5, 5, 1},
        Benutzung{"APetrolCanHoldsWater", 1, 5, 3, 1, {1001, 5, 0}, {1001, 4, 0}, 5, 4, 1},
        Benutzung{"TheLastTinLeavesTinPlate", 1, 5, 3, 1, {1003, 1, 0}, {1002, 1, 0}, 6, 3, 1},
        Benutzung{"TheBookOfTheTypeRaisesTheLevel", 3, 5, 3, 4, {1180, 1, 0}, {0, 0, 0}, 5, 3, 5},
        Benutzung{"ABookOfAnotherTypeDoesNothing", 2, 5, 3, 4, {1180, 1, 0}, {1180, 1, 0}, 5, 3, 4},
        Benutzung{"NoBookBeyondLevelTen", 5, 5, 3, 10, {1181, 1, 0}, {1181, 1, 0}, 5, 3, 10},
        Benutzung{"OtherItemsAreNotUsed", 1, 5, 3, 1, {1029, 1, 0}, {1029, 1, 0}, 5, 3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Each handler's click by its sound id: the bag grid plays 24 whenever it takes a click, the hand
// 23 and the ammunition slot 21 only for an item they accept, the right-button use 6 for each item
// used. Every effect slot holds a sound, so a slip to any other id shows.
TEST_F(InventarTest, EachSlotClickPlaysItsOwnSound) {
    using Zeilen = std::vector<std::string>;
    // Builds the single line a started effect is expected to give, such as "24 effekt.wav".
    auto ton = [](int id) { return Zeilen{std::to_string(id) + " effekt.wav"}; };
    struct Fall {
        const char* name;
        ItemSlot slot;  // the slot the click lands on
        int maus;       // the item on the mouse
        void (*klick)();
        Zeilen toene;
    } const faelle[] = {
        {"bag slot, something moves", {1053, 1, 0}, 0,
         [] { Zeige(8 + 10, 361 + 10); MausLinksGedrueckt = 1; InventarRaster(0); }, ton(24)},
        {"bag slot, nothing moves", {0, 0, 0}, 0,
         [] { Zeige(8 + 10, 361 + 10); MausLinksGedrueckt = 1; InventarRaster(0); }, ton(24)},
        {"hand, a weapon", {0, 0, 0}, 1030, [] { Zeige(50, 570); MausLinksGedrueckt = 1; HandItemTauschen(0); }, ton(23)},
        {"hand, no weapon", {0, 0, 0}, 1008, [] { Zeige(50, 570); MausLinksGedrueckt = 1; HandItemTauschen(0); }, {}},
        {"ammunition", {0, 0, 0}, 1028, [] { Zeige(30, 620); MausLinksGedrueckt = 1; MunitionLaden(0); }, ton(21)},
        {"ammunition, wrong item", {0, 0, 0}, 1008, [] { Zeige(30, 620); MausLinksGedrueckt = 1; MunitionLaden(0); }, {}},
        {"use, eaten", {1008, 2, 0}, 0, [] { Zeige(20, 370); MausRechtsGedrueckt = 1; InventarSpalteLinks(0); }, ton(6)},
        {"use, not used", {1029, 1, 0}, 0, [] { Zeige(20, 370); MausRechtsGedrueckt = 1; InventarSpalteLinks(0); }, {}},
    };
    // No speech files are given, and effect ids 0 to 25 are recorded except 19.
    TonMitschnitt toene({}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25});
    for (const Fall& f : faelle) {
        Figuren[0].Inventar[0][0] = f.slot;
        // The hand and ammunition slots are emptied each round, so the hand and ammunition cases
        // always start from an empty slot.
        Figuren[0].Inventar[2][2] = {};
        Figuren[0].Inventar[2][1] = {};
        // A real item goes on the mouse as a single unit. Id 0 gets count 0.
        Maus(f.maus, f.maus ? 1 : 0);
        // Reading the recording here drops whatever started before, so each case is matched only
        // against the sounds of its own click.
        toene.Gestartet();
        f.klick();
        EXPECT_EQ(toene.Gestartet(), f.toene) << f.name;
    }
}

// Every item by its row of the use table (the books have a test of their own): one right click with
// food 5 and water 3 uses one unit of a food, a drink or a vessel; every other item stays as it is.
TEST_F(InventarTest, EveryItemIsUsedByItsRowOfTheUseTable) {
    // Each item id falls into one of four outcomes of a right click, and the loop checks the
    // figure against it.
    enum Art { Nichts, Essen, Trinken, Wodka };
    auto art = [](int id) {
        for (int e : {1008, 1013, 1006, 1019, 1191, 1036, 1037, 1003})
            if (id == e) return Essen;
        for (int t : {1007, 1038, 1012, 1092, 1001})
            if (id == t) return Trinken;
        return id == 1087 ? Wodka : Nichts;
    };
    FigurRecord& f = Figuren[0];
    Zeige(20, 370);
    for (int id = 1000; id < 1000 + kItemAnzahl; ++id) {
        // The books 1177 to 1181 change the level and empty the slot, and they have their own
        // test.
        if (id >= 1177 && id <= 1181) continue;
        f.Typ = 1;
        f.Stufe = 1;
        f.Nahrung = 5;
        f.Wasser = 3;
        // Two units are used, so one use leaves one. Even vodka keeps its id, because only the
        // last unit turns into the empty bottle.
        f.Inventar[0][0] = {int16_t(id), 2, 0};
        MausRechtsGedrueckt = 1;
        InventarSpalteLinks(0);
        const Art a = art(id);
        EXPECT_EQ(f.Inventar[0][0].ItemId, id) << id;
        EXPECT_EQ(f.Inventar[0][0].ItemAnzahl, a == Nichts ? 2 : 1) << id;
        EXPECT_EQ(f.Nahrung, a == Essen ? 6 : 5) << id;
        // A drink raises water from 3 to 4. Vodka lowers it from 3 to 2.
        EXPECT_EQ(f.Wasser, a == Trinken ? 4 : a == Wodka ? 2 : 3) << id;
        EXPECT_EQ(f.Stufe, 1) << id;
    }
}

// The recruit slot takes the fourteen foods and drinks (and an empty mouse), nothing else.
TEST_F(InventarTest, TheRecruitSlotTakesEveryFoodAndDrinkAndNothingElse) {
    // The fourteen ids the recruit slot takes. They are the foods and drinks of the use table.
    const int kWunsch[] = {1006, 1013, 1036, 1191, 1019, 1037, 1008, 1012, 1007, 1038, 1001, 1003, 1087, 1092};
    Mitglied(5, 11);  // the partner, id 6
    GespraechsPartner = 6;
    GespraechsThema = 2;
    Zeige(320, 380);
    // Id 999 stands for an empty mouse, which counts as taken. Every real item id follows it.
    for (int id = 999; id < 1000 + kItemAnzahl; ++id) {
        const int maus = id == 999 ? 0 : id;
        const bool genommen = maus == 0 || std::find(std::begin(kWunsch), std::end(kWunsch), maus) != std::end(kWunsch);
        // The partner's slot and the phase are reset each round, so a taken item shows as a swap
        // with 1053 and a phase of 0.
        Figuren[5].Inventar[0][0] = {1053, 1, 0};
        GespraechsPhase = 3;
        // A count of 2 for a real item. Id 0 goes on the mouse with count 0.
        Maus(maus, maus ? 2 : 0);
        MausLinksGedrueckt = 1;
        RekrutItemSlot(0);
        EXPECT_EQ(Figuren[5].Inventar[0][0].ItemId, genommen ? maus : 1053) << maus;
        EXPECT_EQ(CursorItem, genommen ? 1053 : maus) << maus;
        EXPECT_EQ(GespraechsPhase, genommen ? 0 : 3) << maus;
    }
}

TEST_F(InventarTest, ARightClickAnywhereOnThePanelIsSwallowed) {
    Zeige(100, 700);
    // The double click is set as well, to show that the panel clears it together with the press.
    MausRechtsDoppelklick = 1;
    MausRechtsGedrueckt = 1;
    InventarSpalteLinks(0);
    EXPECT_EQ(MausRechtsGedrueckt, 0);
    EXPECT_EQ(MausRechtsDoppelklick, 0);
    Zeige(300, 700);  // beside the panel: left for the orders
    MausRechtsGedrueckt = 1;
    InventarSpalteLinks(0);
    EXPECT_EQ(MausRechtsGedrueckt, 1);
}

TEST_F(InventarTest, TheRecruitSlotTakesFoodAndDrinkOnly) {
    Mitglied(5, 11).Inventar[0][0] = {1029, 1, 0};  // the partner, id 6
    GespraechsPartner = 6;
    GespraechsThema = 2;
    GespraechsPhase = 3;
    Zeige(320, 380);
    Maus(1030, 1);  // a weapon is no wish
    // All three left-button flags are raised to show that a refused item still uses up the whole
    // click.
    MausLinksGedrueckt = MausLinksLosgelassen = MausLinksDoppelklick = 1;
    RekrutItemSlot(0);
    EXPECT_EQ(MausLinksGedrueckt + MausLinksLosgelassen + MausLinksDoppelklick, 0);
    EXPECT_EQ(CursorItem, 1030);
    EXPECT_EQ(GespraechsPhase, 3);
    Maus(1006, 4);  // bread swaps with the partner's first bag slot
    MausLinksGedrueckt = 1;
    RekrutItemSlot(0);
    EXPECT_EQ(Figuren[5].Inventar[0][0].ItemId, 1006);
    EXPECT_EQ(Figuren[5].Inventar[0][0].ItemAnzahl, 4);
    EXPECT_EQ(CursorItem, 1029);
    EXPECT_EQ(GespraechsPhase, 0);
    // An accepted item also sets tooltip 21.
    EXPECT_EQ(TooltipNummer, 21);
    GespraechsThema = 1;  // another topic: the slot is not there
    Maus(0, 0);
    MausLinksGedrueckt = 1;
    RekrutItemSlot(0);
    // With no slot shown, the press is left for other handlers.
    EXPECT_EQ(MausLinksGedrueckt, 1);
}

}  // namespace
