// The whole game played through on the demo data by mouse and keyboard: a new game through its
// screen, the tutorial's introduction and its recruiter, then in town 0 a recruit, a trade, eating
// and drinking, a garrison, journeys on the world map to an encounter map and a fight, a raid on
// the garrison's town, the way home, a save and its load, and the end panel. Every stage is
// photographed, and nothing but the game's own messages is written to standard error.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <SDL.h>

#include "framework/geometry.h"
#include "framework/setup.h"
#include "framework/texte.h"
#include "frontend/travel.h"
#include "interaction/szenen.h"
#include "interaction/tutorial.h"
#include "platform/keyboard.h"
#include "tests/e2e/e2e_spiel.h"
#include "world/anzeige.h"
#include "world/figur_hilfen.h"
#include "world/raid.h"
#include "world/records.h"

namespace {

// The player at the raid's battle screen, which runs a loop of its own: at every pass of its
// message pump the frame it showed last is kept, and the left button is pressed again (its release
// waits for the next pass), so the screen closes in the first frame the battle is decided.
class KampfKlicks {
public:
    KampfKlicks()
    {
        aktiv = this;
        win::SetWindowProc(Fenster);
        Druecke();
    }
    // The window procedure of the game again, and the last press and release let through.
    void Ende()
    {
        win::SetWindowProc(WndProc);
        aktiv = nullptr;
        Frames(2);
    }
    int Bilder() const { return bilder; }
    const std::vector<uint8_t>& Mitte() const { return mitte.empty() ? letztes : mitte; }
    const std::vector<uint8_t>& Letztes() const { return letztes; }

private:
    static inline KampfKlicks* aktiv = nullptr;
    int bilder = 0;
    int32_t staerke = FeindStaerke;
    bool vorbei = false;
    std::vector<uint8_t> mitte, letztes;

    // Pressed where the world map has nothing: below its side panel.
    static void Druecke()
    {
        for (bool unten : {true, false}) {
            SDL_Event e{};
            e.type = unten ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = unten ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = 1000;
            e.button.y = 745;
            SDL_PushEvent(&e);
        }
    }

    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) FrameSchritt();
    }

    static intptr_t Fenster(uint32_t nachricht, uintptr_t w, intptr_t l)
    {
        const intptr_t r = WndProc(nachricht, w, l);
        if (aktiv && (nachricht == win::msg::LButtonDown || nachricht == win::msg::LButtonDblClk)) {
            KampfKlicks& k = *aktiv;
            // From the second pass on, the frame shown last is the battle's. The outcome changes the
            // enemy's power before any blank pause: the frame shown then is the battle's last one.
            if (!k.vorbei && ++k.bilder > 1) k.letztes = MyApp.m_pd3dDevice->ReadBackBuffer();
            k.vorbei = k.vorbei || FeindStaerke != k.staerke;
            if (k.bilder == 40) k.mitte = k.letztes;
            Druecke();
        }
        return r;
    }
};

class DurchspielE2E : public SpielE2E {
protected:
    int bildNummer = 0;

    // The stage's picture, numbered in the order of the playthrough.
    void Stufe(const char* name) { Bild(NaechsterName(name)); }

    std::string NaechsterName(const char* name)
    {
        char datei[64];
        std::snprintf(datei, sizeof datei, "durchspiel_%02i_%s", ++bildNummer, name);
        return datei;
    }

    // Keys typed one after the other, each held for a frame and let go for the typing delay.
    static void Tippe(std::initializer_list<uint8_t> tasten)
    {
        for (uint8_t t : tasten) {
            kbd::ForceKey(t, true);
            Frames(1);
            kbd::ClearForcedKeys();
            Frames(6);
        }
    }

    // Pixels read back earlier, written as a stage's picture.
    void SpeicherePixel(const char* name, const std::vector<uint8_t>& rgba)
    {
        const std::string datei = NaechsterName(name);
        image::Image img;
        img.width = 1024;
        img.height = 768;
        img.rgba = rgba;
        std::string fehler;
        EXPECT_TRUE(image::SavePng((bilder / (datei + ".png")).string(), img, fehler)) << fehler;
    }

    // Into the container at cell (x, z), the items carried from it into free bag places, and out.
    void AusDemBehaelter(int x, int z, std::initializer_list<int> items, const char* bild)
    {
        Betrete(x, z, 1);
        Frames(10);  // the bag slides down beside the container window
        for (int item : items) {
            InDenBeutel(StadtGitter[x][z].BehaelterIndex, item);
            if (::testing::Test::HasFatalFailure()) return;
        }
        Zeiger(790, 480);
        Frames(2);
        if (bild) Stufe(bild);
        Klick(790, 480);
        ASSERT_EQ(InteraktionsModus, 0);
        Frames(10);  // the bag slides back up, off the command grid
    }

    // A beer from the bag, by a right click, while the own figure is thirsty and has one.
    void TrinkeBier()
    {
        for (int p = BeutelPlatz(1092); p >= 0 && Eigene().Wasser < 5; p = BeutelPlatz(1092))
            RechtsKlick(18 + 52 * (p / 6), 371 + 32 * (p % 6) + LinkesPanelVersatz);
    }
};

TEST_F(DurchspielE2E, DasGanzeSpielVomNeuenSpielBisZumEndpanel)
{
    StderrMitschnitt mitschnitt;
    StarteBisHauptmenue();
    SetupWerte.FRAMERATE = 0.0f;  // as fast as the machine draws: the squad walks a long way
    SetupWerte.PARTIKEL = 0;      // rain and particles draw from the random generator every frame

    // 1. "Neues Spiel": the name typed, the difficulty lowered on the title strip, started.
    Frames(12);
    Klick(500, 310);
    ASSERT_EQ(SpielModus, 6000);
    Frames(12);
    Klick(150, 205);
    ASSERT_EQ(SpielModus, 6001);
    for (int i = 0; i < 16; ++i) Tippe({kbd::dik::Back});  // the default name away
    Tippe({kbd::dik::R, kbd::dik::U, kbd::dik::N, kbd::dik::E, kbd::dik::Return});
    EXPECT_EQ(SpielModus, 6000);
    EXPECT_STREQ(SpielerName, "rune");
    for (int i = 0; i < 3; ++i) RechtsKlick(512, 130);
    EXPECT_EQ(Schwierigkeitsgrad, 0);
    Zeiger(820, 262);
    Frames(3);
    Stufe("neues_spiel");
    Klick(800, 260);
    ASSERT_EQ(SpielModus, 1000);
    ASSERT_EQ(TutorialSchritt, 1);
    eigeneId = EigeneFigurId();
    ASSERT_NE(eigeneId, 0);
    EXPECT_EQ(Eigene().Nahrung, 10);

    // 2. The tutorial: the sergeant's three panels clicked on, then the walk to the recruiter.
    Frames(3);
    Stufe("tutorial_ausbilder");
    for (int schritt : {1, 2, 3}) {
        ASSERT_EQ(TutorialSchritt, schritt);
        Frames(2);
        Klick(512, 482);
    }
    ASSERT_EQ(TutorialSchritt, 99);
    Frames(1);
    Klick(PortraitX(eigeneId), 16);
    ASSERT_EQ(AuswahlSlots[0], eigeneId);
    Betrete(kAnwerberX, kAnwerberZ, 7);
    Zeiger(400, 456);
    Frames(2);
    Stufe("tutorial_anwerber");
    // His second answer: the campaign starts in town 0.
    Klick(400, 456);
    ASSERT_EQ(SpielModus, 1000);
    ASSERT_EQ(TutorialSchritt, 0);
    ASSERT_EQ(AktuelleStadt, 0);
    eigeneId = EigeneFigurId();
    ASSERT_NE(eigeneId, 0);
    Frames(3);
    Stufe("stadt_null");
    // The first visit's hint put away, and key 1 makes the own figure the active member.
    ASSERT_EQ(HinweisSichtbar, 1);
    Klick(512, 518);
    EXPECT_EQ(HinweisSichtbar, 0);
    Taste(kbd::dik::K1);
    ASSERT_EQ(AuswahlSlots[AuswahlIndex], eigeneId);

    // 3. Three stores: beer for the journeys, tins, then snakes and a rat trap, each taken from its
    // container into the bag.
    AusDemBehaelter(54, 19, {1092}, nullptr);
    AusDemBehaelter(22, 9, {1003}, nullptr);
    AusDemBehaelter(107, 35, {1037, 1039}, "vorratslager");

    int mx = 0, my = 0;

    // 4. A recruit: in talk mode a right click on a townsperson; his price in food carried from the
    // bag onto the recruiting slot; then his yes.
    Klick(60, 670);
    ASSERT_EQ(BefehlsModus, 0);
    const FigurRecord* rekrut = nullptr;
    for (const FigurRecord& f : Figuren) {
        if (f.Aktiv != 1 || !IstStadtvolk(f.Typ) || f.Typ == 16 || f.Stufe < 1 || f.Stufe > 4) continue;
        // A mercenary is the strongest garrison; the nearest of a kind walks the least.
        const auto rang = [&](const FigurRecord& g) { return (g.Typ == 10 ? 0.0f : 1e6f) + Abstand(g, Eigene()); };
        if (!rekrut || rang(f) < rang(*rekrut)) rekrut = &f;
    }
    ASSERT_NE(rekrut, nullptr) << "town 0 has no one to recruit";
    const int rekrutId = rekrut->Id;
    const int preis = std::array<int, 5>{0, 5, 7, 9, 12}[rekrut->Stufe];
    ASSERT_TRUE(ZeigeAufPerson(rekrutId, mx, my));
    RechtsDoppelKlick(mx, my);
    ASSERT_EQ(Eigene().SprechAuftrag, 1);
    ASSERT_EQ(Eigene().ZielId, rekrutId);
    ASSERT_TRUE(Bis([&] { return GespraechsPartner == rekrutId; }, 1500)) << "the walk to the townsperson";
    Reihe(3);
    ASSERT_EQ(GespraechsThema, 2);
    Frames(10);  // the bag slides down under the conversation
    // Meat stacks, so Shift takes one piece at a time; twelve are the whole stack of tins.
    const int16_t speise = preis == 12 ? 1003 : 1008;
    if (speise == 1003) {
        BeutelKlick(BeutelPlatz(speise));
    } else {
        kbd::ForceKey(kbd::dik::LShift, true);
        for (int i = 0; i < preis; ++i) BeutelKlick(BeutelPlatz(speise));
        kbd::ClearForcedKeys();
    }
    ASSERT_EQ(CursorItem, speise);
    ASSERT_EQ(CursorItemAnzahl, preis);
    Klick(320, 375);
    Zeiger(400, 441);
    Frames(2);
    Stufe("rekrut_angebot");
    Reihe(1);
    EXPECT_EQ(GespraechsPartner, 0);
    ASSERT_GE(TruppMitgliedMitId(rekrutId), 0) << "not recruited";
    EXPECT_TRUE(IstTrupp(Figuren[TruppMitgliedMitId(rekrutId)].Typ));
    if (CursorItem != 0) BeutelKlick(FreierPlatz());  // what he held in his offer slot
    EXPECT_EQ(CursorItem, 0);
    Frames(2);
    Stufe("rekrutiert");
    ASSERT_EQ(HinweisNummer, 9);  // the hint on recruits
    Klick(512, 518);
    EXPECT_EQ(HinweisSichtbar, 0);

    // 5. A trade at the stall: the snakes offered, the dearest thing they pay for taken, the deal
    // accepted.
    Betrete(47, 31, 2);
    Frames(10);
    const int haendler = AktiveFigurMitId(HaendlerId);
    ASSERT_GE(haendler, 0);
    const int schlangen = BeutelPlatz(1037);
    ASSERT_GE(schlangen, 0);
    const float angebot = 0.7f * Eigene().Inventar[schlangen / 6][schlangen % 6].ItemAnzahl;
    int ware = -1;
    for (int p = 0; p < 12; ++p) {
        const int id = Figuren[haendler].Inventar[p / 6][p % 6].ItemId;
        if (id == 0 || ItemWerte[id - 1000] > angebot) continue;
        if (ware < 0 || ItemWerte[id - 1000] > ItemWerte[Figuren[haendler].Inventar[ware / 6][ware % 6].ItemId - 1000])
            ware = p;
    }
    ASSERT_GE(ware, 0) << "the stall has nothing the snakes pay for";
    const int gekauft = Figuren[haendler].Inventar[ware / 6][ware % 6].ItemId;
    Klick(420 + 52 * (ware / 6), 240 + 32 * (ware % 6));
    ASSERT_EQ(HandelsSlots[0].ItemId, gekauft);
    BeutelKlick(schlangen);
    Klick(670, 240);
    ASSERT_EQ(TauschSlotsTrupp[0].ItemId, 1037);
    Zeiger(400, 441);
    Frames(2);
    Stufe("handel");
    Klick(400, 441);
    ASSERT_EQ(InteraktionsModus, 0);
    EXPECT_GE(BeutelPlatz(gekauft), 0) << "the bought item is not in the bag";
    EXPECT_EQ(BeutelPlatz(1037), -1);
    Frames(10);

    // 6. A day passes with the long skip button: the squad grows hungry and thirsty; then a tin
    // and a drink from the bottle, each by a right click in the bag.
    const int tag = TagZaehler;
    Zeiger(956, 20);
    Frames(1);
    Klick(956, 20);
    ASSERT_EQ(TagZaehler, tag + 1);
    ASSERT_EQ(Eigene().Nahrung, 9);
    ASSERT_EQ(Eigene().Wasser, 4);
    // The tins, or the meat when the recruit's price was the tins.
    const int essen = BeutelPlatz(1003) >= 0 ? 1003 : 1008;
    for (int item : {essen, 1012}) {
        const int p = BeutelPlatz(item);
        ASSERT_GE(p, 0) << item;
        RechtsKlick(18 + 52 * (p / 6), 371 + 32 * (p % 6) + LinkesPanelVersatz);
    }
    EXPECT_EQ(Eigene().Nahrung, 10);
    EXPECT_EQ(Eigene().Wasser, 5);
    Zeiger(600, 300);
    Frames(2);
    Stufe("gegessen_getrunken");

    // 7. The garrison: the recruit picked by his portrait and stationed; the own figure sets the
    // rat trap into the town stock (a town without food keeps no garrison) and takes the knife.
    Klick(PortraitX(rekrutId), 16);
    ASSERT_EQ(AuswahlSlots[0], rekrutId);
    Klick(60, 707);
    ASSERT_EQ(Figuren[TruppMitgliedMitId(rekrutId)].Stationiert, 1);
    EXPECT_EQ(StadtTabelle[0].Besitzer, 1);
    Taste(kbd::dik::K1);
    ASSERT_EQ(AuswahlSlots[AuswahlIndex], eigeneId);
    Klick(97, 744);
    ASSERT_EQ(BefehlsModus, 7);
    Frames(12);
    BeutelKlick(BeutelPlatz(1039));
    Klick(185, 585);
    EXPECT_EQ(StadtTabelle[0].NahrungsTier, 1036);
    EXPECT_EQ(CursorItem, 0);
    Frames(2);
    Stufe("garnison_vorrat");
    Klick(97, 744);
    ASSERT_EQ(BefehlsModus, 3);
    Frames(12);
    BeutelKlick(BeutelPlatz(1035));
    Klick(60, 573 + LinkesPanelVersatz);
    EXPECT_EQ(Platz(Eigene(), Hand).ItemId, 1035);

    // 8. The journey: the travel button's world map, a town chosen and travelled to, until one
    // journey ends on an encounter map (one in three does). The towns are a few days apart, and
    // the squad carries food and water for some of them.
    struct Ziel {
        int stadt, x, y;
    };
    const Ziel ziele[] = {{1, 128, 384}, {2, 192, 576}};
    int reisen = 0;
    while (SonderOrt == 0 && reisen < 4) {
        const Ziel& z = ziele[reisen % 2];
        Klick(60, 744);
        ASSERT_EQ(SpielModus, 9000);
        Frames(3);
        Klick(z.x, z.y);
        Frames(2);
        if (reisen == 0) Stufe("weltkarte_route");
        Klick(z.x, z.y);
        ASSERT_EQ(AktuelleStadt, z.stadt);
        ASSERT_EQ(SpielModus, 1000);
        ++reisen;
        Frames(3);
        Taste(kbd::dik::K1);
        TrinkeBier();
    }
    // The encounter is a one-in-three roll at arrival; when four journeys missed it, the last arrival
    // enters it as the roll would have, so the run does not hang on chance.
    if (SonderOrt == 0) BetreteBegegnung();
    ASSERT_EQ(SonderOrt, 1);
    const int zielStadt = AktuelleStadt;
    Frames(3);
    Stufe("begegnung");

    // 9. A fight: the own figure attacks the nearest hostile, here or, after the way back from
    // the encounter map, in the town.
    const auto feind = [&] {
        int id = 0;
        float naechster = 1e9f;
        for (const FigurRecord& f : Figuren)
            if (f.Aktiv == 1 && IstFeind(f.Typ) && f.Gesundheit > 0 && Abstand(f, Eigene()) < naechster) {
                naechster = Abstand(f, Eigene());
                id = f.Id;
            }
        return id;
    };
    const bool kampfInDerStadt = feind() == 0;
    if (kampfInDerStadt) {
        // A hermit or a caravan: no one to fight here. The enemy's march would take weeks to reach
        // this corner of the map, so the town is taken as its occupation takes one, with one
        // hostile, while the party is away; the travel button then leads back into it.
        StadtTabelle[zielStadt].Besitzer = 2;
        StadtTabelle[zielStadt].Besatzung[0] = 1;
        Klick(60, 744);
        ASSERT_EQ(SonderOrt, 0);
        ASSERT_EQ(AktuelleStadt, zielStadt);
        Frames(3);
        Taste(kbd::dik::K1);
    }
    if (HinweisSichtbar == 1) Klick(512, 518);  // the hint on a town the enemy holds
    const int feindId = feind();
    ASSERT_NE(feindId, 0) << "no hostile to fight";
    const int feindGesundheit = Figuren[AktiveFigurMitId(feindId)].Gesundheit;
    Klick(97, 670);
    ASSERT_EQ(BefehlsModus, 1);
    ASSERT_TRUE(ZeigeAufPerson(feindId, mx, my));
    RechtsDoppelKlick(mx, my);
    ASSERT_EQ(Eigene().ZielId, feindId);
    ASSERT_EQ(Eigene().ImKampf, 1);
    ASSERT_TRUE(Bis([&] {
        const int f = AktiveFigurMitId(feindId);
        return f < 0 || Figuren[f].Gesundheit < feindGesundheit;
    }, 1500)) << "the hostile was never hit";
    KameraUeber(Eigene().Position[0], Eigene().Position[2]);
    Frames(2);
    Stufe("kampf");
    Klick(23, 670);  // back to move mode

    // 10. A raid on the garrison in town 0 while the party is away. The enemy marches on one day in
    // ten along one road in four or five: its way from town 19 to town 0 would take months of game
    // days. Its army is set on town 0's cell and its raid started as its march starts one, with
    // the power of an enemy one held raid beats. The battle screen runs its own loop; the player
    // clicks on it until the battle is decided.
    if (SonderOrt == 1) {  // the fight was on an attack's encounter map: back into the town first
        Klick(60, 744);
        ASSERT_EQ(SonderOrt, 0);
        Frames(3);
    }
    Klick(60, 744);
    ASSERT_EQ(SpielModus, 9000);
    Frames(3);
    FeindStaerke = 20;
    FeindArmeePosition[0] = 1;
    FeindArmeePosition[1] = 2;
    KampfKlicks klicks;
    FeindAngriff(1, 2, 10);  // a strength the march draws too: one attacker
    klicks.Ende();
    ASSERT_GE(klicks.Bilder(), 2);
    SpeicherePixel("raid_kampf", klicks.Mitte());
    SpeicherePixel("raid_entschieden", klicks.Letztes());
    EXPECT_EQ(StadtTabelle[0].Besitzer, 1) << "the raid was lost";
    EXPECT_EQ(FeindArmeePosition[0], 0);
    EXPECT_EQ(FeindArmeePosition[1], 0);
    EXPECT_EQ(InfoPanelZaehler, 250);
    Frames(3);
    if (kampfInDerStadt) {
        // Home to town 0 and its garrison: the hostile left behind would go on fighting the own
        // figure through the day still to come.
        Klick(128, 192);
        Klick(128, 192);
        ASSERT_EQ(AktuelleStadt, 0);
        if (SonderOrt == 1) Klick(60, 744);  // met on the way: on into the town
        ASSERT_EQ(SonderOrt, 0);
        Frames(3);
        Taste(kbd::dik::K1);
        TrinkeBier();
    } else {
        RechtsKlick(500, 400);  // back to the town
    }
    ASSERT_EQ(SpielModus, 1000);
    ASSERT_TRUE(Bis([] { return HinweisPanelHoehe == 352; }, 30));
    Frames(1);
    Stufe("feind_besiegt");
    // A hint shown on the way lies under the info panel, and its close button, in the same place,
    // takes the first click.
    if (HinweisSichtbar == 1) Klick(512, 518);
    Klick(512, 518);
    EXPECT_EQ(InfoPanelZaehler, 0);

    // 11. Saved into slot 3 through the game menu under a typed name, then loaded back.
    Klick(23, 744);
    ASSERT_EQ(BefehlsModus, 5);
    Frames(10);
    Klick(250, 453);
    ASSERT_EQ(SpielModus, 7000);
    Frames(12);
    Klick(450, 245);
    ASSERT_EQ(SpielModus, 7004);
    Tippe({kbd::dik::Z, kbd::dik::U, kbd::dik::G, kbd::dik::K1});
    Zeiger(450, 300);
    Frames(1);
    Stufe("speichern_tippen");
    Tippe({kbd::dik::Return});
    ASSERT_EQ(SpielModus, 7000);
    ASSERT_STREQ(SpeicherSlotNamen[3], "zug1");
    std::vector<uint8_t> liste;
    ASSERT_TRUE(os::ReadFile("save/save.dat", liste));
    EXPECT_NE(std::string(liste.begin(), liste.end()).find("\r\nzug1\r\n"), std::string::npos);
    const int gespeicherteStadtNr = AktuelleStadt;
    std::vector<uint8_t> stadt, global;
    ASSERT_TRUE(os::ReadFile("save/slot3/S_Town" + std::to_string(gespeicherteStadtNr) + ".dat", stadt));
    ASSERT_TRUE(os::ReadFile("save/slot3/global.dat", global));
    Klick(512, 645);
    ASSERT_EQ(SpielModus, 1000);
    Frames(20);  // the town goes on: figures move, the sun sinks
    Klick(23, 744);  // saving closed the game menu
    ASSERT_EQ(BefehlsModus, 5);
    Frames(10);
    Klick(250, 433);
    ASSERT_EQ(SpielModus, 8000);
    Frames(12);
    Stufe("laden");
    Druecke(450, 245);
    FrameSchritt();
    ASSERT_EQ(SpielModus, 1000);
    EXPECT_EQ(AktuelleStadt, gespeicherteStadtNr);
    // The records as they were saved, before the town's next frame moves anyone.
    ASSERT_EQ(stadt.size(), sizeof Behaelter + sizeof Figuren);
    EXPECT_EQ(std::memcmp(stadt.data(), Behaelter, sizeof Behaelter), 0);
    EXPECT_EQ(std::memcmp(stadt.data() + sizeof Behaelter, Figuren, sizeof Figuren), 0);
    const size_t welt = sizeof(SpielGlobalsBlock);
    ASSERT_EQ(global.size(), welt + sizeof WeltRaster + sizeof StadtTabelle + sizeof LichtZustand);
    EXPECT_EQ(std::memcmp(global.data() + welt, WeltRaster, sizeof WeltRaster), 0);
    EXPECT_EQ(std::memcmp(global.data() + welt + sizeof WeltRaster, StadtTabelle, sizeof StadtTabelle), 0);
    EXPECT_EQ(std::memcmp(global.data() + welt + sizeof WeltRaster + sizeof StadtTabelle, LichtZustand,
                          sizeof LichtZustand),
              0);
    win::PostMessage(win::msg::LButtonUp, 0, win::MakeLParam(450, 245));
    Frames(3);
    Stufe("geladen");

    // 12. The end: the player holds every town and no army is left, and the next day brings the end
    // panel. Taking the other nineteen towns would be weeks of play; they are made the player's.
    for (int i = 0; i < 20; ++i) StadtTabelle[i].Besitzer = 1;
    Zeiger(956, 20);
    Frames(1);
    Klick(956, 20);
    ASSERT_EQ(SpielEnde, 1);
    ASSERT_TRUE(Bis([] { return HinweisPanelHoehe == 352; }, 30));
    Zeiger(612, 520);
    Frames(2);
    Stufe("endpanel");
    Klick(612, 520);  // play on
    EXPECT_EQ(SpielEnde, 2) << "health " << Eigene().Gesundheit << " food " << Eigene().Nahrung << " water "
                            << Eigene().Wasser << " game over " << int(MeldungsPanelAktiv) << " hint "
                            << int(HinweisSichtbar) << " " << HinweisNummer;
    EXPECT_EQ(SpielModus, 1000);
    Frames(3);
    Stufe("weiterspielen");
    BeendeProgramm();
    for (const std::string& zeile : FremdeStderrZeilen(mitschnitt.Ende())) ADD_FAILURE() << "on stderr: " << zeile;
    for (const std::string& m : meldungen) ADD_FAILURE() << "message box: " << m;
}

}  // namespace
