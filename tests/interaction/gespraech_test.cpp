// The conversation overlay: topics and their phases, the menu rows, recruiting, and a partner who
// is gone. Speech is over at once here (no sound output), so a topic runs to its last phase.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "framework/services_interaction.h"
#include "interaction/gespraech.h"
#include "interaction/gespraech_anzeige.h"
#include "framework/sound.h"
#include "framework/texte.h"
#include "platform/random.h"
#include "tests/audio_files.h"
#include "tests/interaction/boden_item.h"
#include "tests/interaction/gespraech_fixture.h"
#include "tests/ton_mitschnitt.h"
#include "world/anzeige.h"

namespace {

class Gespraech : public DialogTest {
protected:
    FigurRecord* partner = nullptr;
    FigurRecord* mitglied = nullptr;

    void SetUp() override
    {
        DialogTest::SetUp();
        SpielModus = 1000;
        mitglied = &Figur(2, 1, 40, 40);
        AuswahlSlots[0] = mitglied->Id;
        Rede(10);
    }
    // A conversation with a partner of this type, as the world opens it.
    void Rede(int typ, int stufe = 2)
    {
        partner = &Figur(6, typ, 41, 40);
        partner->Stufe = uint8_t(stufe);
        for (FigurRecord* f : {partner, mitglied}) {
            f->Wartet = f == partner;
            f->Zustand = f->Befehl = 6;
            f->AnimBild = 17;
            f->ZielId = 99;
        }
        GespraechsPartner = partner->Id;
        GespraechsFigur = mitglied->Id;
        GespraechsThema = 0;
        GespraechsPhase = 0;
        SprachVariante = 3;
    }
    static void Bild() { ZeichneUnterhaltungUndEditor(0); }
    static void Reihe(int n)
    {
        Druck(300, 435 + 15 * (n - 1) + 5);
        Bild();
    }
    static void ErwarteFrei(const FigurRecord& f, bool bildZurueck)
    {
        EXPECT_EQ(f.Wartet, 0);
        EXPECT_EQ(f.ZielId, KEINE_FIGUR);
        EXPECT_EQ(f.Zustand, 1);
        EXPECT_EQ(f.Befehl, 1);
        EXPECT_EQ(f.AnimBild, bildZurueck ? 0 : 17);
    }
};

TEST_F(Gespraech, ThemenLaufenBisZurLetztenPhase)
{
    struct Fall {
        int reihe, thema, phase;
    };
    for (const Fall& f : {Fall{1, 5, 3}, Fall{2, 6, 5}, Fall{4, 1, 3}}) {
        Reihe(f.reihe);
        EXPECT_EQ(GespraechsThema, f.thema);
        EXPECT_EQ(MausLinksGedrueckt, 0);
        Bild();
        EXPECT_EQ(GespraechsPhase, f.phase) << "row " << f.reihe;
        EXPECT_GE(SprachVariante, 0);
        EXPECT_LT(SprachVariante, 10);
    }
    // Where-am-I says nothing during the tutorial (or on an encounter map).
    TutorialSchritt = 99;  // the pause: the step machine itself stays quiet
    Reihe(2);
    Bild();
    EXPECT_EQ(GespraechsPhase, 0);
}

// Every entry of the spoken texts says where it comes from ("s<section>e<entry>"), so a shown
// line names its entry; the speech runs on the frame clock, one frame a line. Only the speech files
// a case names exist, so a line from another folder or file plays nothing.
class GespraechsZeilen : public Gespraech {
protected:
    std::vector<char> texteVorher;
    std::unique_ptr<TonMitschnitt> toene;

    void SetUp() override
    {
        Gespraech::SetUp();
        const char* roh = &SprechTexte[0][0][0];
        texteVorher.assign(roh, roh + sizeof SprechTexte);
        for (int a = 0; a < SPRECH_ABSCHNITTE; ++a)
            for (int e = 0; e < SPRECH_ZEILEN; ++e) std::snprintf(SprechTexte[a][e], TEXT_LAENGE, "s%ie%i", a, e);
        AktuelleStadt = 7;
        StadtTabelle[7].NamenIndex = 12;
        SoundUhrNachBildern(20);
        toene = std::make_unique<TonMitschnitt>(std::initializer_list<const char*>{}, std::initializer_list<int>{});
    }
    void TearDown() override
    {
        toene.reset();
        SoundUhrNachBildern(0);
        std::memcpy(&SprechTexte[0][0][0], texteVorher.data(), texteVorher.size());
        Gespraech::TearDown();
    }
    static std::string Eintrag(int abschnitt, int eintrag)
    {
        // Appended piece by piece: "s" + std::to_string(...) trips gcc's -Wrestrict at -O3.
        std::string s = "s";
        s += std::to_string(abschnitt);
        s += 'e';
        s += std::to_string(eintrag);
        return s;
    }
    // The speech files that exist from now on: these, and the ten variants of each folder.
    static void Dateien(const std::vector<std::string>& dateien, const std::vector<std::string>& ordner = {})
    {
        std::filesystem::remove_all("Data/Speak");
        std::vector<std::string> alle = dateien;
        for (const std::string& o : ordner)
            for (int n = 1; n <= 10; ++n) alle.push_back(o + "/" + std::to_string(n));
        for (const std::string& d : alle) {
            const std::filesystem::path pfad = "Data/Speak/" + d + ".wav";
            std::filesystem::create_directories(pfad.parent_path());
            testfiles::WriteWav(pfad.string(), 0.05);
        }
    }
    // The frames after a click, until every line has been said; then one more, recorded.
    void Weiter()
    {
        for (int k = 0; k < 5; ++k) {
            BildNummer += 1;
            geraet->ClearCalls();
            Bild();
        }
        geraet->ClearCalls();
        Bild();
    }
    // The texts drawn at (x, y) in the last recorded frame.
    std::vector<std::string> TexteBei(float x, float y) const
    {
        std::vector<std::string> texte;
        for (const gfx::Call& c : geraet->Calls())
            if (c.type == gfx::CallType::TextMarker && c.x == x && c.y == y) texte.push_back(c.text);
        return texte;
    }
    std::vector<std::string> Menue() const
    {
        std::vector<std::string> zeilen;
        for (float y : {435.0f, 450.0f, 465.0f, 480.0f, 495.0f})
            for (const std::string& t : TexteBei(271, y)) zeilen.push_back(t);
        return zeilen;
    }
    // The partner's line.
    std::string Zeile() const
    {
        const std::vector<std::string> t = TexteBei(399, 229);
        return t.size() == 1 ? t[0] : std::to_string(t.size()) + " lines";
    }
    static std::string Datei(int n) { return std::to_string(n).insert(0, "19 ") + ".wav"; }
};

// Each topic by what the squad asks, what the partner answers, the partner's text and the menu.
TEST_F(GespraechsZeilen, JedesThemaSprichtUndZeigtSeineZeilen)
{
    using Zeilen = std::vector<std::string>;
    const Zeilen menue = {"1. " + Eintrag(SPRECH_CHAR_TEXTE, 5), "2. " + Eintrag(SPRECH_CHAR_TEXTE, 6),
                          "3. " + Eintrag(SPRECH_CHAR_TEXTE, 0), "4. " + Eintrag(SPRECH_CHAR_TEXTE, 1),
                          "5. " + Eintrag(SPRECH_CHAR_TEXTE, 2)};
    struct Fall {
        const char* name;
        int reihe;              // the menu row clicked; 0 for the greeting of a new conversation
        const char* frage;      // the squad's line, or nullptr
        const char* antworten;  // the partner's folder of variant lines
        bool ort;               // then the town's name, by its index
        int abschnitt;          // the partner's text
    } const faelle[] = {
        {"greeting", 0, nullptr, "Soeldner/Hallo", false, SPRECH_HALLO},
        {"news", 1, "0006", "Soeldner/Neues", false, SPRECH_NEUES},
        {"where am I", 2, "0007", "Soeldner/WoBinIch", true, SPRECH_WO_BIN_ICH},
        {"job", 4, "0002", "Soeldner/Job", false, SPRECH_JOB_SOELDNER},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Zeilen dateien;
        if (f.frage) dateien.push_back(std::string("Spieler/") + f.frage);
        if (f.ort) dateien.push_back("Soeldner/Ort/7");
        Dateien(dateien, {f.antworten});
        toene->Gestartet();
        Rede(10);
        if (f.reihe > 0) Reihe(f.reihe);
        else Bild();
        Weiter();
        const int v = SprachVariante;
        Zeilen erwartet;
        if (f.frage) erwartet.push_back(std::string("19 ") + f.frage + ".wav");
        erwartet.push_back(Datei(v + 1));
        if (f.ort) erwartet.push_back(Datei(7));
        EXPECT_EQ(toene->Gestartet(), erwartet);
        EXPECT_EQ(Zeile(), f.ort ? Eintrag(SPRECH_WO_BIN_ICH, v) + " " + Eintrag(SPRECH_ORT, 12) + "."
                                 : Eintrag(f.abschnitt, v));
        EXPECT_EQ(Menue(), menue);
    }

    // Goodbye, a trader's trade and recruiting say the squad's line alone.
    struct Ruf {
        const char* name;
        int typ, reihe;
        const char* datei;
    } const rufe[] = {{"goodbye", 10, 5, "0003"}, {"trade", 16, 3, "0009"}, {"recruit", 11, 3, "0001"}};
    for (const Ruf& r : rufe) {
        SCOPED_TRACE(r.name);
        Dateien({std::string("Spieler/") + r.datei});
        Rede(r.typ);
        GespraechsPhase = 1;  // the greeting is over
        toene->Gestartet();
        Reihe(r.reihe);
        Weiter();
        EXPECT_EQ(toene->Gestartet(), Zeilen{std::string("19 ") + r.datei + ".wav"});
    }

    // The trader's third row is the trade; a hostile has one row and its own text, and says nothing.
    Rede(16);
    GespraechsPhase = 1;
    Weiter();
    EXPECT_EQ(Menue(), (Zeilen{menue[0], menue[1], "3. " + Eintrag(SPRECH_CHAR_TEXTE, 8), menue[3], menue[4]}));
    Dateien({}, {"Soeldner/Hallo", "Haendler/Hallo"});
    toene->Gestartet();
    Rede(14);
    Weiter();
    EXPECT_TRUE(toene->Gestartet().empty());
    EXPECT_EQ(Zeile(), Eintrag(SPRECH_FEIND, 3));
    EXPECT_EQ(Menue(), Zeilen{"1. " + Eintrag(SPRECH_CHAR_TEXTE, 7)});
}

// The recruit's answer by the offer: too little, Sonstiges 2 and [REKRUT_KEIN_ITEM]; enough,
// Sonstiges 1 and [REKRUT_JA].
TEST_F(GespraechsZeilen, DerAngeworbeneAntwortetNachDemAngebot)
{
    Dateien({"Techniker/Sonstiges/1", "Techniker/Sonstiges/2", "Spieler/0001"});
    Rede(11, 1);
    GespraechsPhase = 1;
    Reihe(3);
    Weiter();
    EXPECT_EQ(toene->Gestartet(), std::vector<std::string>{"19 0001.wav"});
    EXPECT_EQ(Zeile(), Eintrag(SPRECH_REKRUT_KEIN_ITEM, 0));
    struct Angebot {
        int anzahl;
        int datei, abschnitt;
    };
    for (const Angebot& a : {Angebot{4, 2, SPRECH_REKRUT_KEIN_ITEM}, Angebot{5, 1, SPRECH_REKRUT_JA}}) {
        partner->Inventar[0][0] = ItemSlot{1003, uint8_t(a.anzahl), 0};
        GespraechsPhase = 0;  // as the offer slot leaves it
        geraet->ClearCalls();
        Bild();
        EXPECT_EQ(toene->Gestartet(), std::vector<std::string>{Datei(a.datei)}) << a.anzahl;
        EXPECT_EQ(Zeile(), Eintrag(a.abschnitt, 0)) << a.anzahl;
        BildNummer += 2;
    }
}

// Each job's folder and job text, by the partner's type; the recruiting line for the five that can
// be recruited.
TEST_F(GespraechsZeilen, JederBerufSeinOrdnerUndSeinText)
{
    const struct {
        int typ;
        std::string ordner;
        int abschnitt;
    } berufe[] = {{10, "Soeldner", SPRECH_JOB_SOELDNER}, {11, "Techniker", SPRECH_JOB_TECHNIKER},
                  {12, "Doktor", SPRECH_JOB_DOKTOR},     {16, "Haendler", SPRECH_JOB_HAENDLER},
                  {17, "Jaeger", SPRECH_JOB_JAEGER},     {18, "Sammler", SPRECH_JOB_SAMMLER}};
    for (const auto& b : berufe) {
        SCOPED_TRACE(b.ordner);
        Dateien({"Spieler/0002", "Spieler/0001", b.ordner + "/Hallo/4", b.ordner + "/Sonstiges/1"}, {b.ordner + "/Job"});
        toene->Gestartet();
        Rede(b.typ, 1);
        Bild();
        BildNummer += 2;
        EXPECT_EQ(toene->Gestartet(), std::vector<std::string>{Datei(4)}) << "greeting";
        Reihe(4);
        Weiter();
        EXPECT_EQ(toene->Gestartet(), (std::vector<std::string>{"19 0002.wav", Datei(SprachVariante + 1)}));
        EXPECT_EQ(Zeile(), Eintrag(b.abschnitt, SprachVariante));
        if (b.typ == 16) continue;  // a trader is never recruited
        Reihe(3);
        partner->Inventar[0][0] = ItemSlot{1003, 5, 0};
        GespraechsPhase = 0;
        BildNummer += 2;  // the squad's line is over
        Bild();
        EXPECT_EQ(toene->Gestartet(), (std::vector<std::string>{"19 0001.wav", Datei(1)})) << "recruited";
    }
}

TEST_F(Gespraech, DieDritteReiheNachBeruf)
{
    Reihe(3);
    EXPECT_EQ(GespraechsThema, 2);
    EXPECT_EQ(GespraechsPhase, 1);
    EXPECT_EQ(SpielModus, 1000);

    Rede(16);
    SzenenSumme = VorratsPool = 7.0f;
    Reihe(3);
    EXPECT_EQ(SpielModus, 10000);
    EXPECT_EQ(HaendlerId, partner->Id);
    EXPECT_EQ(SprachVariante, 99);
    EXPECT_EQ(SzenenSumme, 0.0f);
    EXPECT_EQ(VorratsPool, 0.0f);
    EXPECT_EQ(GespraechsPartner, partner->Id);
    EXPECT_EQ(GespraechsThema, 0);
}

TEST_F(Gespraech, NachDemHandelKeineZeile)
{
    // Variant 99 names no line: the greeting shows nothing, whatever entry 99 of the table holds.
    std::strcpy(SprechTexte[SPRECH_HALLO][99], "Neunundneunzig");
    GespraechsPhase = 1;
    SprachVariante = 5;
    std::strcpy(SprechTexte[SPRECH_HALLO][5], "");
    geraet->ClearCalls();
    Bild();
    const size_t ohneZeile = geraet->Draws().size();
    SprachVariante = 99;
    geraet->ClearCalls();
    Bild();
    EXPECT_EQ(geraet->Draws().size(), ohneZeile);
}

TEST_F(Gespraech, AbschiedGibtBeideFrei)
{
    Reihe(5);
    EXPECT_EQ(GespraechsPartner, 0);
    EXPECT_EQ(GespraechsFigur, 0);
    EXPECT_EQ(GespraechsThema, 0);
    ErwarteFrei(*partner, true);
    ErwarteFrei(*mitglied, true);
}

TEST_F(Gespraech, FeindSagtEineZeileUndLaesstGehen)
{
    Rede(14);
    GespraechsThema = 1;
    Bild();
    EXPECT_EQ(GespraechsThema, 7);
    EXPECT_EQ(GespraechsPhase, 0);  // nothing is said
    Reihe(2);                       // there is only one row
    EXPECT_EQ(GespraechsPartner, partner->Id);
    Reihe(1);
    EXPECT_EQ(GespraechsPartner, 0);
    EXPECT_EQ(GespraechsThema, 0);
    ErwarteFrei(*partner, false);
    ErwarteFrei(*mitglied, false);
}

TEST_F(Gespraech, EinVerschwundenerPartnerBeendetDasGespraech)
{
    // Killed: the record is reused at once for what it carried, with the same id.
    partner->Typ = 1003;
    Bild();
    EXPECT_EQ(GespraechsPartner, 0);
    EXPECT_EQ(GespraechsFigur, 0);
    ErwarteFrei(*mitglied, true);
    EXPECT_EQ(partner->Typ, 1003);

    Rede(11);
    mitglied->Aktiv = 0;
    Bild();
    EXPECT_EQ(GespraechsPartner, 0);
}

struct Schwelle {
    int stufe, genug;
};

TEST_F(Gespraech, AnwerbeSchwellen)
{
    for (const Schwelle& s : {Schwelle{1, 5}, Schwelle{2, 7}, Schwelle{3, 9}, Schwelle{4, 12}, Schwelle{0, 5},
                              Schwelle{9, 12}, Schwelle{255, 12}}) {
        EXPECT_FALSE(AngebotGenuegt(s.stufe, s.genug - 1)) << "level " << s.stufe;
        EXPECT_TRUE(AngebotGenuegt(s.stufe, s.genug)) << "level " << s.stufe;
    }
}

TEST_F(Gespraech, AnwerbenVerbrauchtDasGanzeAngebot)
{
    Rede(17, 3);
    Reihe(3);
    partner->Inventar[0][0] = ItemSlot{1003, 8, 0};
    GespraechsPhase = 0;
    Reihe(1);  // 8 is not enough for level 3: the row takes no click
    EXPECT_EQ(MausLinksGedrueckt, 1);
    EXPECT_EQ(GespraechsThema, 2);
    partner->Inventar[0][0].ItemAnzahl = 14;
    Reihe(1);
    EXPECT_EQ(partner->Typ, 4);
    EXPECT_EQ(partner->Zustand, 2);
    EXPECT_EQ(partner->Befehl, 2);
    EXPECT_EQ(partner->Wartet, 0);
    EXPECT_EQ(partner->Inventar[0][0].ItemId, 0);
    EXPECT_EQ(partner->Inventar[0][0].ItemAnzahl, 0);
    EXPECT_EQ(GespraechsPartner, 0);
    ErwarteFrei(*mitglied, true);
    EXPECT_EQ(HinweisNummer, 9);
    EXPECT_EQ(HinweisSichtbar, 1);
}

struct Rueckgabe {
    const char* name;
    bool mitMitglied, beutelVoll;
};

class AngebotZurueck : public Gespraech, public ::testing::WithParamInterface<Rueckgabe> {};

TEST_P(AngebotZurueck, InDenBeutelOderAufDenBoden)
{
    const Rueckgabe& f = GetParam();
    Reihe(3);
    partner->Ziel[0] = 300.0f;
    partner->Ziel[2] = 310.0f;
    partner->Inventar[0][0] = ItemSlot{1006, 4, 0};
    if (!f.mitMitglied) AuswahlSlots[0] = KEINE_FIGUR;
    if (f.beutelVoll)
        for (int r = 0; r < 2; ++r)
            for (ItemSlot& s : mitglied->Inventar[r]) s = ItemSlot{1050, 1, 0};
    const int frei = AltesFreiesRecord();
    // The new variant is drawn first; a floor item then draws its first-name index and body texture.
    ZufallSaat(123);
    const int variante = Zufall() % 10, name = Zufall() % 100, textur = Zufall() % 10;
    const uint32_t nachBoden = ZufallZustand();
    const uint32_t nachVariante = [] { ZufallSaat(123); Zufall(); return ZufallZustand(); }();
    ZufallSaat(123);
    Reihe(2);
    EXPECT_EQ(SprachVariante, variante);
    EXPECT_EQ(GespraechsThema, 0);
    EXPECT_EQ(GespraechsPhase, 5);
    EXPECT_EQ(partner->Inventar[0][0].ItemId, 0);
    EXPECT_EQ(Anzahl(1006), 4);
    const bool imBeutel = mitglied->Inventar[0][0].ItemId == 1006;
    EXPECT_EQ(imBeutel, f.mitMitglied && !f.beutelVoll);
    EXPECT_EQ(ZufallZustand(), imBeutel ? nachVariante : nachBoden);
    const FigurRecord& boden = Figuren[frei];
    EXPECT_EQ(boden.Aktiv, imBeutel ? 0 : 1);
    if (!imBeutel) {
        EXPECT_EQ(boden.Typ, 1006);
        EXPECT_EQ(boden.TeilModelle[0], 1006);
        EXPECT_EQ(boden.Anzahl, 4);
        for (const float* p : {boden.Position, boden.Ziel, boden.Wegpunkt}) {
            EXPECT_EQ(p[0], 300.0f);
            EXPECT_EQ(p[1], 0.0f);
            EXPECT_EQ(p[2], 310.0f);
        }
        for (float d : boden.Drehung) EXPECT_EQ(d, 0.0f);
        EXPECT_EQ(boden.Zustand, 1);
        EXPECT_EQ(boden.Gesundheit, 100);
        EXPECT_EQ(boden.Nahrung, 10);
        EXPECT_EQ(boden.Wasser, 5);
        for (uint8_t b : {boden.EigeneFigur, boden.Ausgewaehlt, boden.HeilAuftrag, boden.ImKampf}) EXPECT_EQ(b, 0);
        EXPECT_EQ(boden.NamensIndex, name);
        EXPECT_EQ(boden.Aussehen[0], textur);
        EXPECT_EQ(boden.ZielId, KEINE_FIGUR);
        // The rest is as the record held it.
        EXPECT_EQ(boden.Befehl, 0x5a);
        EXPECT_EQ(boden.AnimLaenge, 0x5a);
        EXPECT_EQ(boden.Aussehen[1], 0x5a);
        EXPECT_EQ(boden.Id, 0x5a5a);
        EXPECT_EQ(boden.Inventar[3][5].ItemId, 0x5a5a);
    }
    // The greeting is not spoken again.
    Bild();
    EXPECT_EQ(GespraechsPhase, 5);
}

INSTANTIATE_TEST_SUITE_P(Faelle, AngebotZurueck,
                         ::testing::Values(Rueckgabe{"InDenBeutel", true, false}, Rueckgabe{"BeutelVoll", true, true},
                                           Rueckgabe{"OhneMitglied", false, false}),
                         [](const ::testing::TestParamInfo<Rueckgabe>& i) { return std::string(i.param.name); });

TEST_F(Gespraech, OhneGespraechNurDerEditor)
{
    GespraechsPartner = 0;
    geraet->ClearCalls();
    Bild();
    EXPECT_TRUE(geraet->Draws().empty());
}

}  // namespace
