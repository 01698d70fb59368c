// The town frame and the device measured against plain OpenGL, offscreen at 1024 x 768 on llvmpipe.
// - BM_StadtFrame: the game's whole town frame (tests/e2e/stadt_nacht.h: town 0 at night in the rain,
//   60 figures, every effect on), each frame followed by its reference: a plain OpenGL program that
//   draws the same frame naively (tests/e2e/stadt_referenz.h), one draw per pass with a trivial
//   shader but the same triangles, blending, depth, scissor rectangles, render-target round trips
//   and read-back. Their ratio is what the game's own drawing costs beyond the pixel work of the
//   picture; StadtReferenzE2E holds the reference's pixel work to the game's.
// - BM_GeraetFest against BM_MassstabFest: a fixed workload of many small draws with little pixel
//   work, through the device and through a plain OpenGL program (8 point lights per vertex, alpha
//   test, one draw call each): what the device adds per draw.
// Run it with all cores and with two (taskset -c 0,1 with LP_NUM_THREADS=2); scripts/bench runs it
// from the game's data folder. VELQUOR_BENCH_PNG=<file> saves the recorded frame as a picture.
#include <SDL.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "bench/median.h"
#include "framework/frame.h"
#include "framework/myapp.h"
#include "framework/shell.h"
#include "platform/gfx.h"
#include "platform/image.h"
#include "world/new_game.h"
#include "world/records.h"
#include "world/stadt.h"
#include "tests/e2e/stadt_nacht.h"
#include "tests/e2e/stadt_referenz.h"

namespace {

// One draw of the fixed workload: its triangles, and whether it is 3D (lit, depth-tested) or 2D.
struct Zug {
    int dreiecke;
    bool raum;
};

// The fixed workload: 1600 floor quads, 400 object meshes of 200 triangles, 540 figure parts of 100,
// 300 plants of 50, 700 2D quads.
std::vector<Zug> FesteArbeit()
{
    std::vector<Zug> z;
    z.insert(z.end(), 1600, {2, true});
    z.insert(z.end(), 400, {200, true});
    z.insert(z.end(), 540, {100, true});
    z.insert(z.end(), 300, {50, true});
    z.insert(z.end(), 700, {2, false});
    return z;
}

// A fan of triangles around the origin, 8 floats a corner; 2D ones are glyph-sized.
std::vector<float> Faecher(int dreiecke, bool raum)
{
    const float groesse = raum ? (dreiecke <= 2 ? 15.0f : 12.0f) : 0.02f;
    std::vector<float> v;
    v.reserve(size_t(dreiecke) * 24);
    for (int i = 0; i < dreiecke; ++i)
        for (int k = 0; k < 3; ++k) {
            const float a = float(i * 3 + k) * 0.37f;
            v.insert(v.end(), {groesse * std::cos(a), groesse * float(k == 1), groesse * std::sin(a), 0, 1, 0,
                               float(k & 1), float(k >> 1)});
        }
    return v;
}

// Where draw n of the workload stands: 3D ones spread over a 400 x 400 area, 2D ones over the screen.
void Platz(size_t n, bool raum, float& x, float& z)
{
    x = raum ? float(n % 40) * 10.f : -0.9f + float(n % 35) * 0.05f;
    z = raum ? float(n / 40 % 40) * 10.f : -0.9f + float(n / 35 % 35) * 0.05f;
}

// The camera both draw the fixed workload with: a rough look down on the area (column-major for
// OpenGL, the same floats as a row-vector matrix for the device).
constexpr float kKamera[16] = {1.2f, 0, 0, 0, 0, 0.9f, -0.4f, 0.4f, 0, 0.9f, 0.5f, -0.5f, -240, -120, 200, 200};

const char* kVs = R"(#version 450 core
uniform mat4 mvp; uniform mat4 world; uniform vec3 lp[8]; uniform float lr[8];
layout(location = 0) in vec3 pos; layout(location = 1) in vec3 nrm; layout(location = 2) in vec2 uv;
out vec2 t; out vec4 c;
void main(){ vec4 wp = world*vec4(pos,1.0); vec3 n = normalize(mat3(world)*nrm); vec3 col = vec3(0.2);
 for(int i=0;i<8;i++){ vec3 d = lp[i]-wp.xyz; float l = length(d); if(l<lr[i]) col += max(dot(n,d/l),0.0)/(1.0+0.01*l); }
 c = vec4(col,1.0); t = uv; gl_Position = mvp*wp; })";
const char* kFs = R"(#version 450 core
uniform sampler2D tex; in vec2 t; in vec4 c; out vec4 f;
void main(){ vec4 s = texture(tex,t)*c; if(s.a < 8.0/255.0) discard; f = s; })";

// The yardstick: plain OpenGL, nothing but the draws of the list.
void Massstab(benchmark::State& state, const std::vector<Zug>& arbeit)
{
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    SDL_Window* win = SDL_CreateWindow("b", 0, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext ctx = win ? SDL_GL_CreateContext(win) : nullptr;
    if (!ctx) {
        state.SkipWithError("no OpenGL 4.5 context");
        return;
    }
    GLuint v = glCreateShader(GL_VERTEX_SHADER), f = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(v, 1, &kVs, nullptr);
    glCompileShader(v);
    glShaderSource(f, 1, &kFs, nullptr);
    glCompileShader(f);
    GLuint prog = glCreateProgram();
    glAttachShader(prog, v);
    glAttachShader(prog, f);
    glLinkProgram(prog);
    glUseProgram(prog);
    GLuint vao;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    GLuint fbo, rb[2];
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(2, rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1024, 768);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 1024, 768);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
    GLuint tex;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    std::vector<unsigned> px(64 * 64, 0xff80c0a0u);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    std::map<std::pair<int, bool>, GLuint> netze;  // one buffer per size and kind
    for (const Zug& z : arbeit) {
        GLuint& vbo = netze[{z.dreiecke, z.raum}];
        if (vbo) continue;
        const std::vector<float> d = Faecher(z.dreiecke, z.raum);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(d.size() * 4), d.data(), GL_STATIC_DRAW);
    }
    const GLint mvp = glGetUniformLocation(prog, "mvp"), world = glGetUniformLocation(prog, "world");
    float lp[24], lr[8];
    for (int i = 0; i < 8; ++i) {
        lp[i * 3] = float(i) * 50.f;
        lp[i * 3 + 1] = 20;
        lp[i * 3 + 2] = float(i) * 40.f;
        lr[i] = 100;
    }
    glUniform3fv(glGetUniformLocation(prog, "lp"), 8, lp);
    glUniform1fv(glGetUniformLocation(prog, "lr"), 8, lr);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const float eins[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::vector<uint8_t> bild(size_t(1024) * 768 * 4);
    auto bildZeichnen = [&] {
        glViewport(0, 0, 1024, 768);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        bool raum = false;
        for (size_t n = 0; n < arbeit.size(); ++n) {
            const Zug& z = arbeit[n];
            if (n == 0 || z.raum != raum) {
                raum = z.raum;
                glUniformMatrix4fv(mvp, 1, GL_FALSE, raum ? kKamera : eins);
                raum ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
            }
            float x, zz;
            Platz(n, raum, x, zz);
            const float w[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, 0, zz, 1};
            glUniformMatrix4fv(world, 1, GL_FALSE, w);
            glBindBuffer(GL_ARRAY_BUFFER, netze[{z.dreiecke, z.raum}]);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, nullptr);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
            glDrawArrays(GL_TRIANGLES, 0, z.dreiecke * 3);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, 1024, 768, 0, 0, 1024, 768, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        SDL_GL_SwapWindow(win);
        // Read the frame back as the device's benchmarks do, so each iteration is one finished frame.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, bild.data());
        benchmark::DoNotOptimize(bild.data());
    };
    for (int i = 0; i < 10; ++i) bildZeichnen();  // llvmpipe compiles its shader variants at first use
    for (auto _ : state) bildZeichnen();
    size_t dreiecke = 0;
    for (const Zug& z : arbeit) dreiecke += size_t(z.dreiecke);
    state.counters["draws"] = double(arbeit.size());
    state.counters["triangles"] = double(dreiecke);
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(win);
}

double CpuSekunden(clockid_t uhr)
{
    timespec t{};
    clock_gettime(uhr, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
double ThreadCpuSekunden() { return CpuSekunden(CLOCK_THREAD_CPUTIME_ID); }
double ProzessCpuSekunden() { return CpuSekunden(CLOCK_PROCESS_CPUTIME_ID); }

// The game's town frame as the player sees it at night in the rain (tests/e2e/stadt_nacht.h),
// interleaved with its plain-GL reference: each iteration times one game frame (drawn, presented,
// read back, finished), then one reference frame in the reference's own context. The reported time is the
// game frame's; referenz_ms is the reference's median, verhaeltnis the ratio of the medians, and
// lesen_ms what reading the finished frame back once more costs alone.
// Runs from the game's data folder.
void BM_StadtFrame(benchmark::State& state)
{
    namespace fs = std::filesystem;
    if (!fs::exists("Data/Pack3.gzp")) {
        state.SkipWithError("run from the game's data folder (build/game)");
        return;
    }
    Mitschnitt* mitschnitt = nullptr;
    ShellOptions optionen;
    optionen.workDir = fs::current_path().string();
    optionen.lockPath = (fs::temp_directory_path() / ("velquor_bench_" + std::to_string(getpid()))).string();
    optionen.playIntro = false;
    optionen.makeDevice = [&](std::string& fehler) -> std::unique_ptr<gfx::Device> {
        auto gl = gfx::CreateGLDevice(nullptr, fehler);
        if (!gl) return nullptr;
        auto m = std::make_unique<Mitschnitt>(std::move(gl));
        mitschnitt = m.get();
        return m;
    };
    if (!StarteProgramm(optionen) || !mitschnitt) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (int i = 0; i < 2 && BeendenFlag == 0; ++i) FrameSchritt();  // the loading sequence
    if (SpielModus != 3000) {
        state.SkipWithError("the loading sequence did not reach the main menu");
        BeendeProgramm();
        return;
    }
    if (!StarteStadtNull()) {
        state.SkipWithError("no new game in town 0");
        BeendeProgramm();
        return;
    }
    SDL_Window* spielFenster = SDL_GL_GetCurrentWindow();
    SDL_GLContext spielKontext = SDL_GL_GetCurrentContext();
    StadtNacht szene;
    szene.Einrichten();
    // llvmpipe compiles a shader variant for each new combination of program and state at its first
    // use, which takes several dozen frames of this picture; the measured ones find them all made.
    for (int i = 0; i < 100; ++i) {
        szene.Festhalten();
        FrameSchritt();
    }
    mitschnitt->zuege = 0;
    mitschnitt->aufnehmen = true;
    szene.Festhalten();
    FrameSchritt();
    mitschnitt->aufnehmen = false;
    const size_t ersteZuege = mitschnitt->zuege;
    if (!mitschnitt->netz) {
        state.SkipWithError("the town frame drew no mesh");
        BeendeProgramm();
        return;
    }
    if (const char* pfad = std::getenv("VELQUOR_BENCH_PNG")) {  // one frame to look at
        image::Image bild{1024, 768, MyApp.m_pd3dDevice->ReadBackBuffer()};
        std::string fehler;
        image::SavePng(pfad, bild, fehler);
    }
    Referenz referenz;
    std::string fehler;
    if (!referenz.Anlegen(*mitschnitt, fehler)) {
        state.SkipWithError(fehler.c_str());
        SDL_GL_MakeCurrent(spielFenster, spielKontext);
        BeendeProgramm();
        return;
    }
    for (int i = 0; i < 10; ++i) referenz.Zeichnen();  // its shader variants made before timing
    SDL_GL_MakeCurrent(spielFenster, spielKontext);
    using Uhr = std::chrono::steady_clock;
    std::vector<double> spiel, ref, lesen, spielCpu, refCpu, spielAlle, refAlle;
    std::vector<uint8_t> bild;  // kept, as the reference keeps its own
    for (auto _ : state) {
        mitschnitt->zuege = 0;
        const auto t0 = Uhr::now();
        const double c0 = ThreadCpuSekunden();
        const double p0 = ProzessCpuSekunden();
        szene.Festhalten();
        FrameSchritt();
        MyApp.m_pd3dDevice->ReadBackBuffer(bild);
        benchmark::DoNotOptimize(bild.data());
        glFinish();
        const auto t1 = Uhr::now();
        spielCpu.push_back(ThreadCpuSekunden() - c0);
        spielAlle.push_back(ProzessCpuSekunden() - p0);
        MyApp.m_pd3dDevice->ReadBackBuffer(bild);  // the finished frame once more
        benchmark::DoNotOptimize(bild.data());
        lesen.push_back(std::chrono::duration<double>(Uhr::now() - t1).count());
        referenz.MachAktuell();
        const auto t2 = Uhr::now();
        const double c2 = ThreadCpuSekunden();
        const double p2 = ProzessCpuSekunden();
        referenz.Zeichnen();
        benchmark::DoNotOptimize(referenz.Bild().data());
        const auto t3 = Uhr::now();
        refCpu.push_back(ThreadCpuSekunden() - c2);
        refAlle.push_back(ProzessCpuSekunden() - p2);
        SDL_GL_MakeCurrent(spielFenster, spielKontext);
        spiel.push_back(std::chrono::duration<double>(t1 - t0).count());
        ref.push_back(std::chrono::duration<double>(t3 - t2).count());
        state.SetIterationTime(spiel.back());
        // The whole town every time: a frame with far fewer or more draws than the first is not it.
        if (mitschnitt->zuege * 5 < ersteZuege * 4 || mitschnitt->zuege * 5 > ersteZuege * 6) {
            state.SkipWithError("the frame no longer draws the town it drew at first");
            break;
        }
    }
    size_t dreiecke = 0;
    for (const Mitschnitt::Schritt& s : mitschnitt->schritte) dreiecke += s.loeschen ? 0 : s.anzahl / 3;
    state.counters["draws"] = double(ersteZuege);
    state.counters["triangles"] = double(dreiecke);
    state.counters["persons"] = double(StadtNacht::Personen());
    state.counters["referenz_draws"] = double(referenz.Zuege());
    state.counters["spiel_ms"] = Median(spiel) * 1e3;
    state.counters["referenz_ms"] = Median(ref) * 1e3;
    state.counters["lesen_ms"] = Median(lesen) * 1e3;
    // The calling thread's own CPU time: llvmpipe shades vertices and sorts triangles into tiles there,
    // and waits while its rasteriser threads draw them.
    state.counters["spiel_hauptfaden_ms"] = Median(spielCpu) * 1e3;
    state.counters["referenz_hauptfaden_ms"] = Median(refCpu) * 1e3;
    state.counters["hauptfaden_verhaeltnis"] = Median(refCpu) > 0 ? Median(spielCpu) / Median(refCpu) : 0;
    // All threads: the main thread plus llvmpipe's rasterisers, which finish before the read-back.
    state.counters["spiel_cpu_ms"] = Median(spielAlle) * 1e3;
    state.counters["referenz_cpu_ms"] = Median(refAlle) * 1e3;
    state.counters["verhaeltnis"] = Median(ref) > 0 ? Median(spiel) / Median(ref) : 0;
    BeendeProgramm();
}
// Three seconds of frames (some 130 on two cores): the median of the default half second's twenty
// swung by several per cent from run to run.
BENCHMARK(BM_StadtFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

// The fixed workload through the game's device: the same meshes and transforms, point lights of range
// 100 attenuated 1 + 0.01 d (as many as the argument: 8 as the yardstick has, 2 as the game's light
// selection mostly leaves on, the sun and one fire), texture, alpha test and blending; the 2D quads
// unlit as the game draws them.
void BM_GeraetFest(benchmark::State& state)
{
    using namespace gfx;
    const std::vector<Zug> arbeit = FesteArbeit();
    std::string fehler;
    auto dev = CreateGLDevice(nullptr, fehler);
    if (!dev) {
        state.SkipWithError(fehler.c_str());
        return;
    }
    std::map<std::pair<int, bool>, Mesh> netze;
    for (const Zug& z : arbeit) {
        Mesh& m = netze[{z.dreiecke, z.raum}];
        if (m) continue;
        const std::vector<float> d = Faecher(z.dreiecke, z.raum);
        MeshData data;
        for (size_t i = 0; i < d.size(); i += 8) {
            data.vertices.push_back({d[i], d[i + 1], d[i + 2], d[i + 3], d[i + 4], d[i + 5], d[i + 6], d[i + 7]});
            data.indices.push_back(uint32_t(data.indices.size()));
        }
        data.subsets.push_back({0, uint32_t(data.indices.size())});
        data.materials.resize(1);
        m = dev->CreateMesh(data);
    }
    std::vector<uint8_t> px(64 * 64 * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = 0xa0, px[i + 1] = 0xc0, px[i + 2] = 0x80, px[i + 3] = 0xff;
    dev->SetTexture(dev->CreateTexture(64, 64, px.data()));
    Material mat{};
    mat.diffuse = {1, 1, 1, 1};
    mat.ambient = {1, 1, 1, 1};
    dev->SetMaterial(mat);
    dev->SetRenderState(RenderState::Ambient, 0xff333333);
    for (uint32_t i = 0; i < uint32_t(state.range(0)); ++i) {
        Light l{};
        l.diffuse = {1, 1, 1, 1};
        l.position = {float(i) * 50.f, 20, float(i) * 40.f};
        l.range = 100;
        l.attenuation0 = 1;
        l.attenuation1 = 0.01f;
        dev->SetLight(i, l);
        dev->LightEnable(i, true);
    }
    dev->SetSamplerState(SamplerState::MinFilter, filter::Linear);
    dev->SetSamplerState(SamplerState::MagFilter, filter::Linear);
    dev->SetRenderState(RenderState::AlphaBlendEnable, 1);
    dev->SetRenderState(RenderState::SrcBlend, blend::SrcAlpha);
    dev->SetRenderState(RenderState::DestBlend, blend::InvSrcAlpha);
    dev->SetRenderState(RenderState::AlphaTestEnable, 1);
    dev->SetRenderState(RenderState::AlphaRef, 8);
    dev->SetRenderState(RenderState::AlphaFunc, cmp::GreaterEqual);
    dev->SetRenderState(RenderState::CullMode, cull::None);
    dev->SetTransform(TransformType::View, math3d::Identity());
    math3d::Matrix kamera;
    for (int i = 0; i < 16; ++i) kamera.m[i / 4][i % 4] = kKamera[i];
    std::vector<uint8_t> bild;  // kept, as the yardstick keeps its own
    auto bildZeichnen = [&] {
        dev->Clear(clear::Target | clear::ZBuffer, 0xff000000, 1.0f);
        dev->BeginScene();
        for (size_t n = 0; n < arbeit.size(); ++n) {
            const Zug& z = arbeit[n];
            if (n == 0 || z.raum != arbeit[n - 1].raum) {
                dev->SetTransform(TransformType::Projection, z.raum ? kamera : math3d::Identity());
                dev->SetRenderState(RenderState::ZEnable, z.raum ? 1 : 0);
                dev->SetRenderState(RenderState::Lighting, z.raum ? 1 : 0);
            }
            float x, zz;
            Platz(n, z.raum, x, zz);
            dev->SetTransform(TransformType::World, math3d::Translation(x, 0, zz));
            dev->DrawSubset(netze[{z.dreiecke, z.raum}], 0);
        }
        dev->EndScene();
        dev->Present();
        dev->ReadBackBuffer(bild);
        benchmark::DoNotOptimize(bild.data());
    };
    for (int i = 0; i < 10; ++i) bildZeichnen();  // llvmpipe compiles its shader variants at first use
    for (auto _ : state) bildZeichnen();
}
BENCHMARK(BM_GeraetFest)->Arg(8)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MassstabFest(benchmark::State& state) { Massstab(state, FesteArbeit()); }
BENCHMARK(BM_MassstabFest)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
