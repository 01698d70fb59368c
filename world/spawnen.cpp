/*
 * Fills free figure records of the current town with new figures: residents, hostiles, and fixed
 * figures at the map's Eingang-2 cells, whose goods come from HaendlerGruppen. ErzeugeFiguren
 * claims records in that order, each time the next one with Aktiv 0. The builders set Aktiv to 1,
 * which keeps a record from being claimed twice. Random placement marks its cell Belegt in
 * StadtGitter so later figures avoid it, and every random choice draws from Zufall.
 */
#include "world/spawnen.h"

#include <cstring>
#include <vector>

#include "framework/frame.h"
#include "platform/random.h"
#include "world/figur_hilfen.h"
#include "world/item_regeln.h"

namespace {

// The count is narrowed to 8 bits, so 300 would become 44.
void SetzeSlot(ItemSlot& s, int item, int anzahl) {
    s.ItemId = static_cast<int16_t>(item);
    s.ItemAnzahl = static_cast<uint8_t>(anzahl);
}

void LeereInventar(FigurRecord& f) {
    for (auto& reihe : f.Inventar)
        for (ItemSlot& s : reihe) SetzeSlot(s, 0, 0);
}

// The part of a new townsperson or hostile that both share (the inventory is the caller's).
void GemeinsamerStart(FigurRecord& f) {
    f.Aktiv = 1;
    f.Anzahl = 1;
    f.ZielId = KEINE_FIGUR;
    f.Ausgewaehlt = f.Wartet = f.SprechAuftrag = f.Stationiert = 0;
    f.SpruchZeile = 32000;
    f.SpruchTimer = 0;
    // Stufe is 1 to 4; Stadtbewohner afterwards raises a type-16 resident to 10.
    f.Stufe = static_cast<uint8_t>(Zufall() % 4 + 1);
    f.ABCSchutz = f.LabelAnzeigen = f.AnimTakt = 0;
    f.Phase = 0.0f;
    for (int k = 0; k < 3; ++k) f.AuftragsZiel[k] = f.EingangsZiel[k] = -100.0f;
    f.Aussehen[4] = f.Aussehen[3] = 0;
    f.Aussehen[2] = static_cast<uint8_t>(Zufall() % 10);
    f.Aussehen[1] = static_cast<uint8_t>(Zufall() % 10);
    f.Aussehen[0] = static_cast<uint8_t>(Zufall() % 10);
    f.Zustand = f.Befehl = 1;
    f.AnimLaenge = 12;
    f.AnimBild = 0;
    f.Gesundheit = 100;
    f.Nahrung = 10;
    f.Wasser = 5;
    f.ImKampf = f.HeilAuftrag = f.EigeneFigur = 0;
}

bool PlatzFrei(int x, int z) {
    return ImGitter(x, z) && StadtGitter[x][z].Blockiert == 0 && StadtGitter[x][z].Belegt == 0 &&
           StadtGitter[x][z].Eingang == 0 && BodenGitter[x][z] == 1;
}

// Up to 1000 tries of a random cell in 10..99; after 1000 failures the last try is used anyway.
void Platziere(FigurRecord& f) {
    int x = 0, z = 0;
    bool frei = false;
    for (int versuch = 0; versuch < 1000 && !frei; ++versuch) {
        // Zufall() % 90 gives 0 to 89, so x runs from 100 to 990 in steps of 10. The cell x / 10
        // is 10 to 99, and the world position is ten times the cell.
        x = (Zufall() % 90) * 10 + 100;
        z = (Zufall() % 90) * 10 + 100;
        frei = PlatzFrei(x / 10, z / 10);
    }
    f.Position[0] = f.Ziel[0] = f.Wegpunkt[0] = static_cast<float>(x);
    f.Position[1] = f.Ziel[1] = f.Wegpunkt[1] = 0.0f;
    f.Position[2] = f.Ziel[2] = f.Wegpunkt[2] = static_cast<float>(z);
    // Set even when every try failed; this mark is what makes later calls avoid the cell.
    StadtGitter[x / 10][z / 10].Belegt = 1;
}

// A trader's goods come with their full count, any other item as one; the newer rat too.
int ZufallsItemAnzahl(int item) { return item == 1191 ? 1 : VolleAnzahl(item, 1); }

// Puts the item into slot p and adds its value to Ruestung, so Ruestung has to be reset before the
// first call for a figure.
void RuestePlatz(FigurRecord& f, InventarPlatz p, int item, int anzahl, int ruestung) {
    SetzeSlot(Platz(f, p), item, anzahl);
    f.Ruestung = static_cast<uint8_t>(f.Ruestung + ruestung);
}

void Stadtbewohner(FigurRecord& f) {
    // The inventory and Ruestung are reset before anything is added, so a reused record starts
    // bare.
    LeereInventar(f);
    GemeinsamerStart(f);
    f.Erfahrung = 0;
    f.Ruestung = 0;
    for (int k = 0; k < 8; ++k) f.TeilModelle[k] = 2049;
    static constexpr int16_t kTypen[6] = {10, 11, 12, 17, 16, 18};
    f.Typ = kTypen[Zufall() % 6];
    // The tutorial forces type 11, but the random type is still drawn first, so the later draws
    // stay the same.
    if (TutorialSchritt != 0) f.Typ = 11;
    Platziere(f);
    f.NamensIndex = static_cast<int16_t>(Zufall() % 250);
    // Only type 16 gets equipment: Stufe 10 and seven fixed slots whose Ruestung adds up to 35. In
    // rows 0 and 1, slots 0 to 3 each get a random item from 1000 to 1191 with a 6 in 10 chance
    // (Zufall() % 10 is 4 to 9).
    if (f.Typ != 16) return;
    f.Stufe = 10;
    RuestePlatz(f, Koerper, 1027, 1, 20);
    RuestePlatz(f, Hose, 1046, 1, 5);
    RuestePlatz(f, Stiefel, 1045, 1, 3);
    RuestePlatz(f, Handschuhe, 1047, 1, 2);
    RuestePlatz(f, Helm, 1044, 1, 5);
    RuestePlatz(f, Hand, 1029, 1, 0);
    RuestePlatz(f, Munition, 1028, 99, 0);
    for (int reihe = 0; reihe < 2; ++reihe)
        for (int s = 0; s < 4; ++s)
            if (Zufall() % 10 > 3) {
                const int item = 1000 + Zufall() % 192;
                SetzeSlot(f.Inventar[reihe][s], item, ZufallsItemAnzahl(item));
            }
}

void Feind(FigurRecord& f) {
    LeereInventar(f);
    // Loot comes only at a SonderOrt. Every hit writes slot [0][0], so a later hit replaces an
    // earlier one and at most one loot item remains. The supplies share slot [0][1] in the same
    // way.
    if (SonderOrt != 0) {
        static constexpr int kBeute[13] = {1006, 1013, 1019, 1036, 1037, 1008, 1003,
                                           1012, 1007, 1038, 1001, 1087, 1092};
        for (int b : kBeute)
            if (Zufall() % 5 == 0) SetzeSlot(f.Inventar[0][0], b, VolleAnzahl(b, 1));
        // Kits and ammunition come partly used: 1 up to the full count.
        static constexpr int kVorrat[3] = {1000, 1022, 1028};
        for (int v : kVorrat)
            if (Zufall() % 3 == 0) SetzeSlot(f.Inventar[0][1], v, Zufall() % VolleAnzahl(v, 1) + 1);
    }
    f.Ruestung = 0;
    // Outside the tutorial, each piece comes with a 1 in 10 chance.
    if (TutorialSchritt == 0) {
        if (Zufall() % 10 == 0) RuestePlatz(f, Stiefel, 1045, 1, 3);
        if (Zufall() % 10 == 0) RuestePlatz(f, Handschuhe, 1047, 1, 2);
        if (Zufall() % 10 == 0) RuestePlatz(f, Helm, 1044, 1, 5);
        if (Zufall() % 10 == 0) RuestePlatz(f, Helm, 1103, 1, 8);
        if (Zufall() % 10 == 0) RuestePlatz(f, Hand, 1035, 1, 0);
    }
    // GemeinsamerStart leaves the inventory and Ruestung alone, so it can run after the equipment
    // is set.
    GemeinsamerStart(f);
    f.TeilModelle[0] = 0;
    // 10 lies outside the 0 to 9 range that GemeinsamerStart draws.
    if (SonderOrt != 0) f.Aussehen[2] = f.Aussehen[1] = 10;
    static constexpr int16_t kTypen[3] = {13, 14, 15};
    f.Typ = kTypen[Zufall() % 3];
    Platziere(f);
    f.NamensIndex = static_cast<int16_t>(Zufall() % 250);
}

// A group applies in the towns listed in staedte. For each slot, a draw r in 0 to m-1 picks
// waren[r], and a draw of waren.size() or more gives nothing. Each slot therefore gets an item
// with chance waren.size() / m, for example 16 / 20 for the first group.
struct Gruppe {
    std::vector<int> staedte;
    int m;
    std::vector<std::pair<int, int>> waren;  // r -> (item, count)
};

// Built once, on the first call, as a function-local static.
const std::vector<Gruppe>& HaendlerGruppen() {
    static const std::vector<Gruppe> gruppen = [] {
        std::vector<Gruppe> g;
        g.push_back({{0, 6, 9, 10, 12, 16, 19}, 20, {}});
        for (int item : {1002, 1004, 1005, 1014, 1016, 1018, 1048, 1050, 1051, 1052, 1053, 1055, 1057, 1058,
                         1059, 1080})
            g.back().waren.push_back({item, 1});
        g.push_back({{4, 9, 10, 11, 13, 16}, 8, {{1082, 1}, {1083, 1}, {1084, 1}, {1085, 1}, {1086, 1}}});
        g.push_back({{2, 9, 10, 15, 16}, 10, {{1039, 1}, {1041, 1}, {1042, 1}, {1043, 1}, {1040, 1}, {1035, 1}}});
        g.push_back({{3, 7, 9, 10, 11, 16},
                     24,
                     {{1006, 1}, {1013, 3}, {1019, 4}, {1036, 5}, {1037, 7}, {1008, 9}, {1003, 12}, {1012, 0},
                      {1007, 0}, {1038, 0}, {1001, 0}, {1087, 2}, {1092, 2}, {1191, 5}}});
        g.push_back({{9, 10, 16, 17},
                     16,
                     {{1028, 30}, {1035, 1}, {1100, 1}, {1029, 1}, {1030, 1}, {1031, 1}, {1032, 1}, {1033, 1}, {1034, 1}}});
        g.push_back({{4, 5, 9, 10, 14, 16},
                     16,
                     {{1000, 30}, {1022, 15}, {1087, 2}, {1035, 1}, {1165, 1}, {1166, 1}, {1080, 1}}});
        g.push_back({{8, 9, 10, 16}, 40, {}});
        for (int item : {1046, 1108, 1109, 1110, 1025, 1026, 1027, 1190, 1044, 1106, 1103, 1107, 1045, 1111, 1112,
                         1113, 1047, 1114, 1115, 1116, 1017})
            g.back().waren.push_back({item, 1});
        g.push_back({{1, 9, 10, 12, 15, 16, 18}, 26, {{1049, 1}}});
        for (int r = 1; r <= 12; ++r) g.back().waren.push_back({1067 + r, 1});
        g.back().waren.push_back({1081, 1});
        return g;
    }();
    return gruppen;
}

// Stands exactly at cell (x, z), at ten world units per cell. It does not go through Platziere, so
// its cell is not marked Belegt.
void FesteFigur(FigurRecord& f, int x, int z) {
    f.Aktiv = 1;
    f.TeilModelle[0] = 9001;
    f.Position[0] = f.Ziel[0] = f.Wegpunkt[0] = 10.0f * static_cast<float>(x);
    f.Position[1] = f.Ziel[1] = f.Wegpunkt[1] = 0.0f;
    f.Position[2] = f.Ziel[2] = f.Wegpunkt[2] = 10.0f * static_cast<float>(z);
    f.Gesundheit = 100;
    f.Nahrung = 10;
    f.Wasser = 5;
    f.NamensIndex = static_cast<int16_t>(Zufall() % 250);
    f.ZielId = KEINE_FIGUR;
    f.Typ = 9999;
    f.Stufe = 1;
    f.Anzahl = 1;
    f.Zustand = f.Befehl = 1;
    f.AnimLaenge = 12;
    f.AnimBild = 0;
    f.SpruchZeile = 32000;
    f.Aussehen[4] = f.Aussehen[3] = 0;
    f.Aussehen[2] = static_cast<uint8_t>(Zufall() % 10);
    f.Aussehen[1] = static_cast<uint8_t>(Zufall() % 10);
    f.Aussehen[0] = static_cast<uint8_t>(Zufall() % 10);
    f.Ausgewaehlt = f.EigeneFigur = f.ImKampf = f.HeilAuftrag = f.Stationiert = f.Wartet = f.LabelAnzeigen =
        f.SprechAuftrag = f.ABCSchutz = 0;
    for (int reihe = 0; reihe < 2; ++reihe)
        for (ItemSlot& s : f.Inventar[reihe]) SetzeSlot(s, 0, 0);
    SetzeSlot(Platz(f, Koerper), 1027, 1);
    SetzeSlot(Platz(f, Hose), 1046, 1);
    SetzeSlot(Platz(f, Stiefel), 1045, 1);
    SetzeSlot(Platz(f, Handschuhe), 1047, 1);

    const int stadt = AktuelleStadt;
    // Every group that lists the current town draws for every slot of rows 0 and 1, and a later
    // group's hit replaces an earlier one. Town 9 is in all eight groups, so each of its slots
    // gets eight draws; town 0 is only in the first group.
    for (int reihe = 0; reihe < 2; ++reihe)
        for (ItemSlot& s : f.Inventar[reihe])
            for (const Gruppe& g : HaendlerGruppen()) {
                bool drin = false;
                for (int st : g.staedte) drin = drin || st == stadt;
                if (!drin) continue;
                const int r = Zufall() % g.m;
                if (r < static_cast<int>(g.waren.size())) SetzeSlot(s, g.waren[r].first, g.waren[r].second);
            }
}

}  // namespace

// Example: ErzeugeFiguren(8, 0) in a town with Besitzer 0 and no SonderOrt fills 8 free records
// with residents, skips hostiles, then adds one fixed figure per Eingang-2 cell.
void ErzeugeFiguren(int32_t bewohner, int32_t feinde) {
    int gemacht = 0;
    // Stops at the count or at the end of the array. With fewer free records, fewer figures are
    // made and the caller is not told.
    for (int i = 0; i < FIGUREN_ANZAHL && gemacht < bewohner; ++i) {
        if (Figuren[i].Aktiv != 0) continue;
        Stadtbewohner(Figuren[i]);
        ++gemacht;
    }
    // Hostiles are made only in a town with Besitzer 2 or at a SonderOrt; otherwise feinde is
    // ignored.
    if (AktuelleStadtRecord().Besitzer == 2 || SonderOrt != 0) {
        gemacht = 0;
        for (int i = 0; i < FIGUREN_ANZAHL && gemacht < feinde; ++i) {
            if (Figuren[i].Aktiv != 0) continue;
            Feind(Figuren[i]);
            ++gemacht;
        }
    }
    for (int x = 0; x < GITTER_GROESSE; ++x)
        for (int z = 0; z < GITTER_GROESSE; ++z) {
            if (StadtGitter[x][z].Eingang != 2) continue;
            const int i = FreieFigur();
            // A negative index is skipped, so this cell then gets no figure.
            if (i < 0) continue;
            FesteFigur(Figuren[i], x, z);
        }
}
