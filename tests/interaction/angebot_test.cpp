// The eat, drink and doctor scenes (the worth of an offer, how choice 1 spreads the pool, where
// choice 2 puts the offer back, the line each click says), the recruiter's line and two answers, and
// the scene frame around them.
#include "interaction/angebot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "framework/items.h"
#include "framework/services_interaction.h"
#include "interaction/szenen.h"
#include "platform/keyboard.h"
#include "platform/os.h"
#include "platform/random.h"
#include "tests/interaction/boden_item.h"
#include "tests/interaction/interaktion_fixture.h"
#include "tests/ton_mitschnitt.h"

namespace {

class AngebotTest : public InteraktionTest {
protected:
    void SetUp() override {
        InteraktionTest::SetUp();
        InteraktionsModus = 3;
        ItemWerte[1029 - 1000] = 40;  // O_AK47
    }
    static void Klicke(int x, int y) {
        Zeige(x, y);
        MausLinksGedrueckt = 1;
        ZeichneInteraktionsSzene();
    }
    static void Biete() { Klicke(720, 380); }
    static void Wahl1() { Klicke(400, 440); }
    static void Wahl2() { Klicke(400, 455); }
};

// Every item's worth on offer: the ten counted goods by their count, every other item by its value
// whatever its count.
TEST_F(AngebotTest, TenGoodsCountByThePieceEveryOtherItemByItsValue) {
    const int kGezaehlt[] = {1000, 1003, 1006, 1008, 1013, 1019, 1022, 1028, 1036, 1037};
    const std::vector<int32_t> werteVorher(std::begin(ItemWerte), std::end(ItemWerte));
    for (int id = 1000; id < 1000 + kItemAnzahl; ++id) ItemWerte[id - 1000] = 2 * (id - 1000) + 11;
    for (int id = 1000; id < 1000 + kItemAnzahl; ++id) {
        const bool gezaehlt = std::find(std::begin(kGezaehlt), std::end(kGezaehlt), id) != std::end(kGezaehlt);
        const ItemSlot slot{int16_t(id), 3, 0};
        EXPECT_DOUBLE_EQ(AngebotsWert(slot, 0.5), gezaehlt ? 1.5 : 0.5 * (2 * (id - 1000) + 11)) << id;
    }
    EXPECT_EQ(AngebotsWert(ItemSlot{0, 3, 0}, 0.5), 0.0);
    std::copy(werteVorher.begin(), werteVorher.end(), std::begin(ItemWerte));
}

struct Wert {
    const char* name;
    int art;  // 3 eat, 6 drink, 4 doctor
    int id, anzahl;
    int punkte;
};

class WertTest : public AngebotTest, public ::testing::WithParamInterface<Wert> {};

TEST_P(WertTest, OfferedItemShowsItsPoints) {
    const Wert& w = GetParam();
    InteraktionsModus = w.art;
    Maus(w.id, w.anzahl);
    Biete();
    EXPECT_EQ(MausLinksGedrueckt, 0);
    EXPECT_EQ(AngebotSlot.ItemId, w.id);
    EXPECT_EQ(int(VorratsPool), w.punkte);
    Biete();  // taken back: nothing left on offer
    EXPECT_EQ(int(VorratsPool), 0);
    EXPECT_EQ(CursorItem, w.id);
    EXPECT_EQ(CursorItemAnzahl, w.anzahl);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, WertTest,
    ::testing::Values(Wert{"FiveBreadsAreThreePoints", 3, 1006, 5, 3},
                      Wert{"ARifleIsWorthItsValueWhateverItsCount", 3, 1029, 4, 28},
                      Wert{"AmmunitionCountsByTheRound", 6, 1028, 30, 21},
                      Wert{"NewRatsAreWorthTheirValue", 3, 1191, 5, 0},
                      Wert{"TwoBandagesAreSixHealth", 4, 1022, 2, 6},
                      Wert{"DoctorTakesARifleAtThreeTimesItsValue", 4, 1029, 1, 120}),
    [](const auto& info) { return std::string(info.param.name); });

// The line each click of each scene says: the offer, choice 1 and choice 2, by the whole path.
TEST_F(AngebotTest, EachSceneSaysItsLineForTheOfferAndBothChoices) {
    struct Fall {
        int art;  // 3 eat, 6 drink, 4 doctor
        const char *angebot, *wahl1, *wahl2;
    } const faelle[] = {
        {3, "19 0088.wav", "19 0013.wav", "19 0012.wav"},
        {6, "19 0088.wav", "19 0015.wav", "19 0012.wav"},
        {4, "19 3.wav", "19 0014.wav", "19 0012.wav"},
    };
    TonMitschnitt toene({"Data/Speak/Misc/0088.wav", "Data/Speak/Doktor/Sonstiges/3.wav", "Data/Speak/Spieler/0012.wav",
                         "Data/Speak/Spieler/0013.wav", "Data/Speak/Spieler/0014.wav", "Data/Speak/Spieler/0015.wav"},
                        {});
    using Zeilen = std::vector<std::string>;
    for (const Fall& f : faelle) {
        InteraktionsModus = f.art;
        Maus(1006, 5);
        Biete();
        EXPECT_EQ(toene.Gestartet(), Zeilen{f.angebot}) << f.art;
        Wahl1();
        EXPECT_EQ(toene.Gestartet(), Zeilen{f.wahl1}) << f.art;
        Wahl2();
        EXPECT_EQ(toene.Gestartet(), Zeilen{f.wahl2}) << f.art;
        EXPECT_EQ(InteraktionsModus, 0) << f.art;
    }
}

TEST_F(AngebotTest, ExchangingTheOfferKeepsThePoolEqualToItsWorthPlusTheRest) {
    VorratsPool = 2.0f;  // left over from an earlier choice 1
    Maus(1006, 5);
    Biete();
    Maus(1008, 9);
    Biete();
    EXPECT_FLOAT_EQ(VorratsPool, 2.0f + 9 * 0.7f);
    EXPECT_EQ(CursorItem, 1006);
}

TEST_F(AngebotTest, ChoiceOneFillsTheSquadInFigureOrderAndPassesTheRestOn) {
    Figuren[0].Nahrung = 8;
    Mitglied(3, 2).Nahrung = 9;  // id 4
    Figuren[7].Id = 8;           // a free record that still bears an id of the squad bar
    Figuren[7].Nahrung = 0;
    AuswahlSlots[1] = 4;
    AuswahlSlots[2] = 8;
    AngebotSlot = {1006, 5, 0};
    VorratsPool = 4.0f;
    Wahl1();
    EXPECT_EQ(Figuren[0].Nahrung, 10);
    EXPECT_EQ(Figuren[3].Nahrung, 10);
    EXPECT_EQ(Figuren[7].Nahrung, 0);
    EXPECT_FLOAT_EQ(VorratsPool, 1.0f);
    EXPECT_EQ(AngebotSlot.ItemId, 0);  // given away
    EXPECT_EQ(InteraktionsModus, 3);   // the scene stays open
}

// A dead member's id stays in the squad bar, on its freed record or on a floor item laid into that
// record since; ahead of the living member in the array, neither takes a point of any scene.
TEST_F(AngebotTest, ChoiceOneGivesNothingToRecordsOfTheBarThatAreNoLivingMember) {
    struct Fall {
        int art;  // 3 eat, 6 drink, 4 doctor
        int32_t FigurRecord::*wert;
    } const faelle[] = {{3, &FigurRecord::Nahrung}, {6, &FigurRecord::Wasser}, {4, &FigurRecord::Gesundheit}};
    for (const Fall& f : faelle) {
        FigurRecord& tot = Mitglied(0, 2);
        tot.Aktiv = 0;
        tot.Nahrung = tot.Wasser = tot.Gesundheit = 0;
        FigurRecord& nachlass = Figuren[1];  // the first belonging of a death, as it is laid down
        nachlass.Aktiv = 1;
        nachlass.Typ = 1008;
        nachlass.Nahrung = 10;
        nachlass.Wasser = 100;
        nachlass.Gesundheit = 100;
        FigurRecord& abgelegt = Figuren[2];  // an offer laid down
        abgelegt.Aktiv = 1;
        abgelegt.Typ = 1006;
        abgelegt.Nahrung = abgelegt.Wasser = 0;
        abgelegt.Gesundheit = 100;
        FigurRecord& lebt = Mitglied(3, 1);
        lebt.Nahrung = lebt.Wasser = 0;
        lebt.Gesundheit = 1;
        for (int k = 0; k < 4; ++k) AuswahlSlots[k] = Figuren[k].Id;
        InteraktionsModus = f.art;
        VorratsPool = 4.0f;
        Wahl1();
        EXPECT_EQ(lebt.*f.wert, f.art == 4 ? 5 : 4) << f.art;
        EXPECT_FLOAT_EQ(VorratsPool, 0.0f) << f.art;
        EXPECT_EQ(tot.*f.wert, 0) << f.art;
        EXPECT_EQ(nachlass.Nahrung, 10) << f.art;
        EXPECT_EQ(nachlass.Wasser, 100) << f.art;
        EXPECT_EQ(abgelegt.*f.wert, f.art == 4 ? 100 : 0) << f.art;
    }
}

// What choice 1 of each scene fills, and up to which cap.
struct SzenenWert {
    int art;  // 3 eat, 6 drink, 4 doctor
    int32_t FigurRecord::*wert;
    int32_t kappe;
};
constexpr SzenenWert kSzenenWerte[] = {
    {3, &FigurRecord::Nahrung, 10}, {6, &FigurRecord::Wasser, 5}, {4, &FigurRecord::Gesundheit, 100}};

// A member dismissed with F12 keeps its slot in the squad bar: alive, it is fed and healed by
// choice 1 of each scene as a member, and the rest passes on to the next.
TEST_F(AngebotTest, ChoiceOneFeedsAMemberDismissedWhileItsIdStaysInTheBar) {
    for (const SzenenWert& f : kSzenenWerte) {
        FigurRecord& entlassen = Mitglied(0, 3);
        entlassen.EigeneFigur = 0;
        FigurRecord& lebt = Mitglied(1, 1);
        entlassen.*f.wert = f.kappe - 2;
        lebt.*f.wert = 0;
        AuswahlSlots[0] = entlassen.Id;
        AuswahlSlots[1] = lebt.Id;
        AuswahlIndex = 0;
        TastenStatus[kbd::dik::F12] = 0x80;
        VerarbeiteTastatur();
        TastenStatus[kbd::dik::F12] = 0;
        ASSERT_EQ(entlassen.Typ, 12) << f.art;  // back to the doctor's job
        ASSERT_EQ(AuswahlSlots[0], entlassen.Id) << f.art;
        InteraktionsModus = f.art;
        VorratsPool = 5.0f;
        Wahl1();
        EXPECT_EQ(entlassen.*f.wert, f.kappe) << f.art;
        EXPECT_EQ(lebt.*f.wert, 3) << f.art;
        EXPECT_FLOAT_EQ(VorratsPool, 0.0f) << f.art;
    }
}

TEST_F(AngebotTest, ChoiceOneOfTheDoctorHealsAndOfTheBarFillsWater) {
    InteraktionsModus = 4;
    Figuren[0].Gesundheit = 40;
    VorratsPool = 90.0f;
    Wahl1();
    EXPECT_EQ(Figuren[0].Gesundheit, 100);
    EXPECT_FLOAT_EQ(VorratsPool, 30.0f);
    InteraktionsModus = 6;
    Figuren[0].Wasser = 1;
    VorratsPool = 2.5f;
    Wahl1();
    EXPECT_EQ(Figuren[0].Wasser, 3);
}

TEST_F(AngebotTest, ChoiceOneFillsEachSceneStatUpToItsCap) {
    for (const SzenenWert& f : kSzenenWerte) {
        FigurRecord& m = Figuren[0];
        m.Nahrung = m.Wasser = 0;
        m.Gesundheit = 1;
        InteraktionsModus = f.art;
        VorratsPool = 500.0f;
        Wahl1();
        EXPECT_EQ(m.*f.wert, f.kappe) << f.art;
        EXPECT_FLOAT_EQ(VorratsPool, 500.0f - float(f.kappe - (f.art == 4 ? 1 : 0))) << f.art;
        for (int32_t FigurRecord::*anderer : {&FigurRecord::Nahrung, &FigurRecord::Wasser, &FigurRecord::Gesundheit}) {
            if (anderer == f.wert) continue;
            EXPECT_EQ(m.*anderer, anderer == &FigurRecord::Gesundheit ? 1 : 0) << f.art;
        }
    }
}

struct Rueckgabe {
    const char* name;
    bool beutelVoll, alleRecordsBelegt, mausBelegt, keinMitglied;
    const char* wohin;  // "bag", "floor", "mouse", "stays"
};

class RueckgabeTest : public AngebotTest, public ::testing::WithParamInterface<Rueckgabe> {};

TEST_P(RueckgabeTest, ChoiceTwoGivesTheOfferBack) {
    const Rueckgabe& r = GetParam();
    FigurRecord& f = Figuren[0];
    if (r.beutelVoll)
        for (int reihe = 0; reihe < 2; ++reihe)
            for (ItemSlot& s : f.Inventar[reihe]) s = {1002, 1, 0};
    f.Inventar[0][0] = {1002, 1, 0};
    if (r.alleRecordsBelegt)
        for (int k = 1; k < FIGUREN_ANZAHL; ++k) Mitglied(k, 11);
    if (r.mausBelegt) Maus(1035, 1);
    if (r.keinMitglied) AuswahlSlots[0] = KEINE_FIGUR;
    const bool boden = std::string(r.wohin) == "floor";
    if (boden) {
        EXPECT_EQ(AltesFreiesRecord(), 1);
    }
    AngebotSlot = {1006, 5, 0};
    ZufallSaat(77);
    Wahl2();
    EXPECT_EQ(ZufallZustand(), 77u);  // nothing here draws
    const bool bleibt = std::string(r.wohin) == "stays";
    EXPECT_EQ(InteraktionsModus, bleibt ? 3 : 0);
    EXPECT_EQ(AngebotSlot.ItemId, bleibt ? 1006 : 0);
    if (std::string(r.wohin) == "bag") {
        EXPECT_EQ(f.Inventar[0][1].ItemId, 1006);
    }
    if (boden) {
        ErwarteAbgelegtesItem(Figuren[1], 1006, 5, 200.0f, 300.0f);
    }
    if (std::string(r.wohin) == "mouse") {
        EXPECT_EQ(CursorItem, 1006);
        EXPECT_EQ(CursorItemAnzahl, 5);
    }
    if (r.mausBelegt) {
        EXPECT_EQ(CursorItem, 1035);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wohin, RueckgabeTest,
    ::testing::Values(Rueckgabe{"IntoTheFirstFreeBagSlot", false, false, false, false, "bag"},
                      Rueckgabe{"OntoTheFloorWhenTheBagIsFull", true, false, false, false, "floor"},
                      Rueckgabe{"OntoTheMouseWhenNoRecordIsFree", true, true, false, false, "mouse"},
                      Rueckgabe{"RefusedWhenTheMouseIsFullToo", true, true, true, false, "stays"},
                      Rueckgabe{"OntoTheMouseWithNoMember", false, false, false, true, "mouse"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AngebotTest, WithNoMemberSelectedTheOneWhoEnteredGetsItBack) {
    Mitglied(4, 2);  // id 5
    AuswahlSlots[0] = KEINE_FIGUR;
    EintretendeFigur = 5;
    AngebotSlot = {1006, 5, 0};
    Wahl2();
    EXPECT_EQ(Figuren[4].Inventar[0][0].ItemId, 1006);
}

TEST_F(AngebotTest, TheFrameTakesTheEntranceTargetsAndSwaysWithinAQuarter) {
    SzenenFeld[0] = 12;
    SzenenFeld[1] = 34;
    for (int k : {0, 2}) {
        Figuren[k].Aktiv = 1;
        Figuren[k].EingangsZiel[0] = 120.0f;
        Figuren[k].EingangsZiel[2] = 340.0f;
    }
    Figuren[1].EingangsZiel[0] = 50.0f;
    Figuren[1].EingangsZiel[2] = 340.0f;
    for (int n = 0; n < 200; ++n) {
        ZeichneInteraktionsSzene();
        EXPECT_GE(Cam.Auge[0], 37.75f);
        EXPECT_LE(Cam.Auge[0], 38.25f);
        EXPECT_GE(Cam.Auge[1], 24.75f);
        EXPECT_LE(Cam.Auge[1], 25.25f);
    }
    EXPECT_EQ(Figuren[0].EingangsZiel[0], 0.0f);
    EXPECT_EQ(Figuren[2].EingangsZiel[2], 0.0f);
    EXPECT_EQ(Figuren[1].EingangsZiel[0], 50.0f);
    EXPECT_EQ(BefehlsModus, 3);
    // Reset to 360 before the HUD, which slides it on out: the town stock panel stays out.
    EXPECT_GE(HudSchieber[1], 376);
}

TEST_F(AngebotTest, WellLayersWrapAndADamagedOffsetStartsAgain) {
    InteraktionsModus = 5;
    SzenenSchieber[0] = 1022;
    SzenenSchieber[1] = -40;  // from a damaged save
    SzenenSchieber[2] = 5;
    ZeichneInteraktionsSzene();
    EXPECT_EQ(SzenenSchieber[0], 0);
    EXPECT_EQ(SzenenSchieber[1], 0);
    EXPECT_EQ(SzenenSchieber[2], 11);
}

class AnwerberTest : public AngebotTest {
protected:
    void SetUp() override {
        AngebotTest::SetUp();
        InteraktionsModus = 7;
        TutorialSchritt = 3;
        StadtGitter[48][21].Eingang = 7;
    }
};

TEST_F(AnwerberTest, GoingOnWithTheTutorialTakesTheRecruitersEntranceAway) {
    // Opened from another recruiter cell: that one keeps its entrance, the recruiter's own loses it.
    StadtGitter[60][21].Eingang = 7;
    SzenenFeld[0] = 60;
    SzenenFeld[1] = 21;
    ZeichneInteraktionsSzene();
    EXPECT_EQ(GespraechsPhase, 1);  // the line is said once
    Wahl1();
    EXPECT_EQ(InteraktionsModus, 0);
    EXPECT_EQ(TutorialSchritt, 4);
    EXPECT_EQ(GespraechsPhase, 0);
    EXPECT_EQ(StadtGitter[48][21].Eingang, 0);
    EXPECT_EQ(StadtGitter[60][21].Eingang, 7);
}

TEST_F(AnwerberTest, TheRecruiterSaysHisLineOnce) {
    TonMitschnitt toene({"Data/Speak/Anwerber/0175.wav"}, {});
    ZeichneInteraktionsSzene();
    EXPECT_EQ(toene.Gestartet(), std::vector<std::string>{"19 0175.wav"});
    ZeichneInteraktionsSzene();
    EXPECT_TRUE(toene.Gestartet().empty());
}

TEST_F(AnwerberTest, ARefusedNewGameKeepsThePlayerInTheTutorial) {
    const auto vorher = std::filesystem::current_path();
    const auto leer = std::filesystem::path(::testing::TempDir()) / ("velquor_anwerber_" + std::to_string(getpid()));
    std::filesystem::create_directories(leer);
    std::filesystem::current_path(leer);  // no template, no map
    std::vector<std::string> meldungen;
    os::CaptureMessageBoxes(&meldungen);
    Wahl2();
    os::CaptureMessageBoxes(nullptr);
    std::filesystem::current_path(vorher);
    std::filesystem::remove_all(leer);
    EXPECT_FALSE(meldungen.empty());
    EXPECT_EQ(TutorialSchritt, 3);
    EXPECT_EQ(InteraktionsModus, 7);
    EXPECT_EQ(SpielModus, 1000);
    EXPECT_EQ(GespraechsPhase, 1);  // the recruiter does not start his line again
}

}  // namespace
