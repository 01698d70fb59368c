// Selection and orders: the right click by what lies under the mouse and the command mode, the
// move markers, the box, the left click in the view and the squad bar.
#include <SDL.h>

#include <cstring>
#include <functional>

#include "framework/geometry.h"
#include "platform/random.h"
#include "tests/ton_mitschnitt.h"
#include "steuerung_fixture.h"

namespace {

// Stands for what lies under the mouse when the right click comes: the order test sets entrances
// on grid cell 30, 40 and every other kind as a figure at world point 300, 400, where the mouse
// points.
enum class Unter { Nichts, Eingang, Item, Mitglied, Stadtvolk, Feind };
// Stands for the order a member shows after the click, as Gelesen reads it back from the record.
enum class Auftrag { Keiner, Gehen, Rennen, EingangGehen, EingangRennen, Aufheben, Heilen, Reden, Angreifen };

// One row of the right-click table: what lies under the mouse, the command mode, whether the click
// is a double click (run), the owner written into town 0, the order each of the two members should
// show, and how many move markers should stand afterwards.
struct OrderFall {
    const char* name;
    Unter unter;
    int32_t modus;
    bool rennen;
    uint8_t besitzer;
    Auftrag erster, zweiter;  // the two selected members, in index order
    // Count that Marker() reports after the click; in this table every run row expects 0.
    int marker;
};

// For example, "EntranceInEnemyTownIsAMove" sets owner 2, so the entrance becomes a plain walk to
// the cell, with two markers. "ItemFirstPicksUp" has only the first member pick up, with a single
// marker.
const OrderFall kOrderFaelle[] = {
    {"CellWalk", Unter::Nichts, 3, false, 0, Auftrag::Gehen, Auftrag::Gehen, 2},
    {"CellRun", Unter::Nichts, 3, true, 0, Auftrag::Rennen, Auftrag::Rennen, 0},
    {"CellInTalkMode", Unter::Nichts, 0, false, 0, Auftrag::Gehen, Auftrag::Gehen, 2},
    {"EntranceWalk", Unter::Eingang, 1, false, 0, Auftrag::EingangGehen, Auftrag::EingangGehen, 0},
    {"EntranceRun", Unter::Eingang, 3, true, 0, Auftrag::EingangRennen, Auftrag::EingangRennen, 0},
    {"EntranceInEnemyTownIsAMove", Unter::Eingang, 3, false, 2, Auftrag::Gehen, Auftrag::Gehen, 2},
    {"ItemFirstPicksUp", Unter::Item, 3, false, 0, Auftrag::Aufheben, Auftrag::Keiner, 1},
    {"ItemRun", Unter::Item, 0, true, 0, Auftrag::Aufheben, Auftrag::Keiner, 0},
    {"MemberInHealMode", Unter::Mitglied, 2, false, 0, Auftrag::Heilen, Auftrag::Keiner, 1},
    {"MemberInMoveMode", Unter::Mitglied, 3, false, 0, Auftrag::Gehen, Auftrag::Gehen, 2},
    {"TownsmanTalk", Unter::Stadtvolk, 0, false, 0, Auftrag::Reden, Auftrag::Keiner, 1},
    {"TownsmanAttackWalkAll", Unter::Stadtvolk, 1, false, 0, Auftrag::Angreifen, Auftrag::Angreifen, 2},
    {"TownsmanAttackRunFirst", Unter::Stadtvolk, 1, true, 0, Auftrag::Angreifen, Auftrag::Keiner, 0},
    {"TownsmanHealModeMoves", Unter::Stadtvolk, 2, false, 0, Auftrag::Gehen, Auftrag::Gehen, 2},
    {"TownsmanMoveMode", Unter::Stadtvolk, 3, false, 0, Auftrag::Gehen, Auftrag::Gehen, 2},
    {"HostileTalk", Unter::Feind, 0, false, 0, Auftrag::Reden, Auftrag::Keiner, 1},
    {"HostileAttack", Unter::Feind, 1, false, 0, Auftrag::Angreifen, Auftrag::Angreifen, 2},
};

class Order : public SteuerungTest, public ::testing::WithParamInterface<OrderFall> {};

// Turns a record's fields back into an order. The order of the checks matters: an entrance target
// at 300, 400 is matched before any target-id check, and a plain walk is only accepted when no
// target id is set and the destination is exactly 300, 400.
Auftrag Gelesen(const FigurRecord& f, int16_t zielId)
{
    // Befehl 1 means the record got no order.
    if (f.Befehl == 1) return Auftrag::Keiner;
    if (f.EingangsZiel[0] == 300.0f && f.EingangsZiel[2] == 400.0f)
        return f.Befehl == 3 ? Auftrag::EingangRennen : Auftrag::EingangGehen;
    // The talk, heal and attack flags only count when the target id is the figure placed under the
    // mouse.
    if (f.ZielId == zielId && f.SprechAuftrag == 1) return Auftrag::Reden;
    if (f.ZielId == zielId && f.HeilAuftrag == 1) return Auftrag::Heilen;
    if (f.ZielId == zielId && f.ImKampf == 1) return Auftrag::Angreifen;
    // A pickup sets both the order target and the destination onto the item's x of 300.
    if (f.ZielId == zielId && f.AuftragsZiel[0] == 300.0f && f.Ziel[0] == 300.0f) return Auftrag::Aufheben;
    // Anything else with a target id, or with a destination elsewhere, counts as no order.
    if (f.ZielId != KEINE_FIGUR || f.Ziel[0] != 300.0f || f.Ziel[2] != 400.0f) return Auftrag::Keiner;
    return f.Befehl == 3 ? Auftrag::Rennen : Auftrag::Gehen;
}

TEST_P(Order, RightClickGivesTheOrderToWhomTheTableSays)
{
    const OrderFall& f = GetParam();
    StadtTabelle[0].Besitzer = f.besitzer;
    BefehlsModus = f.modus;
    // Both members start away from 300, 400, so a destination there can only come from the click.
    FigurRecord& a = Figur(0, 1, 100, 100);
    FigurRecord& b = Figur(1, 4, 150, 100);
    a.Ausgewaehlt = b.Ausgewaehlt = 1;
    int16_t zielId = KEINE_FIGUR;
    switch (f.unter) {
    case Unter::Nichts: break;
    case Unter::Eingang: StadtGitter[30][40].Eingang = 3; break;
    case Unter::Item: zielId = Figur(5, 1030, 300, 400).Id; break;
    case Unter::Mitglied: zielId = Figur(5, 3, 300, 400).Id; break;
    case Unter::Stadtvolk: zielId = Figur(5, 10, 300, 400).Id; break;
    case Unter::Feind: zielId = Figur(5, 14, 300, 400).Id; break;
    }
    (f.rennen ? MausRechtsDoppelklick : MausRechtsGedrueckt) = 1;
    InterfaceSteuerung();
    EXPECT_EQ(Gelesen(a, zielId), f.erster);
    EXPECT_EQ(Gelesen(b, zielId), f.zweiter);
    EXPECT_EQ(Marker(), f.marker);
    // Both flags must be cleared, or the same click would be handled again in the next frame.
    EXPECT_EQ(MausRechtsGedrueckt, 0);
    EXPECT_EQ(MausRechtsDoppelklick, 0);
    // The cursor index ends at 1 only after a heal order and at 2 after every other row.
    EXPECT_EQ(CursorIndex, f.erster == Auftrag::Heilen ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Order, ::testing::ValuesIn(kOrderFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SteuerungTest, OrdersSkipTheDeadTheBusyAndCellsOffTheGrid)
{
    // Each of the three records stands for one case that must not take an order: no health, a busy
    // state, and a townsman that is selected all the same.
    Figur(0, 1, 100, 100).Gesundheit = 0;
    Figur(1, 2, 100, 100).Zustand = 5;  // picking something up
    Figur(2, 10, 100, 100);             // a townsman, even selected
    for (int i = 0; i < 3; ++i) Figuren[i].Ausgewaehlt = 1;
    MausRechtsGedrueckt = 1;
    InterfaceSteuerung();
    // Befehl stays at 1, the value the records start with, so none of them was ordered.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Figuren[i].Befehl, 1) << i;
    EXPECT_EQ(Marker(), 0);

    Figuren[0].Gesundheit = 50;
    // Moves the pick off the grid. Even a living member then gets no order, yet the click is still
    // used up.
    MyApp.PickX = 118;
    MausRechtsGedrueckt = 1;
    InterfaceSteuerung();
    EXPECT_EQ(Figuren[0].Befehl, 1);
    EXPECT_EQ(MausRechtsGedrueckt, 0);  // consumed all the same
}

// At tutorial step 16, a right click onto a floor item must leave the player's own figure where it
// stands, with no destination and no target.
TEST_F(SteuerungTest, TutorialSixteenKeepsTheOwnFigureFromAFloorItem)
{
    TutorialSchritt = 16;
    FigurRecord& a = Figur(0, 1, 100, 100);
    a.Ausgewaehlt = a.EigeneFigur = 1;
    Figur(5, 1030, 300, 400);
    MausRechtsGedrueckt = 1;
    InterfaceSteuerung();
    EXPECT_EQ(a.Ziel[0], 100.0f);
    EXPECT_EQ(a.Ziel[2], 100.0f);
    EXPECT_EQ(a.ZielId, KEINE_FIGUR);
}

// Markers are laid into free records. Here only records 2 and 3 are free, because records 4 and up
// are filled with type 9999.
TEST_F(SteuerungTest, MarkersWithAndWithoutAFreeRecord)
{
    FigurRecord& a = Figur(0, 1, 100, 100);
    FigurRecord& b = Figur(1, 2, 100, 100);
    a.Ausgewaehlt = b.Ausgewaehlt = 1;
    // Record 2 held a figure once: its id stays, nothing else of it.
    FigurRecord& alt = Figur(2, 16, 0, 0);
    alt.Inventar[0][0] = {1030, 5, 0};
    alt.Aktiv = 0;
    // Fills every record from 4 on, so records 2 and 3 are the only ones free.
    for (int i = 4; i < FIGUREN_ANZAHL; ++i) Figur(i, 9999, 0, 0);
    MausRechtsGedrueckt = 1;
    InterfaceSteuerung();
    EXPECT_EQ(Marker(), 2);
    // Each marker record is written anew, with type 10001, its own model, the target point, full
    // health and an emptied bag, so nothing of the old figure in record 2 is left.
    for (int i : {2, 3}) {
        const FigurRecord& m = Figuren[i];
        EXPECT_EQ(m.Typ, 10001);
        EXPECT_EQ(m.TeilModelle[0], 9005);
        EXPECT_EQ(m.Position[0], 300.0f);
        EXPECT_EQ(m.Wegpunkt[2], 400.0f);
        EXPECT_EQ(m.Gesundheit, 100);
        EXPECT_EQ(m.Wasser, 5);
        EXPECT_EQ(m.ZielId, KEINE_FIGUR);
        EXPECT_EQ(m.Inventar[0][0].ItemId, 0);
    }
    // The old id of record 2 is kept rather than given out again.
    EXPECT_EQ(Figuren[2].Id, 3);
    // Every record in use: the order still goes out.
    a.Befehl = b.Befehl = 1;
    MausRechtsGedrueckt = 1;
    InterfaceSteuerung();
    EXPECT_EQ(Marker(), 2);
    EXPECT_EQ(a.Befehl, 2);
    EXPECT_EQ(b.Befehl, 2);
}

// Pushes a whole right double click as SDL events before any frame, then pumps one frame at a
// time. Walk shows as a new marker and run as Befehl 3, and no single frame may give both.
TEST_F(SteuerungTest, WalkAndRunNeverBothActOnADoubleClick)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    win::ResetTranslationState();
    FigurRecord& a = Figur(0, 1, 100, 100);
    a.Ausgewaehlt = 1;
    auto knopf = [](uint32_t typ) {
        SDL_Event e{};
        e.type = typ;
        e.button.button = SDL_BUTTON_RIGHT;
        e.button.state = typ == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = 512;
        e.button.y = 384;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    // A whole double click arrives between two frames.
    knopf(SDL_MOUSEBUTTONDOWN);
    knopf(SDL_MOUSEBUTTONUP);
    knopf(SDL_MOUSEBUTTONDOWN);
    knopf(SDL_MOUSEBUTTONUP);
    std::vector<int> befehle;
    for (int frame = 0; frame < 4; ++frame) {
        win::PumpMessages();
        const int marker = Marker();
        // Resetting Befehl each frame means each frame's order is read fresh.
        a.Befehl = 1;
        InterfaceSteuerung();
        const bool gehen = Marker() > marker, rennen = a.Befehl == 3;
        EXPECT_FALSE(gehen && rennen) << frame;
        if (a.Befehl != 1) befehle.push_back(a.Befehl);
    }
    // Across the four frames the walk must come first and the run after it, each exactly once.
    EXPECT_EQ(befehle, (std::vector<int>{2, 3}));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(SteuerungTest, BoxOfElevenPixelsSelectsAtMostSevenNearestFirstTenIsAClick)
{
    // Nine members round the centre, a townsman among them, a member far off.
    for (int i = 0; i < 9; ++i) Figur(i, 1 + i % 5, 299.5f + float(i % 3) * 0.5f, 399.5f + float(i / 3) * 0.5f);
    Figur(9, 10, 300, 400);
    Figur(10, 1, 900, 900);
    // Figure 10 is dead and moved just next to the centre. It must not be taken, because only the
    // seven nearest are, whatever their health.
    Figuren[10].Gesundheit = 0;  // health is not asked
    Figuren[10].Position[0] = 301;
    Figuren[10].Position[2] = 401;
    Figuren[9].Ausgewaehlt = 1;

    // A release 5 pixels off both ways is a click, so no box opens and only the press's own
    // selection stays.
    Links(512 - 5, 384 - 5);
    LinksLos(512 + 5, 384 + 5);  // a click: what the left press selected stays
    EXPECT_EQ(AuswahlRahmenAktiv, 0);
    EXPECT_EQ(AuswahlSlots[1], KEINE_FIGUR);

    // 11 pixels in one direction, less in the other: a box. Every figure lies within 5 pixels of the centre.
    Links(512 - 11, 384 - 10);
    LinksLos(512 + 11, 384 + 10);
    // The seven slots fill with figures 0 to 6 in order. Figures 7 and 8 fall past the cap, and
    // the townsman selected earlier is dropped.
    for (int s = 0; s < 7; ++s) EXPECT_EQ(AuswahlSlots[s], Figuren[s].Id) << s;
    EXPECT_EQ(Figuren[6].Ausgewaehlt, 1);
    EXPECT_EQ(Figuren[7].Ausgewaehlt, 0);
    EXPECT_EQ(Figuren[9].Ausgewaehlt, 0);
    EXPECT_EQ(AuswahlIndex, 0);
}

TEST_F(SteuerungTest, ReleaseWithinTenPixelsBothWaysIsAClickElevenEitherWayABox)
{
    // The press selects the member under the mouse; a box then starting on it leaves it out, since
    // only what lies strictly inside a box is taken.
    struct Fall {
        int dx, dy;
        bool klick;
    } const faelle[] = {{0, 0, true},    {10, 10, true},  {-10, -10, true}, {10, -10, true}, {-10, 10, true},
                        {11, 0, false},  {-11, 0, false}, {0, 11, false},   {0, -11, false}, {11, 11, false},
                        {-11, 10, false}};
    // The press on 512, 384 selects this member, since it stands under the mouse.
    const FigurRecord& m = Figur(0, 1, 300, 400);
    for (const Fall& f : faelle) {
        Links(512, 384);
        ASSERT_EQ(AuswahlSlots[0], m.Id);
        LinksLos(512 + f.dx, 384 + f.dy);
        // A release 10 pixels off in both directions still counts as a click, but 11 pixels in
        // either direction opens a box. That box starts on the member, so it leaves the member
        // out.
        EXPECT_EQ(AuswahlSlots[0] == m.Id, f.klick) << f.dx << ", " << f.dy;
        EXPECT_EQ(m.Ausgewaehlt == 1, f.klick) << f.dx << ", " << f.dy;
        EXPECT_EQ(AuswahlRahmenAktiv, 0);
    }
}

TEST_F(SteuerungTest, BoxSkipsFiguresBehindTheEye)
{
    // Looking along +z from z = 400: a member behind the eye would mirror onto the screen.
    Cam.Set(300, 5, 400, 300, 5, 500, 0, 1, 0);
    Szene.Setze3DKamera();
    Figur(0, 1, 300, 300);
    Figur(1, 1, 300, 480);
    // Figure 0 at z 300 is behind the eye. Projected anyway, it would mirror into the box.
    const BildschirmPunkt hinten = ProjiziereAufBildschirm(300, 0, 300);
    EXPECT_FALSE(hinten.vorAuge);
    Links(312, 184);
    LinksLos(712, 584);
    EXPECT_EQ(AuswahlSlots[0], Figuren[1].Id);
    EXPECT_EQ(AuswahlSlots[1], KEINE_FIGUR);
    EXPECT_EQ(Figuren[0].Ausgewaehlt, 0);
}

TEST_F(SteuerungTest, LeftClickSelectsAMemberOrMarksATownsmanOnly)
{
    // Heal mode with its cursor. A left click in the view switches back to mode 3 and cursor 2.
    BefehlsModus = 2;
    CursorIndex = 1;
    Figur(3, 11, 300, 400);
    Links(512, 384);
    EXPECT_EQ(BefehlsModus, 3);
    EXPECT_EQ(CursorIndex, 2);
    // The townsman is marked but never enters the squad slots, and the selection box still opens.
    EXPECT_EQ(Figuren[3].Ausgewaehlt, 1);
    EXPECT_EQ(AuswahlSlots[0], KEINE_FIGUR);
    EXPECT_EQ(AuswahlRahmenAktiv, 1);
    Figur(2, 5, 300, 400);
    Links(512, 384);
    EXPECT_EQ(AuswahlSlots[0], Figuren[2].Id);
    // A member clicked next takes slot 0, and the townsman's mark is cleared.
    EXPECT_EQ(Figuren[3].Ausgewaehlt, 0);
}

TEST_F(SteuerungTest, VoiceAnswersNeverInLanguageTwoOrSwitchedOff)
{
    TonEin({2, 3, 4, 5});
    Figur(2, 5, 300, 400);
    struct Fall {
        int32_t sprache, antwort;
        bool hoerbar;
    } const faelle[] = {{0, 1, true}, {2, 1, false}, {0, 0, false}};
    for (const Fall& f : faelle) {
        Sprache = f.sprache;
        SetupWerte.EINHEIT_ANTWORTET = f.antwort;
        Links(512, 384);
        bool gespielt = false;
        // Answers to a selection use sound ids 2 to 5.
        for (int s = 2; s <= 5; ++s) gespielt = Gespielt(s) || gespielt;
        EXPECT_EQ(gespielt, f.hoerbar) << f.sprache << " " << f.antwort;
    }
}

// A seed from which the draws come as the wish asks; the generator starts from it.
void SaatFuer(const std::function<bool()>& wunsch)
{
    // Tries seeds from 1 upward and seeds again with the first one that fits, so the click sees
    // the very draws the wish tested. If no seed fits, the loop never ends.
    for (uint32_t s = 1;; ++s) {
        ZufallSaat(s);
        if (wunsch()) {
            ZufallSaat(s);
            return;
        }
    }
}

// Each voice answer and click by its sound id. A selected member answers with 2 + r % 4; an
// ordered one, when its roll r1 % 10 is 5, with 7 + r2 % 4 (the entrance handler rolls for every
// order first, then a walk's marker draws twice before its own roll). Every effect slot holds a
// sound, so a slip to any other id shows.
TEST_F(SteuerungTest, EveryVoiceAnswerAndClickPlaysItsOwnSound)
{
    using Zeilen = std::vector<std::string>;
    auto ton = [](int id) { return Zeilen{std::to_string(id) + " effekt.wav"}; };
    // A selection answer is r % 4 of a single draw.
    auto waehle = [](int k) { return [k] { return Zufall() % 4 == k; }; };
    // On an entrance the handler's own roll must hit 5; the next draw then picks the answer.
    auto eingang = [](int k) { return [k] { return Zufall() % 10 == 5 && Zufall() % 4 == k; }; };
    auto gehen = [](int k) {
        return [k] {
            // For a walk, the entrance handler rolls first and must miss. The marker's two draws
            // come next, then the walk's roll, and a hit is followed by the answer draw.
            const int eingangsWurf = Zufall();
            Zufall();
            Zufall();
            const int wurf = Zufall();
            return eingangsWurf % 10 != 5 && wurf % 10 == 5 && Zufall() % 4 == k;
        };
    };
    auto links = [] { Links(512, 384); };
    auto rechts = [] {
        Maus(512, 384);
        MausRechtsGedrueckt = 1;
        InterfaceSteuerung();
    };
    auto doppelt = [] {
        Maus(512, 384);
        MausRechtsDoppelklick = 1;
        InterfaceSteuerung();
    };
    auto zumEingang = [rechts] {
        StadtGitter[30][40].Eingang = 3;
        rechts();
    };
    struct Fall {
        const char* name;
        std::function<bool()> ziehungen;
        std::function<void()> klick;
        Zeilen toene;
    } const faelle[] = {
        {"select r0", waehle(0), links, ton(2)},
        {"select r1", waehle(1), links, ton(3)},
        {"select r2", waehle(2), links, ton(4)},
        {"select r3", waehle(3), links, ton(5)},
        {"walk r0", gehen(0), rechts, ton(7)},
        {"walk r1", gehen(1), rechts, ton(8)},
        {"walk r2", gehen(2), rechts, ton(9)},
        {"walk r3", gehen(3), rechts, ton(10)},
        {"walk unanswered",
         [] {
             const int eingangsWurf = Zufall();
             Zufall();
             Zufall();
             // Both rolls miss, so the walk must stay silent.
             return eingangsWurf % 10 != 5 && Zufall() % 10 != 5;
         },
         rechts, {}},
        {"entrance r0", eingang(0), zumEingang, ton(7)},
        {"entrance r1", eingang(1), zumEingang, ton(8)},
        {"entrance r2", eingang(2), zumEingang, ton(9)},
        {"entrance r3", eingang(3), zumEingang, ton(10)},
        {"run r3", eingang(3), doppelt, ton(10)},
        {"activate a slot", [] { return true; }, [] { Links(373 + 83 + 40, 700); }, ton(6)},
        {"narrow to a slot", [] { return true; },
         [] {
             Maus(373 + 83 + 40, 700);
             MausRechtsGedrueckt = 1;
             InterfaceSteuerung();
         },
         ton(6)},
    };
    SetupWerte.EINHEIT_ANTWORTET = 1;
    Sprache = 0;
    TonMitschnitt toene({}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25});
    for (const Fall& f : faelle) {
        // Clears every record, the entrance and the slots between cases, so each case starts from
        // the same state.
        std::memset(Figuren, 0, sizeof Figuren);
        StadtGitter[30][40].Eingang = 0;
        for (int32_t& id : AuswahlSlots) id = KEINE_FIGUR;
        AuswahlIndex = 0;
        FigurRecord& m = ImSlot(1, 2, 5, 300, 400);
        m.Ausgewaehlt = 1;
        SaatFuer(f.ziehungen);
        // Takes what earlier steps started, so only the click's own sounds are compared.
        toene.Gestartet();
        f.klick();
        EXPECT_EQ(toene.Gestartet(), f.toene) << f.name;
    }
}

TEST_F(SteuerungTest, LeftClickWithAnItemOnTheMouseDropsItThroughTheActiveMember)
{
    FigurRecord& a = ImSlot(0, 0, 1, 120, 130);
    a.Wegpunkt[0] = 125;
    Figur(3, 11, 300, 400);
    CursorItem = 1030;
    AuswahlRahmenAktiv = 1;
    Links(512, 384);
    // With an item on the mouse, the left click sends the active member off to drop it, with
    // Befehl 4 and a target of 125, 130. The x of 125 comes from the waypoint set here.
    EXPECT_EQ(a.Befehl, 4);
    EXPECT_EQ(a.Ziel[0], 125.0f);
    EXPECT_EQ(a.Ziel[2], 130.0f);
    EXPECT_EQ(Figuren[3].Ausgewaehlt, 0);  // the click selected nobody
    EXPECT_EQ(AuswahlRahmenAktiv, 0);
    // Index 3 holds no member, so the same click selects the townsman instead.
    AuswahlIndex = 3;  // no member: the click selects instead
    Links(512, 384);
    EXPECT_EQ(Figuren[3].Ausgewaehlt, 1);
}

TEST_F(SteuerungTest, SquadBarDropActivateNarrowAndCamera)
{
    FigurRecord& a = ImSlot(0, 0, 1, 40, 50);
    FigurRecord& b = ImSlot(1, 1, 2);
    a.Ausgewaehlt = b.Ausgewaehlt = 1;
    // Slot 1's x, 496, is 373 plus one step of 83 plus 40 into the slot.
    const int slot1 = 373 + 83 + 40;

    // An item dropped on slot 1 goes into b's first empty backpack slot.
    b.Inventar[0][0].ItemId = 1002;
    CursorItem = 1030;
    CursorItemAnzahl = 4;
    Links(slot1, 700);
    EXPECT_EQ(b.Inventar[0][1].ItemId, 1030);
    EXPECT_EQ(b.Inventar[0][1].ItemAnzahl, 4);
    EXPECT_EQ(CursorItem, 0);
    EXPECT_EQ(CursorItemAnzahl, 0);
    // A full backpack keeps it on the mouse; so does a freed member whose id a floor item took.
    for (auto& reihe : {0, 1})
        for (ItemSlot& s : b.Inventar[reihe]) s.ItemId = 1002;
    CursorItem = 1031;
    Links(slot1, 700);
    EXPECT_EQ(CursorItem, 1031);
    EXPECT_EQ(MausLinksGedrueckt, 0);
    for (ItemSlot& s : b.Inventar[1]) s.ItemId = 0;
    // A floor item took b's id, so the record no longer counts as a member and the drop is
    // refused.
    b.Typ = 1031;
    Links(slot1, 700);
    EXPECT_EQ(CursorItem, 1031);
    EXPECT_EQ(b.Inventar[1][0].ItemId, 0);
    b.Typ = 2;
    CursorItem = 0;

    // Activating slot 1, but not for a dead member.
    Links(slot1, 700);
    EXPECT_EQ(AuswahlIndex, 1);
    AuswahlIndex = 0;
    b.Gesundheit = 0;
    // A dead member's slot cannot be made active.
    Links(slot1, 700);
    EXPECT_EQ(AuswahlIndex, 0);
    b.Gesundheit = 100;

    // A double click moves the camera over a, and the right click narrows the selection to b.
    Maus(373 + 10, 700);
    MausLinksDoppelklick = 1;
    InterfaceSteuerung();
    EXPECT_EQ(Cam.Auge[0], 40.0f);
    EXPECT_EQ(Cam.Auge[2], -120.0f);
    EXPECT_EQ(AuswahlSlots[1], b.Id);
    Maus(slot1, 700);
    MausRechtsGedrueckt = 1;
    InterfaceSteuerung();
    // The right click on slot 1 narrows the selection to b alone and unselects a.
    EXPECT_EQ(AuswahlSlots[0], b.Id);
    EXPECT_EQ(AuswahlSlots[1], KEINE_FIGUR);
    EXPECT_EQ(a.Ausgewaehlt, 0);
    EXPECT_EQ(b.Ausgewaehlt, 1);
    EXPECT_EQ(Marker(), 0);  // the right press gave no order
}

}  // namespace
