// The resource list loaders. Each entry names a member of a pack: it is unpacked, handed to its
// MyApp loader and forgotten again.
#include "framework/lists.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/dateinamen.h"
#include "framework/items.h"
#include "framework/myapp.h"
#include "framework/packarchiv.h"
#include "framework/setup.h"
#include "framework/tokendatei.h"
#include "platform/texture_file.h"
#include "platform/xfile.h"
#include "platform/os.h"

// These nine names are what gets taken out of the language's list pack, so a list that is not
// named here is not unpacked.
const char* const ListenDateien[kListenDateiAnzahl] = {
    kBodenListe,       kFigAnimsListe,    kItemListe,        kLevelListe,       kMeshListe,
    kSchriftListen[0], kSchriftListen[1], kSchriftListen[2], kSchriftListen[3]};

namespace {

// A marker is any word of at least two characters that starts with '[' and ends with ']'; "[]"
// counts as one, while "[" alone does not.
bool IstMarker(const std::string& wort) { return wort.size() >= 2 && wort.front() == '[' && wort.back() == ']'; }

// Reads the entries of one section. eintrag gets the entry's first word and reads the further
// fields itself; false from it ends the reading (a field could not be read). Markers are never
// entries: the own marker opens the section, a stop marker closes it, any other is passed over.
void LeseAbschnitt(const char* datei, const char* marker, std::initializer_list<const char*> stops,
                   const std::function<bool(TokenDatei&, const std::string&)>& eintrag)
{
    // A file that cannot be opened yields no entries and gives no message.
    TokenDatei t;
    if (!t.Oeffnen(datei)) return;
    bool imAbschnitt = false;
    std::string wort;
    while (t.Wort(wort)) {
        bool stop = false;
        // Stop markers are tested before the section's own marker. With no stops given, the
        // section runs to the end of the file: other markers are skipped but do not close it.
        for (const char* s : stops) stop = stop || wort == s;
        if (stop) {
            imAbschnitt = false;
            continue;
        }
        if (wort == marker) {
            imAbschnitt = true;
            continue;
        }
        if (!imAbschnitt || IstMarker(wort)) continue;
        // False from eintrag ends the reading of the whole file, not only of this section.
        if (!eintrag(t, wort)) return;
    }
}

}  // namespace

// font is not range-checked here; LadeSchrift checks 0..3 before calling. Languages 0 and 1 share
// the same packs. A null result is passed over by FehlendesPack's check.
const char* SchriftPack(int32_t font)
{
    static const char* const kLatein[] = {"Data/Pack5.gzp", "Data/Pack6.gzp", "Data/Pack7.gzp", "Data/Pack8.gzp"};
    static const char* const kKyrillisch[] = {"Data/Pack5r.gzp", "Data/Pack6r.gzp", "Data/Pack7r.gzp",
                                              "Data/Pack8r.gzp"};
    if (Sprache == 0 || Sprache == 1) return kLatein[font];
    if (Sprache == 2) return kKyrillisch[font];
    return nullptr;
}

std::vector<ModellEintrag> LeseMeshes(const char* file)
{
    std::vector<ModellEintrag> eintraege;
    // Each entry is "mesh slot". A slot outside 0..kMeshSlots-1 is skipped and the reading goes
    // on; a slot word that is not an integer ends the reading.
    LeseAbschnitt(file, "[Load_Models]", {}, [&eintraege](TokenDatei& t, const std::string& mesh) {
        int32_t slot = 0;
        if (!t.Ganzzahl(slot)) return false;
        if (slot >= 0 && slot < MyApp::kMeshSlots) eintraege.push_back({mesh, slot, {}});
        return true;
    });
    return eintraege;
}

void LadeMeshes(const char* file)
{
    // Entries load in list order. A later entry for the same slot replaces the earlier one,
    // because LoadModel empties the slot first.
    for (const ModellEintrag& e : LeseMeshes(file))
        MitEntpackterDatei(kModellPack, e.mesh, [&] { MyApp.LoadModel(e.mesh.c_str(), e.slot); });
}

std::vector<ModellEintrag> LeseLevelModelle(const char* file)
{
    std::vector<ModellEintrag> eintraege;
    LeseAbschnitt(file, "[Load_Models]",
                  {"[Load_Texturen]", "[Load_Schrift_0]", "[Load_Schrift_1]", "[Load_Schrift_2]", "[Load_Energie]"},
                  [&eintraege](TokenDatei& t, const std::string& mesh) {
                      int32_t slot = 0;
                      if (!t.Ganzzahl(slot)) return false;
                      const bool gueltig = slot >= 0 && slot < MyApp::kMeshSlots;
                      if (gueltig) eintraege.push_back({mesh, slot, {}});
                      std::string textur;
                      // Without its texture's word the entry's model still loads, and the reading ends.
                      if (!t.Wort(textur)) return false;
                      // back() is touched only when gueltig is true, that is, right after the
                      // push.
                      if (gueltig && textur != "NULL") eintraege.back().textur = textur;
                      return true;
                  });
    return eintraege;
}

void LadeLevelModelle(const char* file)
{
    for (const ModellEintrag& e : LeseLevelModelle(file)) {
        MitEntpackterDatei(kModellPack, e.mesh, [&] { MyApp.LoadModel(e.mesh.c_str(), e.slot); });
        if (!e.textur.empty())
            MitEntpackterDatei(kSlotTexturPack, e.textur, [&] { MyApp.LoadItemTexture(e.slot, e.textur.c_str()); });
    }
}

LevelTexturen LeseLevelTexturenListe(const char* file)
{
    LevelTexturen t;
    LeseAbschnitt(file, "[Load_Texturen]",
                  {"[Load_Models]", "[Load_Schrift_0]", "[Load_Schrift_1]", "[Load_Schrift_2]", "[Load_Energie]"},
                  [&t](TokenDatei& datei, const std::string& textur) {
                      int32_t index = 0;
                      if (!datei.Ganzzahl(index)) return false;
                      if (index < 0 || index >= MyApp::kTexturen) return true;
                      t.indizes.push_back(index);
                      t.namen.push_back(textur);
                      return true;
                  });
    return t;
}

LevelTexturen LeseLevelTexturen(const char* file)
{
    LevelTexturen t = LeseLevelTexturenListe(file);
    // Decoding of the listed pictures starts here, on worker threads.
    t.bilder = std::make_unique<Vorlader<image::Image>>(LevelTexturen::kPack, t.namen, image::Decode, t.namen.size());
    return t;
}

void LadeLevelTexturen(LevelTexturen& t)
{
    // bilder must be set, as LeseLevelTexturen does; the result of LeseLevelTexturenListe alone
    // leaves it null.
    for (size_t i = 0; i < t.namen.size(); ++i) {
        const std::string& textur = t.namen[i];
        const int32_t index = t.indizes[i];
        // When no decoded picture is available, the file is unpacked and loaded on this thread, so
        // it still gets its attempt and its error message.
        if (const image::Image* bild = t.bilder->Nimm(i)) MyApp.LoadTexture(index, textur.c_str(), *bild);
        else MitEntpackterDatei(LevelTexturen::kPack, textur, [&] { MyApp.LoadTexture(index, textur.c_str()); });
    }
}

void LadeLevelTexturen(const char* file)
{
    LevelTexturen t = LeseLevelTexturen(file);
    LadeLevelTexturen(t);
}

std::vector<std::string> LeseEnergieTexturen(const char* file)
{
    std::vector<std::string> namen;
    LeseAbschnitt(file, "[Load_Energie]",
                  {"[Load_Models]", "[Load_Schrift_0]", "[Load_Schrift_1]", "[Load_Schrift_2]", "[Load_Texturen]"},
                  [&namen](TokenDatei&, const std::string& textur) {
                      if (namen.size() < size_t(MyApp::kEnergieTexturen)) namen.push_back(textur);
                      return true;
                  });
    return namen;
}

void LadeEnergieTexturen(const char* file)
{
    const std::vector<std::string> namen = LeseEnergieTexturen(file);
    for (size_t platz = 0; platz < namen.size(); ++platz) {
        const std::string& textur = namen[platz];
        // The old texture is released before the new load. The device must exist, because it is
        // dereferenced without a check. An unsafe or undecodable name leaves the place empty after
        // the message.
        MitEntpackterDatei(kEnergiePack, textur, [&] {
            gfx::Texture& ziel = MyApp.EnergieTexturen[platz];
            if (ziel) MyApp.m_pd3dDevice->ReleaseTexture(ziel);
            ziel = 0;
            std::string fehler;
            if (IstSichererDateiname(textur)) ziel = gfx::LoadTextureFile(*MyApp.m_pd3dDevice, textur, fehler);
            if (!ziel) os::MessageBox("Texture nicht gefunden (Energie)", textur);
            else MyApp.m_pd3dDevice->Name(ziel, "EnergieTexturen[" + std::to_string(platz) + "] " + textur);
        });
    }
}

// There is no section here: every word of the file is a glyph file, bracketed words included, in
// glyph order.
std::vector<std::string> LeseSchrift(const char* file)
{
    std::vector<std::string> glyphen;
    TokenDatei t;
    if (!t.Oeffnen(file)) return glyphen;
    std::string glyphe;
    while (glyphen.size() < 100 && t.Wort(glyphe)) glyphen.push_back(glyphe);
    return glyphen;
}

void LadeSchrift(const char* file, int32_t font)
{
    // A font outside 0..3 loads nothing. Glyph n of font f goes to SchriftTexturen[f * 100 + n];
    // for example, font 2, glyph 7 lands in 207.
    if (font < 0 || font > 3) return;
    const std::vector<std::string> glyphen = LeseSchrift(file);
    for (size_t n = 0; n < glyphen.size(); ++n)
        MitEntpackterDatei(SchriftPack(font), glyphen[n],
                           [&] { MyApp.LoadSchriftTexture(int(n), glyphen[n].c_str(), font); });
}

std::vector<std::string> LeseBodenTiles(const char* file)
{
    std::vector<std::string> namen;
    // Each entry is one name, capped at kBodenTexturen; an entry's position is its ground texture
    // index.
    LeseAbschnitt(file, "[Load_Boden_Tiles]", {}, [&namen](TokenDatei&, const std::string& textur) {
        if (namen.size() < size_t(MyApp::kBodenTexturen)) namen.push_back(textur);
        return true;
    });
    return namen;
}

void LadeBodenTiles(const char* file)
{
    const std::vector<std::string> namen = LeseBodenTiles(file);
    for (size_t platz = 0; platz < namen.size(); ++platz)
        MitEntpackterDatei(kBodenPack, namen[platz], [&] { MyApp.LoadBodenTexture(int(platz), namen[platz].c_str()); });
}

namespace {

std::vector<std::string> FigAnimsListe(const char* file)
{
    std::vector<std::string> meshes;
    LeseAbschnitt(file, "[Load_Fig_Anim]", {}, [&meshes](TokenDatei&, const std::string& mesh) {
        // The i-th mesh goes to slot 2000 + i, and entries whose slot would reach kMeshSlots are
        // dropped.
        if (2000 + static_cast<int>(meshes.size()) < MyApp::kMeshSlots) meshes.push_back(mesh);
        return true;
    });
    return meshes;
}

// This is the single file-local state passed from LadeFigAnimsVoraus to LadeFigAnims. The list is
// kept so the later call can tell whether the decoded meshes belong to its own list.
struct FigAnimsVorab {
    std::vector<std::string> meshes;
    std::unique_ptr<Vorlader<gfx::MeshData>> vorlader;
} figAnimsVoraus;

}  // namespace

void LadeFigAnimsVoraus(const char* file)
{
    VergissFigAnimsVoraus();  // a load still under way ends first
    figAnimsVoraus.meshes = FigAnimsListe(file);
    figAnimsVoraus.vorlader = std::make_unique<Vorlader<gfx::MeshData>>(
        kFigAnimsPack, figAnimsVoraus.meshes, gfx::DecodeXFile, figAnimsVoraus.meshes.size());
}

// Assigning a fresh value destroys the held Vorlader and empties the list; Grundzustand calls
// this.
void VergissFigAnimsVoraus() { figAnimsVoraus = FigAnimsVorab{}; }

void LadeFigAnims(const char* file)
{
    // The list first, so the meshes can be decoded ahead while they are made in its order; what was
    // read ahead is taken when it is of the same list.
    const std::vector<std::string> meshes = FigAnimsListe(file);
    // The exchange empties the global state, so a read-ahead serves one LadeFigAnims at most; a
    // second call decodes again. The read-ahead is reused only for the same names in the same
    // order.
    FigAnimsVorab vorab = std::exchange(figAnimsVoraus, FigAnimsVorab{});
    std::unique_ptr<Vorlader<gfx::MeshData>> vorlader = std::move(vorab.vorlader);
    if (!vorlader || vorab.meshes != meshes)
        vorlader = std::make_unique<Vorlader<gfx::MeshData>>(kFigAnimsPack, meshes, gfx::DecodeXFile);
    for (size_t i = 0; i < meshes.size(); ++i) {
        const int slot = 2000 + static_cast<int>(i);
        const std::string& mesh = meshes[i];
        // Without decoded data, the mesh is unpacked and read here. A failure leaves the slot
        // empty without any message, unlike LoadModel.
        if (const gfx::MeshData* daten = vorlader->Nimm(i)) MyApp.LoadMeshOnly(mesh.c_str(), slot, daten);
        else MitEntpackterDatei(kFigAnimsPack, mesh, [&] { MyApp.LoadMeshOnly(mesh.c_str(), slot); });
    }
}
