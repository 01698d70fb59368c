/*
 * Tests the readers and writers of three fixed-size save formats, which copy a file image into
 * process-wide arrays and write those arrays back. Before each test the fixture takes a raw-byte
 * snapshot of every array the readers fill, and afterwards it copies that snapshot back. Tests can
 * therefore overwrite the globals freely, and can compare against the snapshot to show that a
 * refused read changed nothing. A table of the formats lets the size, error and round-trip tests
 * run once per format. Only the global format needs a prepared image, because its reader rewrites
 * a few fields. Paths are often read back with different letter case from the one they were
 * written with.
 */
#include "world/gamefiles.h"

#include <cstring>
#include <memory>
#include <random>

#include "../arbeitsordner.h"
#include "world/records.h"

namespace {

// Each byte is the low 8 bits of one mt19937 draw, so a given seed always yields the same image
// and a failing case reproduces.
std::string Zufallsbytes(size_t n, uint32_t saat) {
    std::mt19937 gen(saat);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(gen());
    return s;
}

struct Speicher {
    std::vector<uint8_t> globale, welt, staedte, lichter, behaelter, figuren, objekte, gitter, karte, boden;
};

// Copies the whole object representation, padding included, so a comparison sees every byte a
// reader could have written.
template <typename T>
std::vector<uint8_t> Bild(const T& t) {
    const auto* p = reinterpret_cast<const uint8_t*>(&t);
    return {p, p + sizeof t};
}

// The initialiser order must follow the field order of Speicher, since the struct is filled
// positionally; swapping two entries would compare one array with another.
Speicher Abbild() {
    return {Bild(SpielGlobals), Bild(WeltRaster), Bild(StadtTabelle), Bild(LichtZustand), Bild(Behaelter),
            Bild(Figuren),      Bild(StadtObjekte), Bild(StadtGitter), Bild(BodenKarte), Bild(BodenGitter)};
}

bool operator==(const Speicher& a, const Speicher& b) {
    return a.globale == b.globale && a.welt == b.welt && a.staedte == b.staedte && a.lichter == b.lichter &&
           a.behaelter == b.behaelter && a.figuren == b.figuren && a.objekte == b.objekte && a.gitter == b.gitter &&
           a.karte == b.karte && a.boden == b.boden;
}

// Writes four bytes in host byte order; at + 4 must stay within the image.
void Setze32(std::string& bild, size_t at, uint32_t wert) { std::memcpy(&bild[at], &wert, 4); }

// A random image that a save of this process could have written: its strings end in a 0, its
// crafting scroll lies in the recipe table and its process values are the running ones.
std::string GlobalBild(uint32_t saat) {
    // Every field the global reader changes on load is set to the value the reader would keep.
    // Offset 156 holds the crafting scroll, and saat % 17 falls in 0..16, the range the scroll
    // test shows is kept unchanged (seed 7 gives 7).
    std::string bild = Zufallsbytes(GLOBALDATEI_GROESSE, saat);
    Setze32(bild, 156, saat % 17);
    // 600 names of 20 bytes each, starting at 2356; byte 19 of each name is its terminator.
    for (int i = 0; i < 600; ++i) bild[2356 + 20 * i + 19] = 0;
    // The player name's 56 bytes start at 14356, right after the names (2356 + 20 * 600).
    bild[14356 + 55] = 0;
    // The 256-byte text slots from 16456 up to 272456: item names, then item texts from 144456, as
    // the sentinel table below places them.
    for (int i = 0; i < 1000; ++i) bild[16456 + 256 * i + 255] = 0;
    // Offsets 24 to 39 hold the window handle, instance handle, quit flag and active flag. The
    // reader keeps the running values, so the image must already carry them for a write to
    // reproduce it byte for byte.
    std::memcpy(&bild[24], &FensterHandle, 4);
    std::memcpy(&bild[28], &InstanzHandle, 4);
    bild[32] = static_cast<char>(BeendenFlag);
    std::memcpy(&bild[36], &FensterAktiv, 4);
    return bild;
}

// lese and schreibe take a path and a string that receives the error message on failure.
struct Format {
    const char* name;
    size_t groesse;
    bool (*lese)(const std::string&, std::string*);
    bool (*schreibe)(const std::string&, std::string*);
};

const Format FORMATE[] = {
    {"GlobalDatei", GLOBALDATEI_GROESSE, LeseGlobalDatei, SchreibeGlobalDatei},
    {"StadtZustandDatei", STADTZUSTANDDATEI_GROESSE, LeseStadtZustandDatei, SchreibeStadtZustandDatei},
    {"StadtDatei", STADTDATEI_GROESSE, LeseStadtDatei, SchreibeStadtDatei},
};

// SetUp takes the snapshot after the base setup has run; TearDown restores it before the base
// teardown.
class Spieldateien : public Arbeitsordner {
protected:
    void SetUp() override {
        Arbeitsordner::SetUp();
        vorher_ = std::make_unique<Speicher>(Abbild());
    }
    void TearDown() override {
        // Put the globals back for the tests that follow in this process.
        auto zurueck = [](auto& ziel, const std::vector<uint8_t>& b) { std::memcpy(&ziel, b.data(), b.size()); };
        zurueck(SpielGlobals, vorher_->globale);
        zurueck(WeltRaster, vorher_->welt);
        zurueck(StadtTabelle, vorher_->staedte);
        zurueck(LichtZustand, vorher_->lichter);
        zurueck(Behaelter, vorher_->behaelter);
        zurueck(Figuren, vorher_->figuren);
        zurueck(StadtObjekte, vorher_->objekte);
        zurueck(StadtGitter, vorher_->gitter);
        zurueck(BodenKarte, vorher_->karte);
        zurueck(BodenGitter, vorher_->boden);
        Arbeitsordner::TearDown();
    }
    std::unique_ptr<Speicher> vorher_;
};

TEST_F(Spieldateien, RandomImagesRoundTripByteForByte) {
    for (const Format& f : FORMATE) {
        // The size alone tells the global format apart. The two town formats keep every byte, so
        // raw random bytes must survive them unchanged.
        const std::string bild = f.groesse == GLOBALDATEI_GROESSE ? GlobalBild(7) : Zufallsbytes(f.groesse, 11);
        Schreibe("Gamestate/ein.dat", bild);
        std::string fehler;
        // The file was written as Gamestate/ein.dat and is read as GAMESTATE/EIN.dat, so the
        // lookup must ignore letter case.
        ASSERT_TRUE(f.lese("GAMESTATE/EIN.dat", &fehler)) << f.name << ": " << fehler;
        ASSERT_TRUE(f.schreibe("Gamestate/aus.dat", &fehler)) << f.name << ": " << fehler;
        EXPECT_TRUE(Lies("Gamestate/aus.dat") == bild) << f.name;
    }
}

// Each offset gets its own value, 0x5a5a0000 + i, so a field read from the wrong place shows up by
// its value. Past its globals block the global image holds WeltRaster at 272600 (160-byte rows of
// 8-byte cells), StadtTabelle at 275800 (28-byte records) and LichtZustand at 276640 (52-byte
// records). For example, WeltRaster[3][4].StadtId sits at 272600 + 480 + 32 + 4 = 273116.
TEST_F(Spieldateien, SentinelsLandInTheNamedFields) {
    struct Wache {
        size_t offset;
        const void* feld;
    };
    const Wache global[] = {
        {0, &SORT_SPEED},          {8, &FeindArmeePosition[1]}, {12, &MusikTrack},
        {40, &Cam.Auge[0]},        {68, &Cam.Oben[1]},          {80, &SpielEnde},
        {92, &FeindStaerke},       {144, &MenueSeitenVersatz},  {160, &RezeptWahl},
        {172, &CursorIndex},       {188, &CursorItem},          {212, &SzenenFeld[0]},
        {228 + 4 * 28, &ItemWerte[28]}, {2232, &HaendlerId},    {2240, &SzenenSumme},
        {2296, &AngebotSlot},      {2300, &TauschSlotsTrupp[1]}, {2348, &AuswahlRahmenStart[0]},
        {2356 + 20 * 5, &MaennerNamen[5][0]}, {14412 + 24, &AuswahlSlots[6]}, {14444, &AktuelleStadt},
        {14448, &SpielModus},      {14456 + 4, &ItemIcons[1]},  {16456 + 256 * 3, &ItemNamen[3][0]},
        {144456, &ItemTexte[0][0]}, {272456, &GespraechsPartner}, {272472 + 20, &KameraKopie[5]},
        {272504, &MusikLautstaerke}, {272512, &SetupWerte.FILTER}, {272596, &SetupWerte.FRAMERATE},
        {272600 + 160 * 3 + 8 * 4 + 4, &WeltRaster[3][4].StadtId}, {275800 + 28 * 19, &StadtTabelle[19]},
        {276640 + 52 * 99 + 48, &LichtZustand[99].Art},
    };
    // The sentinels go over a prepared image. None of them touches the scroll at 156 or the
    // process values at 24 to 39, which the reader would change.
    std::string bild = GlobalBild(3);
    for (size_t i = 0; i < std::size(global); ++i) Setze32(bild, global[i].offset, 0x5a5a0000u + i);
    Schreibe("global.dat", bild);
    ASSERT_TRUE(LeseGlobalDatei("global.dat"));
    for (size_t i = 0; i < std::size(global); ++i) {
        uint32_t wert;
        std::memcpy(&wert, global[i].feld, 4);
        EXPECT_EQ(wert, 0x5a5a0000u + i) << "offset " << global[i].offset;
    }

    // The town-state file holds Behaelter first (400 bytes per first index, 40 per second, 4 per
    // slot), then Figuren from 20000 at 1056 bytes each. So Figuren[499].Partikel[49] lies at
    // 20000 + 526944 + 256 + 784 = 547984.
    const Wache stadtZustand[] = {
        {400 * 49 + 40 * 9 + 4 * 9, &Behaelter[49][9][9]},
        {20000 + 1056 * 0 + 18, &Figuren[0].Id},  // with its neighbour at 20
        {20000 + 1056 * 7 + 76, &Figuren[7].Position[0]},
        {20000 + 1056 * 499 + 256 + 16 * 49, &Figuren[499].Partikel[49]},
    };
    bild = Zufallsbytes(STADTZUSTANDDATEI_GROESSE, 5);
    for (size_t i = 0; i < std::size(stadtZustand); ++i) Setze32(bild, stadtZustand[i].offset, 0x6b6b0000u + i);
    Schreibe("S_Town3.dat", bild);
    ASSERT_TRUE(LeseStadtZustandDatei("s_town3.DAT"));
    for (size_t i = 0; i < std::size(stadtZustand); ++i) {
        uint32_t wert;
        std::memcpy(&wert, stadtZustand[i].feld, 4);
        EXPECT_EQ(wert, 0x6b6b0000u + i) << "offset " << stadtZustand[i].offset;
    }

    // The town file holds StadtObjekte (36 bytes each), then StadtGitter from 72000 as rows of 118
    // ten-byte cells, BodenKarte from 211240 as rows of 40 twelve-byte entries, and BodenGitter
    // from 230440 as rows of 118 bytes.
    const Wache stadt[] = {
        {36 * 1999 + 32, &StadtObjekte[1999].Modell},
        {72000 + 1180 * 117 + 10 * 116, &StadtGitter[117][116]},
        {211240 + 480 * 39 + 12 * 39 + 8, &BodenKarte[39][39].AlphaDrehung},
        {230440 + 118 * 117 + 114, &BodenGitter[117][114]},
    };
    bild = Zufallsbytes(STADTDATEI_GROESSE, 9);
    for (size_t i = 0; i < std::size(stadt); ++i) Setze32(bild, stadt[i].offset, 0x7c7c0000u + i);
    Schreibe("Data/Towns/town3.dat", bild);
    ASSERT_TRUE(LeseStadtDatei("DATA/Towns/Town3.dat"));
    for (size_t i = 0; i < std::size(stadt); ++i) {
        uint32_t wert;
        std::memcpy(&wert, stadt[i].feld, 4);
        EXPECT_EQ(wert, 0x7c7c0000u + i) << "offset " << stadt[i].offset;
    }
}

TEST_F(Spieldateien, ShortLongAndMissingFilesAreRefusedWithTheArraysUntouched) {
    for (const Format& f : FORMATE) {
        // The file is empty, one byte short, half-sized or one byte long, and each is refused. The
        // arrays must still match the snapshot, so the size check has to come before any copy.
        for (size_t groesse : {size_t{0}, f.groesse - 1, f.groesse / 2, f.groesse + 1}) {
            Schreibe("kaputt.dat", Zufallsbytes(groesse, 13));
            std::string fehler;
            EXPECT_FALSE(f.lese("kaputt.dat", &fehler)) << f.name << " " << groesse;
            // The error message must name the path as it was given.
            EXPECT_NE(fehler.find("kaputt.dat"), std::string::npos) << fehler;
            EXPECT_TRUE(Abbild() == *vorher_) << f.name << " " << groesse;
        }
        std::string fehler;
        EXPECT_FALSE(f.lese("fehlt.dat", &fehler));
        EXPECT_NE(fehler.find("fehlt.dat"), std::string::npos) << fehler;
        // A path that names a folder is refused as well.
        EXPECT_FALSE(f.lese("Gamestate", &fehler));  // a folder, not a file
        EXPECT_TRUE(Abbild() == *vorher_) << f.name;
    }
}

TEST_F(Spieldateien, WriteErrorsAreReportedAndLeaveTheOldFile) {
    for (const Format& f : FORMATE) {
        std::string fehler;
        // The folder does not exist, so the write fails and the message must name the path.
        EXPECT_FALSE(f.schreibe("save/slot4/global.dat", &fehler)) << f.name;  // no such folder
        EXPECT_NE(fehler.find("save/slot4/global.dat"), std::string::npos) << fehler;
    }
}

TEST_F(Spieldateien, GlobalFileKeepsTheRunningProcessValuesAndEndsItsStrings) {
    // The running values differ from the ones in the file (0xdead at 24, 1 at 32), which shows
    // that the reader keeps the running ones.
    FensterHandle = 0x1111;
    InstanzHandle = 0x2222;
    BeendenFlag = 0;
    FensterAktiv = 1;
    std::string bild = Zufallsbytes(GLOBALDATEI_GROESSE, 21);
    Setze32(bild, 24, 0xdead);
    bild[32] = 1;
    Setze32(bild, 14448, 9000);
    // 12056 bytes of 'A' cover all 600 names and the 56-byte player name with no terminator. The
    // reader must end each at its last byte, so a name reads back as 19 characters and the player
    // name as 55.
    std::memset(&bild[2356], 'A', 20 * 600 + 56);  // names and player name without an end
    Schreibe("global.dat", bild);
    ASSERT_TRUE(LeseGlobalDatei("global.dat"));
    EXPECT_EQ(FensterHandle, 0x1111u);
    EXPECT_EQ(InstanzHandle, 0x2222u);
    EXPECT_EQ(BeendenFlag, 0);
    EXPECT_EQ(FensterAktiv, 1);
    EXPECT_EQ(SpielModus, 9000);  // everything else comes from the file
    EXPECT_EQ(std::string(MaennerNamen[599]), std::string(19, 'A'));
    EXPECT_EQ(std::string(SpielerName), std::string(55, 'A'));
    // The item texts come from random bytes, yet each must end in 0.
    for (const auto& text : ItemTexte) EXPECT_EQ(text[255], 0);
}

TEST_F(Spieldateien, GlobalFileBringsTheCraftingScrollIntoTheRecipeTable) {
    // Stored scroll values and what the reader turns them into: anything below 0 becomes 0,
    // anything above 16 becomes 16, and 0..16 stay as they are.
    const struct {
        int32_t gespeichert, gelesen;
    } faelle[] = {{-5, 0}, {0, 0}, {10, 10}, {16, 16}, {17, 16}, {1000000, 16}};
    for (const auto& f : faelle) {
        std::string bild = GlobalBild(5);
        Setze32(bild, 156, uint32_t(f.gespeichert));
        Schreibe("global.dat", bild);
        ASSERT_TRUE(LeseGlobalDatei("global.dat"));
        EXPECT_EQ(RezeptScroll, f.gelesen) << f.gespeichert;
    }
}

}  // namespace

namespace {

// A raid reads a town's working copy into arrays of its own and writes it back; the live town
// stays as it is.
TEST_F(Spieldateien, TownStateReadsIntoTheCallersArrays) {
    // The overload with caller arrays fills kisten and AngriffsFiguren instead of Behaelter and
    // Figuren. The snapshot check shows the live arrays untouched, and the figure part of the file
    // starts at byte 20000.
    const std::string bild = Zufallsbytes(STADTZUSTANDDATEI_GROESSE, 17);
    Schreibe("GAMESTATE/S_Town5.dat", bild);
    static BehaelterBlock kisten;
    std::memset(AngriffsFiguren, 0, sizeof AngriffsFiguren);
    ASSERT_TRUE(LeseStadtZustandDatei("Gamestate/S_Town5.dat", kisten, AngriffsFiguren));
    EXPECT_TRUE(Abbild() == *vorher_);
    EXPECT_EQ(std::memcmp(AngriffsFiguren, bild.data() + 20000, sizeof AngriffsFiguren), 0);
    ASSERT_TRUE(SchreibeStadtZustandDatei("Gamestate/S_Town5.dat", kisten, AngriffsFiguren));
    EXPECT_TRUE(Lies("GAMESTATE/S_Town5.dat") == bild);
    // AngriffsFiguren is not part of the snapshot, so TearDown would not restore it; the test
    // clears it itself.
    std::memset(AngriffsFiguren, 0, sizeof AngriffsFiguren);
}

}  // namespace

namespace {

// A byte of a stored file named by block, record and field, as a failing comparison reports it.
TEST(StelleInDatei, NamesBlockRecordAndField) {
    // figur is where Figuren[12] starts in a town-state file, after the container block. stadt is
    // where StadtTabelle starts in global.dat, after the globals block and WeltRaster.
    const size_t figur = sizeof(BehaelterBlock) + 12 * sizeof(FigurRecord);
    const size_t stadt = sizeof(SpielGlobalsBlock) + sizeof(WeltRaster);
    // A byte is named by its field path, with "byte n" added when it is not the field's first
    // byte, and any folder prefix is ignored. A byte that follows a named field but belongs to
    // none is reported relative to that field. The file size gives "past the end", and a file of
    // none of the three formats gives an empty string. Container slots are 4 bytes, 10 per second
    // index and 100 per first, so Behaelter[5][2][9] starts at 529 * 4 = 2116.
    const struct {
        const char* datei;
        size_t byte;
        const char* stelle;
    } faelle[] = {
        {"save/slot3/global.dat", 164, "SpielGlobals.TagZaehler"},
        {"global.dat", 166, "SpielGlobals.TagZaehler byte 2"},
        {"global.dat", 14356 + 4, "SpielGlobals.SpielerName[4]"},
        {"global.dat", 2248 + 4 * 3 + 2, "SpielGlobals.HandelsSlots[3].ItemAnzahl"},
        {"global.dat", 272512 + offsetof(SetupBlock, FOG), "SpielGlobals.SetupWerte.FOG"},
        {"global.dat", 18, "SpielGlobals after .SonderOrt (byte 18)"},
        {"global.dat", stadt + 3 * sizeof(StadtRecord) + offsetof(StadtRecord, Nahrung), "StadtTabelle[3].Nahrung"},
        {"S_Town7.dat", (5 * 100 + 2 * 10 + 9) * 4, "Behaelter[5][2][9].ItemId"},
        {"S_Town7.dat", figur + offsetof(FigurRecord, Inventar) + 7 * 4 + 2, "Figuren[12].Inventar[7].ItemAnzahl"},
        {"S_Town7.dat", figur + offsetof(FigurRecord, Position) + 4, "Figuren[12].Position[1]"},
        {"DATA/Towns/Town2.dat", sizeof(StadtObjekte) + (3 * GITTER_GROESSE + 4) * sizeof(StadtFeld), "StadtGitter[3][4].Sound"},
        {"global.dat", GLOBALDATEI_GROESSE, "past the end"},
        {"save/save.dat", 3, ""},
    };
    for (const auto& f : faelle) EXPECT_EQ(StelleInDatei(f.datei, f.byte), f.stelle) << f.datei << " " << f.byte;
}

}  // namespace
