/*
 * Describes every saved record's fields by name, offset, total size and element size, so a byte
 * offset inside a record can be turned into a readable path. The FELD macro builds each entry from
 * offsetof and sizeof. An entry can point to another table for the elements it holds:
 * FigurRecord.Inventar points to the ItemSlot table, and SpielGlobalsBlock.SetupWerte to the
 * SetupBlock table. FeldAn walks one table, picks the field that covers the byte, turns the
 * remainder into an array index and recurses into the element's table. IndexText formats the
 * indexes.
 */
#include "world/record_felder.h"

#include <cstddef>
#include <iterator>
#include <type_traits>

#include "world/records.h"

namespace {

// Size of the innermost element. remove_all_extents strips every array dimension, so a
// multi-dimensional field such as Inventar counts single ItemSlots, and FeldAn writes one flat
// index over all its rows. For a field that is not an array, this is the field's own size.
template <typename T>
constexpr size_t ElementGroesse() { return sizeof(std::remove_all_extents_t<T>); }

// Stringizes the member name and takes its offset and its whole size through sizeof(T::f), which
// needs no object. The element size comes from the declared type, which decltype reports with its
// array extents. unter is the element's own table or nullptr.
#define FELD(T, f, unter) {#f, offsetof(T, f), sizeof(T::f), ElementGroesse<decltype(T::f)>(), unter}

}  // namespace

namespace {

// The reserved field is listed too, so its bytes are named rather than reported as a gap.
const Feld kItemSlot[] = {
    FELD(ItemSlot, ItemId, nullptr),
    FELD(ItemSlot, ItemAnzahl, nullptr),
    FELD(ItemSlot, reserved, nullptr),
};

// Reached through SpielGlobalsBlock.SetupWerte, whose entry points to kSetupBlockFelder.
const Feld kSetupBlock[] = {
    FELD(SetupBlock, FILTER, nullptr),
    FELD(SetupBlock, FILTER_2D, nullptr),
    FELD(SetupBlock, SHADOW, nullptr),
    FELD(SetupBlock, SHADOW_ENTITY, nullptr),
    FELD(SetupBlock, SHADOW_ITEM, nullptr),
    FELD(SetupBlock, SHADOW_OBJEKT, nullptr),
    FELD(SetupBlock, SHADOW_VEGETATION, nullptr),
    FELD(SetupBlock, reserved7, nullptr),
    FELD(SetupBlock, ANIM_SPEED, nullptr),
    FELD(SetupBlock, VEGETATION, nullptr),
    FELD(SetupBlock, PARTIKEL, nullptr),
    FELD(SetupBlock, BUFFER, nullptr),
    FELD(SetupBlock, COLOR, nullptr),
    FELD(SetupBlock, CLOUDS, nullptr),
    FELD(SetupBlock, FOG, nullptr),
    FELD(SetupBlock, DETAILMAP, nullptr),
    FELD(SetupBlock, SOUND, nullptr),
    FELD(SetupBlock, EINHEIT_ANTWORTET, nullptr),
    FELD(SetupBlock, SOUND_VOLUME, nullptr),
    FELD(SetupBlock, SOUND_VOLUME_SPRACHE, nullptr),
    FELD(SetupBlock, MUSIC, nullptr),
    FELD(SetupBlock, FRAMERATE, nullptr),
};

// The reserved entries stand for bytes between named members and take part in lookup like any
// field. Only the address of kItemSlotFelder is stored, which is a constant address, so this table
// can refer to a table defined further down.
const Feld kFigurRecord[] = {
    FELD(FigurRecord, LabelAnzeigen, nullptr),
    FELD(FigurRecord, Wartet, nullptr),
    FELD(FigurRecord, ImKampf, nullptr),
    FELD(FigurRecord, HeilAuftrag, nullptr),
    FELD(FigurRecord, SprechAuftrag, nullptr),
    FELD(FigurRecord, Aktiv, nullptr),
    FELD(FigurRecord, Ausgewaehlt, nullptr),
    FELD(FigurRecord, Stationiert, nullptr),
    FELD(FigurRecord, EigeneFigur, nullptr),
    FELD(FigurRecord, Erfahrung, nullptr),
    FELD(FigurRecord, Aussehen, nullptr),
    FELD(FigurRecord, Reserviert, nullptr),
    FELD(FigurRecord, reserved17, nullptr),
    FELD(FigurRecord, Id, nullptr),
    FELD(FigurRecord, TeilModelle, nullptr),
    FELD(FigurRecord, AnimBild, nullptr),
    FELD(FigurRecord, Zustand, nullptr),
    FELD(FigurRecord, AnimTakt, nullptr),
    FELD(FigurRecord, AnimLaenge, nullptr),
    FELD(FigurRecord, reserved42, nullptr),
    FELD(FigurRecord, Gesundheit, nullptr),
    FELD(FigurRecord, Nahrung, nullptr),
    FELD(FigurRecord, Wasser, nullptr),
    FELD(FigurRecord, NamensIndex, nullptr),
    FELD(FigurRecord, Befehl, nullptr),
    FELD(FigurRecord, reserved59, nullptr),
    FELD(FigurRecord, Typ, nullptr),
    FELD(FigurRecord, ZielId, nullptr),
    FELD(FigurRecord, Stufe, nullptr),
    FELD(FigurRecord, Anzahl, nullptr),
    FELD(FigurRecord, reserved66, nullptr),
    FELD(FigurRecord, Position, nullptr),
    FELD(FigurRecord, Drehung, nullptr),
    FELD(FigurRecord, Ziel, nullptr),
    FELD(FigurRecord, Wegpunkt, nullptr),
    FELD(FigurRecord, Phase, nullptr),
    FELD(FigurRecord, Inventar, &kItemSlotFelder),
    FELD(FigurRecord, AuftragsZiel, nullptr),
    FELD(FigurRecord, EingangsZiel, nullptr),
    FELD(FigurRecord, SpruchZeile, nullptr),
    FELD(FigurRecord, SpruchTimer, nullptr),
    FELD(FigurRecord, ABCSchutz, nullptr),
    FELD(FigurRecord, Ruestung, nullptr),
    FELD(FigurRecord, reserved254, nullptr),
    FELD(FigurRecord, Partikel, nullptr),
};

// Besatzung is an array, so a byte inside it gets an index.
const Feld kStadtRecord[] = {
    FELD(StadtRecord, TageOffen, nullptr),
    FELD(StadtRecord, NamenIndex, nullptr),
    FELD(StadtRecord, Besitzer, nullptr),
    FELD(StadtRecord, Verseuchung, nullptr),
    FELD(StadtRecord, Bewohner, nullptr),
    FELD(StadtRecord, NahrungsTier, nullptr),
    FELD(StadtRecord, Stationiert, nullptr),
    FELD(StadtRecord, Nahrung, nullptr),
    FELD(StadtRecord, WasserZufluss, nullptr),
    FELD(StadtRecord, Wasser, nullptr),
    FELD(StadtRecord, Pumpe, nullptr),
    FELD(StadtRecord, Besatzung, nullptr),
    FELD(StadtRecord, GitterBreite, nullptr),
    FELD(StadtRecord, GitterHoehe, nullptr),
    FELD(StadtRecord, reserved, nullptr),
};

const Feld kStadtFeld[] = {
    FELD(StadtFeld, Sound, nullptr),
    FELD(StadtFeld, Blockiert, nullptr),
    FELD(StadtFeld, reserved3, nullptr),
    FELD(StadtFeld, Eingang, nullptr),
    FELD(StadtFeld, Belegt, nullptr),
    FELD(StadtFeld, BehaelterIndex, nullptr),
    FELD(StadtFeld, VegetationErlaubt, nullptr),
    FELD(StadtFeld, reserved9, nullptr),
};

const Feld kBodenTile[] = {
    FELD(BodenTile, BasisTextur, nullptr),
    FELD(BodenTile, AlphaTextur, nullptr),
    FELD(BodenTile, BasisDrehung, nullptr),
    FELD(BodenTile, AlphaDrehung, nullptr),
};

const Feld kObjektRecord[] = {
    FELD(ObjektRecord, Aktiv, nullptr),
    FELD(ObjektRecord, reserved, nullptr),
    FELD(ObjektRecord, Position, nullptr),
    FELD(ObjektRecord, Drehung, nullptr),
    FELD(ObjektRecord, Phase, nullptr),
    FELD(ObjektRecord, Modell, nullptr),
};

const Feld kWeltFeld[] = {
    FELD(WeltFeld, Gelaende, nullptr),
    FELD(WeltFeld, ParteiHier, nullptr),
    FELD(WeltFeld, StadtZeichen, nullptr),
    FELD(WeltFeld, reserved, nullptr),
    FELD(WeltFeld, StadtId, nullptr),
};

const Feld kLichtRecord[] = {
    FELD(LichtRecord, Aktiv, nullptr),
    FELD(LichtRecord, reserved, nullptr),
    FELD(LichtRecord, Index, nullptr),
    FELD(LichtRecord, Farbe, nullptr),
    FELD(LichtRecord, Position, nullptr),
    FELD(LichtRecord, Reichweite, nullptr),
    FELD(LichtRecord, Daempfung, nullptr),
    FELD(LichtRecord, Art, nullptr),
};

const Feld kSpielGlobalsBlock[] = {
    FELD(SpielGlobalsBlock, SORT_SPEED, nullptr),
    FELD(SpielGlobalsBlock, FeindArmeePosition, nullptr),
    FELD(SpielGlobalsBlock, MusikTrack, nullptr),
    FELD(SpielGlobalsBlock, SonderOrt, nullptr),
    FELD(SpielGlobalsBlock, LetzterWParam, nullptr),
    FELD(SpielGlobalsBlock, FensterHandle, nullptr),
    FELD(SpielGlobalsBlock, InstanzHandle, nullptr),
    FELD(SpielGlobalsBlock, BeendenFlag, nullptr),
    FELD(SpielGlobalsBlock, FensterAktiv, nullptr),
    FELD(SpielGlobalsBlock, Cam, nullptr),
    FELD(SpielGlobalsBlock, MenueAusStadt, nullptr),
    FELD(SpielGlobalsBlock, SpielEnde, nullptr),
    FELD(SpielGlobalsBlock, reserved84, nullptr),
    FELD(SpielGlobalsBlock, FeindStaerke, nullptr),
    FELD(SpielGlobalsBlock, HudSchieber, nullptr),
    FELD(SpielGlobalsBlock, MenueZaehler, nullptr),
    FELD(SpielGlobalsBlock, SzenenSchieber, nullptr),
    FELD(SpielGlobalsBlock, MenueSeitenVersatz, nullptr),
    FELD(SpielGlobalsBlock, reserved148, nullptr),
    FELD(SpielGlobalsBlock, RezeptScroll, nullptr),
    FELD(SpielGlobalsBlock, RezeptWahl, nullptr),
    FELD(SpielGlobalsBlock, TagZaehler, nullptr),
    FELD(SpielGlobalsBlock, TagRichtung, nullptr),
    FELD(SpielGlobalsBlock, CursorIndex, nullptr),
    FELD(SpielGlobalsBlock, reserved176, nullptr),
    FELD(SpielGlobalsBlock, RegenAktiv, nullptr),
    FELD(SpielGlobalsBlock, MausLinksGedrueckt, nullptr),
    FELD(SpielGlobalsBlock, MausLinksDoppelklick, nullptr),
    FELD(SpielGlobalsBlock, MausRechtsGedrueckt, nullptr),
    FELD(SpielGlobalsBlock, MausRechtsDoppelklick, nullptr),
    FELD(SpielGlobalsBlock, MausLinksLosgelassen, nullptr),
    FELD(SpielGlobalsBlock, MausRechtsLosgelassen, nullptr),
    FELD(SpielGlobalsBlock, MausMitteDrehen, nullptr),
    FELD(SpielGlobalsBlock, CursorItem, nullptr),
    FELD(SpielGlobalsBlock, CursorItemAnzahl, nullptr),
    FELD(SpielGlobalsBlock, reserved196, nullptr),
    FELD(SpielGlobalsBlock, BefehlsModus, nullptr),
    FELD(SpielGlobalsBlock, InteraktionsModus, nullptr),
    FELD(SpielGlobalsBlock, SzenenFeld, nullptr),
    FELD(SpielGlobalsBlock, Schwierigkeitsgrad, nullptr),
    FELD(SpielGlobalsBlock, LinkesPanelVersatz, nullptr),
    FELD(SpielGlobalsBlock, ItemWerte, nullptr),
    FELD(SpielGlobalsBlock, reserved2228, nullptr),
    FELD(SpielGlobalsBlock, HaendlerId, nullptr),
    FELD(SpielGlobalsBlock, EintretendeFigur, nullptr),
    FELD(SpielGlobalsBlock, SzenenSumme, nullptr),
    FELD(SpielGlobalsBlock, VorratsPool, nullptr),
    FELD(SpielGlobalsBlock, HandelsSlots, &kItemSlotFelder),
    FELD(SpielGlobalsBlock, AngebotSlot, &kItemSlotFelder),
    FELD(SpielGlobalsBlock, TauschSlotsTrupp, &kItemSlotFelder),
    FELD(SpielGlobalsBlock, AuswahlRahmenAktiv, nullptr),
    FELD(SpielGlobalsBlock, AuswahlRahmenStart, nullptr),
    FELD(SpielGlobalsBlock, MaennerNamen, nullptr),
    FELD(SpielGlobalsBlock, SpielerName, nullptr),
    FELD(SpielGlobalsBlock, AuswahlSlots, nullptr),
    FELD(SpielGlobalsBlock, AuswahlIndex, nullptr),
    FELD(SpielGlobalsBlock, AktuelleStadt, nullptr),
    FELD(SpielGlobalsBlock, SpielModus, nullptr),
    FELD(SpielGlobalsBlock, VerseuchungsTakt, nullptr),
    FELD(SpielGlobalsBlock, ItemIcons, nullptr),
    FELD(SpielGlobalsBlock, ItemNamen, nullptr),
    FELD(SpielGlobalsBlock, ItemTexte, nullptr),
    FELD(SpielGlobalsBlock, GespraechsPartner, nullptr),
    FELD(SpielGlobalsBlock, GespraechsFigur, nullptr),
    FELD(SpielGlobalsBlock, SprachVariante, nullptr),
    FELD(SpielGlobalsBlock, GespraechsThema, nullptr),
    FELD(SpielGlobalsBlock, KameraKopie, nullptr),
    FELD(SpielGlobalsBlock, KartenVersatz, nullptr),
    FELD(SpielGlobalsBlock, MusikLautstaerke, nullptr),
    FELD(SpielGlobalsBlock, reserved272508, nullptr),
    FELD(SpielGlobalsBlock, SetupWerte, &kSetupBlockFelder),
};
}  // namespace

#undef FELD

// Each table couples its record's name and sizeof with its field list. std::size counts the
// entries, so adding a FELD line needs no other change.
const FeldTabelle kItemSlotFelder = {"ItemSlot", sizeof(ItemSlot), kItemSlot, std::size(kItemSlot)};
const FeldTabelle kSetupBlockFelder = {"SetupBlock", sizeof(SetupBlock), kSetupBlock, std::size(kSetupBlock)};
const FeldTabelle kFigurRecordFelder = {"FigurRecord", sizeof(FigurRecord), kFigurRecord, std::size(kFigurRecord)};
const FeldTabelle kStadtRecordFelder = {"StadtRecord", sizeof(StadtRecord), kStadtRecord, std::size(kStadtRecord)};
const FeldTabelle kStadtFeldFelder = {"StadtFeld", sizeof(StadtFeld), kStadtFeld, std::size(kStadtFeld)};
const FeldTabelle kBodenTileFelder = {"BodenTile", sizeof(BodenTile), kBodenTile, std::size(kBodenTile)};
const FeldTabelle kObjektRecordFelder = {"ObjektRecord", sizeof(ObjektRecord), kObjektRecord, std::size(kObjektRecord)};
const FeldTabelle kWeltFeldFelder = {"WeltFeld", sizeof(WeltFeld), kWeltFeld, std::size(kWeltFeld)};
const FeldTabelle kLichtRecordFelder = {"LichtRecord", sizeof(LichtRecord), kLichtRecord, std::size(kLichtRecord)};
const FeldTabelle kSpielGlobalsBlockFelder = {"SpielGlobalsBlock", sizeof(SpielGlobalsBlock), kSpielGlobalsBlock, std::size(kSpielGlobalsBlock)};

std::string IndexText(size_t i)
{
    // Appended piece by piece: "[" + std::to_string(i) trips gcc's -Wrestrict at -O3.
    std::string s = "[";
    // IndexText(12) gives [12].
    s += std::to_string(i);
    s += ']';
    return s;
}

// Scans every field instead of stopping early, so the fields need not be listed by offset. The
// first field whose range [offset, offset + groesse) holds the byte is named. Fields that end at
// or before the byte are kept as the candidate gap, and the one with the largest offset wins. Each
// result begins with a dot or a space so it can follow a block name such as Figuren[12].
std::string FeldAn(const FeldTabelle& tabelle, size_t byte)
{
    const Feld* luecke = nullptr;
    for (size_t i = 0; i < tabelle.anzahl; ++i) {
        const Feld& f = tabelle.felder[i];
        if (byte < f.offset) continue;
        if (byte >= f.offset + f.groesse) {
            // Example: with fields at offset 0 (size 2) and offset 4 (size 4), byte 3 passes the
            // first field, which becomes the gap, and lies before the second. The result is "
            // after .<first> (byte 3)".
            if (!luecke || f.offset > luecke->offset) luecke = &f;
            continue;
        }
        std::string s = std::string(".") + f.name;
        size_t rest = byte - f.offset;
        // Only arrays have an element smaller than the whole field. A byte 7 * sizeof(ItemSlot) +
        // 1 into Inventar gives index 7 and remainder 1, which the ItemSlot table then names.
        if (f.element < f.groesse) {
            s += IndexText(rest / f.element);
            rest %= f.element;
        }
        // The nested call gets the byte relative to the element, so a gap inside an element is
        // reported by its offset within that element.
        if (f.unterfeld) return s + FeldAn(*f.unterfeld, rest);
        // For a four-byte field at offset 40, byte 40 yields just .Name and byte 42 yields .Name
        // byte 2.
        if (rest) {
            s += " byte ";
            s += std::to_string(rest);
        }
        return s;
    }
    std::string stelle = "byte ";
    stelle += std::to_string(byte);
    // No field holds the byte. It is placed after the last field ending before it, which also
    // covers a byte past the record's end. In an empty table it is given only as " byte n".
    return luecke ? std::string(" after .") + luecke->name + " (" + stelle + ")" : " " + stelle;
}
