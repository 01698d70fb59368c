/*
 * Turns a graphics device's recorded calls into a line-based text snapshot and reports the first
 * difference between two snapshots. SchnappschussDerAufrufe walks the calls in order and hands
 * markers, text markers, clears, draws and presents to a Schreiber. The Schreiber keeps the pass
 * filter, the pending pass header and the states last printed, so a draw's state line lists only
 * what changed since the previous one. Sounds are appended after the calls. Numbers go through
 * Zahl or Anteil, so small float noise rounds to the same text.
 */
#include "tests/snapshots/schnappschuss.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace {

using gfx::RenderState;

// A tenth of a unit is fine enough for every position the game sets and coarse enough that the
// last bits of a float (Debug against Release) cannot show.
std::string Zahl(double v)
{
    // Rounds to tenths: 12.34 becomes 123.4, rounds to 123 and gives 12.3; 12.96 gives 13.0.
    double r = std::round(v * 10.0) / 10.0;
    // A value such as -0.04 rounds to -0.0, which compares equal to 0.0; assigning 0.0 drops the
    // sign so printf cannot print "-0".
    if (r == 0.0) r = 0.0;  // no "-0"
    char b[48];
    // Whole results are printed without a decimal, so 13.0 gives "13" while 12.3 stays "12.3".
    if (std::fabs(r - std::round(r)) < 1e-6)
        std::snprintf(b, sizeof b, "%.0f", r);
    else
        std::snprintf(b, sizeof b, "%.1f", r);
    return b;
}

std::string Anteil(double v)  // colours, rotations: two decimals
{
    // Rounds to hundredths and always prints two decimals: 0.499 gives "0.50".
    double r = std::round(v * 100.0) / 100.0;
    if (r == 0.0) r = 0.0;
    char b[48];
    std::snprintf(b, sizeof b, "%.2f", r);
    return b;
}

std::string Farbe(const gfx::Color& c)
{
    // All four channels in r,g,b,a order, each with two decimals.
    return Anteil(c.r) + "," + Anteil(c.g) + "," + Anteil(c.b) + "," + Anteil(c.a);
}

std::string Hex(uint32_t v)
{
    char b[16];
    // Eight upper-case hex digits, zero padded: 255 gives "000000FF".
    std::snprintf(b, sizeof b, "%08X", v);
    return b;
}

// Bytes outside printable ASCII (the texts are code page 1252) as \xNN, so the files stay plain text.
std::string Lesbar(const std::string& s)
{
    std::string out;
    for (unsigned char c : s) {
        // Backslash and double quote are escaped as well, because the text is printed between
        // quotes; a backslash byte becomes \x5C, so an escape in the output cannot be confused
        // with a literal one.
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            out += char(c);
        } else {
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02X", c);
            out += b;
        }
    }
    return out;
}

const char* Vergleich(uint32_t f)
{
    static const char* const namen[] = {"?", "never", "<", "==", "<=", ">", "!=", ">=", "always"};
    // Values 1 to 8 index the table; 0 and anything from 9 up give "?".
    return f < 9 ? namen[f] : "?";
}

// True only when every channel is zero, alpha included.
bool Schwarz(const gfx::Color& c) { return c.r == 0.0f && c.g == 0.0f && c.b == 0.0f && c.a == 0.0f; }

std::string Rechteck(const gfx::Rect& r)
{
    // Left,top then width x height: a rect with left 10, top 20, right 110, bottom 70 gives "10,20
    // 100x50".
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

// The scissor's rectangles, each drawn or cleared into once, in the order they were given.
std::string Rechtecke(const std::vector<gfx::Rect>& rs)
{
    std::string t;
    for (const gfx::Rect& r : rs) {
        if (!t.empty()) t += ' ';
        t += Rechteck(r);
    }
    return t;
}

// A perspective projection has m[2][3] nonzero and m[3][3] zero; a last column with m[2][3] 0 and
// m[3][3] 1 is taken as 2D.
bool IstOrtho(const math3d::Matrix& p) { return p.m[2][3] == 0.0f && p.m[3][3] == 1.0f; }

class Schreiber {
public:
    // With no pass filter everything is written, including lines before the first marker; with a
    // filter, those lines are dropped until a kept pass starts.
    Schreiber(const gfx::RecordingDevice& g, const std::vector<std::string>& paesse)
        : g_(g), paesse_(paesse), aktiv_(paesse.empty()) {}

    std::string Name(uint32_t handle) const
    {
        // Handle 0 prints as "-", a handle the device has no name for as "unnamed".
        if (handle == 0) return "-";
        const std::string& n = g_.NameOf(handle);
        return n.empty() ? "unnamed" : n;
    }

    void Marker(const std::string& pass)
    {
        // The header stays pending until the pass writes its first line, so a pass with nothing
        // kept leaves no "pass" line.
        offenerPass_ = letzterPass_ = pass;
        // An empty filter keeps every pass.
        aktiv_ = paesse_.empty() || std::find(paesse_.begin(), paesse_.end(), pass) != paesse_.end();
    }

    void Zeile(const std::string& zeile)
    {
        // Lines of passes the filter drops are discarded, state lines included.
        if (!aktiv_) return;
        if (!offenerPass_.empty()) {
            out_ << "pass " << offenerPass_ << "\n";
            offenerPass_.clear();
        }
        out_ << zeile << "\n";
        pass_ = true;
    }

    // A line of the whole frame (present, sounds), whichever passes are kept. It ends the block of
    // the pass before it: a draw after it names its pass again.
    void RahmenZeile(const std::string& zeile)
    {
        // A frame line in the middle of a pass re-arms that pass's header, so a draw that follows
        // prints "pass X" again.
        if (pass_ && offenerPass_.empty()) offenerPass_ = letzterPass_;
        pass_ = false;
        // Written regardless of aktiv_: frame lines appear even while the current pass is filtered
        // out.
        out_ << zeile << "\n";
    }

    // The states of a draw that differ from those last printed, as one indented line.
    void Zustaende(const gfx::DeviceState& s)
    {
        if (!aktiv_) return;
        // A std::map, so the keys come out in alphabetical order and the line does not depend on
        // insertion order.
        std::map<std::string, std::string> z;
        z["target"] = s.renderTarget ? Name(s.renderTarget) : "back";
        // Z test enable, then Z write enable.
        z["z"] = std::to_string(s.Get(RenderState::ZEnable)) + "/" + std::to_string(s.Get(RenderState::ZWriteEnable));
        z["blend"] = s.Get(RenderState::AlphaBlendEnable)
                         ? std::to_string(s.Get(RenderState::SrcBlend)) + "/" + std::to_string(s.Get(RenderState::DestBlend))
                         : "off";
        z["atest"] = s.Get(RenderState::AlphaTestEnable)
                         ? std::string(Vergleich(s.Get(RenderState::AlphaFunc))) + std::to_string(s.Get(RenderState::AlphaRef))
                         : "off";
        z["cull"] = std::to_string(s.Get(RenderState::CullMode));
        using gfx::StageState;
        z["stage"] = std::to_string(s.Get(StageState::ColorOp)) + "(" + std::to_string(s.Get(StageState::ColorArg1)) + "," +
                     std::to_string(s.Get(StageState::ColorArg2)) + ")/" + std::to_string(s.Get(StageState::AlphaOp)) + "(" +
                     std::to_string(s.Get(StageState::AlphaArg1)) + "," + std::to_string(s.Get(StageState::AlphaArg2)) + ")";
        using gfx::SamplerState;
        z["sampler"] = std::to_string(s.Get(SamplerState::MinFilter)) + "/" + std::to_string(s.Get(SamplerState::MagFilter)) +
                       " " + std::to_string(s.Get(SamplerState::AddressU)) + "/" + std::to_string(s.Get(SamplerState::AddressV));
        // Material and lights are added only with lighting on; with it off, their keys are missing
        // and their last printed values stay stored.
        const bool licht = s.Get(RenderState::Lighting) != 0;
        z["light"] = licht ? "on " + Hex(s.Get(RenderState::Ambient)) : "off";
        if (licht) {
            const gfx::Material& m = s.material;
            z["material"] = "d " + Farbe(m.diffuse) + " a " + Farbe(m.ambient) + " e " + Farbe(m.emissive);
            // Specular and power are shown only when either is nonzero.
            if (!Schwarz(m.specular) || m.power != 0.0f) z["material"] += " s " + Farbe(m.specular) + " p " + Zahl(m.power);
            std::string lichter;
            for (uint32_t i = 0; i < gfx::kMaxLights; ++i) {
                if (!s.lightEnabled[i]) continue;
                const gfx::Light& l = s.lights[i];
                if (!lichter.empty()) lichter += " ";
                lichter += std::to_string(i) + ":";
                if (l.type == gfx::LightType::Directional)
                    lichter += std::string("dir ") + Anteil(l.direction.x) + "," + Anteil(l.direction.y) + "," + Anteil(l.direction.z);
                else
                    lichter += std::string("at ") + Zahl(l.position.x) + "," + Zahl(l.position.y) + "," + Zahl(l.position.z) + " r " +
                               Zahl(l.range) + " att " + Anteil(l.attenuation0) + "," + Anteil(l.attenuation1) + "," +
                               Anteil(l.attenuation2);
                lichter += ' ';
                lichter += Farbe(l.diffuse);
                if (!Schwarz(l.ambient)) lichter += " amb " + Farbe(l.ambient);
                if (!Schwarz(l.specular)) lichter += " spec " + Farbe(l.specular);
            }
            z["lights"] = lichter.empty() ? "none" : lichter;
        }
        z["scissor"] = s.Get(RenderState::ScissorTestEnable) ? Rechtecke(s.scissor) : "off";
        const math3d::Matrix& p = s.Get(gfx::TransformType::Projection);
        if (IstOrtho(p)) {
            z["camera"] = "2d";
        } else {
            math3d::Matrix inv;
            const math3d::Matrix& v = s.Get(gfx::TransformType::View);
            std::string kamera = "persp " + Anteil(p.m[0][0]) + "," + Anteil(p.m[1][1]) + " ";
            // The inverse of the view matrix places the camera in the world: row 3 is the eye
            // position, row 2 the viewing direction. If the view cannot be inverted, only the
            // projection scale is printed.
            if (math3d::Inverse(v, inv))
                kamera += "eye " + Zahl(inv.m[3][0]) + "," + Zahl(inv.m[3][1]) + "," + Zahl(inv.m[3][2]) + " look " +
                          Anteil(inv.m[2][0]) + "," + Anteil(inv.m[2][1]) + "," + Anteil(inv.m[2][2]);
            // Direct3D's left-handed projection: m22 = f / (f - n), m32 = -n m22. The far plane
            // comes back from a float near 1 and is good to whole units only.
            if (p.m[2][2] != 0.0f && p.m[2][2] != 1.0f) {
                // From m22 = f/(f-n) and m32 = -n m22: near = -m32/m22, far = m22 n/(m22-1). With
                // n 1 and f 100, m22 is about 1.0101 and m32 about -1.0101, giving near 1 and far
                // 100. The check for 0 and 1 avoids dividing by zero.
                const double nah = -double(p.m[3][2]) / p.m[2][2];
                kamera += " near " + Zahl(nah) + " far " + Zahl(std::round(p.m[2][2] * nah / (p.m[2][2] - 1.0)));
            }
            z["camera"] = kamera;
        }
        std::string zeile;
        // Only keys whose text changed since the last printed state are added; the first draw
        // therefore prints all of them, and a skipped pass leaves zuletzt_ untouched.
        for (const auto& [k, wert] : z) {
            auto it = zuletzt_.find(k);
            if (it != zuletzt_.end() && it->second == wert) continue;
            zuletzt_[k] = wert;
            zeile += "  " + k + " " + wert;
        }
        // A draw whose states are all unchanged gets no state line.
        if (!zeile.empty()) Zeile(zeile);
    }

    void Zeichne(const gfx::Call& c)
    {
        Zustaende(c.state);
        const gfx::DeviceState& s = c.state;
        const math3d::Matrix& welt = s.Get(gfx::TransformType::World);
        std::string zeile;
        // Meshes are listed by name, subset, texture and translation rather than by vertices.
        if (c.type == gfx::CallType::DrawSubset) {
            zeile = "mesh " + Name(c.handle) + " #" + std::to_string(c.subset) + "  tex " + Name(s.texture) + "  at " +
                    Zahl(welt.m[3][0]) + "," + Zahl(welt.m[3][1]) + "," + Zahl(welt.m[3][2]);
            bool einheit = true;
            std::string dreh;
            for (int r = 0; r < 3; ++r)
                for (int k = 0; k < 3; ++k) {
                    // The upper 3x3 block is compared with the identity at a tolerance of 0.005;
                    // only when it differs is it printed, rows separated by "/".
                    if (std::fabs(welt.m[r][k] - (r == k ? 1.0f : 0.0f)) > 0.005f) einheit = false;
                    dreh += k == 0 && r > 0 ? "/" : (k > 0 ? "," : "");
                    dreh += Anteil(welt.m[r][k]);
                }
            if (!einheit) zeile += "  m " + dreh;
            Zeile(zeile);
            return;
        }
        // Other draws: vertices are projected to screen pixels in 2D, or kept in world space in
        // 3D.
        const bool ortho = IstOrtho(s.Get(gfx::TransformType::Projection));
        const math3d::Matrix wvp = math3d::Multiply(
            math3d::Multiply(welt, s.Get(gfx::TransformType::View)), s.Get(gfx::TransformType::Projection));
        float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
        float uvLo[2] = {1e30f, 1e30f}, uvHi[2] = {-1e30f, -1e30f};
        for (const gfx::Vertex& v : c.vertices) {
            float p[3];
            if (ortho) {
                const math3d::Vec3 n = math3d::TransformCoord({v.x, v.y, v.z}, wvp);
                // Pixels as Direct3D covers them: the game's quads are shifted by half a pixel.
                p[0] = (n.x + 1.0f) * 512.0f + 0.5f;
                p[1] = (1.0f - n.y) * 384.0f + 0.5f;
                p[2] = 0;
            } else {
                // 3D draws report a world-space bounding box, not the view or projection.
                const math3d::Vec3 w = math3d::TransformCoord({v.x, v.y, v.z}, welt);
                p[0] = w.x;
                p[1] = w.y;
                p[2] = w.z;
            }
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], p[i]);
                hi[i] = std::max(hi[i], p[i]);
            }
            uvLo[0] = std::min(uvLo[0], v.u);
            uvLo[1] = std::min(uvLo[1], v.v);
            uvHi[0] = std::max(uvHi[0], v.u);
            uvHi[1] = std::max(uvHi[1], v.v);
        }
        // A strip of exactly two triangles is printed as a quad; anything else gets its primitive
        // count.
        const bool quad = c.primitive == gfx::Primitive::TriangleStrip && c.primitiveCount == 2;
        zeile = std::string(quad ? "quad " : "prim ") + Name(s.texture);
        if (!quad) zeile += "  n " + std::to_string(c.primitiveCount);
        if (c.vertices.empty()) {
            zeile += "  no vertices";
        } else if (ortho) {
            zeile += "  " + Zahl(lo[0]) + "," + Zahl(lo[1]) + " " + Zahl(hi[0] - lo[0]) + "x" + Zahl(hi[1] - lo[1]);
        } else {
            zeile += "  box " + Zahl(lo[0]) + "," + Zahl(lo[1]) + "," + Zahl(lo[2]) + " " + Zahl(hi[0]) + "," + Zahl(hi[1]) +
                     "," + Zahl(hi[2]);
        }
        // Texture coordinates are added only when their range is not exactly 0..1 on both axes.
        if (!c.vertices.empty() && (uvLo[0] != 0.0f || uvLo[1] != 0.0f || uvHi[0] != 1.0f || uvHi[1] != 1.0f))
            zeile += "  uv " + Anteil(uvLo[0]) + "," + Anteil(uvLo[1]) + " " + Anteil(uvHi[0]) + "," + Anteil(uvHi[1]);
        Zeile(zeile);
    }

    std::string Text() const { return out_.str(); }

private:
    const gfx::RecordingDevice& g_;
    const std::vector<std::string>& paesse_;
    bool aktiv_;
    std::ostringstream out_;
    std::string offenerPass_, letzterPass_;
    bool pass_ = false;  // lines of a pass were written since its header
    std::map<std::string, std::string> zuletzt_;
};

// Glyph textures are recognized by this name prefix.
bool IstGlyphe(const std::string& name) { return name.rfind("SchriftTexturen[", 0) == 0; }

std::vector<std::string> Zeilen(const std::string& text)
{
    std::vector<std::string> z;
    std::istringstream in(text);
    // getline splits on newlines; a trailing newline does not add an empty last line.
    for (std::string zeile; std::getline(in, zeile);) z.push_back(zeile);
    return z;
}

}  // namespace

std::string Schnappschuss(const gfx::RecordingDevice& geraet, const std::vector<std::string>& toene,
                          const std::vector<std::string>& paesse)
{
    // Snapshots the device's whole recorded call list.
    return SchnappschussDerAufrufe(geraet, geraet.Calls(), toene, paesse);
}

std::string SchnappschussDerAufrufe(const gfx::RecordingDevice& geraet, const std::vector<gfx::Call>& aufrufe,
                                    const std::vector<std::string>& toene, const std::vector<std::string>& paesse)
{
    Schreiber s(geraet, paesse);
    bool imText = false;  // a text's glyphs follow its marker and are not listed one by one
    for (const gfx::Call& c : aufrufe) {
        switch (c.type) {
        case gfx::CallType::Marker:
            imText = false;
            s.Marker(c.text);
            break;
        case gfx::CallType::TextMarker:
            imText = true;
            // Font number, position, the text escaped by Lesbar and the origin when one is given.
            s.Zeile("text f" + std::to_string(c.font) + " " + Zahl(c.x) + "," + Zahl(c.y) + " \"" + Lesbar(c.text) + "\"" +
                    (c.origin.empty() ? "" : "  " + c.origin));
            break;
        case gfx::CallType::Clear:
            imText = false;
            s.Zeile("clear " + s.Name(c.handle) + " " + std::to_string(c.clearFlags) + " " + Hex(c.clearColor) +
                    (c.state.Get(gfx::RenderState::ScissorTestEnable) ? "  scissor " + Rechtecke(c.state.scissor) : ""));
            break;
        case gfx::CallType::DrawPrimitive:
        case gfx::CallType::DrawSubset:
            // Glyph quads after a text marker are skipped; the first draw with another texture, a
            // clear or a marker ends the text. A present does not end it.
            if (imText && IstGlyphe(s.Name(c.state.texture))) break;
            imText = false;
            s.Zeichne(c);
            break;
        case gfx::CallType::Present:
            s.RahmenZeile("present");
            break;
        default:
            break;
        }
    }
    // Sounds come after all calls, as frame lines that pass filtering does not remove.
    for (const std::string& t : toene) s.RahmenZeile("sound " + t);
    return s.Text();
}

std::string SchnappschussUnterschied(const std::string& erwartet, const std::string& ist)
{
    // Equal snapshots give an empty string.
    if (erwartet == ist) return {};
    const std::vector<std::string> a = Zeilen(erwartet), b = Zeilen(ist);
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    std::ostringstream out;
    out << "first difference at line " << (i + 1) << " (reference " << a.size() << " lines, frame " << b.size()
        << " lines):\n";
    for (size_t k = i >= 3 ? i - 3 : 0; k < i; ++k) out << "  " << a[k] << "\n";
    for (size_t k = i; k < std::min(a.size(), i + 4); ++k) out << "- " << a[k] << "\n";
    for (size_t k = i; k < std::min(b.size(), i + 4); ++k) out << "+ " << b[k] << "\n";
    return out.str();
}
