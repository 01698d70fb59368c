#pragma once
// The town frame's plain OpenGL reference: what one frame of the game drew, recorded through a device
// that passes every call on (Mitschnitt), drawn again naively by a program of its own context
// (Referenz) with the same pixel work. bench/stadt_frame.cpp times the game's frame against it; the
// test of the reference (stadt_referenz_e2e_test.cpp) holds its pixel work to the game's, pass by
// pass, with the fragments each shades and writes (Zaehlung).
#include <SDL.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/gfx_culling.h"
#include "platform/gfx_gl_program.h"
#include "platform/gfx_state.h"
#include "platform/math3d.h"
#include "tests/e2e/licht_rechnung.h"

// The triangles a pass hands to the driver, the fragments it shades (fragment shader invocations) and
// writes (passing every test).
struct Arbeit {
    uint64_t dreiecke = 0, schattiert = 0, geschrieben = 0;
};

// Pipeline-statistics and occlusion queries around GL calls, added up by pass. Made and read in the
// context the calls were made in.
class Zaehlung {
public:
    void Anfang()
    {
        glGenQueries(3, offen_);
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, offen_[0]);
        glBeginQuery(GL_SAMPLES_PASSED, offen_[1]);
        glBeginQuery(GL_PRIMITIVES_SUBMITTED_ARB, offen_[2]);
    }
    void Ende(size_t pass)
    {
        glEndQuery(GL_PRIMITIVES_SUBMITTED_ARB);
        glEndQuery(GL_SAMPLES_PASSED);
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        anfragen_.push_back({pass, offen_[0], offen_[1], offen_[2]});
    }
    // Per pass 0..paesse-1; waits for the calls to be drawn.
    std::vector<Arbeit> Ergebnis(size_t paesse)
    {
        std::vector<Arbeit> a(paesse);
        for (const Anfrage& q : anfragen_) {
            GLuint64 dreiecke = 0, schattiert = 0, geschrieben = 0;
            glGetQueryObjectui64v(q.dreiecke, GL_QUERY_RESULT, &dreiecke);
            glGetQueryObjectui64v(q.schattiert, GL_QUERY_RESULT, &schattiert);
            glGetQueryObjectui64v(q.geschrieben, GL_QUERY_RESULT, &geschrieben);
            const GLuint namen[3] = {q.schattiert, q.geschrieben, q.dreiecke};
            glDeleteQueries(3, namen);
            if (q.pass < paesse) {
                a[q.pass].dreiecke += dreiecke;
                a[q.pass].schattiert += schattiert;
                a[q.pass].geschrieben += geschrieben;
            }
        }
        anfragen_.clear();
        return a;
    }

private:
    struct Anfrage {
        size_t pass;
        GLuint schattiert, geschrieben, dreiecke;
    };
    GLuint offen_[3] = {};
    std::vector<Anfrage> anfragen_;
};

// The game's device, passing every call on. While it records, it also writes down what one frame
// drew, as the plain-GL reference draws it: each run of draws with the same target, pixel state
// (blending, alpha test, depth, culling, filter) and scissor rectangles becomes one pass, a draw of
// all their triangles, already transformed to clip space, with the run's first texture; each clear is
// a pass of its own. Draws that the OpenGL device leaves out as wholly out of view (by the same boxes
// and test, platform/gfx_culling.h) are left out here too. With a Zaehlung, what the game's device
// draws is measured in the game's context, pass by pass.
class Mitschnitt : public gfx::Device {
public:
    explicit Mitschnitt(std::unique_ptr<gfx::Device> d) : d_(std::move(d)) {}

    struct Ecke {
        float x, y, z, w, u, v;  // clip position, texture coordinate
        float r, g, b;           // the corner's colour: lit as the device lights it, else white
        float textur;            // the texture's place in its pass's list
    };
    static constexpr size_t kTexturen = 256;  // a pass's textures at most
    // One pass of the reference: a clear (loeschen != 0) or a draw, each of the corners erste..
    // erste+anzahl-1 (a scissored colour clear's rectangles, or the draw's triangles, each reading
    // its own texture of the pass's list; they are all of one size, or one render target).
    struct Schritt {
        gfx::Texture ziel = 0;  // 0 = back buffer
        uint32_t loeschen = 0, farbe = 0;
        float tiefe = 1;
        uint32_t zustand[8] = {};  // blend on, src, dest, alpha function (0: none), ref, z test, z write, cull
        uint32_t filter = 0;
        std::vector<gfx::Texture> texturen;
        std::vector<gfx::Rect> schere;  // the scissor rectangles; none: the whole target
        size_t erste = 0, anzahl = 0;
        std::string abschnitt;  // the frame's pass (Device::Marker) it began in
    };
    struct Bild {
        int breite = 0, hoehe = 0;
        std::vector<uint8_t> rgba;  // empty for a render target
        gfx::Format format = gfx::Format::R5G6B5;
    };

    bool aufnehmen = false;
    Zaehlung* zaehlung = nullptr;  // while recording: what the game's calls shade and write
    size_t zuege = 0;   // the draws of the last frame
    bool netz = false;  // whether the recorded frame drew a mesh
    std::vector<Schritt> schritte;
    std::vector<Ecke> ecken;
    std::map<gfx::Texture, Bild> bilder;

    gfx::Texture CreateTexture(int w, int h, const uint8_t* rgba) override
    {
        const gfx::Texture t = d_->CreateTexture(w, h, rgba);
        if (t) bilder[t] = {w, h, std::vector<uint8_t>(rgba, rgba + size_t(w) * size_t(h) * 4)};
        return t;
    }
    gfx::Texture CreateRenderTarget(int w, int h, gfx::Format f) override
    {
        const gfx::Texture t = d_->CreateRenderTarget(w, h, f);
        if (t) bilder[t] = {w, h, {}, f};
        return t;
    }
    void UpdateTexture(gfx::Texture t, const uint8_t* rgba) override
    {
        auto it = bilder.find(t);
        if (it != bilder.end() && !it->second.rgba.empty() && rgba)
            std::copy(rgba, rgba + it->second.rgba.size(), it->second.rgba.begin());
        d_->UpdateTexture(t, rgba);
    }
    void ReleaseTexture(gfx::Texture t) override
    {
        bilder.erase(t);
        d_->ReleaseTexture(t);
    }
    bool TextureSize(gfx::Texture t, int& w, int& h) const override { return d_->TextureSize(t, w, h); }
    void ReserveTextures(const std::vector<gfx::TextureCount>& sizes) override { d_->ReserveTextures(sizes); }
    gfx::VertexBuffer CreateVertexBuffer(const gfx::Vertex* v, size_t n) override
    {
        const gfx::VertexBuffer b = d_->CreateVertexBuffer(v, n);
        if (b) puffer_[b].assign(v, v + n);
        return b;
    }
    void UpdateVertexBuffer(gfx::VertexBuffer b, const gfx::Vertex* v, size_t n) override
    {
        auto it = puffer_.find(b);
        if (it != puffer_.end() && v) std::copy(v, v + std::min(n, it->second.size()), it->second.begin());
        d_->UpdateVertexBuffer(b, v, n);
    }
    void ReleaseVertexBuffer(gfx::VertexBuffer b) override
    {
        puffer_.erase(b);
        d_->ReleaseVertexBuffer(b);
    }
    gfx::Mesh CreateMesh(const gfx::MeshData& data) override
    {
        const gfx::Mesh m = d_->CreateMesh(data);
        if (m) {
            Netz& n = netze_[m];
            n = {data.vertices, data.indices, data.subsets, {}};
            for (const gfx::MeshSubset& t : data.subsets)
                n.boxen.push_back(gfx::BoxOf(data.vertices.data(), data.indices.data() + t.firstIndex, t.indexCount));
        }
        return m;
    }
    void ReleaseMesh(gfx::Mesh m) override
    {
        netze_.erase(m);
        d_->ReleaseMesh(m);
    }
    uint32_t SubsetCount(gfx::Mesh m) const override { return d_->SubsetCount(m); }
    void SetRenderState(gfx::RenderState s, uint32_t v) override
    {
        z_.Set(s, v);
        d_->SetRenderState(s, v);
    }
    uint32_t GetRenderState(gfx::RenderState s) const override { return d_->GetRenderState(s); }
    void SetStageState(gfx::StageState s, uint32_t v) override { d_->SetStageState(s, v); }
    uint32_t GetStageState(gfx::StageState s) const override { return d_->GetStageState(s); }
    void SetSamplerState(gfx::SamplerState s, uint32_t v) override
    {
        z_.Set(s, v);
        d_->SetSamplerState(s, v);
    }
    uint32_t GetSamplerState(gfx::SamplerState s) const override { return d_->GetSamplerState(s); }
    void SetTransform(gfx::TransformType t, const math3d::Matrix& m) override
    {
        z_.Set(t, m);
        d_->SetTransform(t, m);
    }
    math3d::Matrix GetTransform(gfx::TransformType t) const override { return d_->GetTransform(t); }
    void SetMaterial(const gfx::Material& m) override
    {
        z_.material = m;
        d_->SetMaterial(m);
    }
    void SetLight(uint32_t i, const gfx::Light& l) override
    {
        z_.SetLight(i, l);
        d_->SetLight(i, l);
    }
    void LightEnable(uint32_t i, bool on) override
    {
        z_.EnableLight(i, on);
        d_->LightEnable(i, on);
    }
    void SetTexture(gfx::Texture t) override
    {
        z_.texture = t;
        d_->SetTexture(t);
    }
    void SetRenderTarget(gfx::Texture t) override
    {
        d_->SetRenderTarget(t);
        if (t != 0 && !bilder.count(t)) return;
        z_.renderTarget = t;
        int breite, hoehe;
        Groesse(breite, hoehe);
        z_.scissor = {{0, 0, breite, hoehe}};  // as the device does at a target switch
    }
    void SetScissorRects(const std::vector<gfx::Rect>& r) override
    {
        z_.scissor = r;
        d_->SetScissorRects(r);
    }
    void SetStreamSource(gfx::VertexBuffer b) override
    {
        z_.streamSource = b;
        d_->SetStreamSource(b);
    }
    void Clear(uint32_t flags, uint32_t argb, float z) override
    {
        if (aufnehmen) {
            Schritt s;
            s.ziel = z_.renderTarget;
            s.loeschen = flags;
            s.farbe = argb;
            s.tiefe = z;
            s.schere = Schere();
            s.abschnitt = abschnitt_;
            s.erste = ecken.size();
            int breite, hoehe;
            Groesse(breite, hoehe);
            // The rectangles' corners, for a colour clear drawn as the device draws it; row 0 is the
            // top row, where y is +1.
            for (const gfx::Rect& r : s.schere) {
                const float x0 = 2.0f * float(r.left) / float(breite) - 1.0f;
                const float x1 = 2.0f * float(r.right) / float(breite) - 1.0f;
                const float y0 = 1.0f - 2.0f * float(r.top) / float(hoehe);
                const float y1 = 1.0f - 2.0f * float(r.bottom) / float(hoehe);
                for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x0, y1}, {x1, y0}, {x1, y1}})
                    ecken.push_back({x, y, 0, 1, 0, 0, 1, 1, 1, 0});
            }
            s.anzahl = ecken.size() - s.erste;
            NeuerPass();
            schritte.push_back(s);
        }
        d_->Clear(flags, argb, z);
    }
    void BeginScene() override { d_->BeginScene(); }
    void EndScene() override { d_->EndScene(); }
    bool Present() override
    {
        if (aufnehmen) PassEnde();
        return d_->Present();
    }
    void DrawPrimitive(gfx::Primitive type, uint32_t start, uint32_t count) override
    {
        ++zuege;
        auto it = aufnehmen ? puffer_.find(z_.streamSource) : puffer_.end();
        const uint64_t ecken = gfx::VerticesOfPrimitives(type, count);
        if (it != puffer_.end() && ecken > 0 && start + ecken <= it->second.size() &&
            !(it->second.size() <= gfx::kBoxedBufferVertices &&
              Unsichtbar(gfx::BoxOf(it->second.data() + start, size_t(ecken))))) {
            std::vector<uint32_t> idx;
            for (uint32_t k = 0; k < count; ++k) {
                const uint32_t a = type == gfx::Primitive::TriangleList ? 3 * k : k;
                // A strip's odd triangles keep their winding with their first two corners swapped.
                const bool tausch = type == gfx::Primitive::TriangleStrip && (k & 1);
                idx.insert(idx.end(), {start + a + (tausch ? 1 : 0), start + a + (tausch ? 0 : 1), start + a + 2});
            }
            Aufnehmen(it->second, idx);
        }
        d_->DrawPrimitive(type, start, count);
    }
    void DrawSubset(gfx::Mesh m, uint32_t subset) override
    {
        ++zuege;
        Merken(m, subset);
        d_->DrawSubset(m, subset);
    }
    // The reference draws the instances' triangles as they are, one after the other.
    void DrawSubsetInstanced(gfx::Mesh m, uint32_t subset, const math3d::Matrix* welten, uint32_t n) override
    {
        ++zuege;
        for (uint32_t i = 0; i < n; ++i) {
            z_.Set(gfx::TransformType::World, welten[i]);
            Merken(m, subset);
        }
        d_->DrawSubsetInstanced(m, subset, welten, n);
    }
    using gfx::Device::ReadBackBuffer;
    void ReadBackBuffer(std::vector<uint8_t>& rgba) override { d_->ReadBackBuffer(rgba); }
    void Marker(const char* pass) override
    {
        abschnitt_ = pass;
        d_->Marker(pass);
    }

private:
    void Groesse(int& breite, int& hoehe) const
    {
        breite = gfx::kScreenWidth, hoehe = gfx::kScreenHeight;
        if (auto it = bilder.find(z_.renderTarget); it != bilder.end()) breite = it->second.breite, hoehe = it->second.hoehe;
    }
    // Textures of one kind share a pass: those of one size, no texture, or each render target alone.
    std::pair<int, int> Art(gfx::Texture t) const
    {
        auto it = bilder.find(t);
        if (it == bilder.end()) return {0, 0};
        if (it->second.rgba.empty()) return {-int(t), 0};
        return {it->second.breite, it->second.hoehe};
    }
    // Whether the OpenGL device leaves a draw of this box out under the transforms in force.
    bool Unsichtbar(const gfx::Box& box) const
    {
        int breite, hoehe;
        Groesse(breite, hoehe);
        const math3d::Matrix sicht = math3d::Multiply(z_.Get(gfx::TransformType::View), z_.Get(gfx::TransformType::Projection));
        return gfx::OutsideView(box, z_.Get(gfx::TransformType::World), sicht, gfx::ViewMargin(breite, hoehe));
    }
    std::vector<gfx::Rect> Schere() const
    {
        return z_.Get(gfx::RenderState::ScissorTestEnable) ? z_.scissor : std::vector<gfx::Rect>{};
    }
    // The measurement of the pass recorded last ends and that of the one about to be recorded begins.
    // The device may keep draws back until its state changes (it hands runs of draws that differ
    // only in their world transform over as one): a state changed and set back makes it draw them
    // inside the pass they belong to.
    void NeuerPass()
    {
        PassEnde();
        if (!zaehlung) return;
        zaehlung->Anfang();
        messend_ = true;
    }
    void PassEnde()
    {
        if (!messend_ || !zaehlung) return;
        const uint32_t zittern = z_.Get(gfx::RenderState::DitherEnable);
        d_->SetRenderState(gfx::RenderState::DitherEnable, !zittern);
        d_->SetRenderState(gfx::RenderState::DitherEnable, zittern);
        zaehlung->Ende(schritte.size() - 1);
        messend_ = false;
    }
    // Only while recording: between recordings the game's frame pays nothing for the copy.
    void Merken(gfx::Mesh m, uint32_t subset)
    {
        if (!aufnehmen) return;
        auto it = netze_.find(m);
        if (it == netze_.end() || subset >= it->second.subsets.size()) return;
        netz = true;
        const gfx::MeshSubset& t = it->second.subsets[subset];
        if (Unsichtbar(it->second.boxen[subset])) return;
        Aufnehmen(it->second.vertices, std::vector<uint32_t>(it->second.indices.begin() + t.firstIndex,
                                                             it->second.indices.begin() + t.firstIndex + t.indexCount));
    }
    void Aufnehmen(const std::vector<gfx::Vertex>& v, const std::vector<uint32_t>& idx)
    {
        using gfx::RenderState;
        Schritt s;
        s.ziel = z_.renderTarget;
        const uint32_t test = z_.Get(RenderState::AlphaTestEnable) ? z_.Get(RenderState::AlphaFunc) : 0;
        const bool mischen = z_.Get(RenderState::AlphaBlendEnable) != 0;
        const uint32_t zustand[8] = {mischen,
                                     mischen ? z_.Get(RenderState::SrcBlend) : 0,
                                     mischen ? z_.Get(RenderState::DestBlend) : 0,
                                     test,
                                     test ? z_.Get(RenderState::AlphaRef) & 0xff : 0,
                                     z_.Get(RenderState::ZEnable),
                                     z_.Get(RenderState::ZWriteEnable),
                                     z_.Get(RenderState::CullMode)};
        std::copy(std::begin(zustand), std::end(zustand), s.zustand);
        s.filter = z_.Get(gfx::SamplerState::MagFilter);
        s.schere = Schere();
        s.abschnitt = abschnitt_;
        const bool weiter = !schritte.empty() && schritte.back().loeschen == 0 && schritte.back().ziel == s.ziel &&
                            std::equal(std::begin(zustand), std::end(zustand), schritte.back().zustand) &&
                            schritte.back().filter == s.filter && schritte.back().schere == s.schere &&
                            Art(schritte.back().texturen[0]) == Art(z_.texture) &&
                            (schritte.back().texturen.size() < kTexturen ||
                             std::count(schritte.back().texturen.begin(), schritte.back().texturen.end(), z_.texture));
        if (!weiter) {
            NeuerPass();
            s.erste = ecken.size();
            schritte.push_back(s);
        }
        std::vector<gfx::Texture>& texturen = schritte.back().texturen;
        auto platz = std::find(texturen.begin(), texturen.end(), z_.texture);
        const float textur = float(platz - texturen.begin());
        if (platz == texturen.end()) texturen.push_back(z_.texture);
        int breite, hoehe;
        Groesse(breite, hoehe);
        const math3d::Matrix m = math3d::Multiply(math3d::Multiply(z_.Get(gfx::TransformType::World),
                                                                   z_.Get(gfx::TransformType::View)),
                                                  z_.Get(gfx::TransformType::Projection));
        // The colour the game's stage multiplies each texel's colour by (its alpha stays the texel's): the
        // corner lit by the device's lights (computed here once, as the reference's positions are), or
        // white when lighting is off.
        const bool licht = z_.Get(RenderState::Lighting) != 0;
        const math3d::Matrix& welt = z_.Get(gfx::TransformType::World);
        float normalen[9] = {};  // the device's normal matrix, column by column
        if (licht) gfx::NormalMatrix(welt, normalen);
        for (uint32_t i : idx) {
            const gfx::Vertex& p = v[i];
            math3d::Vec4 c = math3d::Transform({p.x, p.y, p.z}, m);
            // The device's half-pixel shift, so the reference covers the same pixels.
            c.x += c.w / float(breite);
            c.y -= c.w / float(hoehe);
            LichtFarbe f{1, 1, 1, 1};
            if (licht) {
                const float* c = normalen;
                const math3d::Vec3 n{c[0] * p.nx + c[3] * p.ny + c[6] * p.nz, c[1] * p.nx + c[4] * p.ny + c[7] * p.nz,
                                     c[2] * p.nx + c[5] * p.ny + c[8] * p.nz};
                const math3d::Vec4 w = math3d::Transform({p.x, p.y, p.z}, welt);
                f = Beleuchtet(z_, {w.x, w.y, w.z}, n);
            }
            ecken.push_back({c.x, c.y, c.z, c.w, p.u, p.v, f[0], f[1], f[2], textur});
        }
        schritte.back().anzahl += idx.size();
    }

    struct Netz {
        std::vector<gfx::Vertex> vertices;
        std::vector<uint32_t> indices;
        std::vector<gfx::MeshSubset> subsets;
        std::vector<gfx::Box> boxen;  // one a subset
    };
    std::unique_ptr<gfx::Device> d_;
    gfx::DeviceState z_;
    bool messend_ = false;  // a Zaehlung's queries are open
    std::string abschnitt_;
    std::map<gfx::VertexBuffer, std::vector<gfx::Vertex>> puffer_;
    std::map<gfx::Mesh, Netz> netze_;
};

// A triangle's texture is a layer of its pass's texture array (a render target is drawn from as it is).
inline const char* kReferenzVs = R"(#version 450 core
layout(location = 0) in vec4 pos; layout(location = 1) in vec2 uv; layout(location = 2) in vec3 farbe;
layout(location = 3) in float textur;
out vec2 t; out vec3 licht; flat out float welche;
void main(){ t = uv; licht = farbe; welche = textur; gl_Position = pos; })";
inline const char* kReferenzFs = R"(#version 450 core
uniform sampler2DArray tex; uniform float ref; uniform bool test;
in vec2 t; in vec3 licht; flat in float welche; out vec4 f;
void main(){ vec4 c = texture(tex, vec3(t, welche)); c.rgb *= licht; if (test && c.a < ref) discard; f = c; })";
inline const char* kReferenzZielFs = R"(#version 450 core
uniform sampler2D tex; uniform float ref; uniform bool test;
in vec2 t; in vec3 licht; out vec4 f;
void main(){ vec4 c = texture(tex, t); c.rgb *= licht; if (test && c.a < ref) discard; f = c; })";
inline const char* kLoeschenFs = R"(#version 450 core
uniform vec4 farbe; out vec4 f;
void main(){ f = farbe; })";

// The town frame drawn naively by a plain OpenGL program of its own context: per pass of the
// recorded frame one draw of the same triangles with the same blending, depth and culling into the
// same targets, once in each scissor rectangle (the shadow layers are cleared and multiplied where
// the game does it), a shader that samples each triangle's texture, multiplies its colour by the
// corner's (lit as the game's device lights it, carried with the corner) and alpha-tests it
// (greater-or-equal, the game's only test), the frame copied into the window and read back. The
// textures of a pass are layers of one texture array, which is why a pass holds textures of one
// size; a render target is read as it is. A
// scissored colour clear is one draw of its rectangles, the cheapest way on llvmpipe (a scissored
// glClear is a scene of its own for each rectangle).
class Referenz {
public:
    bool Anlegen(const Mitschnitt& m, std::string& fehler)
    {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
        fenster_ = SDL_CreateWindow("r", 0, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        kontext_ = fenster_ ? SDL_GL_CreateContext(fenster_) : nullptr;
        if (!kontext_) {
            fehler = "no OpenGL 4.5 context";
            return false;
        }
        SDL_GL_MakeCurrent(fenster_, kontext_);
        SDL_GL_SetSwapInterval(0);
        glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
        glFrontFace(GL_CW);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        feldProgramm_ = Programm(kReferenzVs, kReferenzFs);
        zielProgramm_ = Programm(kReferenzVs, kReferenzZielFs);
        loeschen_ = Programm(kReferenzVs, kLoeschenFs);
        farbe_ = glGetUniformLocation(loeschen_, "farbe");
        glGenVertexArrays(1, &vao_);
        glBindVertexArray(vao_);
        glGenBuffers(1, &vbo_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.ecken.size() * sizeof(Mitschnitt::Ecke)), m.ecken.data(),
                     GL_STATIC_DRAW);
        for (GLuint i = 0; i < 4; ++i) glEnableVertexAttribArray(i);
        const GLsizei schritt = sizeof(Mitschnitt::Ecke);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, schritt, nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, schritt, reinterpret_cast<void*>(16));
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, schritt, reinterpret_cast<void*>(24));
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, schritt, reinterpret_cast<void*>(36));
        ziele_[0] = NeuesZiel(1024, 768, GL_RGBA8);
        for (const Mitschnitt::Schritt& s : m.schritte) {
            std::vector<gfx::Texture> benutzt = s.texturen;
            benutzt.push_back(s.ziel);
            for (gfx::Texture t : benutzt)
                if (auto it = m.bilder.find(t); it != m.bilder.end() && it->second.rgba.empty() && !ziele_.count(t))
                    ziele_[t] = NeuesZiel(it->second.breite, it->second.hoehe,
                                          it->second.format == gfx::Format::R5G6B5 ? GL_RGB565 : GL_RGBA8);
        }
        const uint8_t weiss[4] = {255, 255, 255, 255};
        for (const Mitschnitt::Schritt& s : m.schritte) {
            GLuint feld = 0;
            if (!s.loeschen && (s.texturen[0] == 0 || !ziele_.count(s.texturen[0]))) {
                auto bild = [&](gfx::Texture t) { return m.bilder.find(t); };
                const bool leer = bild(s.texturen[0]) == m.bilder.end();  // no texture reads white
                const int breite = leer ? 1 : bild(s.texturen[0])->second.breite;
                const int hoehe = leer ? 1 : bild(s.texturen[0])->second.hoehe;
                glCreateTextures(GL_TEXTURE_2D_ARRAY, 1, &feld);
                glTextureStorage3D(feld, 1, GL_RGBA8, breite, hoehe, GLsizei(s.texturen.size()));
                for (size_t k = 0; k < s.texturen.size(); ++k)
                    glTextureSubImage3D(feld, 0, 0, 0, GLint(k), breite, hoehe, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                                        leer ? weiss : bild(s.texturen[k])->second.rgba.data());
            }
            felder_.push_back(feld);
        }
        schritte_ = m.schritte;
        bild_.resize(size_t(1024) * 768 * 4);
        return glGetError() == GL_NO_ERROR;
    }

    ~Referenz()
    {
        if (kontext_) SDL_GL_DeleteContext(kontext_);
        if (fenster_) SDL_DestroyWindow(fenster_);
    }

    void MachAktuell() { SDL_GL_MakeCurrent(fenster_, kontext_); }

    // One frame, finished. With a Zaehlung, each pass is measured as the pass of that number.
    void Zeichnen(Zaehlung* zaehlung = nullptr)
    {
        for (size_t i = 0; i < schritte_.size(); ++i) {
            const Mitschnitt::Schritt& s = schritte_[i];
            const Ziel& z = ziele_.count(s.ziel) ? ziele_[s.ziel] : ziele_[0];
            glBindFramebuffer(GL_FRAMEBUFFER, z.fbo);
            glViewport(0, 0, z.breite, z.hoehe);
            if (zaehlung) zaehlung->Anfang();
            if (s.loeschen)
                Loeschen(s);
            else
                Zug(s, felder_[i]);
            if (zaehlung) zaehlung->Ende(i);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, ziele_[0].fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, 1024, 768, 0, 768, 1024, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        SDL_GL_SwapWindow(fenster_);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, ziele_[0].fbo);
        glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, bild_.data());
        glFinish();
    }

    // The frame read back last, row 0 at the top.
    const std::vector<uint8_t>& Bild() const { return bild_; }

    size_t Zuege() const
    {
        size_t n = 0;
        for (const Mitschnitt::Schritt& s : schritte_)
            n += s.loeschen ? (s.loeschen & gfx::clear::Target) && !s.schere.empty() : std::max<size_t>(s.schere.size(), 1);
        return n;
    }

private:
    struct Ziel {
        GLuint fbo = 0, textur = 0, tiefe = 0;
        int breite = 0, hoehe = 0;
    };

    void Loeschen(const Mitschnitt::Schritt& s)
    {
        const float farbe[4] = {float(s.farbe >> 16 & 0xff) / 255.f, float(s.farbe >> 8 & 0xff) / 255.f,
                                float(s.farbe & 0xff) / 255.f, float(s.farbe >> 24) / 255.f};
        GLbitfield maske = 0;
        if (s.loeschen & gfx::clear::Target) {
            if (s.schere.empty()) {
                glClearColor(farbe[0], farbe[1], farbe[2], farbe[3]);
                maske |= GL_COLOR_BUFFER_BIT;
            } else if (s.anzahl > 0) {
                glDisable(GL_BLEND);
                glDisable(GL_DEPTH_TEST);
                glDisable(GL_CULL_FACE);
                glUseProgram(loeschen_);
                glUniform4fv(farbe_, 1, farbe);
                glDrawArrays(GL_TRIANGLES, GLint(s.erste), GLsizei(s.anzahl));
            }
        }
        if (s.loeschen & gfx::clear::ZBuffer) {
            glClearDepth(s.tiefe);
            glDepthMask(GL_TRUE);
            maske |= GL_DEPTH_BUFFER_BIT;
        }
        if (maske) Geschert(s, [&] { glClear(maske); });
    }

    void Zug(const Mitschnitt::Schritt& s, GLuint feld)
    {
        const uint32_t* st = s.zustand;
        if (st[0]) {
            glEnable(GL_BLEND);
            glBlendFunc(Faktor(st[1]), Faktor(st[2]));
        } else {
            glDisable(GL_BLEND);
        }
        const GLuint programm = feld ? feldProgramm_ : zielProgramm_;
        glUseProgram(programm);
        glUniform1i(glGetUniformLocation(programm, "test"), st[3] != 0);
        glUniform1f(glGetUniformLocation(programm, "ref"), float(st[4]) / 255.0f);
        st[5] ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(st[6] ? GL_TRUE : GL_FALSE);
        if (st[7] == gfx::cull::CW || st[7] == gfx::cull::CCW) {
            glEnable(GL_CULL_FACE);
            glCullFace(st[7] == gfx::cull::CCW ? GL_BACK : GL_FRONT);
        } else {
            glDisable(GL_CULL_FACE);
        }
        const GLint filter = s.filter == gfx::filter::Point ? GL_NEAREST : GL_LINEAR;
        const GLuint tex = feld ? feld : ziele_[s.texturen[0]].textur;
        glBindTextureUnit(0, tex);
        glTextureParameteri(tex, GL_TEXTURE_MIN_FILTER, filter);
        glTextureParameteri(tex, GL_TEXTURE_MAG_FILTER, filter);
        Geschert(s, [&] { glDrawArrays(GL_TRIANGLES, GLint(s.erste), GLsizei(s.anzahl)); });
    }

    // Once, or once in each of the pass's scissor rectangles (row 0 at the top, as glClipControl has it).
    template <class Ruf>
    static void Geschert(const Mitschnitt::Schritt& s, Ruf ruf)
    {
        if (s.schere.empty()) {
            ruf();
            return;
        }
        glEnable(GL_SCISSOR_TEST);
        for (const gfx::Rect& r : s.schere) {
            glScissor(r.left, r.top, std::max(r.right - r.left, 0), std::max(r.bottom - r.top, 0));
            ruf();
        }
        glDisable(GL_SCISSOR_TEST);
    }

    static GLuint Programm(const char* vs, const char* fs)
    {
        GLuint v = glCreateShader(GL_VERTEX_SHADER), f = glCreateShader(GL_FRAGMENT_SHADER);
        glShaderSource(v, 1, &vs, nullptr);
        glCompileShader(v);
        glShaderSource(f, 1, &fs, nullptr);
        glCompileShader(f);
        const GLuint p = glCreateProgram();
        glAttachShader(p, v);
        glAttachShader(p, f);
        glLinkProgram(p);
        glDeleteShader(v);
        glDeleteShader(f);
        return p;
    }
    static Ziel NeuesZiel(int breite, int hoehe, GLenum format)
    {
        Ziel z;
        z.breite = breite;
        z.hoehe = hoehe;
        glCreateTextures(GL_TEXTURE_2D, 1, &z.textur);
        glTextureStorage2D(z.textur, 1, format, breite, hoehe);
        if (format != GL_RGBA8) glTextureParameteri(z.textur, GL_TEXTURE_SWIZZLE_A, GL_ONE);
        glCreateRenderbuffers(1, &z.tiefe);
        glNamedRenderbufferStorage(z.tiefe, GL_DEPTH_COMPONENT24, breite, hoehe);
        glCreateFramebuffers(1, &z.fbo);
        glNamedFramebufferTexture(z.fbo, GL_COLOR_ATTACHMENT0, z.textur, 0);
        glNamedFramebufferRenderbuffer(z.fbo, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, z.tiefe);
        return z;
    }
    static GLenum Faktor(uint32_t b)
    {
        switch (b) {
        case gfx::blend::Zero: return GL_ZERO;
        case gfx::blend::SrcColor: return GL_SRC_COLOR;
        case gfx::blend::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case gfx::blend::SrcAlpha: return GL_SRC_ALPHA;
        case gfx::blend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case gfx::blend::DestColor: return GL_DST_COLOR;
        case gfx::blend::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
        }
        return GL_ONE;
    }

    SDL_Window* fenster_ = nullptr;
    SDL_GLContext kontext_ = nullptr;
    GLuint feldProgramm_ = 0, zielProgramm_ = 0, loeschen_ = 0, vao_ = 0, vbo_ = 0;
    GLint farbe_ = -1;
    std::map<gfx::Texture, Ziel> ziele_;  // 0: the frame
    std::vector<GLuint> felder_;          // each pass's textures, 0 for a clear or a render target
    std::vector<Mitschnitt::Schritt> schritte_;
    std::vector<uint8_t> bild_;
};
