// The 192 items: their icons (Pack1), models (Pack9 with textures in Pack10) and "Items.txt".
// The authored list is content/data/items.txt; shape and colour choose both icon and model.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "content/canvas.h"
#include "content/fonts.h"
#include "content/generator.h"
#include "content/items_data.h"
#include "content/xfile_writer.h"

namespace content {

std::vector<ItemDef> LoadItemDefs(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<ItemDef> items;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string part; std::getline(ss, part, '|');) f.push_back(part);
        if (f.size() != 8) throw std::runtime_error("items: 8 fields expected: " + line);
        items.push_back({f[0], f[1], f[2], f[3], f[4], std::stoi(f[5]), f[6], uint32_t(std::stoul(f[7], nullptr, 16))});
    }
    return items;
}

namespace {

const Rgba kEdge{15, 15, 15, 255};

// The object seen from a little above, in about 48 of the 64 pixels; with its shadow it is the
// texture of the item's model.
Canvas PaintObject(const ItemDef& d, bool shadow) {
    Canvas c(64, 64, {0, 0, 0, 0});
    const Rgba col = FromArgb(0xFF000000 | d.colour), lo = Shade(col, 0.6f), hi = Shade(col, 1.35f);
    if (shadow) c.SoftBlob(34, 52, 24, {0, 0, 0, 90});
    const std::string& s = d.shape;
    auto box = [&](int x, int y, int w, int h) {
        c.FillRect(x - 1, y - 1, w + 2, h + 2, kEdge);
        c.VerticalGradient(x, y, w, h, hi, lo);
        c.FillRect(x, y, w, 2, Shade(col, 1.6f));
    };
    if (s == "box") {
        box(12, 20, 40, 30);
        c.FillRect(12, 30, 40, 3, Shade(col, 0.8f));
    } else if (s == "can" || s == "jar") {
        const int w = s == "jar" ? 34 : 30;
        box(32 - w / 2, 16, w, 36);
        c.FillRect(32 - w / 2, 16, w, 4, Shade(col, 1.7f));        // lid
        c.FillRect(32 - w / 2, 48, w, 4, Shade(col, 0.45f));       // bottom rim
        c.FillRect(32 - w / 2, 28, w, 10, Mix(col, {240, 235, 220, 255}, 0.6f));  // label
        c.FillRect(32 - w / 2 + 3, 20, 3, 28, {255, 255, 255, 70});
    } else if (s == "bottle") {
        box(24, 26, 16, 28);
        box(29, 10, 6, 16);
        c.FillRect(26, 30, 3, 20, {255, 255, 255, 110});
    } else if (s == "canteen") {
        c.Disc(32, 36, 18, kEdge);
        c.Disc(32, 36, 17, col);
        c.Disc(28, 32, 7, hi);
        box(28, 12, 8, 8);
    } else if (s == "rifle" || s == "smg") {  // from the side, lying flat: it fits the hand slot
        const float end = s == "rifle" ? 60 : 48;
        c.Line(16, 29, end, 29, 5, kEdge);
        c.Line(16, 29, end, 29, 3, {50, 50, 55, 255});                              // barrel and body
        c.Polygon({{4, 28}, {20, 26}, {20, 33}, {6, 37}}, kEdge);
        c.Polygon({{5, 29}, {19, 27}, {19, 32}, {6, 36}}, col);                      // stock
        c.Polygon({{27, 31}, {33, 31}, {32, 40}, {26, 39}}, {40, 40, 40, 255});     // magazine
    } else if (s == "pistol") {
        c.Polygon({{12, 22}, {50, 22}, {50, 31}, {12, 31}}, kEdge);
        c.Polygon({{13, 23}, {49, 23}, {49, 30}, {13, 30}}, col);
        c.Polygon({{14, 30}, {24, 30}, {22, 48}, {12, 48}}, Shade(col, 0.7f));
    } else if (s == "knife") {  // lying flat, like the guns
        c.Polygon({{8, 31}, {44, 27}, {46, 33}, {14, 34}}, Mix(col, {255, 255, 255, 255}, 0.3f));
        c.Line(45, 30, 58, 30, 5, {90, 60, 30, 255});
    } else if (s == "book") {
        box(14, 12, 36, 42);
        c.FillRect(18, 12, 3, 42, Shade(col, 0.5f));
        c.FillRect(26, 22, 18, 3, {240, 230, 200, 255});
    } else if (s == "plate") {
        c.Polygon({{8, 36}, {32, 22}, {56, 36}, {32, 50}}, kEdge);
        c.Polygon({{10, 36}, {32, 24}, {54, 36}, {32, 48}}, col);
        c.Polygon({{18, 36}, {32, 29}, {46, 36}, {32, 43}}, hi);
    } else if (s == "coin" || s == "disc") {
        c.Disc(32, 34, 19, kEdge);
        c.Disc(32, 34, 18, col);
        c.Ring(32, 34, 11, 13, s == "disc" ? Shade(col, 0.5f) : hi);
        if (s == "disc") c.Disc(32, 34, 4, {0, 0, 0, 0}), c.Disc(32, 34, 4, kEdge);
    } else if (s == "gem") {
        c.Polygon({{32, 12}, {52, 30}, {32, 54}, {12, 30}}, kEdge);
        c.Polygon({{32, 14}, {50, 30}, {32, 51}, {14, 30}}, col);
        c.Polygon({{32, 14}, {41, 30}, {32, 51}, {23, 30}}, hi);
    } else if (s == "bag") {
        c.Disc(32, 38, 18, kEdge);
        c.Disc(32, 38, 17, col);
        c.Polygon({{26, 14}, {38, 14}, {36, 24}, {28, 24}}, lo);
        c.Line(24, 28, 40, 28, 2, lo);
    } else if (s == "tool") {
        c.Line(14, 50, 42, 22, 6, kEdge);
        c.Line(14, 50, 42, 22, 4, {120, 80, 40, 255});
        c.Polygon({{34, 14}, {52, 14}, {52, 22}, {44, 30}, {38, 24}}, col);
    } else if (s == "vest") {
        c.Polygon({{16, 12}, {26, 12}, {32, 20}, {38, 12}, {48, 12}, {52, 54}, {12, 54}}, kEdge);
        c.Polygon({{17, 14}, {26, 14}, {32, 22}, {38, 14}, {47, 14}, {50, 52}, {14, 52}}, col);
        c.FillRect(19, 34, 10, 8, lo), c.FillRect(35, 34, 10, 8, lo);
    } else if (s == "helmet") {
        c.Disc(32, 38, 22, kEdge);
        c.Disc(32, 38, 21, col);
        c.FillRect(6, 38, 52, 20, {0, 0, 0, 0});
        for (int y = 38; y < 60; ++y)
            for (int x = 0; x < 64; ++x) c.Set(x, y, {0, 0, 0, 0});
        c.FillRect(8, 37, 48, 5, Shade(col, 0.7f));
        c.Disc(26, 26, 6, {255, 255, 255, 60});
    } else if (s == "boots") {
        for (int k = 0; k < 2; ++k) {
            const int x = 10 + 22 * k;
            c.Polygon({{float(x), 12}, {float(x + 12), 12}, {float(x + 12), 42}, {float(x + 20), 46}, {float(x + 20), 52}, {float(x), 52}}, kEdge);
            c.Polygon({{float(x + 1), 13}, {float(x + 11), 13}, {float(x + 11), 43}, {float(x + 19), 47}, {float(x + 19), 51}, {float(x + 1), 51}}, col);
        }
    } else if (s == "gloves") {
        for (int k = 0; k < 2; ++k) {
            const float x = 10.0f + 24.0f * float(k);
            c.Disc(x + 10, 38, 10, kEdge);
            c.Disc(x + 10, 38, 9, col);
            for (int f = 0; f < 4; ++f) c.Line(x + 3 + 4.5f * float(f), 30, x + 3 + 4.5f * float(f), 16, 3.5f, col);
        }
    } else if (s == "trousers") {
        c.Polygon({{18, 10}, {46, 10}, {50, 56}, {36, 56}, {32, 24}, {28, 56}, {14, 56}}, kEdge);
        c.Polygon({{19, 11}, {45, 11}, {48, 55}, {37, 55}, {32, 22}, {27, 55}, {16, 55}}, col);
    } else if (s == "mask") {
        c.Disc(32, 32, 20, kEdge);
        c.Disc(32, 32, 19, col);
        c.Disc(24, 28, 6, {160, 200, 220, 255});
        c.Disc(40, 28, 6, {160, 200, 220, 255});
        if (d.id.find("Maske") != std::string::npos) c.Disc(32, 44, 7, lo);
    } else if (s == "animal") {
        // Small enough to need no shrinking, with the tail curled back under the body: an icon
        // that fills its cell puts a thin tail's tip on the cell's frame.
        const Rgba schwanz = Shade(col, 0.75f);
        c.Line(22, 42, 14, 45, 1.5f, schwanz);
        c.Line(14, 45, 10, 40, 1.5f, schwanz);
        c.Disc(30, 36, 11, kEdge);
        c.Disc(30, 36, 10, col);
        c.Disc(41, 31, 6, kEdge);
        c.Disc(41, 31, 5, col);
        c.Disc(38, 26, 2.5f, Shade(col, 1.3f));  // ear
        c.Disc(43, 30, 1.2f, kEdge);             // eye
    } else if (s == "rope" || s == "cable") {
        for (int k = 0; k < 3; ++k) c.Ring(32, 34, 8.0f + 5.0f * float(k), 11.0f + 5.0f * float(k), k % 2 ? lo : col);
    } else if (s == "wood") {
        for (int k = 0; k < 3; ++k) {
            const float y = 22.0f + 10.0f * float(k);
            c.Line(10, y + 6, 54, y, 9, kEdge);
            c.Line(10, y + 6, 54, y, 7, col);
            c.Disc(54, y, 4, hi);
        }
    } else if (s == "device") {
        box(12, 16, 40, 34);
        c.FillRect(16, 20, 20, 14, {30, 60, 50, 255});
        for (int k = 0; k < 3; ++k) c.Disc(44, 22.0f + 8.0f * float(k), 2.5f, hi);
    } else if (s == "pump") {  // a hand pump: its barrel, the spout to the right, the lever up to the left
        c.FillRect(12, 48, 34, 5, kEdge);
        box(22, 18, 14, 31);
        c.FillRect(22, 26, 14, 3, Shade(col, 0.6f));
        c.Line(36, 25, 52, 30, 6, kEdge);
        c.Line(36, 25, 51, 30, 4, hi);
        c.Disc(51, 38, 3, {120, 190, 255, 255});  // a drop of water
        c.Line(29, 17, 6, 8, 5, kEdge);
        c.Line(29, 17, 7, 9, 3, {70, 70, 78, 255});
        c.Disc(29, 17, 3.5f, kEdge);
    } else if (s == "trap") {  // a spring trap: a board, its steel bow raised, the bait in the middle
        c.Polygon({{4, 42}, {44, 30}, {60, 40}, {18, 54}}, kEdge);
        c.Polygon({{7, 42}, {44, 32}, {57, 40}, {18, 52}}, col);
        const Rgba stahl{200, 200, 210, 255};
        for (const float b : {5.0f, 3.0f}) {
            const Rgba farbe = b > 4 ? kEdge : stahl;
            c.Line(14, 44, 16, 16, b, farbe);
            c.Line(16, 16, 46, 10, b, farbe);
            c.Line(46, 10, 50, 36, b, farbe);
        }
        c.Ring(30, 42, 3, 6, stahl);                                          // the spring
        c.Polygon({{32, 34}, {42, 32}, {38, 40}}, {240, 200, 60, 255});      // cheese
    } else if (s == "tube") {
        c.Line(12, 48, 52, 18, 12, kEdge);
        c.Line(12, 48, 52, 18, 10, col);
        c.Line(14, 44, 50, 17, 2, hi);
    } else if (s == "card") {
        c.Polygon({{10, 22}, {50, 14}, {56, 42}, {16, 50}}, kEdge);
        c.Polygon({{11, 23}, {49, 15}, {55, 41}, {17, 49}}, col);
        c.Line(18, 32, 44, 26, 2, lo);
    } else if (s == "ring") {
        c.Ring(32, 34, 12, 18, kEdge);
        c.Ring(32, 34, 13, 17, col);
    } else if (s == "cross") {
        c.FillRect(28, 10, 8, 44, kEdge), c.FillRect(16, 20, 32, 8, kEdge);
        c.FillRect(29, 11, 6, 42, col), c.FillRect(17, 21, 30, 6, col);
    } else if (s == "meat") {  // a roast leg: it marks the places to eat, so it reads as food at a glance
        auto oval = [&](float cx, float cy, float rx, float ry, Rgba farbe) {
            std::vector<std::pair<float, float>> rand;
            for (int i = 0; i < 24; ++i) {
                const float a = float(i) * 6.2831853f / 24;
                rand.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
            }
            c.Polygon(rand, farbe);
        };
        const Rgba knochen = {238, 230, 208, 255};
        c.Line(32, 33, 49, 27, 10, kEdge);
        c.Disc(51, 22, 6, kEdge), c.Disc(54, 31, 6, kEdge);
        c.Line(32, 33, 49, 27, 7, knochen);
        c.Disc(51, 22, 4.5f, knochen), c.Disc(54, 31, 4.5f, knochen);
        oval(23, 34, 18, 14, kEdge);
        oval(23, 34, 16.5f, 12.5f, lo);
        oval(21.5f, 32.5f, 14.5f, 10.5f, col);
        oval(17, 28.5f, 6, 3.5f, hi);
    } else if (s == "food") {
        c.Disc(32, 36, 19, kEdge);
        c.Disc(32, 36, 18, col);
        c.Disc(26, 30, 7, hi);
    } else {
        box(14, 14, 36, 36);
    }
    // Broken things get a crack.
    if (d.id.find("kaputt") != std::string::npos) c.Line(20, 14, 44, 52, 3, {200, 30, 20, 230});
    return c;
}

// Where the object sits in its 64 x 64 icon. Every slot hit-tests a cell of 52 x 32 inside the
// icon's square (the container, the bag, the trade table, the wear places, the offer slot), so the
// object stays inside x 10..56, y 17..45 and leaves the neighbouring cells to their own items.
// Weapons go into the hand slot too, whose icon is drawn twice as large over a 34 pixel high
// field: they lie within y 25..38. Ammunition goes into its slot, 6 pixels lower than a cell.
struct Box {
    int x, y, w, h;
};
Box IconBox(int item) {
    if ((item >= 1029 && item <= 1035) || item == 1100) return {10, 25, 47, 14};
    if (item == 1028) return {10, 22, 47, 24};
    return {10, 17, 47, 29};
}

// The object without its shadow, shrunk to fit its box (never enlarged), centred in it.
Canvas PaintIcon(const ItemDef& d, int item) {
    const Canvas object = PaintObject(d, false);
    int x0 = 64, y0 = 64, x1 = -1, y1 = -1;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (object.At(x, y).a > 0) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    Canvas c(64, 64, {0, 0, 0, 0});
    if (x1 < 0) return c;
    const Box b = IconBox(item);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    const float scale = std::min({1.0f, float(b.w) / float(w), float(b.h) / float(h)});
    const int dw = std::max(1, int(float(w) * scale)), dh = std::max(1, int(float(h) * scale));
    c.Draw(object.Resampled(x0, y0, w, h, dw, dh), b.x + (b.w - dw) / 2, b.y + (b.h - dh) / 2);
    return c;
}

// A model the size of a small thing on the floor (a cell is 10 units), textured with its icon.
XMesh BuildModel(const ItemDef& d, const std::string& texture) {
    XMesh m;
    const Rgba col = FromArgb(0xFF000000 | d.colour);
    const int mat = m.AddMaterial({float(col.r) / 255, float(col.g) / 255, float(col.b) / 255, 1, texture});
    const std::string& s = d.shape;
    if (s == "can" || s == "jar" || s == "bottle" || s == "canteen" || s == "coin" || s == "disc" || s == "ring" || s == "food" ||
        s == "meat") {
        const float r = s == "bottle" ? 1.0f : s == "coin" || s == "ring" ? 1.5f : s == "disc" ? 2.5f : 1.6f;
        const float h = s == "bottle" ? 4.0f : s == "coin" || s == "ring" || s == "disc" ? 0.3f : s == "food" || s == "meat" ? 1.2f : 2.6f;
        m.AddCylinder(0, 0, r, 0, h, 12, mat);
        if (s == "bottle") m.AddCylinder(0, 0, 0.4f, h, h + 1.5f, 8, mat);
    } else if (s == "rifle" || s == "smg") {
        const float l = s == "rifle" ? 4.5f : 3.2f;
        m.AddBox({-l, 0, -0.35f}, {l, 0.8f, 0.35f}, mat);
        m.AddBox({-0.4f, 0, -0.3f}, {0.2f, 0.3f, 1.6f}, mat);
    } else if (s == "pistol" || s == "knife") {
        m.AddBox({-1.6f, 0, -0.25f}, {1.6f, 0.5f, 0.25f}, mat);
        m.AddBox({-1.6f, 0, 0.25f}, {-0.8f, 0.4f, 1.4f}, mat);
    } else if (s == "book" || s == "card" || s == "plate") {
        const float h = s == "book" ? 0.7f : 0.15f;
        m.AddBox({-1.6f, 0, -2.0f}, {1.6f, h, 2.0f}, mat);
    } else if (s == "vest" || s == "trousers" || s == "gloves" || s == "boots" || s == "mask" || s == "bag") {
        m.AddBox({-2.0f, 0, -2.0f}, {2.0f, 0.6f, 2.0f}, mat);
        m.AddBox({-1.2f, 0.6f, -1.2f}, {1.2f, 1.0f, 1.2f}, mat);
    } else if (s == "helmet") {
        m.AddCylinder(0, 0, 1.8f, 0, 1.4f, 12, mat);
        m.AddCylinder(0, 0, 1.2f, 1.4f, 2.0f, 12, mat);
    } else if (s == "tube" || s == "rope" || s == "cable" || s == "wood") {
        m.AddBox({-2.5f, 0, -0.5f}, {2.5f, 0.9f, 0.5f}, mat);
        if (s == "wood") m.AddBox({-2.5f, 0, 0.6f}, {2.5f, 0.9f, 1.6f}, mat);
    } else if (s == "animal") {
        m.AddBox({-1.4f, 0, -0.8f}, {1.4f, 1.2f, 0.8f}, mat);
        m.AddBox({1.4f, 0.2f, -0.5f}, {2.2f, 1.0f, 0.5f}, mat);
    } else if (s == "pump") {
        m.AddCylinder(0, 0, 0.9f, 0, 3.6f, 10, mat);
        m.AddBox({0.8f, 2.6f, -0.3f}, {2.0f, 3.0f, 0.3f}, mat);    // spout
        m.AddBox({-2.6f, 3.6f, -0.2f}, {0.2f, 3.9f, 0.2f}, mat);   // lever
    } else if (s == "trap") {
        m.AddBox({-2.0f, 0, -1.2f}, {2.0f, 0.4f, 1.2f}, mat);
        m.AddBox({-1.6f, 0.4f, -1.0f}, {1.6f, 0.7f, -0.8f}, mat);  // the bow, raised at its back
    } else if (s == "gem" || s == "cross") {
        m.AddBox({-0.7f, 0, -0.7f}, {0.7f, 1.4f, 0.7f}, mat);
    } else {
        m.AddBox({-1.5f, 0, -1.5f}, {1.5f, 1.8f, 1.5f}, mat);
    }
    return m;
}

std::string ItemFile(const char* prefix, int k, const char* ext) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s_%03d.%s", prefix, k, ext);
    return buf;
}

}  // namespace

void MakeItems(Generator& g) {
    const std::vector<ItemDef> items = LoadItemDefs(g.dataDir + "/items.txt");
    if (items.size() != 192) throw std::runtime_error("items: 192 entries expected");
    std::string de = "[Load_Items]\n", ru = "[Load_Items]\n";
    for (size_t k = 0; k < items.size(); ++k) {
        const ItemDef& d = items[k];
        const std::string icon = ItemFile("icon", int(k), "png");
        g.Pack("Pack1.gzp").Add(icon, PaintIcon(d, 1000 + int(k)).ToPng());
        if (k > 0) {  // item 0 uses the crate in slot 1000
            const std::string tex = ItemFile("item", int(k), "png");
            const std::string mesh = ItemFile("item", int(k), "x");
            g.Pack("Pack10.gzp").Add(tex, PaintObject(d, true).ToPng());
            g.Pack("Pack9.gzp").Add(mesh, BuildModel(d, tex).ToText());
            g.catalogue.meshes[1000 + int(k)] = mesh;
        }
        const std::string value = std::to_string(d.value);
        de += d.id + " NULL " + icon + " " + EncodeEntry(d.nameDe, false) + " " + EncodeEntry(d.textDe, false) + " " + value + "\n";
        ru += d.id + " NULL " + icon + " " + EncodeEntry(d.nameRu, true) + " " + EncodeEntry(d.textRu, true) + " " + value + "\n";
    }
    // The crate that stands for item 0 and for every item drawn on the floor by the shadow pass.
    XMesh crate;
    const int wood = crate.AddMaterial({0.6f, 0.45f, 0.25f, 1, "itemkiste.png"});
    crate.AddBox({-2.0f, 0, -2.0f}, {2.0f, 3.0f, 2.0f}, wood);
    Canvas planks(64, 64, {150, 110, 60, 255});
    for (int y = 0; y < 64; y += 16) planks.FillRect(0, y, 64, 2, {80, 55, 30, 255});
    planks.Outline(0, 0, 64, 64, {70, 45, 20, 255}, 4);
    planks.Line(4, 4, 60, 60, 4, {110, 80, 40, 255});
    planks.Noise(7, 0.08f);
    g.Pack("Pack10.gzp").Add("itemkiste.png", planks.ToPng());
    g.Pack("Pack9.gzp").Add("Itemkiste_000.x", crate.ToText());
    g.itemsList[0] = de;
    g.itemsList[1] = de;
    g.itemsList[2] = ru;
}

}  // namespace content
