// The hit rectangles of the screens at their edges: a press or hover just inside each edge must do
// what the control does, one just outside must not. Pressing in the middle, as the other tests do,
// lets an edge slip by a few pixels unnoticed. The rectangles are the screens' own (bounds included).
#include <functional>
#include <string>

#include "framework/shell.h"
#include "tests/snapshots/schnappschuss_test.h"
#include "world/figur_hilfen.h"
#include "world/records.h"

namespace {

struct Rechteck {
    const char* name;
    int x0, x1, y0, y1;  // inclusive
    int wirkung;         // what a hit does: the mode entered, the tooltip shown, ...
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
        if (p.x < 0 || p.y < 0) continue;  // an edge on the screen's border has no outside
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

    // Whether the HUD of the frame with the pointer at (x, y) draws a line containing `was`.
    bool ZeichnetBei(int x, int y, const std::string& was)
    {
        Zeiger(x, y);
        return NimmBild({"hud"}).find(was) != std::string::npos;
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
        PruefeKanten(r, [this](int x, int y, const Rechteck& k) {
            Zeiger(x, y);
            TooltipNummer = 0;
            FrameSchritt();
            return TooltipNummer == k.wirkung;
        });
}

TEST_F(Trefferkanten, TopBarSkipButtonsHover)
{
    StadtMitEigenerFigur();
    // The pressed look replaces the button while the pointer is on it.
    const Rechteck knoepfe[] = {{"short skip", 902, 930, 5, 35, 235}, {"long skip", 942, 970, 5, 35, 189}};
    for (const Rechteck& r : knoepfe)
        PruefeKanten(r, [this](int x, int y, const Rechteck& k) {
            return ZeichnetBei(x, y, "quad Texturen[" + std::to_string(k.wirkung) + "] ");
        });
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

}  // namespace
