// The hit rectangles of the screens at their edges: a press or hover just inside each edge must do
// what the control does, one just outside must not. Pressing in the middle, as the other tests do,
// lets an edge slip by a few pixels unnoticed. The rectangles are the screens' own (bounds included).
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "framework/camera.h"
#include "framework/shell.h"
#include "framework/texte.h"
#include "interaction/szenen.h"
#include "tests/snapshots/schnappschuss_test.h"
#include "world/anzeige.h"
#include "world/figur_hilfen.h"
#include "world/records.h"
#include "world/save_load.h"

namespace {

struct Rechteck {
    const char* name;
    int x0, x1, y0, y1;  // inclusive
    int wirkung;         // what a hit does: the mode entered, the tooltip shown, ...
};

// The equipment panel's six wear places (wirkung: the place), for their clicks and their item cards.
const Rechteck kTragePlaetze[] = {
    {"body", 306, 357, 436, 468, Koerper},     {"face", 306, 357, 380, 412, Getragen},
    {"legs", 306, 357, 510, 542, Hose},        {"head", 146, 198, 379, 412, Helm},
    {"hands", 146, 198, 469, 501, Handschuhe}, {"feet", 146, 198, 564, 596, Stiefel},
};

// Probes just inside and just outside each of the four edges, at the middle of the other axis:
// `trifft(x, y, r)` answers whether the control reacted there.
void PruefeKanten(const Rechteck& r, const std::function<bool(int, int, const Rechteck&)>& trifft)
{
    const int mx = (r.x0 + r.x1) / 2, my = (r.y0 + r.y1) / 2;
    const struct {
        int x, y;
        bool innen;
        const char* wo;
    } punkte[] = {
        {r.x0, my, true, "on the left edge"},   {r.x0 - 1, my, false, "left of it"},
        {r.x1, my, true, "on the right edge"},  {r.x1 + 1, my, false, "right of it"},
        {mx, r.y0, true, "on the top edge"},    {mx, r.y0 - 1, false, "above it"},
        {mx, r.y1, true, "on the bottom edge"}, {mx, r.y1 + 1, false, "below it"},
    };
    for (const auto& p : punkte) {
        // The pointer never leaves the 1024 x 768 screen: an edge on its border has no outside, and
        // a rectangle reaching past it has no edge there.
        if (p.x < 0 || p.y < 0 || p.x > 1023 || p.y > 767) continue;
        EXPECT_EQ(trifft(p.x, p.y, r), p.innen) << r.name << ": " << p.wo << " at (" << p.x << ", " << p.y << ")";
    }
}

class Trefferkanten : public SchnappschussE2E {
protected:
    void SetUp() override
    {
        SchnappschussE2E::SetUp();
        Starte();
        if (HasFatalFailure()) return;
        Frames(2);
    }

    // Town 0 with the own figure selected (the member page shows it), the pointer over the town.
    void StadtMitEigenerFigur()
    {
        InStadtNullRuhig();
        for (int i = 0; i < FIGUREN_ANZAHL; ++i)
            if (Figuren[i].Aktiv == 1 && Figuren[i].EigeneFigur == 1) {
                AuswahlSlots[0] = Figuren[i].Id;
                AuswahlIndex = 0;
                eigene = i;
            }
        ASSERT_GE(eigene, 0);
        Zeiger(600, 300);
        Frames(5);
    }

    // A left press at (x, y) in one frame, released in the next; the mode the press led to.
    int ModusNachDruck(int x, int y)
    {
        Druecke(x, y);
        FrameSchritt();
        const int modus = SpielModus;
        win::PostMessage(win::msg::LButtonUp, 0, win::MakeLParam(x, y));
        return modus;
    }

    // Whether the pass `pass` of the frame with the pointer at (x, y) draws a line containing `was`.
    bool ZeichnetBei(int x, int y, const std::string& was, const std::string& pass = "hud")
    {
        Zeiger(x, y);
        return NimmBild({pass}).find(was) != std::string::npos;
    }

    // A control whose pressed look (texture `wirkung`) replaces it while the pointer is on it.
    void PruefeGedrueckt(const Rechteck& r)
    {
        PruefeKanten(r, [this](int x, int y, const Rechteck& k) {
            return ZeichnetBei(x, y, "quad Texturen[" + std::to_string(k.wirkung) + "] ");
        });
    }

    // Nothing on the mouse and a left click at (x, y): whether `wirkung` then holds. The item and
    // the flags `zurueck` resets are put back for the next probe.
    bool KlickBewirkt(int x, int y, const std::function<bool()>& wirkung, const std::function<void()>& zurueck = {})
    {
        CursorItem = 0;
        Klick(x, y);
        const bool ja = wirkung();
        CursorItem = 0;
        if (zurueck) zurueck();
        FrameSchritt();
        return ja;
    }

    // The tooltip number a hover at (x, y) sets.
    int TooltipBei(int x, int y)
    {
        Zeiger(x, y);
        TooltipNummer = 0;
        FrameSchritt();
        return TooltipNummer;
    }

    // The own figure sent into the first reachable entrance of this kind, its close-up scene open.
    void Betritt(int art)
    {
        int x = 0, z = 0;
        ASSERT_TRUE(SchickeZumEingang(Figuren[eigene].Id, art, x, z));
        for (int n = 0; n < 400 && InteraktionsModus != art; ++n) Frames(1);
        ASSERT_EQ(InteraktionsModus, art) << "cell " << x << ", " << z;
    }

    int eigene = -1;
};

TEST_F(Trefferkanten, MainMenuButtons)
{
    const Rechteck knoepfe[] = {
        {"new game", 400, 620, 297, 325, 6000}, {"load", 400, 620, 346, 375, 8000},
        {"options", 400, 620, 396, 425, 5000},  {"credits", 400, 620, 446, 475, 2000},
        {"quit", 400, 620, 495, 525, 4000},
    };
    for (const Rechteck& r : knoepfe)
        PruefeKanten(r, [this](int x, int y, const Rechteck& k) {
            Frames(12);  // the buttons risen
            const int modus = ModusNachDruck(x, y);
            SpielModus = 3000;
            return modus == k.wirkung;
        });
}

TEST_F(Trefferkanten, QuitConfirmationButtons)
{
    // From the town's game menu, so that yes leaves for the main menu instead of ending the program.
    const Rechteck knoepfe[] = {{"yes", 400, 620, 311, 340, 3000}, {"no", 400, 620, 361, 390, 1000}};
    for (const Rechteck& r : knoepfe)
        PruefeKanten(r, [this](int x, int y, const Rechteck& k) {
            SpielModus = 4000;
            MenueAusStadt = 1;
            Frames(12);
            const int modus = ModusNachDruck(x, y);
            return modus == k.wirkung;
        });
}

TEST_F(Trefferkanten, GameMenuPanelButtons)
{
    StadtMitEigenerFigur();
    const Rechteck knoepfe[] = {
        {"load", 211, 290, 427, 439, 8000},    {"save", 211, 290, 446, 460, 7000},
        {"options", 211, 290, 467, 479, 5000}, {"credits", 211, 290, 487, 499, 2000},
        {"quit", 211, 290, 506, 519, 4000},
    };
    for (const Rechteck& r : knoepfe)
        PruefeKanten(r, [this](int x, int y, const Rechteck& k) {
            BefehlsModus = 5;
            const int modus = ModusNachDruck(x, y);
            SpielModus = 1000;
            MenueAusStadt = 0;
            FrameSchritt();
            return modus == k.wirkung;
        });
}

TEST_F(Trefferkanten, MemberPageHoverFields)
{
    StadtMitEigenerFigur();
    const Rechteck felder[] = {
        {"squad type icon", 251, 272, 653, 670, 15}, {"level", 294, 365, 653, 668, 16},
        {"food", 138, 223, 702, 722, 17},            {"water", 138, 223, 726, 750, 18},
        {"protection", 239, 302, 702, 722, 19},      {"armour", 239, 302, 726, 750, 20},
    };
    for (const Rechteck& r : felder)
        PruefeKanten(r, [this](int x, int y, const Rechteck& k) { return TooltipBei(x, y) == k.wirkung; });
}

TEST_F(Trefferkanten, TopBarSkipButtonsHover)
{
    StadtMitEigenerFigur();
    // The pressed look replaces the button while the pointer is on it.
    const Rechteck knoepfe[] = {{"short skip", 902, 930, 5, 35, 235}, {"long skip", 942, 970, 5, 35, 189}};
    for (const Rechteck& r : knoepfe)
        PruefeGedrueckt(r);
}

TEST_F(Trefferkanten, BackpackAndHandTooltipFields)
{
    StadtMitEigenerFigur();
    // Items only in the probed places, so that a neighbour's field cannot answer for them.
    FigurRecord& f = Figuren[eigene];
    for (auto& reihe : f.Inventar)
        for (ItemSlot& s : reihe) s = {};
    f.Inventar[0][0] = {1030, 1, 0};
    f.Inventar[1][5] = {1044, 1, 0};
    Platz(f, Hand) = {1030, 1, 0};
    Frames(1);
    const Rechteck felder[] = {
        {"backpack row 0 slot 0", 8, 59, 361, 392, 0},
        {"backpack row 1 slot 5", 60, 111, 521, 552, 0},
        {"hand", 0, 116, 559, 588, 0},
    };
    for (const Rechteck& r : felder)
        PruefeKanten(r, [this](int x, int y, const Rechteck&) { return ZeichnetBei(x, y, "text f0 132,581 "); });
}

TEST_F(Trefferkanten, CommandGridTooltips)
{
    StadtMitEigenerFigur();
    // A technician of the squad who is no own figure: every button of the grid answers for him but
    // heal, which wants a medic (set for its row alone).
    FigurRecord& f = Figuren[eigene];
    f.EigeneFigur = 0;
    f.Stationiert = 0;
    const Rechteck knoepfe[] = {
        {"move", 7, 39, 654, 686, 3},       {"talk", 44, 76, 654, 686, 2},    {"attack", 81, 113, 654, 686, 1},
        {"heal", 7, 39, 691, 723, 4},       {"station", 44, 76, 691, 723, 5}, {"crafting", 81, 113, 691, 723, 7},
        {"game menu", 7, 39, 728, 760, 8},  {"travel", 44, 76, 728, 760, 9},  {"town stock", 81, 113, 728, 760, 10},
    };
    for (const Rechteck& r : knoepfe)
        PruefeKanten(r, [this, &f](int x, int y, const Rechteck& k) {
            f.Typ = k.wirkung == 4 ? 3 : 2;
            return TooltipBei(x, y) == k.wirkung;
        });
}

TEST_F(Trefferkanten, ContainerWindowSlotsAndClose)
{
    StadtMitEigenerFigur();
    Betritt(1);
    if (HasFatalFailure()) return;
    BehaelterInhalt* b = SzenenBehaelter();
    ASSERT_NE(b, nullptr);
    for (auto& reihe : *b)
        for (ItemSlot& s : reihe) s = {};
    // One item, in the probed slot only (wirkung: column x 10 + row): a click there takes it up.
    const Rechteck slots[] = {
        {"slot (0, 0)", 209, 260, 191, 222, 0},
        {"slot (4, 6)", 417, 468, 383, 414, 46},
        {"slot (9, 9)", 677, 728, 479, 510, 99},
    };
    for (const Rechteck& r : slots)
        PruefeKanten(r, [this, b](int x, int y, const Rechteck& k) {
            ItemSlot& s = (*b)[k.wirkung / 10][k.wirkung % 10];
            s = {1030, 1, 0};
            return KlickBewirkt(x, y, [] { return CursorItem == 1030; }, [&s] { s = {}; });
        });
    PruefeKanten({"close", 761, 822, 471, 492, 0}, [this](int x, int y, const Rechteck&) {
        return KlickBewirkt(x, y, [] { return InteraktionsModus == 0; }, [] { InteraktionsModus = 1; });
    });
}

TEST_F(Trefferkanten, WellWaterButton)
{
    // An empty water bag on the mouse: a click on the water button fills it.
    StadtMitEigenerFigur();
    Betritt(5);
    if (HasFatalFailure()) return;
    PruefeKanten({"water button", 764, 817, 368, 405, 0}, [this](int x, int y, const Rechteck&) {
        AktuelleStadtRecord().Wasser = 25;
        CursorItem = 1038;
        CursorItemAnzahl = 0;
        Klick(x, y);
        const bool gefuellt = CursorItem == 1038 && CursorItemAnzahl > 0;
        CursorItem = CursorItemAnzahl = 0;
        FrameSchritt();
        return gefuellt;
    });
}

TEST_F(Trefferkanten, TownStockSlotsAndRows)
{
    StadtMitEigenerFigur();
    BefehlsModus = 7;
    Frames(10);
    const Rechteck felder[] = {
        {"food slot", 162, 208, 564, 607, 13},
        {"pump slot", 281, 328, 564, 607, 12},
        {"contamination gauge", 318, 361, 361, 417, 14},
    };
    for (const Rechteck& r : felder)
        PruefeKanten(r, [this](int x, int y, const Rechteck& k) { return TooltipBei(x, y) == k.wirkung; });
    // The rows' hover box writes its three numbers beside the pointer.
    const Rechteck reihen[] = {{"food row", 135, 353, 451, 477, 0}, {"water row", 135, 353, 485, 516, 0}};
    for (const Rechteck& r : reihen)
        PruefeKanten(r, [this](int x, int y, const Rechteck&) {
            return ZeichnetBei(x, y, "text f2 " + std::to_string(x + 20) + "," + std::to_string(y + 20) + " ");
        });
}

TEST_F(Trefferkanten, HintPanelButtons)
{
    StadtMitEigenerFigur();
    // Hint 5 of ten all shown: back leads to 4, forward to 6 (wirkung), close hides the panel (0).
    for (int n = 1; n <= 10; ++n) HinweisGezeigt[n] = 1;
    HinweisSichtbar = 1;
    HinweisNummer = 5;
    Frames(15);
    const Rechteck knoepfe[] = {
        {"close", 480, 544, 512, 524, 0},
        {"page back", 266, 295, 507, 530, 4},
        {"page forward", 300, 329, 507, 530, 6},
    };
    for (const Rechteck& r : knoepfe)
        PruefeKanten(r, [this](int x, int y, const Rechteck& k) {
            return KlickBewirkt(
                x, y, [&k] { return k.wirkung == 0 ? HinweisSichtbar == 0 : HinweisNummer == k.wirkung; },
                [] {
                    HinweisSichtbar = 1;
                    HinweisNummer = 5;
                });
        });
}

TEST_F(Trefferkanten, CraftingPanelArrowsButtonAndRecipes)
{
    StadtMitEigenerFigur();
    FigurRecord& f = Figuren[eigene];
    f.Typ = 2;
    BefehlsModus = 4;
    Frames(12);
    // From scroll 1, recipe 0 chosen, level 5 with experience to rise: what a click changed
    // (1 scrolled left, 2 right, 3 levelled up, 10 + n recipe n chosen). A shared column of two
    // recipes belongs to the left one.
    const auto wirkung = [&f] {
        if (RezeptScroll != 1) return RezeptScroll == 0 ? 1 : 2;
        if (f.Stufe != 5) return 3;
        return 10 + RezeptWahl;
    };
    const Rechteck knoepfe[] = {
        {"left arrow", 141, 158, 395, 432, 1}, {"right arrow", 346, 419, 395, 432, 2},
        {"craft", 222, 282, 488, 508, 3},      {"first recipe", 173, 224, 398, 429, 11},
        {"second recipe", 225, 275, 398, 429, 12}, {"third recipe", 276, 326, 398, 429, 13},
    };
    for (const Rechteck& r : knoepfe)
        PruefeKanten(r, [this, &f, &wirkung](int x, int y, const Rechteck& k) {
            // A click beside the panel lands in the town and may drop the selection, closing the panel.
            AuswahlSlots[0] = f.Id;
            AuswahlIndex = 0;
            BefehlsModus = 4;
            HudSchieber[3] = 0;
            RezeptScroll = 1;
            RezeptWahl = 0;
            f.Stufe = 5;
            f.Erfahrung = 200;
            return KlickBewirkt(x, y, [&] { return wirkung() == k.wirkung; });
        });
    // The arrows' and the button's pressed look follows the pointer over the same rectangles.
    const Rechteck bilder[] = {
        {"left arrow art", 141, 158, 395, 432, 144},
        {"right arrow art", 346, 419, 395, 432, 145},
        {"craft art", 222, 282, 488, 508, 146},
    };
    for (const Rechteck& r : bilder)
        PruefeGedrueckt(r);
}

TEST_F(Trefferkanten, EquipmentPanelSlotsAndButton)
{
    StadtMitEigenerFigur();
    FigurRecord& f = Figuren[eigene];
    for (InventarPlatz p : {Koerper, Getragen, Hose, Helm, Handschuhe, Stiefel}) Platz(f, p) = {};
    BefehlsModus = 8;
    Frames(12);
    // The item worn in the probed slot alone (wirkung: the place): a click there takes it off.
    for (const Rechteck& r : kTragePlaetze)
        PruefeKanten(r, [this, &f](int x, int y, const Rechteck& k) {
            ItemSlot& s = Platz(f, InventarPlatz(k.wirkung));
            s = {1044, 1, 0};
            AuswahlSlots[0] = f.Id;
            AuswahlIndex = 0;
            BefehlsModus = 8;
            return KlickBewirkt(x, y, [] { return CursorItem == 1044; }, [&s] { s = {}; });
        });
    PruefeKanten({"equipment button", 62, 110, 602, 638, 11},
                 [this](int x, int y, const Rechteck& k) { return TooltipBei(x, y) == k.wirkung; });
}

TEST_F(Trefferkanten, TradeScreenSlots)
{
    StadtMitEigenerFigur();
    Betritt(2);
    if (HasFatalFailure()) return;
    Frames(1);
    FigurRecord& haendler = Figuren[AktiveFigurMitId(HaendlerId)];
    // One item, in the probed slot alone (wirkung: side x 100 + row x 10 + slot; sides: the trader's
    // bag, the goods taken from him, the squad's offer): a click there moves it away.
    const auto slot = [&haendler](int w) -> ItemSlot& {
        const int r = w / 10 % 10, s = w % 10;
        if (w / 100 == 0) return haendler.Inventar[r][s];
        return (w / 100 == 1 ? HandelsSlots : TauschSlotsTrupp)[r * 6 + s];
    };
    const auto leer = [&haendler] {
        for (auto& reihe : haendler.Inventar)
            for (ItemSlot& s : reihe) s = {};
        for (int p = 0; p < 12; ++p) HandelsSlots[p] = TauschSlotsTrupp[p] = {};
        SzenenSumme = VorratsPool = 0.0f;  // an empty table: the deal can be accepted
    };
    const Rechteck slots[] = {
        {"trader's slot (0, 0)", 396, 447, 225, 256, 0},   {"trader's slot (1, 5)", 448, 499, 385, 416, 15},
        {"taken slot (0, 0)", 514, 565, 225, 256, 100},    {"taken slot (1, 5)", 566, 617, 385, 416, 115},
        {"offered slot (0, 0)", 646, 697, 225, 256, 200},  {"offered slot (1, 5)", 698, 749, 385, 416, 215},
    };
    for (const Rechteck& r : slots)
        PruefeKanten(r, [this, &slot, &leer](int x, int y, const Rechteck& k) {
            leer();
            slot(k.wirkung) = {1030, 1, 0};
            return KlickBewirkt(x, y, [&] { return slot(k.wirkung).ItemId != 1030; }, leer);
        });
    // The two answers (bounds excluded), with nothing on either side: each closes the scene.
    const Rechteck antworten[] = {{"accept", 269, 752, 436, 448, 0}, {"call off", 269, 752, 451, 463, 0}};
    for (const Rechteck& r : antworten)
        PruefeKanten(r, [this, &leer](int x, int y, const Rechteck&) {
            leer();
            return KlickBewirkt(x, y, [] { return InteraktionsModus == 0; }, [] { InteraktionsModus = 2; });
        });
}

TEST_F(Trefferkanten, OptionsButtonsAndRows)
{
    // wirkung: the mode a press leads to; graphics and sound are pressed from the other page.
    const Rechteck knoepfe[] = {
        {"graphics", 765, 983, 297, 325, 5001}, {"sound", 765, 983, 346, 375, 5002},
        {"save", 765, 983, 396, 425, 5000},     {"back", 765, 983, 446, 475, 3000},
    };
    for (const Rechteck& r : knoepfe)
        PruefeKanten(r, [this](int x, int y, const Rechteck& k) {
            SpielModus = k.wirkung == 5001 ? 5002 : 5001;
            Frames(12);  // the buttons risen
            const int modus = ModusNachDruck(x, y);
            SpielModus = 5000;
            return modus == k.wirkung;
        });
    // A slider or box set to a value it never takes (77): a press in its row changes it. wirkung:
    // the setting's place in `werte`, the first eight on the graphics page.
    int32_t* const werte[] = {
        &SetupWerte.COLOR,        &SetupWerte.PARTIKEL, &SetupWerte.SHADOW_ENTITY,
        &SetupWerte.SHADOW_OBJEKT, &SetupWerte.SHADOW_ITEM, &SetupWerte.CLOUDS,
        &SetupWerte.FOG,          &SetupWerte.VEGETATION, &SetupWerte.SOUND_VOLUME,
        &SetupWerte.SOUND_VOLUME_SPRACHE, &SetupWerte.EINHEIT_ANTWORTET, &SetupWerte.SOUND,
        &SetupWerte.MUSIC,
    };
    const Rechteck reihen[] = {
        {"colour depth slider", 190, 527, 210, 230, 0}, {"particles slider", 190, 527, 330, 350, 1},
        {"figure shadows box", 312, 342, 448, 478, 2},  {"object shadows box", 382, 412, 448, 478, 3},
        {"item shadows box", 452, 481, 448, 478, 4},    {"clouds box", 312, 342, 488, 518, 5},
        {"fog box", 312, 342, 528, 558, 6},             {"vegetation box", 312, 342, 568, 598, 7},
        {"effects volume slider", 190, 527, 210, 230, 8}, {"music volume slider", 190, 527, 280, 300, 9},
        {"answers box", 312, 341, 333, 363, 10},        {"sound box", 312, 341, 373, 403, 11},
        {"music box", 312, 341, 413, 443, 12},
    };
    const SetupBlock gespeichert = SetupWerte;
    for (const Rechteck& r : reihen)
        PruefeKanten(r, [this, &werte, &gespeichert](int x, int y, const Rechteck& k) {
            SpielModus = k.wirkung < 8 ? 5001 : 5002;
            int32_t& wert = *werte[k.wirkung];
            wert = 77;
            return KlickBewirkt(x, y, [&wert] { return wert != 77; }, [&gespeichert] { SetupWerte = gespeichert; });
        });
}

TEST_F(Trefferkanten, SaveAndLoadScreens)
{
    // A press in the screen `bildschirm` (7000 save, 8000 load); wirkung: the mode it leads to.
    const auto druckIn = [this](int bildschirm) {
        return [this, bildschirm](int x, int y, const Rechteck& k) {
            SpielModus = bildschirm;
            Frames(12);  // the buttons risen
            const int modus = ModusNachDruck(x, y);
            SpielModus = 3000;
            FrameSchritt();
            return modus == k.wirkung;
        };
    };
    const Rechteck speichern[] = {
        {"save slot 0", 385, 632, 165, 186, 7001},  {"save slot 9", 385, 632, 390, 411, 7010},
        {"save slot 17", 385, 632, 590, 611, 7018}, {"save back", 400, 620, 631, 660, 3000},
        {"save exit", 400, 620, 681, 710, 4000},
    };
    for (const Rechteck& r : speichern) PruefeKanten(r, druckIn(7000));
    PruefeKanten({"load back", 400, 620, 631, 660, 3000}, druckIn(8000));
    // A named slot with a game in it: a press on it loads the game into the town.
    StadtMitEigenerFigur();
    // The other towns' working copies, as a new game makes them (town 0 is started directly).
    for (int i = 0; i < 20; ++i)
        std::filesystem::copy_file("Data/Player_Data/S_Town" + std::to_string(i) + ".dat",
                                   "Gamestate/S_Town" + std::to_string(i) + ".dat",
                                   std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(SpielSpeichern(SlotOrdner(2), "ab"));
    std::snprintf(SpeicherSlotNamen[2], TEXT_LAENGE, "ab");
    PruefeKanten({"load slot 2", 385, 632, 215, 236, 1000}, druckIn(8000));
}

TEST_F(Trefferkanten, WorldMapSidePanel)
{
    StadtMitEigenerFigur();
    SpielModus = 9000;
    Frames(2);
    const Rechteck felder[] = {
        {"contamination bar", 973, 1014, 138, 205, 22}, {"food animal", 887, 935, 329, 375, 23},
        {"water income", 956, 1010, 335, 372, 24},      {"garrison", 872, 1018, 253, 295, 25},
        {"return button", 933, 1010, 621, 652, 26},
    };
    for (const Rechteck& r : felder)
        PruefeKanten(r, [this](int x, int y, const Rechteck& k) { return TooltipBei(x, y) == k.wirkung; });
    // A release on the return button goes back to the town.
    PruefeKanten(felder[4], [this](int x, int y, const Rechteck&) {
        SpielModus = 9000;
        Klick(x, y);
        return SpielModus == 1000;
    });
}

TEST_F(Trefferkanten, SquadBarDoubleClickSlots)
{
    StadtMitEigenerFigur();
    const int id = Figuren[eigene].Id;
    const Camera start = Cam;
    // The own figure in the probed slot alone (wirkung: the slot): a double click there puts the
    // camera over it.
    const Rechteck slots[] = {
        {"slot 0", 373, 455, 641, 768, 0}, {"slot 3", 622, 704, 641, 768, 3}, {"slot 6", 871, 953, 641, 768, 6}};
    for (const Rechteck& r : slots)
        PruefeKanten(r, [this, id, &start](int x, int y, const Rechteck& k) {
            for (int32_t& s : AuswahlSlots) s = KEINE_FIGUR;
            AuswahlSlots[k.wirkung] = id;
            Cam = start;
            Zeiger(x, y);
            win::PostMessage(win::msg::LButtonDblClk, win::mk::LButton, win::MakeLParam(x, y));
            FrameSchritt();
            const FigurRecord& f = Figuren[AktiveFigurMitId(id)];
            const bool darueber = Cam.Auge[0] == f.Position[0] && Cam.Auge[2] == f.Position[2] - 170.0f;
            win::PostMessage(win::msg::LButtonUp, 0, win::MakeLParam(x, y));
            MausLinksDoppelklick = 0;
            FrameSchritt();
            return darueber;
        });
}

TEST_F(Trefferkanten, PortraitRowPressAndName)
{
    StadtMitEigenerFigur();
    // Three members of levels 1 to 3, so that each portrait has a neighbour to take a stray press.
    const int id = Figuren[eigene].Id;
    Figuren[eigene].Stufe = 1;
    for (int k = 1; k <= 2; ++k) {
        FigurRecord* m = Mitglied(id, k, 2);
        ASSERT_NE(m, nullptr);
        m->Stufe = uint8_t(k + 1);
    }
    Frames(2);
    // The row follows the figures' order of the frame before (wirkung: the place in it).
    const auto anPlatz = [](int n) -> const FigurRecord& {
        int reihe[FIGUREN_ANZAHL];
        PortraitReihenfolge(reihe);
        return Figuren[reihe[n]];
    };
    const Rechteck portraits[] = {
        {"portrait 1", 8, 35, 0, 32, 0}, {"portrait 2", 36, 63, 0, 32, 1}, {"portrait 3", 64, 91, 0, 32, 2}};
    // A press selects the member alone.
    for (const Rechteck& r : portraits)
        PruefeKanten(r, [this, &anPlatz](int x, int y, const Rechteck& k) {
            const int16_t gesucht = anPlatz(k.wirkung).Id;
            for (int32_t& s : AuswahlSlots) s = KEINE_FIGUR;
            ModusNachDruck(x, y);
            const bool gewaehlt = AuswahlSlots[0] == gesucht;
            FrameSchritt();
            return gewaehlt;
        });
    // A hover writes the member's level under the pointer.
    for (const Rechteck& r : portraits)
        PruefeKanten(r, [this, &anPlatz](int x, int y, const Rechteck& k) {
            const std::string stufe = "( " + std::to_string(anPlatz(k.wirkung).Stufe) + " )";
            return ZeichnetBei(x, y, "text f2 " + std::to_string(x) + "," + std::to_string(y + 45) + " \"" + stufe);
        });
}

TEST_F(Trefferkanten, RecruitItemSlot)
{
    StadtMitEigenerFigur();
    RedeMitStadtvolk();
    if (HasFatalFailure()) return;
    Klick(300, 471);  // the recruiting topic
    ASSERT_EQ(GespraechsThema, 2);
    Frames(10);  // the bag slid down under the conversation
    // A press with nothing on the mouse takes the partner's offer up.
    PruefeKanten({"recruit slot", 301, 353, 360, 393, 0}, [this](int x, int y, const Rechteck&) {
        ItemSlot& angebot = Figuren[AktiveFigurMitId(GespraechsPartner)].Inventar[0][0];
        angebot = {1006, 1, 0};
        return KlickBewirkt(x, y, [] { return CursorItem == 1006; }, [] {
            Figuren[AktiveFigurMitId(GespraechsPartner)].Inventar[0][0] = {};
            GespraechsThema = 2;
        });
    });
}

TEST_F(Trefferkanten, AmmunitionAndEquipmentItemCards)
{
    StadtMitEigenerFigur();
    FigurRecord& f = Figuren[eigene];
    for (auto& reihe : f.Inventar)
        for (ItemSlot& s : reihe) s = {};
    BefehlsModus = 8;
    Frames(12);
    // The item in the probed place alone (wirkung: the place): a hover there shows its card.
    std::vector<Rechteck> felder{{"ammunition", 0, 52, 595, 627, Munition}};
    felder.insert(felder.end(), std::begin(kTragePlaetze), std::end(kTragePlaetze));
    for (const Rechteck& r : felder)
        PruefeKanten(r, [this, &f](int x, int y, const Rechteck& k) {
            ItemSlot& s = Platz(f, InventarPlatz(k.wirkung));
            s = {int16_t(k.wirkung == Munition ? 1028 : 1044), 5, 0};
            const bool karte = ZeichnetBei(x, y, "text f0 132,581 ");
            s = {};
            return karte;
        });
}

TEST_F(Trefferkanten, OfferSlotItemCard)
{
    // Bread in the eat scene's offer slot: a hover on the slot shows its card.
    StadtMitEigenerFigur();
    Betritt(3);
    if (HasFatalFailure()) return;
    AngebotSlot = {1006, 1, 0};
    PruefeKanten({"offer slot", 698, 742, 359, 400, 0},
                 [this](int x, int y, const Rechteck&) { return ZeichnetBei(x, y, "text f0 132,581 ", "close-up"); });
}

}  // namespace
