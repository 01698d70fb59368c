// Writing the maps and templates, their pictures, and the reachability check they must pass.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "content/generator.h"
#include "content/town_maps.h"
#include "content/town_models.h"
#include "world/bewegung.h"
#include "world/gamefiles.h"
#include "world/records.h"
#include "world/wegsuche.h"

namespace content {

namespace {

// Builds every town map from the plans, writes each map, its optional state file and a PNG
// picture, and can check a built map for reachability. SchreibeKarten drives the loop: BaueKarte
// fills the shared town grids and object list, SchreibeStadtDatei stores them, and KartenBild
// reads the same globals to paint the picture, so each picture must be taken before the next plan
// is built. The picture helpers map world units to pixels, ten units to a cell of six pixels, with
// z flipped so it grows upwards. PruefeErreichbarkeit flood-fills the walkable cells from the
// start cell, then asks the path finder about entrances and placement cells.
constexpr int N = GITTER_GROESSE;

// Formats a failure message with its cell: ZellText("start cell blocked", 3, 7) gives "start cell
// blocked (3, 7)".
std::string ZellText(const char* was, int x, int z) {
    return std::string(was) + " (" + std::to_string(x) + ", " + std::to_string(z) + ")";
}

// ---------------------------------------------------------------------------------------------
// The picture: 6 pixels a cell, z growing upwards.

constexpr int kPx = 6;

// An RGB colour with no alpha; Punkt always writes alpha 255.
struct Farbe {
    uint8_t r, g, b;
};

// The floor tiles' main colours, by index of the floor-tile list.
const Farbe kBoden[] = {
    {0xC8, 0xB0, 0x88}, {0x8A, 0x6A, 0x48}, {0x5A, 0x8A, 0x3A}, {0x9A, 0x90, 0x50}, {0x8A, 0x84, 0x78},
    {0x4A, 0x4A, 0x4C}, {0x8A, 0x62, 0x38}, {0x9A, 0x94, 0x8A}, {0x5A, 0x4A, 0x38}, {0xA8, 0x90, 0x78},
    {0xB8, 0x9C, 0x70}, {0x4A, 0x7A, 0x30}, {0x7A, 0x5A, 0x3A}, {0x7A, 0x74, 0x6A}, {0x3A, 0x3A, 0x3C},
    {0x8A, 0x84, 0x78}, {0xA8, 0xA0, 0x60}, {0x4A, 0x3C, 0x2C}, {0x90, 0x78, 0x68}, {0x6A, 0x4A, 0x28},
    {0xA0, 0x80, 0x60}, {0xD0, 0xB8, 0x90}, {0x8A, 0x88, 0x48}, {0x9A, 0x7A, 0x58}, {0x6A, 0x90, 0x48},
};

// Entrance kinds 1..7: container, trader, eat, doctor, well, drink, recruiter.
const Farbe kEingang[] = {{0, 0, 0},       {255, 160, 0},  {230, 0, 230}, {230, 30, 30},
                          {255, 255, 255}, {30, 90, 255}, {0, 230, 230}, {255, 255, 0}};

// A square picture of N*kPx pixels, filled with 255 in every channel so it starts white and
// opaque; all drawing goes through Punkt.
struct Bild {
    image::Image img;
    Bild() {
        img.width = img.height = N * kPx;
        img.rgba.assign(size_t(img.width) * size_t(img.height) * 4, 255);
    }
    void Punkt(int px, int py, Farbe f) {
        // Pixels outside the picture are dropped, so shapes may reach past the edges.
        if (px < 0 || py < 0 || px >= img.width || py >= img.height) return;
        uint8_t* p = &img.rgba[(size_t(py) * size_t(img.width) + size_t(px)) * 4];
        p[0] = f.r;
        p[1] = f.g;
        p[2] = f.b;
        p[3] = 255;
    }
    // A rectangle in world units (z upwards in the picture).
    void Rechteck(float wx0, float wz0, float wx1, float wz1, Farbe f) {
        // World unit w maps to pixel (w+5)*6/10, so cell 0, spanning -5..5, covers pixels 0..5 and
        // cell 1 covers pixels 6..11; the right and top edges are exclusive.
        const int px0 = int((wx0 + 5) * kPx / 10), px1 = int((wx1 + 5) * kPx / 10);
        // Rows are flipped: the top pixel row comes from the upper z, so larger z shows higher in
        // the picture.
        const int py0 = img.height - int((wz1 + 5) * kPx / 10), py1 = img.height - int((wz0 + 5) * kPx / 10);
        for (int y = py0; y < py1; ++y)
            for (int x = px0; x < px1; ++x) Punkt(x, y, f);
    }
    void Scheibe(float wx, float wz, float radius, Farbe f) {
        // Centre and radius are converted as in Rechteck; each pixel of the bounding box within
        // the radius of the centre is set.
        const float cx = (wx + 5) * kPx / 10, cy = float(img.height) - (wz + 5) * kPx / 10, r = radius * kPx / 10;
        for (int y = int(cy - r); y <= int(cy + r); ++y)
            for (int x = int(cx - r); x <= int(cx + r); ++x)
                if ((float(x) - cx) * (float(x) - cx) + (float(y) - cy) * (float(y) - cy) <= r * r) Punkt(x, y, f);
    }
    // Fills cell (x, z) inset by rand world units on each side: with rand 2, cell 1 spans 7..13
    // units, which is pixels 7..9 instead of 6..11.
    void Zelle(int x, int z, int rand, Farbe f) {
        Rechteck(float(x * 10) - 5 + float(rand), float(z * 10) - 5 + float(rand), float(x * 10) + 5 - float(rand),
                 float(z * 10) + 5 - float(rand), f);
    }
};

// Scales each channel by k and clamps at 255: with k 1.1 a channel of 200 becomes 220 and one of
// 250 becomes 255.
Farbe Mal(Farbe f, float k) {
    auto c = [k](uint8_t v) { return uint8_t(std::min(255.0f, float(v) * k)); };
    return {c(f.r), c(f.g), c(f.b)};
}

// Draws one object from above in its model's colour and size; models with no case in the switch
// fall through to trees, then bushes, then a small tan square.
void ZeichneObjekt(Bild& b, const ObjektRecord& o) {
    namespace m = modell;
    const float x = o.Position[0], z = o.Position[2];
    if (m::IstHaus(o.Modell)) {
        // Half extents in world units, five per unit of the model's width and depth; a turn with
        // |sin| above 0.5, nearer 90 or 270 degrees than 0 or 180, swaps them.
        float w = float(m::HausBreite(o.Modell)) * 5, d = float(m::HausTiefe(o.Modell)) * 5;
        if (std::fabs(std::sin(o.Drehung[1])) > 0.5f) std::swap(w, d);
        // Models numbered below Haus(1, 0, 0) get the reddish roof, all others brown.
        const Farbe dach = o.Modell < m::Haus(1, 0, 0) ? Farbe{150, 60, 45} : Farbe{110, 80, 50};
        // The darker full rectangle first, then the roof inset by 1.5 units on top, which leaves a
        // dark border.
        b.Rechteck(x - w, z - d, x + w, z + d, Mal(dach, 0.6f));
        b.Rechteck(x - w + 1.5f, z - d + 1.5f, x + w - 1.5f, z + d - 1.5f, dach);
        return;
    }
    switch (o.Modell) {
    case m::Mauer: case m::Torpfosten: b.Rechteck(x - 5, z - 5, x + 5, z + 5, {120, 120, 125}); return;
    case m::Zaun: case m::Palisade: b.Rechteck(x - 5, z - 5, x + 5, z + 5, {110, 75, 40}); return;
    case m::Sperre: b.Rechteck(x - 1.5f, z - 1.5f, x + 1.5f, z + 1.5f, {230, 40, 40}); return;
    case m::Brunnen: b.Scheibe(x, z, 5, {60, 60, 70}); b.Scheibe(x, z, 3.5f, {40, 110, 255}); return;
    case m::Marktstand: b.Rechteck(x - 10, z - 10, x + 10, z + 10, {240, 140, 40}); return;
    case m::Huette: b.Rechteck(x - 24, z - 24, x + 24, z + 24, {110, 80, 50}); return;
    case m::Zelt: b.Rechteck(x - 14, z - 14, x + 14, z + 14, {170, 150, 100}); return;
    case m::Planwagen: b.Rechteck(x - 8, z - 18, x + 8, z + 18, {200, 190, 150}); return;
    case m::WindradTurm: b.Scheibe(x, z, 12, {200, 200, 190}); return;
    case m::Wassertank: b.Scheibe(x, z, 9, {90, 120, 140}); return;
    case m::FeuerTonne: case m::Lagerfeuer: b.Scheibe(x, z, 5, {255, 80, 0}); return;
    case m::Kochstelle: b.Rechteck(x - 4.5f, z - 4, x + 4.5f, z + 4, {200, 90, 40}); return;
    case m::Laterne: b.Scheibe(x, z, 3, {255, 240, 120}); return;
    // These models draw nothing in the picture.
    case m::WindradRotor: case m::Radar: case m::Wirtshausschild: case m::Pflanze: case m::Blume: return;
    case m::Fels: case m::Findling: case m::Steinhaufen: case m::FlacheSteine: case m::Betonblock: case m::Schutt:
    case m::Mauerrest: case m::Panzersperre:
        b.Scheibe(x, z, 5, {140, 140, 135});
        return;
    case m::Autowrack: case m::Lkwwrack: b.Rechteck(x - 5, z - 5, x + 5, z + 5, {120, 70, 50}); return;
    default: break;
    }
    // The tree models are matched one by one after the switch, each as a dark disc with a lighter
    // one inside.
    for (int t : {m::Laubbaum, m::Kiefer, m::ToterBaum, m::Birke, m::Pappel, m::Eiche})
        if (o.Modell == t) {
            b.Scheibe(x, z, 9, {20, 70, 25});
            b.Scheibe(x, z, 6, {40, 110, 40});
            return;
        }
    // Bushes are the numbered range Busch..Busch7, both ends included.
    if (o.Modell >= m::Busch && o.Modell <= m::Busch7) {
        b.Scheibe(x, z, 5, {60, 140, 50});
        return;
    }
    b.Rechteck(x - 4, z - 4, x + 4, z + 4, {200, 170, 90});  // crates, barrels, carts, benches
}

}  // namespace

// Returns an empty string when the current map passes, otherwise a message naming the first
// failing cell. stichprobe must be at least 1: only placement cells whose x and z are both
// multiples of it get a full path search, so 4 tests (0,0), (0,4), (4,0) and so on.
std::string PruefeErreichbarkeit(int stichprobe) {
    // The path finder reads the size of the current town's grid.
    const int32_t stadtVorher = AktuelleStadt;
    AktuelleStadt = 0;
    const StadtRecord tabelleVorher = StadtTabelle[0];
    // The restore object below puts AktuelleStadt and table entry 0 back on every return path.
    StadtTabelle[0].GitterBreite = StadtTabelle[0].GitterHoehe = N;
    struct Zurueck {
        int32_t stadt;
        StadtRecord tabelle;
        ~Zurueck() {
            AktuelleStadt = stadt;
            StadtTabelle[0] = tabelle;
        }
    } zurueck{stadtVorher, tabelleVorher};

    // Static and shared between calls, so it is cleared on every call before use.
    static bool erreicht[N][N];
    std::memset(erreicht, 0, sizeof erreicht);
    std::vector<std::pair<int, int>> offen = {{StartX, StartZ}};
    // A blocked start fails at once, before anything is marked.
    if (FeldBegehbar(StartX, StartZ) == -1) return ZellText("start cell blocked", StartX, StartZ);
    erreicht[StartX][StartZ] = true;
    // Depth-first flood fill over the eight neighbours; a cell is marked when pushed, so each is
    // pushed at most once.
    while (!offen.empty()) {
        const auto [cx, cz] = offen.back();
        offen.pop_back();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) {
                const int x = cx + dx, z = cz + dz;
                // FeldBegehbar is asked first, so a neighbour beyond the grid edge is read from
                // erreicht only if FeldBegehbar does not report -1 for it.
                if (FeldBegehbar(x, z) == -1 || erreicht[x][z]) continue;
                erreicht[x][z] = true;
                offen.push_back({x, z});
            }
    }

    Wegsuche suche;
    suche.SetzeBegehbar(FeldBegehbar);
    // The start cell counts as reached without a search; every other cell needs a search from the
    // start, run with 1000 as Suche's argument, whose result decides.
    auto weg = [&](int x, int z) {
        if (x == StartX && z == StartZ) return true;
        suche.Starte(StartX, StartZ, x, z);
        return suche.Suche(1000);
    };
    for (int x = 0; x < N; ++x)
        for (int z = 0; z < N; ++z) {
            // An entrance passes if some neighbour, tried in kNachbarn order, is walkable, was
            // reached by the flood fill and has a path; the first such neighbour ends the test.
            if (StadtGitter[x][z].Eingang > 0) {
                // As a walk order to a blocked cell: the first free neighbour that a path reaches.
                static const int kNachbarn[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
                bool gefunden = false;
                for (const auto& d : kNachbarn) {
                    const int nx = x + d[0], nz = z + d[1];
                    if (FeldBegehbar(nx, nz) != -1 && erreicht[nx][nz] && weg(nx, nz)) {
                        gefunden = true;
                        break;
                    }
                }
                if (!gefunden) return ZellText("entrance not reachable", x, z);
            }
            // Only cells with BodenGitter value 1 are placement cells; every other cell is done
            // after its entrance test.
            if (BodenGitter[x][z] != 1) continue;
            if (FeldBegehbar(x, z) == -1) return ZellText("placement cell blocked", x, z);
            if (!erreicht[x][z]) return ZellText("placement cell cut off", x, z);
            // Only every stichprobe-th placement cell in both directions gets the costly path
            // search; all are checked against the flood fill.
            if (x % stichprobe == 0 && z % stichprobe == 0 && !weg(x, z))
                return ZellText("no path to placement cell", x, z);
        }
    return "";
}

// Paints the current town in layers, each over the last: floor cells, active objects, vegetation
// dots and entrances, then the start cross.
image::Image KartenBild() {
    Bild b;
    for (int x = 0; x < N; ++x)
        for (int z = 0; z < N; ++z) {
            // The floor map has one entry per three cells, offset by one: cells 0 and 1 use entry
            // 0, cells 2 to 4 entry 1, and the index is clamped to the last entry.
            const int i = std::min((x + 1) / 3, BODENKARTE_GROESSE - 1), j = std::min((z + 1) / 3, BODENKARTE_GROESSE - 1);
            const int tex = BodenKarte[i][j].BasisTextur;
            // Texture indexes outside kBoden show as magenta.
            Farbe f = tex >= 0 && tex < int(std::size(kBoden)) ? kBoden[tex] : Farbe{255, 0, 255};
            // Blocked cells are darkened to 45%, other non-placement cells to 80%, and placement
            // cells brightened by 10%, so the three kinds stand apart.
            if (StadtGitter[x][z].Blockiert) f = Mal(f, 0.45f);
            else if (BodenGitter[x][z] != 1) f = Mal(f, 0.8f);
            else f = Mal(f, 1.1f);
            b.Zelle(x, z, 0, f);
        }
    for (const ObjektRecord& o : StadtObjekte)
        if (o.Aktiv) ZeichneObjekt(b, o);
    for (int x = 0; x < N; ++x)
        for (int z = 0; z < N; ++z) {
            const StadtFeld& f = StadtGitter[x][z];
            // A small dot marks each cell where vegetation is allowed.
            if (f.VegetationErlaubt) b.Scheibe(float(x * 10), float(z * 10), 2.5f, {170, 255, 60});
            // Entrance kinds outside 1..7 are skipped; a black cell with the kind's colour inset
            // by two units leaves a black frame around it.
            if (f.Eingang > 0 && f.Eingang < int16_t(std::size(kEingang))) {
                b.Zelle(x, z, 0, {0, 0, 0});
                b.Zelle(x, z, 2, kEingang[f.Eingang]);
            }
        }
    // Two crossing bars, 12 by 2 units each, form a white cross on the start cell.
    b.Rechteck(float(StartX * 10) - 6, float(StartZ * 10) - 1, float(StartX * 10) + 6, float(StartZ * 10) + 1, {255, 255, 255});
    b.Rechteck(float(StartX * 10) - 1, float(StartZ * 10) - 6, float(StartX * 10) + 1, float(StartZ * 10) + 6, {255, 255, 255});
    return b.img;
}

// Returns the paths written, relative to the game folder, maps and state files in plan order. Any
// failed write throws std::runtime_error with the error text; files written before it stay.
std::vector<std::string> SchreibeKarten(const std::string& spielOrdner, const std::string& bildOrdner) {
    namespace fs = std::filesystem;
    std::vector<std::string> geschrieben;
    fs::create_directories(fs::path(spielOrdner) / "Data/Towns");
    fs::create_directories(fs::path(spielOrdner) / "Data/Player_Data");
    fs::create_directories(bildOrdner);
    std::string fehler;
    for (const KartenPlan& plan : AlleKarten()) {
        // BaueKarte fills the globals that SchreibeStadtDatei and KartenBild both read, so it must
        // run first for each plan.
        BaueKarte(plan);
        const std::string karte = (fs::path(spielOrdner) / plan.karte).string();
        if (!SchreibeStadtDatei(karte, &fehler)) throw std::runtime_error(fehler);
        geschrieben.push_back(plan.karte);
        const std::string bild = (fs::path(bildOrdner) / (plan.name + ".png")).string();
        if (!image::SavePng(bild, KartenBild(), fehler)) throw std::runtime_error(bild + ": " + fehler);
        // A plan with an empty zustand gets no state file.
        if (plan.zustand.empty()) continue;
        BaueZustand(plan);
        if (!SchreibeStadtZustandDatei((fs::path(spielOrdner) / plan.zustand).string(), &fehler))
            throw std::runtime_error(fehler);
        geschrieben.push_back(plan.zustand);
    }
    return geschrieben;
}

// The pictures go into the build folder beside the game's working directory.
void MakeTowns(Generator& g) {
    // The pictures go to town_maps in the parent of outDir; the list of written files is not used
    // here.
    const std::filesystem::path spiel(g.outDir);
    SchreibeKarten(spiel.string(), (spiel.parent_path() / "town_maps").string());
}

}  // namespace content
