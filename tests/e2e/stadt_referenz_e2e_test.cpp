// The town frame's plain-GL reference (stadt_referenz.h), which bench/stadt_frame.cpp times the
// game's frame against, must do the pixel work the game does, or the ratio says nothing: it draws the
// game's picture, each texel times the lit colour of its corners, and pass by pass of the reference,
// the fragments it shades and writes are those the game's own calls of that pass shade and write
// (pipeline-statistics and occlusion queries around each pass), within 0.02 screens. Nor may it draw more than the game: it hands the driver, pass by pass, the triangles the
// game's device hands it (none of the draws that device leaves out as out of view). Counts, not
// times: load and clock do not matter.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/os.h"
#include "platform/random.h"
#include "tests/e2e/e2e_spiel.h"
#include "tests/e2e/stadt_nacht.h"
#include "tests/e2e/stadt_referenz.h"

namespace {

class StadtReferenzE2E : public SpielE2E {};

TEST_F(StadtReferenzE2E, ReferenceShadesAndWritesTheGamesFragmentsPassByPass)
{
    Mitschnitt* mitschnitt = nullptr;
    StarteBisHauptmenue([&](std::string& fehler) -> std::unique_ptr<gfx::Device> {
        auto gl = gfx::CreateGLDevice(nullptr, fehler);
        if (!gl) return nullptr;
        auto m = std::make_unique<Mitschnitt>(std::move(gl));
        mitschnitt = m.get();
        return m;
    });
    ASSERT_NE(mitschnitt, nullptr);
    os::UseFrameClock(true);
    ZufallSaat(1);
    InStadtNull();
    StadtNacht szene;
    szene.Einrichten();
    szene.Festhalten();
    FrameSchritt();

    Zaehlung imSpiel;
    mitschnitt->zaehlung = &imSpiel;
    mitschnitt->aufnehmen = true;
    szene.Festhalten();
    FrameSchritt();
    mitschnitt->aufnehmen = false;
    mitschnitt->zaehlung = nullptr;
    const std::vector<uint8_t> spielBild = MyApp.m_pd3dDevice->ReadBackBuffer();
    const std::vector<Mitschnitt::Schritt>& paesse = mitschnitt->schritte;
    const std::vector<Arbeit> spiel = imSpiel.Ergebnis(paesse.size());

    SDL_Window* fenster = SDL_GL_GetCurrentWindow();
    SDL_GLContext kontext = SDL_GL_GetCurrentContext();
    std::vector<Arbeit> referenz;
    std::vector<uint8_t> referenzBild;
    {
        Referenz r;
        std::string fehler;
        ASSERT_TRUE(r.Anlegen(*mitschnitt, fehler)) << fehler;
        Zaehlung inReferenz;
        r.Zeichnen(&inReferenz);
        referenz = inReferenz.Ergebnis(paesse.size());
        referenzBild = r.Bild();
    }
    SDL_GL_MakeCurrent(fenster, kontext);

    constexpr double kBildschirm = double(gfx::kScreenWidth) * gfx::kScreenHeight;
    constexpr double kToleranz = 0.02 * kBildschirm;
    Arbeit summe;
    bool geschert = false;
    for (size_t i = 0; i < paesse.size(); ++i) {
        const Mitschnitt::Schritt& p = paesse[i];
        char name[160];
        std::snprintf(name, sizeof name, "pass %zu (%s, %s, target %u, %zu scissor rectangles)", i,
                      p.loeschen ? "clear" : "draw", p.abschnitt.c_str(), p.ziel, p.schere.size());
        EXPECT_EQ(referenz[i].dreiecke, spiel[i].dreiecke) << name << ": triangles handed to the driver";
        EXPECT_NEAR(double(referenz[i].schattiert), double(spiel[i].schattiert), kToleranz)
            << name << ": fragments shaded, reference and game";
        EXPECT_NEAR(double(referenz[i].geschrieben), double(spiel[i].geschrieben), kToleranz)
            << name << ": fragments written, reference and game";
        summe.schattiert += spiel[i].schattiert;
        summe.geschrieben += spiel[i].geschrieben;
        geschert = geschert || !p.schere.empty();
    }
    // The same picture: every texel times the colour the game lit its corners with (at night, by the
    // sun and the fires).
    ASSERT_EQ(referenzBild.size(), spielBild.size());
    size_t anders = 0;
    int groesste = 0;
    for (size_t i = 0; i + 4 <= spielBild.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(spielBild[i + c]) - int(referenzBild[i + c])));
        anders += d > 2;
        groesste = std::max(groesste, d);
    }
    // Only pixels on the edges between floor tiles may fall to another tile: the reference's corners
    // are transformed on the CPU, the game's by the driver.
    EXPECT_LT(double(anders), 0.003 * kBildschirm) << "pixels of the reference more than 2 levels off the game's, by up to "
                                                   << groesste;
    // The measured frame is the town's, shadow layers and all.
    EXPECT_TRUE(geschert);
    EXPECT_GT(double(summe.schattiert), 3 * kBildschirm);
    std::printf("the game's frame: %.2f screens shaded, %.2f written, in %zu passes of the reference\n",
                double(summe.schattiert) / kBildschirm, double(summe.geschrieben) / kBildschirm, paesse.size());
}

}  // namespace
