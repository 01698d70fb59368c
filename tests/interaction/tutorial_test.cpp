// The tutorial as a table of steps: the state before, what the player does, the step after and what
// changes in the world; the continue strip; the speech timing; the blinking.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/services_interaction.h"
#include "framework/sound.h"
#include "interaction/inventar.h"
#include "interaction/handler.h"
#include "interaction/sprache.h"
#include "tests/audio_files.h"
#include "tests/interaction/gespraech_fixture.h"
#include "tests/quads.h"
#include "tests/ton_mitschnitt.h"

namespace {

class Tutorial : public DialogTest {
protected:
    FigurRecord* eigene = nullptr;
    std::vector<std::string> meldungen;

    void SetUp() override
    {
        DialogTest::SetUp();
        os::CaptureMessageBoxes(&meldungen);
        SpielModus = 1000;
        AktuelleStadt = 0;
        eigene = &Figur(0, 1, 60, 10);
        eigene->EigeneFigur = 1;
        // A yard where figures can be placed.
        for (int x = 40; x < 50; ++x)
            for (int z = 40; z < 50; ++z) BodenGitter[x][z] = 1;
    }
    void TearDown() override
    {
        os::CaptureMessageBoxes(nullptr);
        DialogTest::TearDown();
    }
    static void Weiterklick()
    {
        Druck(512, 480);
        TutorialWeiter();
    }
    static int ZaehleTyp(int von, int bis)
    {
        int n = 0;
        for (const FigurRecord& f : Figuren)
            if (f.Aktiv == 1 && f.Typ >= von && f.Typ <= bis) ++n;
        return n;
    }
};

TEST_F(Tutorial, VorDemErstenStadtbildNichts)
{
    TutorialSchritt = 6;
    for (int item : {1029, 1028, 1027}) *ErsterFreierBeutelPlatz(*eigene) = ItemSlot{int16_t(item), 1, 0};
    StadtBildGezeichnet = 0;
    TutorialAblauf();
    EXPECT_EQ(TutorialSchritt, 6);
    EXPECT_TRUE(geraet->Draws().empty());
    StadtBildGezeichnet = 1;
    TutorialAblauf();
    EXPECT_EQ(TutorialSchritt, 7);
}

struct Klickfall {
    int schritt, danach;
};

TEST_F(Tutorial, DerWeiterstreifenBewegtGenauEinenSchritt)
{
    const Klickfall faelle[] = {{1, 2},   {2, 3},   {3, 99},  {4, 5},   {5, 6},   {13, 14}, {15, 16},
                                {17, 18}, {19, 20}, {23, 24}, {27, 28}, {29, 30}, {31, 32}, {33, 34},
                                {34, 35}, {36, 37}, {6, 6},   {7, 7},   {21, 21}, {99, 99}};
    for (const Klickfall& f : faelle) {
        TutorialSchritt = uint8_t(f.schritt);
        GespraechsPhase = 7;
        Weiterklick();
        EXPECT_EQ(TutorialSchritt, f.danach) << "step " << f.schritt;
        if (f.danach != f.schritt) {
            EXPECT_EQ(MausLinksGedrueckt, 0);
            EXPECT_EQ(GespraechsPhase, f.schritt == 3 ? 7 : 0) << "step " << f.schritt;
        }
    }
    // Outside the strip the click is not taken.
    TutorialSchritt = 2;
    Druck(512, 491);
    TutorialWeiter();
    EXPECT_EQ(TutorialSchritt, 2);
}

TEST_F(Tutorial, MausTastenWaehrendDerAusbilderRedet)
{
    struct Fall {
        int schritt;
        int x, y;        // the mouse
        int danach;      // the step after the frame
        bool links, rechts;  // the left and right flags survive
    };
    // While the instructor waits for his strip no button reaches the town, on the strip or off it;
    // steps 7 to 10, 21 and 22 allow no move or run orders; task steps and the eat and drink
    // lessons leave the mouse alone.
    const Fall faelle[] = {
        {1, 100, 100, 1, false, false},  {2, 512, 480, 3, false, false},  {3, 512, 480, 99, true, true},
        {4, 512, 480, 5, false, false},  {11, 100, 100, 11, false, false}, {29, 790, 480, 30, true, true},
        {34, 100, 100, 34, false, false}, {36, 512, 480, 37, true, true},  {33, 512, 480, 34, false, false},
        {7, 100, 100, 7, true, false},   {9, 512, 480, 9, true, false},   {10, 100, 100, 10, true, false},
        {21, 100, 100, 21, true, false}, {22, 100, 100, 22, true, false}, {6, 100, 100, 6, true, true},
        {12, 100, 100, 12, true, true},  {25, 100, 100, 25, true, true},  {26, 512, 480, 26, true, true},
        {99, 512, 480, 99, true, true},
    };
    for (const Fall& f : faelle) {
        TutorialSchritt = uint8_t(f.schritt);
        MyApp.MausX = f.x;
        MyApp.MausY = f.y;
        MausLinksGedrueckt = MausLinksDoppelklick = MausLinksLosgelassen = 1;
        MausRechtsGedrueckt = MausRechtsDoppelklick = MausRechtsLosgelassen = 1;
        TutorialWeiter();
        EXPECT_EQ(TutorialSchritt, f.danach) << f.schritt;
        // A press taken by the strip is gone even where the step after leaves the mouse alone.
        const int gedrueckt = f.danach != f.schritt ? 0 : 1;
        EXPECT_EQ(MausLinksGedrueckt, f.links ? gedrueckt : 0) << f.schritt;
        EXPECT_EQ(MausLinksDoppelklick + MausLinksLosgelassen, f.links ? 2 : 0) << f.schritt;
        EXPECT_EQ(MausRechtsGedrueckt + MausRechtsDoppelklick + MausRechtsLosgelassen, f.rechts ? 3 : 0) << f.schritt;
    }
}

// The close button of a container lies inside the strip: while the instructor waits for his strip
// the button does nothing; once his step has ended it closes the container again.
TEST_F(Tutorial, EinBehaelterSchliesstSichErstNachDemSchritt)
{
    InteraktionsModus = 1;
    MyApp.MausX = 790;
    MyApp.MausY = 480;
    TutorialSchritt = 31;
    MausLinksLosgelassen = 1;
    InterfaceSteuerung();
    EXPECT_EQ(InteraktionsModus, 1);
    EXPECT_EQ(TutorialSchritt, 31);
    TutorialSchritt = 32;
    MausLinksLosgelassen = 1;
    InterfaceSteuerung();
    EXPECT_EQ(InteraktionsModus, 0);
}

TEST_F(Tutorial, Schritt11RuftDenFeind)
{
    TutorialSchritt = 11;
    Weiterklick();
    EXPECT_EQ(TutorialSchritt, 12);
    EXPECT_EQ(ZaehleTyp(13, 15), 1);
    EXPECT_EQ(StadtTabelle[0].Besitzer, 0);
    // Killed, the next step follows with the yard moved and a townsperson in it.
    for (FigurRecord& f : Figuren)
        if (IstFeind(f.Typ)) f.Aktiv = 0;
    TutorialAblauf();
    EXPECT_EQ(TutorialSchritt, 13);
    EXPECT_EQ(BodenGitter[51][35], 0);
    EXPECT_EQ(BodenGitter[65][35], 1);
    EXPECT_EQ(BodenGitter[75][45], 1);
    EXPECT_EQ(ZaehleTyp(11, 11), 1);  // during the tutorial every townsperson is a technician
}

// One row per step that ends by a test: what the player has done, and what the step leaves.
struct Aufgabe {
    const char* name;
    int schritt, danach;
    std::function<void(FigurRecord& eigene)> tun;
    std::function<void(FigurRecord& eigene)> pruefe;
};

class Aufgaben : public Tutorial, public ::testing::WithParamInterface<Aufgabe> {};

TEST_P(Aufgaben, TestUndWeltAenderung)
{
    const Aufgabe& a = GetParam();
    TutorialSchritt = uint8_t(a.schritt);
    GespraechsPhase = 9;
    TutorialAblauf();
    EXPECT_EQ(TutorialSchritt, a.schritt) << "passed without the lesson";
    a.tun(*eigene);
    TutorialAblauf();
    EXPECT_EQ(TutorialSchritt, a.danach);
    a.pruefe(*eigene);
}

void Traegt(FigurRecord& f, std::initializer_list<int> items)
{
    for (int item : items) *ErsterFreierBeutelPlatz(f) = ItemSlot{int16_t(item), 1, 0};
}
void Nichts(FigurRecord&) {}

INSTANTIATE_TEST_SUITE_P(
    Schritte, Aufgaben,
    ::testing::Values(
        Aufgabe{"S6_Ausruestung", 6, 7, [](FigurRecord& e) { Traegt(e, {1029, 1028, 1027}); }, Nichts},
        // Rifle in the hand, ammunition loaded and the equipment opened in one frame: three steps.
        Aufgabe{"S7_bis_10_in_einem_Bild", 7, 10,
                [](FigurRecord& e) {
                    Platz(e, Hand) = ItemSlot{1029, 1, 0};
                    Platz(e, Munition) = ItemSlot{1028, 30, 0};
                    BefehlsModus = 8;
                },
                Nichts},
        Aufgabe{"S10_Weste", 10, 11, [](FigurRecord& e) { Platz(e, Koerper) = ItemSlot{1027, 1, 0}; },
                [](FigurRecord&) {
                    EXPECT_EQ(BefehlsModus, 0);
                    EXPECT_EQ(StadtGitter[55][33].Blockiert, 0);
                }},
        Aufgabe{"S14_Angeworben", 14, 15,
                [](FigurRecord&) {
                    DialogTest::Figur(30, 4).Inventar[0][0] = ItemSlot{1003, 9, 0};
                    DialogTest::Figur(31, 2);
                },
                [](FigurRecord& e) {
                    // The bottles go into every recruit's first place, whatever it held.
                    EXPECT_EQ(Figuren[30].Inventar[0][0].ItemId, 1012);
                    EXPECT_EQ(Figuren[30].Inventar[0][0].ItemAnzahl, 2);
                    EXPECT_EQ(Figuren[30].Inventar[0][1].ItemId, 0);
                    EXPECT_EQ(Figuren[31].Inventar[0][0].ItemId, 1012);
                    EXPECT_EQ(e.Inventar[0][0].ItemId, 0);
                }},
        Aufgabe{"S16_Pumpe_und_Falle_bei_Zweien", 16, 17,
                [](FigurRecord& e) {
                    Traegt(e, {1042});
                    Traegt(DialogTest::Figur(30, 5), {1039});
                },
                Nichts},
        Aufgabe{"S18_Stadt_gehoert_uns", 18, 19, [](FigurRecord&) { StadtTabelle[0].Besitzer = 1; },
                [](FigurRecord& e) {
                    EXPECT_EQ(e.Nahrung, 5);
                    EXPECT_EQ(e.Wasser, 3);
                }},
        Aufgabe{"S20_Nahrung_und_Pumpe", 20, 21,
                [](FigurRecord&) {
                    StadtTabelle[0].NahrungsTier = 1036;
                    StadtTabelle[0].Pumpe = 1042;
                    BefehlsModus = 7;
                },
                [](FigurRecord&) { EXPECT_EQ(BefehlsModus, 0); }},
        Aufgabe{"S24_Ratte", 24, 25, [](FigurRecord&) { Traegt(DialogTest::Figur(30, 2), {1036}); },
                [](FigurRecord& e) {
                    EXPECT_EQ(Figuren[30].Nahrung, 5);
                    EXPECT_EQ(Figuren[30].Wasser, 3);
                    EXPECT_EQ(e.Nahrung, 0);
                }},
        Aufgabe{"S25_Satt", 25, 26, [](FigurRecord& e) { e.Nahrung = 10; }, Nichts},
        Aufgabe{"S26_Getrunken", 26, 27, [](FigurRecord& e) { e.Wasser = 5; }, Nichts},
        Aufgabe{"S28_Brunnen", 28, 29, [](FigurRecord&) { InteraktionsModus = 5; }, Nichts},
        Aufgabe{"S30_Flaschen_gefuellt", 30, 31,
                [](FigurRecord& e) { e.Inventar[1][4] = ItemSlot{1012, 2, 0}; }, Nichts},
        Aufgabe{"S32_Werkstoffe", 32, 33, [](FigurRecord& e) { Traegt(e, {1004, 1053, 1014}); }, Nichts},
        Aufgabe{"S35_Falle_gebaut", 35, 36, [](FigurRecord& e) { Traegt(e, {1039}); }, Nichts}),
    [](const ::testing::TestParamInfo<Aufgabe>& i) { return std::string(i.param.name); });

TEST_F(Tutorial, WeltAenderungenWaehrendDerSchritte)
{
    TutorialSchritt = 4;
    for (int x : {56, 57, 58}) StadtGitter[x][21].Blockiert = 1;
    TutorialAblauf();
    for (int x : {56, 57, 58}) EXPECT_EQ(StadtGitter[x][21].Blockiert, 0);

    // Talking, not attacking, while the townsperson is to be recruited.
    TutorialSchritt = 14;
    BefehlsModus = 1;
    CursorIndex = 3;
    TutorialAblauf();
    EXPECT_EQ(BefehlsModus, 3);
    EXPECT_EQ(CursorIndex, 2);

    // The bottles of step 29 are emptied for the well; other counts stay.
    TutorialSchritt = 29;
    eigene->Inventar[0][3] = ItemSlot{1012, 2, 0};
    eigene->Inventar[0][4] = ItemSlot{1012, 3, 0};
    TutorialAblauf();
    EXPECT_EQ(eigene->Inventar[0][3].ItemAnzahl, 0);
    EXPECT_EQ(eigene->Inventar[0][4].ItemAnzahl, 3);
}

// Every step by the passages it opens: the cells unblocked in a map closed everywhere, against one
// row per step that opens any; every other step opens none.
TEST_F(Tutorial, JederSchrittOeffnetGenauSeineDurchgaenge)
{
    using Zellen = std::set<std::pair<int, int>>;
    const std::map<int, Zellen> durchgaenge = {
        {4, {{56, 21}, {57, 21}, {58, 21}}}, {10, {{55, 33}}},           {13, {{64, 42}}},
        {15, {{76, 40}, {76, 39}}},          {23, {{81, 47}, {82, 47}}}, {31, {{81, 59}}},
    };
    std::vector<int> schritte{99};
    for (int n = 1; n <= 36; ++n) schritte.push_back(n);
    for (int schritt : schritte) {
        for (auto& spalte : StadtGitter)
            for (StadtFeld& z : spalte) z.Blockiert = 1;
        TutorialSchritt = uint8_t(schritt);
        GespraechsPhase = 0;
        TutorialAblauf();
        Zellen offen;
        for (int x = 0; x < GITTER_GROESSE; ++x)
            for (int z = 0; z < GITTER_GROESSE; ++z)
                if (StadtGitter[x][z].Blockiert == 0) offen.insert({x, z});
        const auto zeile = durchgaenge.find(schritt);
        EXPECT_EQ(offen, zeile == durchgaenge.end() ? Zellen{} : zeile->second) << "step " << schritt;
    }
}

// Every talking step by its two lines of text, its spoken files and the pause between them: the
// second file starts pause - 3 calls after the call that saw the first end (in that same call for a
// pause of 2). The lines last one frame of the frame clock, and a frame passes before every call.
TEST_F(Tutorial, JederSchrittSagtUndZeigtSeineZeilen)
{
    struct Zeile {
        int schritt, text1, text2, datei1, datei2, pause;
    } const zeilen[] = {
        {1, 127, 128, 135, 136, 36},  {2, 129, 130, 137, 138, 16},  {3, 131, 132, 139, 140, 26},
        {4, 133, 134, 141, 142, 26},  {5, 135, 136, 143, 0, 0},     {7, 137, 138, 144, 145, 26},
        {8, 139, 140, 146, 0, 0},     {9, 141, 142, 147, 0, 0},     {11, 143, 144, 148, 149, 26},
        {13, 145, 146, 150, 151, 26}, {15, 147, 148, 152, 153, 26}, {17, 149, 150, 154, 155, 26},
        {19, 151, 152, 156, 157, 26}, {21, 153, 154, 158, 159, 26}, {23, 155, 156, 160, 161, 2},
        {25, 157, 158, 162, 163, 26}, {26, 159, 160, 164, 165, 26}, {27, 161, 162, 166, 0, 0},
        {29, 163, 164, 167, 168, 26}, {31, 165, 166, 169, 0, 0},     {33, 167, 168, 170, 171, 26},
        {34, 169, 170, 172, 0, 0},    {36, 171, 172, 173, 174, 26},
    };
    std::vector<std::string> pfade;
    for (int n = 135; n <= 174; ++n) pfade.push_back("Data/Speak/Tutorial/0" + std::to_string(n) + ".wav");
    SoundUhrNachBildern(20);
    TonMitschnitt toene({}, {});
    for (const std::string& p : pfade) {
        std::filesystem::create_directories(std::filesystem::path(p).parent_path());
        testfiles::WriteWav(p, 0.05);
    }
    eigene->Nahrung = 5;  // steps 25 and 26 wait for a full stomach and a full flask
    eigene->Wasser = 3;
    BefehlsModus = 3;
    auto datei = [](int n) { return "19 0" + std::to_string(n) + ".wav"; };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE("step " + std::to_string(z.schritt));
        TutorialSchritt = uint8_t(z.schritt);
        GespraechsPhase = 0;
        StoppeZeile();
        toene.Gestartet();
        int zweiteBeiAufruf = 0;
        for (int aufruf = 1; aufruf <= 40; ++aufruf) {
            BildNummer += 1;
            geraet->ClearCalls();
            TutorialAblauf();
            if (zweiteBeiAufruf == 0 && toene.Gestartet().size() == 1 && aufruf > 1) zweiteBeiAufruf = aufruf;
        }
        EXPECT_EQ(TutorialSchritt, z.schritt);
        if (z.datei2 != 0) {
            EXPECT_EQ(zweiteBeiAufruf, 2 + std::max(z.pause - 3, 0));
        } else {
            EXPECT_EQ(zweiteBeiAufruf, 0);
        }
        // Which files: the step played again, its log whole.
        GespraechsPhase = 0;
        StoppeZeile();
        toene.Gestartet();
        for (int aufruf = 1; aufruf <= 40; ++aufruf) {
            BildNummer += 1;
            geraet->ClearCalls();
            TutorialAblauf();
        }
        std::vector<std::string> erwartet{datei(z.datei1)};
        if (z.datei2 != 0) erwartet.push_back(datei(z.datei2));
        EXPECT_EQ(toene.Gestartet(), erwartet);
        std::vector<std::string> texte;
        for (const gfx::Call& c : geraet->Calls())
            if (c.type == gfx::CallType::TextMarker && c.x == 397 && (c.y == 226 || c.y == 334)) texte.push_back(c.origin);
        EXPECT_EQ(texte, (std::vector<std::string>{"TextStandard[" + std::to_string(z.text1) + "]",
                                                    "TextStandard[" + std::to_string(z.text2) + "]"}));
    }
    SoundUhrNachBildern(0);
}

TEST_F(Tutorial, ZweiteDateiNachDerPause)
{
    // The lines are over at once here, so the first call sees the first file end.
    struct Fall {
        int schritt, aufrufe, phase;
    };
    for (const Fall& f : {Fall{1, 34, 37}, Fall{2, 14, 17}, Fall{3, 24, 27}, Fall{23, 1, 3}}) {
        TutorialSchritt = uint8_t(f.schritt);
        GespraechsPhase = 0;
        int aufrufe = 0;
        while (GespraechsPhase != f.phase && aufrufe < 100) {
            TutorialAblauf();
            ++aufrufe;
        }
        EXPECT_EQ(aufrufe, f.aufrufe) << "step " << f.schritt;
        TutorialAblauf();
        EXPECT_EQ(GespraechsPhase, f.phase) << "step " << f.schritt;
    }
    // A step with one file stays at phase 1.
    TutorialSchritt = 5;
    GespraechsPhase = 0;
    for (int i = 0; i < 5; ++i) TutorialAblauf();
    EXPECT_EQ(GespraechsPhase, 1);
}

TEST_F(Tutorial, BlinkenNurSolangeDieBedingungGilt)
{
    TutorialSchritt = 12;
    DialogTest::Figur(30, 13);
    BefehlsModus = 1;
    TutorialAblauf();
    EXPECT_EQ(TutorialBlinkZaehler, 0);
    BefehlsModus = 3;
    for (int i = 0; i < 21; ++i) TutorialAblauf();
    EXPECT_EQ(TutorialBlinkZaehler, 1);  // 0..19 and round again
    // A talking step's highlight counts in every call.
    TutorialSchritt = 11;
    BefehlsModus = 1;
    TutorialAblauf();
    EXPECT_EQ(TutorialBlinkZaehler, 2);
}

// Every step by its highlight: which texture, where and how large, and in which state of the game,
// read from the quads of a call in the drawing half of the blink. The state is shown in one call
// and taken away in another; a task step's counter runs only while its highlight is shown, a
// talking step's in every call.
TEST_F(Tutorial, JederSchrittHebtSeinenKnopfHervor)
{
    std::map<gfx::Texture, std::string> namen;
    const uint8_t pixel[4] = {255, 255, 255, 255};
    for (int k = 0; k < MyApp::kTexturen; ++k) {
        MyApp.Texturen[k] = geraet->CreateTexture(1, 1, pixel);
        if (k != 139 && k != 261) namen[MyApp.Texturen[k]] = "texture " + std::to_string(k);  // not the panel
    }
    for (int k = 0; k < ITEM_PLAETZE; ++k) {
        MyApp.ItemIconTexturen[k] = geraet->CreateTexture(1, 1, pixel);
        ItemIcons[k] = uint32_t(k + 1);
        namen[MyApp.ItemIconTexturen[k]] = "icon " + std::to_string(1000 + k);
    }
    DialogTest::Figur(30, 13);  // a hostile, so that step 12 stays
    eigene->Nahrung = 5;        // steps 25 and 26 stay too
    eigene->Wasser = 3;
    LinkesPanelVersatz = 30;
    HudSchieber[2] = 40;

    struct Zustand {
        int befehl, szene;  // BefehlsModus, InteraktionsModus
    };
    const Zustand ruhig{3, 0};
    struct Fall {
        int schritt;
        Zustand gezeigt, verborgen;  // the state that shows it, and one that does not
        const char* quad;
        bool zaehltVerborgen;  // the counter runs while it is not shown
    };
    const Fall faelle[] = {
        {7, ruhig, ruhig, "icon 1029 at -5,540 128x128", true},
        {8, ruhig, ruhig, "icon 1028 at 0,612 64x64", true},
        {9, ruhig, ruhig, "texture 127 at 64,595 64x32", true},
        {10, {8, 0}, ruhig, "icon 1027 at 258,421 64x64", false},
        {11, ruhig, {1, 0}, "texture 37 at 83,647 32x32", true},
        {12, ruhig, {1, 0}, "texture 37 at 83,647 32x32", false},
        {13, ruhig, {0, 0}, "texture 36 at 46,647 32x32", true},
        {14, ruhig, {0, 0}, "texture 36 at 46,647 32x32", false},
        {19, ruhig, ruhig, "texture 74 at 83,726 32x32", true},
        {20, ruhig, {7, 0}, "texture 74 at 83,726 32x32", false},
        {21, ruhig, ruhig, "", true},  // the HUD blinks its time buttons by the counter
        {22, ruhig, ruhig, "", true},
        {28, {3, 1}, ruhig, "texture 126 at 743,427 128x128", false},
        {30, {3, 5}, ruhig, "texture 125 at 758,358 64x64", false},
        {34, ruhig, ruhig, "texture 39 at 83,687 32x32", true},
        {36, ruhig, ruhig, "texture 39 at 83,687 32x32", true},
    };
    auto hervorhebung = [&](int schritt, Zustand z, bool& gezaehlt) {
        TutorialSchritt = uint8_t(schritt);
        BefehlsModus = z.befehl;
        InteraktionsModus = z.szene;
        GespraechsPhase = 0;
        TutorialBlinkZaehler = 9;  // the next count is the first of the drawing half
        geraet->ClearCalls();
        TutorialAblauf();
        EXPECT_EQ(TutorialSchritt, schritt);
        gezaehlt = TutorialBlinkZaehler == 10;
        std::string quads;
        for (const Quad& q : GezeichneteQuads(*geraet)) {
            const auto name = namen.find(q.textur);
            if (name == namen.end()) continue;
            char text[96];
            std::snprintf(text, sizeof text, "%s at %g,%g %gx%g", name->second.c_str(), q.x, q.y, q.w, q.h);
            quads += quads.empty() ? text : std::string("; ") + text;
        }
        return quads;
    };
    for (int schritt = 1; schritt <= 36; ++schritt) {
        SCOPED_TRACE("step " + std::to_string(schritt));
        const Fall* fall = nullptr;
        for (const Fall& f : faelle)
            if (f.schritt == schritt) fall = &f;
        bool gezaehlt = false;
        if (!fall) {
            EXPECT_EQ(hervorhebung(schritt, ruhig, gezaehlt), "");
            EXPECT_FALSE(gezaehlt);
            continue;
        }
        EXPECT_EQ(hervorhebung(schritt, fall->gezeigt, gezaehlt), fall->quad);
        EXPECT_TRUE(gezaehlt);
        if (fall->verborgen.befehl == fall->gezeigt.befehl && fall->verborgen.szene == fall->gezeigt.szene) continue;
        EXPECT_EQ(hervorhebung(schritt, fall->verborgen, gezaehlt), "");
        EXPECT_EQ(gezaehlt, fall->zaehltVerborgen);
    }
    for (gfx::Texture& t : MyApp.Texturen) t = 0;
    for (gfx::Texture& t : MyApp.ItemIconTexturen) t = 0;
    for (uint32_t& w : ItemIcons) w = 0;
}

TEST_F(Tutorial, DasEndeStartetDieStadtNull)
{
    // No game data here: the start is refused with a message, and the last words stay.
    TutorialSchritt = 37;
    TutorialAblauf();
    EXPECT_EQ(TutorialSchritt, 36);
    EXPECT_EQ(meldungen.size(), 1u);
}

}  // namespace
