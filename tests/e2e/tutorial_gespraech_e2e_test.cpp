// The real game on the demo data: a new game through its screen, the tutorial played from its first
// step to its end as a player plays it, by clicks on what the picture shows and by keys (a picture
// of every step), then a conversation and a trade in town 0.
#include <cstdio>
#include <functional>
#include <string>

#include "framework/frame.h"
#include "framework/setup.h"
#include "framework/texte.h"
#include "interaction/inventar.h"
#include "interaction/szenen.h"
#include "interaction/tutorial.h"
#include "platform/keyboard.h"
#include "tests/e2e/e2e_spiel.h"
#include "world/anzeige.h"
#include "world/figur_hilfen.h"
#include "world/records.h"

namespace {

class TutorialE2E : public SpielE2E {
protected:
    // What the squad carries, for a failure's message.
    static std::string Trupp()
    {
        std::string text;
        for (const FigurRecord& f : Figuren) {
            if (f.Aktiv != 1 || !IstTrupp(f.Typ)) continue;
            text += '[';
            text += std::to_string(f.Id) + " food " + std::to_string(f.Nahrung) + " water " + std::to_string(f.Wasser) + ":";
            for (int p = 0; p < 12; ++p) {
                text += ' ';
                text += std::to_string(f.Inventar[p / 6][p % 6].ItemId) + "x" +
                        std::to_string(f.Inventar[p / 6][p % 6].ItemAnzahl);
            }
            text += "]";
        }
        return text + " step " + std::to_string(TutorialSchritt) + " water stock " + std::to_string(AktuelleStadtRecord().Wasser) +
               " day " + std::to_string(TagZaehler) + " mouse " + std::to_string(CursorItem) + " x " +
               std::to_string(CursorItemAnzahl) + " scene " + std::to_string(InteraktionsModus);
    }

    // The picture of the current step, named by it.
    void Schritt(const char* was)
    {
        char name[64];
        std::snprintf(name, sizeof name, "tutorial_%02i_%s", int(TutorialSchritt), was);
        Frames(2);
        Bild(name);
    }

    // A click on the continue strip moves a talking step on; its panel photographed first.
    void Weiter()
    {
        const int vorher = TutorialSchritt;
        Schritt("panel");
        Klick(512, 482);
        EXPECT_NE(TutorialSchritt, vorher) << "the strip did not move step " << vorher;
    }

    // The entrance cell of the container that holds the item, as x * 1000 + z; -1 when none does.
    static int KisteMit(int item)
    {
        for (int x = 0; x < GITTER_GROESSE; ++x)
            for (int z = 0; z < GITTER_GROESSE; ++z) {
                if (StadtGitter[x][z].Eingang != 1) continue;
                for (const auto& reihe : Behaelter[StadtGitter[x][z].BehaelterIndex])
                    for (const ItemSlot& s : reihe)
                        if (s.ItemId == item) return x * 1000 + z;
            }
        return -1;
    }

    // Into the container that holds the first item (one that no other chest holds); the items
    // carried into the own figure's bag.
    void AusDerKiste(std::initializer_list<int> items)
    {
        const int zelle = KisteMit(*items.begin());
        ASSERT_GE(zelle, 0) << "no container holds " << *items.begin();
        Betrete(zelle / 1000, zelle % 1000, 1);
        Frames(10);  // the bag slides down beside the container window
        const int behaelter = StadtGitter[zelle / 1000][zelle % 1000].BehaelterIndex;
        for (int item : items) {
            InDenBeutel(behaelter, item);
            if (HasFatalFailure()) return;
        }
    }

    // The mouse over the container's slot that holds the item.
    static void ZeigeAuf(int behaelter, int item)
    {
        for (int k = 0; k < 100; ++k)
            if (Behaelter[behaelter][k / 10][k % 10].ItemId == item) Zeiger(234 + 52 * (k / 10), 206 + 32 * (k % 10));
    }

    // The container window's close button, above the continue strip that it overlaps.
    void SchliesseBehaelter()
    {
        Klick(790, 473);
        EXPECT_EQ(InteraktionsModus, 0);
        Frames(10);  // the bag slides back up
    }

    // A scene's entrance of this kind walked into.
    void BetreteArt(int art)
    {
        const int zelle = ZelleMitEingang(art);
        ASSERT_GE(zelle, 0) << "no entrance of kind " << art;
        Betrete(zelle / 1000, zelle % 1000, art);
    }

    // A right click on the person, in the command grid's mode chosen before.
    void RechtsKlickAufPerson(int id)
    {
        int mx = 0, my = 0;
        ASSERT_TRUE(ZeigeAufPerson(id, mx, my)) << "person " << id << " not in view";
        RechtsKlick(mx, my);
    }

    // The talk button, then a right click on the partner; the walk until the conversation opens.
    void SprichMit(int id)
    {
        Klick(60, 670);
        ASSERT_EQ(BefehlsModus, 0);
        RechtsKlickAufPerson(id);
        ASSERT_TRUE(Bis([id] { return GespraechsPartner == id; }, 1500)) << "no conversation opened";
    }

    // The member chosen by a click on its portrait in the top bar.
    void Waehle(int id)
    {
        Klick(PortraitX(id), 16);
        ASSERT_EQ(AuswahlSlots[AuswahlIndex], id);
    }

    static FigurRecord* ErsteVomTyp(int von, int bis)
    {
        for (FigurRecord& f : Figuren)
            if (f.Aktiv == 1 && f.Typ >= von && f.Typ <= bis) return &f;
        return nullptr;
    }

    // An item of the own figure's bag onto a scene's offer slot, then choice 1.
    void Anbieten(int item)
    {
        BeutelKlick(BeutelPlatz(item));
        Klick(720, 380);  // the offer slot
        EXPECT_EQ(AngebotSlot.ItemId, item);
        Zeiger(300, 441);
        Frames(2);
    }
};

TEST_F(TutorialE2E, TutorialVonAnfangBisEndeDannGespraechUndHandel)
{
    StarteBisHauptmenue();
    // The frame clock: every frame is one paced frame of game time, however fast or slow the machine
    // draws it, so the long walks take the same frames every run (on the real clock an idle machine's
    // quick frames left the squad short of the trader's stall).
    os::UseFrameClock(true);

    ASSERT_NO_FATAL_FAILURE(NeuesSpielImTutorial());
    ASSERT_EQ(TutorialSchritt, 1);
    eigeneId = EigeneFigurId();
    ASSERT_NE(eigeneId, 0);

    // The introduction: three panels, then the pause until the recruiter, reached by his table.
    Weiter();
    Weiter();
    Weiter();
    ASSERT_EQ(TutorialSchritt, 99);
    Waehle(eigeneId);
    Betrete(kAnwerberX, kAnwerberZ, 7);
    Schritt("recruiter");
    Klick(300, 442);  // "go on with the tutorial"
    ASSERT_EQ(TutorialSchritt, 4);
    EXPECT_EQ(StadtGitter[kAnwerberX][kAnwerberZ].Eingang, 0);
    Weiter();
    Weiter();

    // 6: the armoury's rifle, ammunition and vest into the bag.
    ASSERT_EQ(TutorialSchritt, 6);
    Schritt("task");
    AusDerKiste({1029, 1028, 1027});
    ASSERT_TRUE(Bis([] { return TutorialSchritt == 7; }, 5)) << Trupp();
    // 7 and 8, the chest still open: the rifle into the hand, the ammunition loaded, each from the bag.
    Schritt("panel");
    BeutelKlick(BeutelPlatz(1029));
    Klick(20, 570 + LinkesPanelVersatz);
    ASSERT_TRUE(Bis([] { return TutorialSchritt == 8; }, 5)) << Trupp();
    Schritt("panel");
    BeutelKlick(BeutelPlatz(1028));
    Klick(20, 615 + LinkesPanelVersatz);
    ASSERT_TRUE(Bis([] { return TutorialSchritt == 9; }, 5)) << Trupp();
    // 9 and 10: the chest closed, as the sergeant asks; the equipment button opens its panel; the
    // vest goes onto the body.
    Schritt("panel_chest_open");
    SchliesseBehaelter();
    Schritt("panel");
    Klick(86, 620);
    ASSERT_TRUE(Bis([] { return TutorialSchritt == 10; }, 5)) << Trupp();
    const int weste = BeutelPlatz(1027);
    ASSERT_GE(weste, 0);
    Frames(20);  // the panel slides in
    Schritt("task");
    BeutelKlick(weste);
    Klick(330, 452);
    ASSERT_TRUE(Bis([] { return TutorialSchritt == 11; }, 5)) << Trupp();
    EXPECT_EQ(Platz(Eigene(), Koerper).ItemId, 1027);
    EXPECT_EQ(BefehlsModus, 0);

    // 11 and 12: a hostile comes into its yard; the attack button, and a right click on him until
    // he falls.
    Weiter();
    ASSERT_EQ(TutorialSchritt, 12);
    FigurRecord* feind = ErsteVomTyp(13, 15);
    ASSERT_NE(feind, nullptr);
    const int feindId = feind->Id;
    Klick(97, 670);
    ASSERT_EQ(BefehlsModus, 1);
    RechtsKlickAufPerson(feindId);
    ASSERT_EQ(Eigene().ZielId, feindId);
    Frames(30);
    Schritt("task");
    for (int versuch = 0; versuch < 20 && TutorialSchritt == 12; ++versuch) {
        Bis([&] { return TutorialSchritt != 12 || Eigene().ImKampf == 0; }, 600);
        if (TutorialSchritt == 12 && AktiveFigurMitId(feindId) >= 0) RechtsKlickAufPerson(feindId);
    }
    ASSERT_EQ(TutorialSchritt, 13) << Trupp();

    // 13 and 14: the technician of the next yard is asked to join and offered the own figure's tins.
    Weiter();
    ASSERT_EQ(TutorialSchritt, 14);
    FigurRecord* techniker = ErsteVomTyp(10, 12);
    ASSERT_NE(techniker, nullptr);
    const int technikerId = techniker->Id;
    SprichMit(technikerId);
    Schritt("conversation");
    Reihe(3);
    EXPECT_EQ(GespraechsThema, 2);
    Frames(10);  // the bag slides down under the conversation
    BeutelKlick(BeutelPlatz(1003));
    Klick(320, 375);  // the offer slot
    Zeiger(300, 441);
    Schritt("recruit_offer");
    Reihe(1);
    EXPECT_EQ(GespraechsPartner, 0);
    ASSERT_TRUE(Bis([] { return TutorialSchritt == 15; }, 5)) << Trupp();
    EXPECT_TRUE(IstTrupp(Figuren[AktiveFigurMitId(technikerId)].Typ));

    // 15 to 17: pump and trap from the tools' store; the sergeant's next panel comes up over it.
    // The hint on recruits takes its click once the sergeant has let go of the mouse.
    Weiter();
    if (HinweisSichtbar == 1) Klick(512, 518);
    ASSERT_EQ(TutorialSchritt, 16);
    // Where the player stands, in the townsperson's yard: the gateway open in its right wall, the
    // store's chest just behind it under a lantern.
    KameraUeber(Eigene().Position[0], Eigene().Position[2]);
    Schritt("task");
    // Through the passage into the store, beside its chest.
    RechtsKlickAufZelle(77, 39, false);
    ASSERT_TRUE(Bis([&] { return ZelleVon(Eigene().Position[0]) == 77 && ZelleVon(Eigene().Position[2]) == 39; }, 1500))
        << Trupp();
    KameraUeber(Eigene().Position[0], Eigene().Position[2]);
    Schritt("store_entered");
    // In the chest the pump and the trap look unlike each other, and the mouse on one names it.
    const int lager = KisteMit(1042);
    ASSERT_GE(lager, 0);
    Betrete(lager / 1000, lager % 1000, 1);
    Frames(10);
    const int lagerKiste = StadtGitter[lager / 1000][lager % 1000].BehaelterIndex;
    ZeigeAuf(lagerKiste, 1042);
    Schritt("chest_pump_named");
    ZeigeAuf(lagerKiste, 1039);
    Schritt("chest_trap_named");
    for (int item : {1042, 1039}) ASSERT_NO_FATAL_FAILURE(InDenBeutel(lagerKiste, item));
    ASSERT_TRUE(Bis([] { return TutorialSchritt == 17; }, 5)) << Trupp();
    Weiter();
    SchliesseBehaelter();
    // 18: the technician, picked by his portrait, is stationed by the button in the middle of the
    // command grid; the town becomes the player's.
    ASSERT_EQ(TutorialSchritt, 18);
    Schritt("task");
    Waehle(technikerId);
    Klick(60, 707);
    EXPECT_EQ(Figuren[AktiveFigurMitId(technikerId)].Stationiert, 1);
    EXPECT_EQ(AktuelleStadtRecord().Besitzer, 1);
    ASSERT_TRUE(Bis([] { return TutorialSchritt == 19; }, 5)) << Trupp();
    Weiter();
    // 20: the own figure, who fetched trap and pump, selected first by its portrait, as the sergeant
    // says; the town stock button opens its panel, whose food and pump slots take the trap and the
    // pump from the bag, each by way of the mouse.
    ASSERT_EQ(TutorialSchritt, 20);
    Waehle(eigeneId);
    Klick(97, 744);
    ASSERT_EQ(BefehlsModus, 7);
    Frames(20);  // the panel slides in
    Schritt("town_stock");
    BeutelKlick(BeutelPlatz(1039));
    ASSERT_EQ(CursorItem, 1039);
    Klick(185, 585);  // the food slot
    EXPECT_EQ(AktuelleStadtRecord().NahrungsTier, 1036);
    EXPECT_EQ(CursorItem, 0);
    BeutelKlick(BeutelPlatz(1042));
    ASSERT_EQ(CursorItem, 1042);
    Schritt("pump_on_mouse");
    Klick(304, 585);  // the pump slot
    EXPECT_EQ(AktuelleStadtRecord().Pumpe, 1042);
    EXPECT_EQ(CursorItem, 0);
    ASSERT_TRUE(Bis([] { return TutorialSchritt == 21; }, 5)) << Trupp();

    // 21 and 22: the long skip of time, twice, as the sergeant says.
    Schritt("panel");
    Klick(956, 20);
    ASSERT_EQ(TutorialSchritt, 22);
    Schritt("task");
    Klick(956, 20);
    ASSERT_EQ(TutorialSchritt, 23);
    Weiter();

    // 24 to 26: everything from the kitchen's chest; the rats eaten at the cooking place stack by
    // stack until full (two stacks fill the own figure), then the meat offered for a drink at the
    // bar. The sergeant's panel lies over both scenes: their unit icons, offer slot and answers
    // show through it.
    ASSERT_EQ(TutorialSchritt, 24);
    Schritt("task");
    // Up the store's arm, beside its west wall, in the wall's shadow: the figure darkened, in view.
    // Alt shows the kitchen's places, where to eat and where to drink apart.
    RechtsKlickAufZelle(77, 47, false);
    ASSERT_TRUE(Bis([&] { return ZelleVon(Eigene().Position[0]) == 77 && ZelleVon(Eigene().Position[2]) == 47; }, 1500))
        << Trupp();
    KameraUeber(Eigene().Position[0], Eigene().Position[2] - 40);
    Schritt("in_shadow");
    KameraUeber(870, 470);
    kbd::ForceKey(kbd::dik::LMenu, true);
    Schritt("kitchen_alt_icons");
    kbd::ClearForcedKeys();
    AusDerKiste({1008, 1036, 1036, 1036, 1036, 1003});  // found by its meat: the day's rats lie in the first chest
    ASSERT_TRUE(Bis([] { return TutorialSchritt == 25; }, 5)) << Trupp();
    SchliesseBehaelter();
    Schritt("panel");
    BetreteArt(3);
    for (int stapel = 0; stapel < 4 && TutorialSchritt == 25; ++stapel) {
        Anbieten(1036);
        const char* const bilder[4] = {"eat_first_rats", "eat_second_rats", "eat_third_rats", "eat_fourth_rats"};
        Schritt(bilder[stapel]);
        Klick(300, 441);  // choice 1: eat
        EXPECT_EQ(AngebotSlot.ItemId, 0);
    }
    ASSERT_TRUE(Bis([] { return TutorialSchritt == 26; }, 5)) << Trupp();
    Schritt("panel");
    Klick(300, 456);  // choice 2: leave
    ASSERT_EQ(InteraktionsModus, 0);
    // The figure beside the cooking place, its name clear of the place's icon.
    KameraUeber(900, 525);
    kbd::ForceKey(kbd::dik::LMenu, true);
    Schritt("ate_alt_icons");
    kbd::ClearForcedKeys();
    BetreteArt(6);
    Anbieten(1008);
    Schritt("drink");
    Klick(300, 441);  // drink
    ASSERT_TRUE(Bis([] { return TutorialSchritt == 27; }, 5)) << Trupp();
    Weiter();
    Klick(300, 456);
    ASSERT_EQ(InteraktionsModus, 0);

    // 28 to 30: the well; an emptied bottle onto the mouse, the water button, and back into the bag.
    Schritt("task");
    BetreteArt(5);
    ASSERT_TRUE(Bis([] { return TutorialSchritt == 29; }, 5)) << Trupp();
    Weiter();
    ASSERT_EQ(TutorialSchritt, 30);
    Schritt("task");
    const int flasche = BeutelPlatz(1012);
    ASSERT_GE(flasche, 0);
    EXPECT_EQ(Eigene().Inventar[flasche / 6][flasche % 6].ItemAnzahl, 0);
    BeutelKlick(flasche);
    Klick(790, 385);  // fill
    EXPECT_EQ(CursorItemAnzahl, 2) << Trupp();
    BeutelKlick(flasche);
    ASSERT_TRUE(Bis([] { return TutorialSchritt == 31; }, 5)) << Trupp();
    Weiter();
    SchliesseBehaelter();

    // 32 to 36: the technician, picked by his portrait, takes wire, wood and nuts from the
    // workshop into his bag and makes them into a rat trap.
    ASSERT_EQ(TutorialSchritt, 32);
    const int eigene = eigeneId;
    eigeneId = technikerId;  // the bag the clicks fill is his
    Waehle(technikerId);
    Schritt("task");
    AusDerKiste({1053, 1004, 1014});
    ASSERT_TRUE(Bis([] { return TutorialSchritt == 33; }, 5)) << Trupp();
    Weiter();
    Weiter();
    SchliesseBehaelter();
    ASSERT_EQ(TutorialSchritt, 35);
    // The crafting button opens the panel on the trap's recipe; the craft button makes it.
    Klick(97, 707);
    ASSERT_EQ(BefehlsModus, 4);
    Klick(198, 413);  // the first recipe
    Schritt("crafting");
    Klick(252, 498);
    ASSERT_TRUE(Bis([] { return TutorialSchritt == 36; }, 5)) << Trupp();
    EXPECT_GE(BeutelPlatz(1039), 0);
    eigeneId = eigene;
    Weiter();

    // The end: the campaign starts in town 0.
    ASSERT_TRUE(Bis([] { return TutorialSchritt == 0; }, 5)) << Trupp();
    EXPECT_EQ(SpielModus, 1000);
    EXPECT_EQ(AktuelleStadt, 0);
    Frames(3);
    Bild("tutorial_end_town_zero");
    if (HinweisSichtbar == 1) Klick(512, 518);  // the first visit's hint

    // Town 0: key 1 selects the own figure.
    Taste(kbd::dik::K1);
    eigeneId = AuswahlSlots[0];
    ASSERT_NE(AktiveFigurMitId(eigeneId), -1);
    ASSERT_EQ(Figuren[AktiveFigurMitId(eigeneId)].EigeneFigur, 1);

    // A conversation: the greeting, then news and where-am-I, then goodbye.
    FigurRecord* partner = nullptr;
    for (FigurRecord& f : Figuren)
        if (f.Aktiv == 1 && IstStadtvolk(f.Typ) && f.Typ != 16) partner = &f;
    ASSERT_NE(partner, nullptr);
    const int partnerId = partner->Id;
    SprichMit(partnerId);
    Frames(2);
    Bild("town0_conversation_greeting");
    Reihe(1);
    EXPECT_EQ(GespraechsThema, 5);
    Frames(2);
    Bild("town0_conversation_news");
    Reihe(2);
    EXPECT_EQ(GespraechsThema, 6);
    Frames(2);
    Bild("town0_conversation_where");
    Reihe(5);
    EXPECT_EQ(GespraechsPartner, 0);
    EXPECT_EQ(Figuren[AktiveFigurMitId(partnerId)].Wartet, 0);

    // A trade at the trader's stall: an item taken, the first thing in the bag offered, the deal settled; nothing is lost.
    const int stand = ZelleMitEingang(2);
    ASSERT_GE(stand, 0) << "town 0 has no trader";
    Betrete(stand / 1000, stand % 1000, 2);
    // Records are looked up by id in every frame: the array is sorted anew each town frame.
    const int haendlerId = HaendlerId;
    ASSERT_GE(AktiveFigurMitId(haendlerId), 0);
    const auto gesamt = [&] {
        int n = CursorItemAnzahl;
        for (const FigurRecord* f : {&Figuren[AktiveFigurMitId(haendlerId)], &Eigene()})
            for (int p = 0; p < 12; ++p) n += f->Inventar[p / 6][p % 6].ItemAnzahl;
        for (const ItemSlot& t : HandelsSlots) n += t.ItemAnzahl;
        for (const ItemSlot& t : TauschSlotsTrupp) n += t.ItemAnzahl;
        for (const FigurRecord& f : Figuren)
            if (f.Aktiv == 1 && IstBodenItem(f.Typ)) n += f.Anzahl;
        return n;
    };
    const int vorher = gesamt();
    const FigurRecord& haendler = Figuren[AktiveFigurMitId(haendlerId)];
    int ware = -1;
    for (int p = 0; p < 12 && ware < 0; ++p)
        if (haendler.Inventar[p / 6][p % 6].ItemId != 0) ware = p;
    ASSERT_GE(ware, 0) << "the trader has nothing";
    Klick(400 + 52 * (ware / 6), 230 + 32 * (ware % 6));
    EXPECT_NE(HandelsSlots[0].ItemId, 0);
    const int angebot = Eigene().Inventar[0][0].ItemId;
    ASSERT_NE(angebot, 0) << Trupp();
    BeutelKlick(0);
    Klick(650, 230);  // onto the squad's side
    EXPECT_EQ(TauschSlotsTrupp[0].ItemId, angebot);
    Frames(2);
    Bild("town0_trade");
    const bool annehmbar = SzenenSumme <= VorratsPool;
    Klick(300, annehmbar ? 441 : 456);
    EXPECT_EQ(InteraktionsModus, 0);
    EXPECT_EQ(gesamt(), vorher);
    Frames(2);
    Bild("town0_after_trade");
}

}  // namespace
