/*
 * Saves and loads three kinds of data file as the raw bytes of global arrays laid end to end, in
 * the order of a fixed block list for each kind. Lese reads the whole file, rejects any whose size
 * differs from the blocks' total, and only then copies each block in turn. Schreibe joins the
 * blocks into one buffer and hands it to a single atomic write. Static asserts tie each list's
 * total to its file size constant. StelleInDatei picks a list by file name, and Stelle maps a byte
 * offset back to an array, its indices and a field for messages.
 */
#include "world/gamefiles.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/os.h"
#include "world/record_felder.h"
#include "world/records.h"
#include "world/rezepte.h"

namespace {

struct Block {
    void* daten;
    size_t groesse;
    // For messages that point into a file: the array's name, its records' fields and its extents.
    const char* name = nullptr;
    const FeldTabelle* satz = nullptr;
    // Extents of up to three dimensions, outermost first; 0 where the array has fewer.
    size_t masse[3] = {};
};

struct KonstBlock {  // a block that is only written
    const void* daten;
    size_t groesse;
};

// A global array as a block of a file, with its name and its records' fields.
template <typename A>
constexpr Block Feldblock(A& a, const char* name, const FeldTabelle* satz) {
    // An array T[118][118] gets masse {118, 118, 0}.
    Block b{&a, sizeof a, name, satz, {}};
    if constexpr (std::rank_v<A> > 0) b.masse[0] = std::extent_v<A, 0>;
    if constexpr (std::rank_v<A> > 1) b.masse[1] = std::extent_v<A, 1>;
    if constexpr (std::rank_v<A> > 2) b.masse[2] = std::extent_v<A, 2>;
    return b;
}

template <size_t N>
constexpr size_t Summe(const Block (&bloecke)[N]) {
    size_t s = 0;
    for (const Block& b : bloecke) s += b.groesse;
    return s;
}

// A null fehler means the caller takes no text; otherwise the text replaces any earlier one.
void Melde(std::string* fehler, const std::string& text) {
    if (fehler) *fehler = text;
}

template <size_t N>
bool Lese(const std::string& pfad, const Block (&bloecke)[N], std::string* fehler) {
    std::vector<uint8_t> bytes;
    if (!os::ReadFile(pfad, bytes)) {
        Melde(fehler, "Datei nicht lesbar: " + pfad);
        return false;
    }
    const size_t erwartet = Summe(bloecke);
    // The size is checked before anything is copied, so a short or long file leaves every array as
    // it was.
    if (bytes.size() != erwartet) {
        Melde(fehler, "Datei beschaedigt: " + pfad + " hat " + std::to_string(bytes.size()) + " statt " +
                          std::to_string(erwartet) + " Bytes");
        return false;
    }
    size_t pos = 0;
    for (const Block& b : bloecke) {
        std::memcpy(b.daten, bytes.data() + pos, b.groesse);
        pos += b.groesse;
    }
    return true;
}

// B is Block or KonstBlock; only daten and groesse are used.
template <typename B, size_t N>
bool Schreibe(const std::string& pfad, const B (&bloecke)[N], std::string* fehler) {
    std::vector<uint8_t> bytes;
    for (const B& b : bloecke) {
        const auto* p = static_cast<const uint8_t*>(b.daten);
        bytes.insert(bytes.end(), p, p + b.groesse);
    }
    if (!os::WriteFileAtomic(pfad, bytes.data(), bytes.size())) {
        Melde(fehler, "Datei nicht schreibbar: " + pfad);
        return false;
    }
    return true;
}

// The order of each list is the order of the bytes in its file, so reordering entries changes the
// file layout.
constexpr Block GLOBAL_BLOECKE[] = {
    Feldblock(SpielGlobals, "SpielGlobals", &kSpielGlobalsBlockFelder),
    Feldblock(WeltRaster, "WeltRaster", &kWeltFeldFelder),
    Feldblock(StadtTabelle, "StadtTabelle", &kStadtRecordFelder),
    Feldblock(LichtZustand, "LichtZustand", &kLichtRecordFelder),
};
// A town's state is read into the caller's arrays; these name its blocks.
constexpr Block STADTZUSTAND_BLOECKE[] = {
    Feldblock(Behaelter, "Behaelter", &kItemSlotFelder),
    Feldblock(Figuren, "Figuren", &kFigurRecordFelder),
};
constexpr Block STADT_BLOECKE[] = {
    Feldblock(StadtObjekte, "StadtObjekte", &kObjektRecordFelder),
    Feldblock(StadtGitter, "StadtGitter", &kStadtFeldFelder),
    Feldblock(BodenKarte, "BodenKarte", &kBodenTileFelder),
    Feldblock(BodenGitter, "BodenGitter", nullptr),
};
static_assert(Summe(GLOBAL_BLOECKE) == GLOBALDATEI_GROESSE);
static_assert(sizeof(BehaelterBlock) + sizeof(FigurenBlock) == STADTZUSTANDDATEI_GROESSE);
static_assert(Summe(STADTZUSTAND_BLOECKE) == STADTZUSTANDDATEI_GROESSE);
static_assert(Summe(STADT_BLOECKE) == STADTDATEI_GROESSE);

// Walks the blocks, taking off each size until the byte falls inside one. Traced for T[10][4] with
// 8-byte records at byte 100: index 12; the last extent gives 12 % 4 = 0, leaving 3; the first
// gives 3; so the indices are 3 and 0, with the field at byte 4.
template <size_t N>
std::string Stelle(const Block (&bloecke)[N], size_t byte) {
    for (const Block& b : bloecke) {
        if (byte >= b.groesse) {
            byte -= b.groesse;
            continue;
        }
        // Without a field table, each byte counts as one record.
        size_t satz = b.satz ? b.satz->groesse : 1;
        size_t index = byte / satz;
        std::string s = b.name;
        if (b.masse[0]) {
            std::string indizes;
            for (int d = 2; d >= 0; --d) {
                if (!b.masse[d]) continue;
                indizes = IndexText(index % b.masse[d]) + indizes;
                index /= b.masse[d];
            }
            s += indizes;
        }
        return b.satz ? s + FeldAn(*b.satz, byte % satz) : s;
    }
    return "past the end";
}

template <size_t Laenge>
void Abschliessen(char (&text)[Laenge]) {
    // Whatever the file held, the last char becomes the terminator, so every text ends inside its
    // array.
    text[Laenge - 1] = '\0';
}

}  // namespace

std::string StelleInDatei(const std::string& pfad, size_t byte) {
    // With no '/', find_last_of gives npos and npos + 1 wraps to 0, so the whole path is the name.
    const std::string name = pfad.substr(pfad.find_last_of('/') + 1);
    auto endetAuf = [&](const char* ende) {
        const size_t n = std::strlen(ende);
        return name.size() >= n && name.compare(name.size() - n, n, ende) == 0;
    };
    if (endetAuf("global.dat")) return Stelle(GLOBAL_BLOECKE, byte);
    if (name.rfind("S_Town", 0) == 0 && endetAuf(".dat")) return Stelle(STADTZUSTAND_BLOECKE, byte);
    if (name.rfind("Town", 0) == 0 && endetAuf(".dat")) return Stelle(STADT_BLOECKE, byte);
    // Any other name gives an empty string.
    return {};
}

bool LeseGlobalDatei(const std::string& pfad, std::string* fehler) {
    // These four globals lie in the global block; they are saved before the read and put back
    // after it.
    const uint32_t fenster = FensterHandle, instanz = InstanzHandle;
    const uint8_t beenden = BeendenFlag;
    const int32_t aktiv = FensterAktiv;
    if (!Lese(pfad, GLOBAL_BLOECKE, fehler)) return false;
    // These belong to the running process, not to the one that saved.
    FensterHandle = fenster;
    InstanzHandle = instanz;
    BeendenFlag = beenden;
    FensterAktiv = aktiv;
    for (auto& name : MaennerNamen) Abschliessen(name);
    Abschliessen(SpielerName);
    for (auto& name : ItemNamen) Abschliessen(name);
    for (auto& text : ItemTexte) Abschliessen(text);
    // Only the crafting arrows move the scroll after this; the panel reads it as it stands.
    RezeptScroll = std::clamp(RezeptScroll, 0, REZEPT_SCROLL_MAX);
    return true;
}

bool SchreibeGlobalDatei(const std::string& pfad, std::string* fehler) {
    return Schreibe(pfad, GLOBAL_BLOECKE, fehler);
}

bool LeseStadtZustandDatei(const std::string& pfad, BehaelterBlock& behaelter, FigurenBlock& figuren,
                           std::string* fehler) {
    // The caller's blocks carry no names, since StelleInDatei uses STADTZUSTAND_BLOECKE for its
    // messages.
    const Block bloecke[] = {{behaelter, sizeof behaelter, nullptr, nullptr, {}}, {figuren, sizeof figuren, nullptr, nullptr, {}}};
    return Lese(pfad, bloecke, fehler);
}

bool SchreibeStadtZustandDatei(const std::string& pfad, const BehaelterBlock& behaelter, const FigurenBlock& figuren,
                               std::string* fehler) {
    const KonstBlock bloecke[] = {{behaelter, sizeof behaelter}, {figuren, sizeof figuren}};
    return Schreibe(pfad, bloecke, fehler);
}

bool LeseStadtZustandDatei(const std::string& pfad, std::string* fehler) {
    // These overloads read and write the global Behaelter and Figuren.
    return LeseStadtZustandDatei(pfad, Behaelter, Figuren, fehler);
}

bool SchreibeStadtZustandDatei(const std::string& pfad, std::string* fehler) {
    return SchreibeStadtZustandDatei(pfad, Behaelter, Figuren, fehler);
}

bool LeseStadtDatei(const std::string& pfad, std::string* fehler) { return Lese(pfad, STADT_BLOECKE, fehler); }

bool SchreibeStadtDatei(const std::string& pfad, std::string* fehler) {
    return Schreibe(pfad, STADT_BLOECKE, fehler);
}
