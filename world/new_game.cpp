/*
 * Starts a new game from a town-state template and a town map. PruefeSpielStart reads both files
 * itself, checks their exact sizes and looks in the template for a figure record whose Aktiv byte
 * is 0. StarteSpiel relies on that check: it ignores the readers' results and puts the own figure
 * into the record FreieFigur returns. StarteSpiel clears the globals and figures, loads the two
 * files, fills the world map and town table from kStadtStart, sets up light 0, numbers the
 * figures, and creates the own figure and, if asked, the town's figures. StarteStadtNull runs the
 * check, the black screen and the start in that order.
 */
#include "world/new_game.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/frame.h"
#include "framework/shell.h"
#include "platform/os.h"
#include "platform/random.h"
#include "world/anzeige.h"
#include "world/enemy_army.h"
#include "world/gamefiles.h"
#include "world/records.h"
#include "world/sky.h"
#include "world/spawnen.h"

namespace {

// The starting values of towns 0..19 (the water income is kBasisWasserZufluss).
struct StadtStart {
    // Copied field by field into StadtRecord by FuelleWeltKarteUndStaedte. verseuchung is used
    // only for a contaminated start, and feinde goes into Besatzung[0].
    uint8_t namenIndex, besitzer, verseuchung, bewohner;
    int16_t nahrungsTier, nahrung, wasser;
    uint8_t feinde;
};
// Indexed by town number, and only the first STAEDTE_BENUTZT entries are read. Entry 19 is the
// only one with besitzer 2 and a nonzero feinde. Besitzer 2 is one of the cases in which
// ErzeugeFiguren creates hostiles.
constexpr StadtStart kStadtStart[20] = {
    {7, 0, 0, 8, 0, 0, 0, 0},   {2, 0, 0, 5, 0, 0, 0, 0},   {13, 0, 0, 4, 0, 0, 0, 0},  {3, 0, 0, 4, 0, 0, 0, 0},
    {4, 0, 0, 4, 0, 0, 0, 0},   {18, 0, 8, 8, 0, 0, 0, 0},  {12, 0, 0, 8, 0, 0, 0, 0},  {9, 0, 0, 8, 0, 0, 0, 0},
    {8, 0, 0, 8, 0, 0, 0, 0},   {0, 0, 0, 25, 0, 0, 0, 0},  {15, 0, 0, 8, 0, 0, 3, 0},  {11, 0, 47, 8, 0, 0, 0, 0},
    {1, 0, 32, 8, 0, 0, 0, 0},  {17, 0, 0, 4, 0, 0, 0, 0},  {6, 0, 63, 8, 0, 0, 0, 0},  {14, 0, 0, 8, 0, 0, 0, 0},
    {16, 0, 0, 8, 0, 0, 0, 0},  {5, 0, 0, 8, 0, 0, 0, 0},   {10, 0, 0, 8, 0, 0, 0, 0},  {19, 2, 0, 6, 1013, 3, 0, 1},
};

// Shows the message in a box and returns false, so each failed check in PruefeSpielStart ends in a
// single return statement.
bool Misslungen(const std::string& fehler) {
    os::MessageBox(fehler, "Fehler!");
    return false;
}

void ErzeugeEigeneFigur(FigurRecord& f, const SpielStart& start) {
    f.Aktiv = 1;
    f.TeilModelle[0] = 2000;
    // Position, target and waypoint all start at the same point (600, 0, 0).
    for (float* v : {f.Position, f.Ziel, f.Wegpunkt}) {
        v[0] = 600.0f;
        v[1] = 0.0f;
        v[2] = 0.0f;
    }
    f.Gesundheit = 100;
    f.Nahrung = 10;
    f.Wasser = 5;
    f.NamensIndex = 0;
    f.ZielId = KEINE_FIGUR;
    f.Typ = 1;
    f.Ausgewaehlt = 0;
    f.EigeneFigur = 1;
    f.Wartet = f.ImKampf = f.HeilAuftrag = f.SprechAuftrag = 0;
    f.Stationiert = 0;
    f.Anzahl = 1;
    f.Stufe = start.eigeneStufe;
    f.LabelAnzeigen = 0;
    f.Zustand = 1;
    f.Befehl = 1;
    f.AnimLaenge = 12;
    f.AnimBild = 0;
    f.SpruchZeile = KEINE_FIGUR;
    // The sliders are stored first, third, second, so slider n lands in body part n.
    f.Aussehen[0] = uint8_t(AussehenWahl[0]);
    f.Aussehen[1] = uint8_t(AussehenWahl[2]);
    f.Aussehen[2] = uint8_t(AussehenWahl[1]);
    f.Aussehen[3] = f.Aussehen[4] = 0;
    f.ABCSchutz = 0;
    f.Erfahrung = 0;
    // The whole inventory is zeroed before the three starting slots are copied from start.gepaeck
    // into row 0, so nothing of the record's earlier content remains.
    std::memset(f.Inventar, 0, sizeof f.Inventar);
    for (int k = 0; k < 3; ++k) f.Inventar[0][k] = start.gepaeck[k];
}

// The game state of a fresh start. Besides what a start always clears, a conversation, a close-up
// scene and an item on the mouse of the game before are ended: a death in a conversation, back to
// the menu and a new game would otherwise start with orders and mouse-look off.
void SetzeSpielZurueck(uint8_t tutorialSchritt) {
    StadtBildGezeichnet = 0;
    LieferAnimation.Anzahl = 0;
    LoescheSchwebeAnzeigen();
    GespraechsPhase = 0;
    MeldungsPanelAktiv = 0;
    HinweisSichtbar = 0;
    HinweisNummer = 0;
    std::fill(std::begin(HinweisGezeigt), std::end(HinweisGezeigt), uint8_t(0));
    SpielEnde = 0;
    InteraktionsModus = 0;
    GespraechsPartner = 0;
    GespraechsFigur = 0;
    CursorItem = 0;
    CursorItemAnzahl = 0;

    FeindStaerke = 100;
    std::fill(std::begin(ZeilenTimer), std::end(ZeilenTimer), 0);
    InfoPanelZaehler = 0;
    std::fill(std::begin(MenueZaehler), std::end(MenueZaehler), 0);
    MenueSeitenVersatz = 0;
    SonderOrt = 0;
    RegenAktiv = 1;
    MausLinksGedrueckt = MausLinksDoppelklick = MausLinksLosgelassen = 0;
    MausRechtsGedrueckt = MausRechtsDoppelklick = MausRechtsLosgelassen = 0;
    AktuelleStadt = 0;
    TagZaehler = 0;
    TagRichtung = 0;
    std::fill(std::begin(HudSchieber), std::end(HudSchieber), 360);
    SpielModus = 1000;
    // The cursor is 5 while the game loads; StarteSpiel sets it to 2 as its last step.
    SetzeCursor(5);
    BefehlsModus = 3;
    TutorialSchritt = tutorialSchritt;
}

}  // namespace

// Every world cell becomes terrain 1 with no town and no marks. Then each used town's cell from
// kStadtZellen gets that town's id, and only town 0's cell carries ParteiHier and StadtZeichen.
// With verseucht false every town's Verseuchung is 0; with it true, town 11 starts at 47 and town
// 14 at 63.
void FuelleWeltKarteUndStaedte(bool verseucht) {
    for (auto& spalte : WeltRaster) {
        for (WeltFeld& f : spalte) {
            f.Gelaende = 1;
            f.StadtId = KEINE_STADT;
            f.ParteiHier = 0;
            f.StadtZeichen = 0;
        }
    }
    for (int i = 0; i < STAEDTE_BENUTZT; ++i) WeltRaster[kStadtZellen[i].spalte][kStadtZellen[i].reihe].StadtId = i;
    WeltFeld& start = WeltRaster[kStadtZellen[0].spalte][kStadtZellen[0].reihe];
    start.ParteiHier = 1;
    start.StadtZeichen = 1;

    for (int i = 0; i < STAEDTE_BENUTZT; ++i) {
        const StadtStart& s = kStadtStart[i];
        StadtRecord& t = StadtTabelle[i];
        t.TageOffen = 0;
        t.NamenIndex = s.namenIndex;
        t.Besitzer = s.besitzer;
        t.Verseuchung = verseucht ? s.verseuchung : 0;
        t.Bewohner = s.bewohner;
        t.NahrungsTier = s.nahrungsTier;
        t.Stationiert = 0;
        t.Nahrung = s.nahrung;
        t.WasserZufluss = kBasisWasserZufluss[i];
        t.Wasser = s.wasser;
        t.Pumpe = 0;
        t.Besatzung[0] = s.feinde;
        // Only Besatzung[0] comes from the table; slots 1 to 4 are cleared.
        std::fill(t.Besatzung + 1, t.Besatzung + 5, uint8_t(0));
        t.GitterBreite = GITTER_GROESSE;
        t.GitterHoehe = GITTER_GROESSE;
    }
}

// Reads both files whole rather than through the readers, so a missing or wrongly sized file is
// reported before any game state changes. The figure block follows the container block in the
// template. Record i's Aktiv byte therefore lies at sizeof(Behaelter) + i * sizeof(FigurRecord) +
// offsetof(FigurRecord, Aktiv). The first record with a 0 there ends the search with true.
bool PruefeSpielStart(const SpielStart& start) {
    std::vector<uint8_t> vorlage, karte;
    const std::string v = start.vorlage, k = start.karte;
    if (!os::ReadFile(v, vorlage)) return Misslungen("Datei nicht lesbar: " + v);
    if (vorlage.size() != STADTZUSTANDDATEI_GROESSE) return Misslungen("Datei beschaedigt: " + v);
    if (!os::ReadFile(k, karte)) return Misslungen("Datei nicht lesbar: " + k);
    if (karte.size() != STADTDATEI_GROESSE) return Misslungen("Datei beschaedigt: " + k);
    const size_t figuren = sizeof(Behaelter);
    for (int i = 0; i < FIGUREN_ANZAHL; ++i) {
        if (vorlage[figuren + size_t(i) * sizeof(FigurRecord) + offsetof(FigurRecord, Aktiv)] == 0) return true;
    }
    return Misslungen("Kein freier Platz fuer die eigene Figur: " + v);
}

void StarteSpiel(const SpielStart& start) {
    SetzeSpielZurueck(start.tutorialSchritt);

    // The figures and the ground map are cleared first because a reader that fails leaves its
    // arrays as they were. A failed read then leaves empty records, not the previous game's.
    for (FigurRecord& f : Figuren) {
        f.Aktiv = 0;
        f.TeilModelle[0] = 0;
        f.Typ = 0;
        std::memset(f.Inventar, 0, sizeof f.Inventar);
    }
    std::memset(BodenKarte, 0, sizeof BodenKarte);
    // Both files were checked by the caller.
    LeseStadtZustandDatei(start.vorlage);
    LeseStadtDatei(start.karte);
    // Set after the map is read, since LeseStadtDatei replaces StadtGitter whole.
    StadtGitter[0][0].Blockiert = 1;
    StadtNachLaden();  // plants, container numbers, the two overlay tiles
    Cam.StadtStart();
    FuelleWeltKarteUndStaedte(start.verseucht);
    // The hostile army starts on town 19's world cell.
    FeindArmeePosition[0] = kStadtZellen[19].spalte;
    FeindArmeePosition[1] = kStadtZellen[19].reihe;

    // Every light is switched off, then light 0 alone is set up: white, at (640, 500, 640), with
    // reach 1280.
    for (LichtRecord& l : LichtZustand) l.Aktiv = 0;
    LichtRecord& sonne = LichtZustand[0];
    sonne.Aktiv = 1;
    sonne.Index = 0;
    sonne.Farbe[0] = sonne.Farbe[1] = sonne.Farbe[2] = 1.0f;
    sonne.Position[0] = 640.0f;
    sonne.Position[1] = 500.0f;
    sonne.Position[2] = 640.0f;
    sonne.Reichweite = 1280.0f;
    sonne.Daempfung[0] = 0.0f;
    sonne.Daempfung[1] = 0.1f;
    sonne.Daempfung[2] = 0.0f;
    // No figure is selected at the start.
    std::fill(std::begin(AuswahlSlots), std::end(AuswahlSlots), KEINE_FIGUR);
    VerteileWolken();

    // Ids are index + 1, as a journey numbers them, so no figure has the id 0 ("no partner").
    for (int i = 0; i < FIGUREN_ANZAHL; ++i) {
        FigurRecord& f = Figuren[i];
        f.Id = int16_t(i + 1);
        f.SpruchZeile = KEINE_FIGUR;
        // This loop runs over every record after the template was loaded. It replaces each loaded
        // figure's Stufe with a random 1 to 10 and its Aussehen[1] with 0 to 2.
        f.Stufe = uint8_t(Zufall() % 10 + 1);
        f.ZielId = KEINE_FIGUR;
        f.Aussehen[1] = uint8_t(Zufall() % 3);
    }
    // Runs after the numbering loop, so the own figure keeps its id index + 1 but its Stufe
    // becomes start.eigeneStufe. FreieFigur's result is used directly as an index, which relies on
    // the free record PruefeSpielStart found in the template.
    ErzeugeEigeneFigur(Figuren[FreieFigur()], start);
    // Runs after the own figure has taken its record. Residents fill free records up to town 0's
    // Bewohner (8 from kStadtStart), with no hostiles. ErzeugeFiguren also adds its fixed figures
    // at the map's Eingang-2 cells.
    if (start.bewohnerErzeugen) ErzeugeFiguren(StadtTabelle[0].Bewohner, 0);
    SetzeCursor(2);
}

// Builds the start for town 0 and checks it first. A missing or damaged file shows a message and
// returns false while the current game is left as it was; only after the check is the screen
// blanked and the game started.
bool StarteStadtNull() {
    const SpielStart start = {"Data/Player_Data/S_Town0.dat",
                              "Data/Towns/town0.dat",
                              0,
                              true,
                              1,
                              {{1008, 9, 0}, {1012, 2, 0}, {1035, 1, 0}},  // O_Fleisch, O_Leere_Flasche, O_Messer
                              true};
    if (!PruefeSpielStart(start)) return false;
    ZeigeSchwarzbild();
    StarteSpiel(start);
    return true;
}
