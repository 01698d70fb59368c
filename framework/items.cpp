// The item table: the fixed order of the item identifiers and the reader of "Items.txt".
#include "framework/items.h"

#include <cstring>
#include <string>

#include "framework/dateinamen.h"
#include "framework/lists.h"
#include "framework/myapp.h"
#include "framework/packarchiv.h"
#include "framework/tokendatei.h"
#include "platform/os.h"
#include "world/records.h"

// An identifier's position here is its item index k everywhere else: ItemNamen, ItemTexte,
// ItemWerte and ItemIcons are indexed by it, and LadeItems puts its skin in slot kItemKisteSlot +
// k. Inserting or reordering an entry shifts every index after it. The spellings must match the
// list file's words exactly, because lookup compares with strcmp.
const char* const ItemIds[kItemAnzahl] = {
    "O_Arzt_Koffer", "O_Bezinkansiter", "O_Blech", "O_Dosennahrung", "O_Draht", "O_Eisenstangen", "O_Brot",
    "O_Feldflasche", "O_Fleisch", "O_Foto", "O_Geld", "O_Kaffee", "O_Leere_Flasche", "O_Maden", "O_Muttern",
    "O_Reifen", "O_Rohre", "O_Sonnenbrille", "O_Stahlfeder", "O_Thunfisch", "O_Streichhoelzer",
    "O_Taschenlampe", "O_Verbandskasten", "O_Werkzeug", "O_Zigaretten", "O_Schutzweste_Zivil",
    "O_Schutzweste_Polizei", "O_Schutzweste_Miliz", "O_Munition", "O_AK47", "O_Desert_Eagle", "O_Galil",
    "O_USP", "O_MP5", "O_SW5906", "O_Messer", "O_Ratte", "O_Schlange", "O_Wassersack", "O_Rattenfalle",
    "O_Schlangenkorb", "O_Fangeisen", "O_Handpumpe", "O_Elektropumpe", "O_Stahlhelm", "O_Stiefel",
    "O_Hose_Miliz", "O_Handschuhe", "O_Batterien", "O_Taschenlampe_kaputt", "O_Elektroteile", "O_Gluehbirne",
    "O_Gummiband", "O_Holz", "O_Kassette", "O_Schlauch", "O_Vase", "O_Seil", "O_Kabel", "O_Klebstoff",
    "O_Kerze", "O_Solarzelle", "O_Laterne", "O_Zelt", "O_Taschenrechner", "O_Funkgeraet", "O_Armbanduhr",
    "O_Radio", "O_Radio_kaputt", "O_Armbanduhr_kaputt", "O_Funkgeraet_kaputt", "O_Taschenrechner_kaputt",
    "O_Laterne_kaputt", "O_Handpumpe_kaputt", "O_Elektropumpe_kaputt", "O_Flasche_kaputt",
    "O_Feldflasche_kaputt", "O_Wassersack_kaputt", "O_Benzinkanister_kaputt", "O_Vase_kaputt", "O_Stoff",
    "O_Sonnenbrille_kaputt", "O_ABC_Hose", "O_ABC_Jacke", "O_ABC_Stiefel", "O_ABC_Handschuhe", "O_ABC_Maske",
    "O_Wodka", "O_Tabak", "O_Zahnbuerste", "O_Zahnpasta", "O_Seife", "O_Bier", "O_Buch", "O_Zeitschrift",
    "O_Quillmarch", "O_Feuerzeug", "O_Kugelschreiber", "O_Schluessel", "O_Flaschenoeffner", "O_Schlagring",
    "O_Spielkarten", "O_Pfanne", "O_Polizeihelm", "O_Buch_2", "O_Buch_3", "O_Stahlhelm_1", "O_Polizeihelm_1",
    "O_Hose_Miliz_1", "O_Hose_Miliz_2", "O_Hose_Miliz_3", "O_Stiefel_1", "O_Stiefel_2", "O_Stiefel_3",
    "O_Handschuhe_1", "O_Handschuhe_2", "O_Handschuhe_3", "O_Videokassette", "O_Handy", "O_GameBoy",
    "O_Walkman", "O_Kopfhoerer", "O_Aschenbecher", "O_Dosenoeffner", "O_Schuhcreme", "O_Pinsel", "O_Farbtopf",
    "O_Motoroel", "O_Designerglas", "O_Joypad", "O_CD", "O_Coladose", "O_Tastatur", "O_Mouse", "O_Knoepfe",
    "O_Nadelset", "O_Goldring", "O_Lippenstift", "O_MakeUp", "O_Geldstueck", "O_FeuerzeugGas", "O_Kelle",
    "O_Ausweis", "O_KreditKarte", "O_Teller", "O_Diamant", "O_Postkarte", "O_Topf", "O_Gabel", "O_Loeffel",
    "O_Filtertueten", "O_Salzstreuer", "O_Pfefferstreuer", "O_Teebeutel", "O_Tuetensuppe", "O_Zuckerpackung",
    "O_Mehlpackung", "O_Spagetti", "O_Visitenkarte", "O_Regenschrim", "O_Guertel", "O_Aufladegeraet",
    "O_Goldkette", "O_Glaskugel", "O_Kakao", "O_Pinzette", "O_Schere", "O_Tintenfass", "O_Kochbuch",
    "O_Buch_Atlas", "O_Weltkarte", "O_Mikrophone", "O_Lautsprecher", "O_Luftpumpe", "O_Fotoapparat",
    "O_Fotofilm", "O_Akku", "O_Buch_Technik", "O_Buch_Kampfsport", "O_Buch_Tierjagd", "O_Buch_Medizin",
    "O_Buch_Handel", "O_Fernbedienung", "O_Foto_Praesident", "O_Foto_Hochzeit", "O_Goldzahn", "O_Kreuz",
    "O_Kamm", "O_Perfuem", "O_Klopapier", "O_Sturmmaske", "O_Ratte_Neu",
};

// The saved icon words and the unsaved icon table are indexed alike.
static_assert(MyApp::kItemIcons == ITEM_PLAETZE);

// A linear, case-sensitive scan in table order that returns the first match, so a lookup costs up
// to kItemAnzahl comparisons; identifier must be a non-null, terminated string.
int32_t ItemIndex(const char* identifier)
{
    for (int32_t k = 0; k < kItemAnzahl; ++k)
        if (std::strcmp(ItemIds[k], identifier) == 0) return k;
    return -1;
}

gfx::Texture ItemIconTextur(int32_t k)
{
    // Two guards: k must lie inside the icon table, and the stored word must be in 1..kItemIcons,
    // with 0 meaning no icon. For example, LoadIconTexture(5, ...) stores 6, and 6 maps back to
    // ItemIconTexturen[5]; a word of 0 or above kItemIcons gives 0 instead of an index.
    if (k < 0 || k >= MyApp::kItemIcons) return 0;
    const uint32_t wort = ItemIcons[k];
    if (wort < 1 || wort > uint32_t(MyApp::kItemIcons)) return 0;
    return MyApp.ItemIconTexturen[wort - 1];
}

// A texture is released only while the device exists, but the handle and the word are zeroed in
// every case, so the table ends empty even after the device is gone. Shutdown calls this, and so
// does LadeItems before it reloads.
void GibItemIconsFrei()
{
    for (int k = 0; k < MyApp::kItemIcons; ++k) {
        gfx::Texture& t = MyApp.ItemIconTexturen[k];
        if (t && MyApp.m_pd3dDevice) MyApp.m_pd3dDevice->ReleaseTexture(t);
        t = 0;
        ItemIcons[k] = 0;
    }
}

// Words are skipped up to the first "[Load_Items]"; without that marker, or when the file cannot
// be opened, the result is nullopt. Each record is the identifier, then skin, icon, name and text,
// then an optional integer value.
std::optional<std::vector<ItemEintrag>> LeseItems(const char* file)
{
    TokenDatei t;
    if (!t.Oeffnen(file)) return std::nullopt;
    std::string wort;
    do {
        if (!t.Wort(wort)) return std::nullopt;
    } while (wort != "[Load_Items]");
    std::vector<ItemEintrag> eintraege;
    while (t.Wort(wort)) {
        // Repeated section markers inside the list are passed over rather than read as
        // identifiers.
        if (wort == "[Load_Items]") continue;
        ItemEintrag e;
        // A record cut short before its text ends the reading, and the partial record is dropped.
        if (!t.Wort(e.skin) || !t.Wort(e.icon) || !t.Wort(e.name) || !t.Wort(e.text)) break;
        int32_t wert = 0;
        if (t.Ganzzahl(wert)) e.wert = wert;
        // An identifier the program does not know is passed over with its record.
        e.k = ItemIndex(wort.c_str());
        if (e.k >= 0) eintraege.push_back(e);
        // The test is on presence, not on zero: a value of 0 continues the reading. A known record
        // without a value is still kept, because the push comes first, and it is the last record
        // read.
        if (!e.wert) break;
    }
    return eintraege;
}

// If the list cannot be read, the icons already loaded stay untouched. Items that are absent from
// a list that does load lose their icons but keep their earlier names, texts and values.
void LadeItems(const char* file)
{
    const std::optional<std::vector<ItemEintrag>> eintraege = LeseItems(file);
    if (!eintraege) return;
    // A reload (after a saved game was read) starts from fresh icons.
    GibItemIconsFrei();
    for (const ItemEintrag& e : *eintraege) {
        const int32_t k = e.k;
        // A missing crate or an unsafe name still goes to its loader, which reports it as missing.
        if (k == 0) MitEntpackterDatei(kModellPack, kItemKiste, [] { MyApp.LoadModel(kItemKiste, kItemKisteSlot); });
        // "NULL" means the item has no skin. Otherwise the skin goes to slot kItemKisteSlot + k;
        // for example, k = 29 gives slot 1029.
        if (e.skin != "NULL") MyApp.LoadItemTexture(kItemKisteSlot + k, e.skin.c_str());
        MitEntpackterDatei(kIconPack, e.icon, [&] { MyApp.LoadIconTexture(k, e.icon.c_str()); });
        // The copies are limited by the arrays' sizes, so overlong names and texts cannot overrun
        // them.
        KopiereWort(ItemNamen[k], sizeof ItemNamen[k], e.name);
        KopiereWort(ItemTexte[k], sizeof ItemTexte[k], e.text);
        // ItemWerte keeps its earlier value when the record has none.
        if (e.wert) ItemWerte[k] = *e.wert;
    }
}
