#pragma once
// The real game, headless, on a private copy of the generated demo data, driven frame by frame with
// synthetic mouse input. Every e2e test derives its fixture from SpielE2E; screenshots go to
// build-test/e2e_screens/.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/geometry.h"
#include "framework/myapp.h"
#include "framework/shell.h"
#include "platform/image.h"
#include "platform/keyboard.h"
#include "platform/os.h"
#include "platform/window.h"
#include "world/figur_hilfen.h"
#include "world/new_game.h"
#include "world/records.h"

// What is written to standard error from construction to Ende(): file descriptor 2 goes into a
// file meanwhile, so the lines of the game in this process and of every library it calls are caught.
class StderrMitschnitt {
public:
    StderrMitschnitt()
    {
        std::fflush(stderr);
        datei_ = std::tmpfile();
        alt_ = dup(2);
        if (datei_ && alt_ >= 0) dup2(fileno(datei_), 2);
    }
    ~StderrMitschnitt() { Ende(); }
    StderrMitschnitt(const StderrMitschnitt&) = delete;
    StderrMitschnitt& operator=(const StderrMitschnitt&) = delete;

    // Standard error back where it was, and what was written meanwhile.
    std::string Ende()
    {
        std::string text;
        if (!datei_) return text;
        std::fflush(stderr);
        if (alt_ >= 0) {
            dup2(alt_, 2);
            close(alt_);
        }
        std::rewind(datei_);
        char puffer[4096];
        for (size_t n; (n = std::fread(puffer, 1, sizeof puffer, datei_)) > 0;) text.append(puffer, n);
        std::fclose(datei_);
        datei_ = nullptr;
        alt_ = -1;
        return text;
    }

private:
    std::FILE* datei_ = nullptr;
    int alt_ = -1;
};

class SpielE2E : public ::testing::Test {
protected:
    int eigeneId = 0;
    std::filesystem::path spiel, bilder;
    std::vector<std::string> meldungen;

    void SetUp() override
    {
        namespace fs = std::filesystem;
        const fs::path daten = fs::path(VELQUOR_BINARY_DIR) / "game";
        ASSERT_TRUE(fs::exists(daten / "Data" / "Pack3.gzp")) << "the demo data is built into " << daten;
        // A copy of its own: the game writes settings, saves and unpacked files.
        spiel = fs::path(::testing::TempDir()) / ("velquor_e2e_" + std::to_string(getpid()));
        fs::remove_all(spiel);
        fs::copy(daten, spiel, fs::copy_options::recursive);
        bilder = fs::path(VELQUOR_BINARY_DIR) / "e2e_screens";
        fs::create_directories(bilder);
        os::CaptureMessageBoxes(&meldungen);
    }

    void TearDown() override
    {
        namespace fs = std::filesystem;
        BeendeProgramm();  // does nothing when the test ended the program itself; the music must not outlive it
        os::CaptureMessageBoxes(nullptr);
        os::UseFrameClock(false);  // a test that put the game on the frame clock leaves the real one behind
        fs::current_path(VELQUOR_BINARY_DIR);
        fs::remove_all(spiel);
        fs::remove(spiel.string() + ".lock");
    }

    // The lines of a capture of standard error that are none of the game's own messages (each of its
    // message boxes, captured in `meldungen`, is written there as "caption: text").
    std::vector<std::string> FremdeStderrZeilen(std::string text) const
    {
        for (const std::string& m : meldungen) {
            const size_t strich = m.find('|');
            const std::string zeile = m.substr(0, strich) + ": " + m.substr(strich + 1) + "\n";
            if (const size_t at = text.find(zeile); at != std::string::npos) text.erase(at, zeile.size());
        }
        std::vector<std::string> fremde;
        for (size_t at = 0; at < text.size();) {
            const size_t ende = std::min(text.find('\n', at), text.size());
            fremde.push_back(text.substr(at, ende - at));
            at = ende + 1;
        }
        return fremde;
    }

    // Starts the game and runs the loading sequence into the main menu; on the device makeDevice
    // makes, where given. Without the intro, unless asked for (it plays to its end on the device).
    void StarteBisHauptmenue(decltype(ShellOptions::makeDevice) makeDevice = {}, bool intro = false)
    {
        ShellOptions optionen;
        optionen.workDir = spiel.string();
        optionen.lockPath = spiel.string() + ".lock";
        optionen.playIntro = intro;
        optionen.makeDevice = std::move(makeDevice);
        ASSERT_TRUE(StarteProgramm(optionen));
        ASSERT_NE(MyApp.m_pd3dDevice, nullptr);
        Frames(2);
        ASSERT_EQ(SpielModus, 3000);
    }

    // From the main menu by clicks: "Neues Spiel", then its start button with the screen's defaults,
    // into the tutorial map.
    static void NeuesSpielImTutorial()
    {
        Frames(12);
        Klick(500, 310);
        ASSERT_EQ(SpielModus, 6000);
        Frames(12);
        Klick(800, 260);
        ASSERT_EQ(SpielModus, 1000);
    }

    // From the main menu straight into a new game in town 0 (the new-game screen's way in).
    void InStadtNull()
    {
        ASSERT_TRUE(StarteStadtNull());
        ASSERT_EQ(SpielModus, 1000);
        Frames(2);
    }

    void Bild(const std::string& name)
    {
        image::Image img;
        img.width = 1024;
        img.height = 768;
        img.rgba = MyApp.m_pd3dDevice->ReadBackBuffer();
        std::string fehler;
        EXPECT_TRUE(image::SavePng((bilder / (name + ".png")).string(), img, fehler)) << fehler;
    }

    // The files below a folder, as paths relative to it.
    static std::set<std::string> Dateien(const std::filesystem::path& ordner)
    {
        namespace fs = std::filesystem;
        std::set<std::string> namen;
        for (const auto& e : fs::recursive_directory_iterator(ordner))
            if (e.is_regular_file()) namen.insert(fs::relative(e.path(), ordner).string());
        return namen;
    }

    static void Frames(int n)
    {
        for (int i = 0; i < n && BeendenFlag == 0; ++i) FrameSchritt();
    }

    static void Zeiger(int x, int y) { win::PostMessage(win::msg::MouseMove, 0, win::MakeLParam(x, y)); }

    // The left button pressed at (x, y), the pointer moved there first; no frame runs.
    static void Druecke(int x, int y)
    {
        Zeiger(x, y);
        win::PostMessage(win::msg::LButtonDown, win::mk::LButton, win::MakeLParam(x, y));
    }

    // A left click at (x, y): moved there, pressed for one frame, released in the next.
    static void Klick(int x, int y)
    {
        Druecke(x, y);
        FrameSchritt();
        win::PostMessage(win::msg::LButtonUp, 0, win::MakeLParam(x, y));
        FrameSchritt();
    }

    // A drag with the left button from (x, y) to (bisX, bisY), two frames at each end.
    static void Ziehe(int x, int y, int bisX, int bisY)
    {
        Druecke(x, y);
        Frames(2);
        Zeiger(bisX, bisY);
        Frames(2);
        win::PostMessage(win::msg::LButtonUp, 0, win::MakeLParam(bisX, bisY));
        Frames(1);
    }

    // The first squad member in town, selected into the squad bar's first slot; -1 when there is none.
    static int WaehleErstesMitglied()
    {
        int mitglied = -1;
        for (int i = 0; i < FIGUREN_ANZAHL && mitglied < 0; ++i)
            if (Figuren[i].Aktiv == 1 && IstTrupp(Figuren[i].Typ)) mitglied = i;
        if (mitglied < 0) return -1;
        AuswahlSlots[0] = Figuren[mitglied].Id;
        AuswahlIndex = 0;
        return mitglied;
    }

    // Puts the member with this id two free cells off the first entrance of this kind that has them
    // and writes the walk order in, as the entrance order gives it; the entrance's cell in x and z,
    // false when the town has no such entrance. The frames that walk it in are the caller's.
    static bool SchickeZumEingang(int id, int art, int& x, int& z)
    {
        auto frei = [](int fx, int fz) {
            const StadtFeld* f = FeldBei(fx, fz);
            return f && f->Blockiert == 0 && f->Eingang == 0 && f->Belegt == 0;
        };
        for (x = 1; x < GITTER_GROESSE - 2; ++x)
            for (z = 1; z < GITTER_GROESSE - 2; ++z) {
                if (StadtGitter[x][z].Eingang != art) continue;
                const int d[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
                for (const auto& r : d) {
                    const int vx = x + r[0], vz = z + r[1], sx = x + 2 * r[0], sz = z + 2 * r[1];
                    if (!frei(vx, vz) || !frei(sx, sz)) continue;
                    FigurRecord& f = Figuren[AktiveFigurMitId(id)];
                    StadtGitter[ZelleVon(f.Position[0])][ZelleVon(f.Position[2])].Belegt = 0;
                    f.Position[0] = f.Wegpunkt[0] = 10.0f * float(sx);
                    f.Position[2] = f.Wegpunkt[2] = 10.0f * float(sz);
                    StadtGitter[sx][sz].Belegt = 1;
                    f.Ziel[0] = 10.0f * float(vx);
                    f.Ziel[2] = 10.0f * float(vz);
                    f.Befehl = 2;
                    f.Wartet = f.ImKampf = f.HeilAuftrag = 0;
                    f.ZielId = KEINE_FIGUR;
                    f.EingangsZiel[0] = 10.0f * float(x);
                    f.EingangsZiel[2] = 10.0f * float(z);
                    return true;
                }
            }
        return false;
    }

    // The same with the right button.
    static void RechtsKlick(int x, int y)
    {
        Zeiger(x, y);
        win::PostMessage(win::msg::RButtonDown, win::mk::RButton, win::MakeLParam(x, y));
        FrameSchritt();
        win::PostMessage(win::msg::RButtonUp, 0, win::MakeLParam(x, y));
        FrameSchritt();
    }

    // Frames until the condition holds; false when it did not within n frames.
    static bool Bis(const std::function<bool()>& bedingung, int n = 3000)
    {
        for (int k = 0; k < n && BeendenFlag == 0; ++k) {
            if (bedingung()) return true;
            FrameSchritt();
        }
        return bedingung();
    }

    FigurRecord& Eigene()
    {
        const int i = AktiveFigurMitId(eigeneId);
        EXPECT_GE(i, 0) << "the own figure is gone";
        return Figuren[std::max(i, 0)];
    }

    static int EigeneFigurId()
    {
        for (const FigurRecord& f : Figuren)
            if (f.Aktiv == 1 && f.EigeneFigur == 1) return f.Id;
        return 0;
    }

    // Where a world point shows on the screen (origin top left); false when it is out of view or
    // under the HUD.
    static bool AufBildschirm(float x, float y, float z, int& mx, int& my)
    {
        const BildschirmPunkt p = ProjiziereAufBildschirm(x, y, z);
        mx = p.x;
        my = 768 - p.y;
        return p.vorAuge && mx > 130 && mx < 1000 && my > 70 && my < 600;
    }

    // The camera over a world point, as the portrait's double click puts it over a figure.
    static void KameraUeber(float x, float z)
    {
        Cam.Set(x, 250, z - 170, x, 237, z - 160, 0, 1, 0);
        Frames(1);
    }

    // The mouse on town cell (x, z), the camera moved over it when it is out of view; true once the
    // town's pick cell is that cell.
    static bool ZeigeAufZelle(int x, int z)
    {
        int mx = 0, my = 0;
        if (!AufBildschirm(10.0f * x, 0, 10.0f * z, mx, my)) {
            KameraUeber(10.0f * x, 10.0f * z);
            AufBildschirm(10.0f * x, 0, 10.0f * z, mx, my);
        }
        for (int dy : {0, -3, 3, -6, 6})
            for (int dx : {0, -3, 3}) {
                Zeiger(mx + dx, my + dy);
                Frames(1);
                if (MyApp.PickX == x && MyApp.PickY == z) return true;
            }
        return false;
    }

    // A right click on the cell (a walk order, into its entrance when it has one); doubled, a run.
    static void RechtsKlickAufZelle(int x, int z, bool rennen)
    {
        ASSERT_TRUE(ZeigeAufZelle(x, z)) << "cell " << x << ", " << z << " not under the mouse";
        // The mouse position the game took in with the last frame.
        if (rennen) RechtsDoppelKlick(MyApp.MausX, MyApp.MausY);
        else RechtsKlick(MyApp.MausX, MyApp.MausY);
    }

    // The mouse on a person's body, at (mx, my); false when the person cannot be brought into view.
    static bool ZeigeAufPerson(int id, int& mx, int& my)
    {
        const int i = AktiveFigurMitId(id);
        if (i < 0) return false;
        if (!AufBildschirm(Figuren[i].Position[0], 5, Figuren[i].Position[2], mx, my)) {
            KameraUeber(Figuren[i].Position[0], Figuren[i].Position[2]);
            const int j = AktiveFigurMitId(id);
            if (j < 0 || !AufBildschirm(Figuren[j].Position[0], 5, Figuren[j].Position[2], mx, my)) return false;
        }
        Zeiger(mx, my);
        Frames(1);
        return true;
    }

    // The first cell with this entrance kind, as x * 1000 + z; -1 when the town has none.
    static int ZelleMitEingang(int art)
    {
        for (int x = 0; x < GITTER_GROESSE; ++x)
            for (int z = 0; z < GITTER_GROESSE; ++z)
                if (StadtGitter[x][z].Eingang == art) return x * 1000 + z;
        return -1;
    }

    // The portrait of the top bar that shows the member: the squad in array order, those with the
    // party first.
    static int PortraitX(int id)
    {
        int n = 0;
        for (int durchgang = 0; durchgang < 2; ++durchgang)
            for (const FigurRecord& f : Figuren) {
                if (f.Aktiv != 1 || !IstTrupp(f.Typ) || f.Stationiert != durchgang) continue;
                if (f.Id == id) return 8 + 28 * n + 14;
                ++n;
            }
        return -1;
    }

    static void RechtsDoppelKlick(int x, int y)
    {
        RechtsKlick(x, y);
        win::PostMessage(win::msg::RButtonDblClk, win::mk::RButton, win::MakeLParam(x, y));
        FrameSchritt();
        win::PostMessage(win::msg::RButtonUp, 0, win::MakeLParam(x, y));
        FrameSchritt();
    }

    // Row n of a conversation's menu.
    static void Reihe(int n) { Klick(300, 435 + 15 * (n - 1) + 6); }

    // A bag place (0..11) of the active member's inventory panel.
    static void BeutelKlick(int platz)
    {
        ASSERT_GE(platz, 0);
        Klick(18 + 52 * (platz / 6), 371 + 32 * (platz % 6) + LinkesPanelVersatz);
    }

    // The own figure's bag place holding the item, or -1.
    int BeutelPlatz(int item)
    {
        for (int p = 0; p < 12; ++p)
            if (Eigene().Inventar[p / 6][p % 6].ItemId == item) return p;
        return -1;
    }

    int FreierPlatz()
    {
        for (int p = 0; p < 12; ++p)
            if (Eigene().Inventar[p / 6][p % 6].ItemId == 0) return p;
        return -1;
    }

    // In an open container window: the first slot of the container holding the item onto the
    // mouse, then into a free place of the own figure's bag.
    void InDenBeutel(int behaelter, int item)
    {
        int platz = -1;
        for (int k = 0; k < 100 && platz < 0; ++k)
            if (Behaelter[behaelter][k / 10][k % 10].ItemId == item) platz = k;
        ASSERT_GE(platz, 0) << item << " not in container " << behaelter << ", which holds " << [&] {
            std::string s;
            for (int k = 0; k < 10; ++k) s += std::to_string(Behaelter[behaelter][0][k].ItemId) + " ";
            return s;
        }();
        Klick(234 + 52 * (platz / 10), 206 + 32 * (platz % 10));
        ASSERT_EQ(CursorItem, item);
        BeutelKlick(FreierPlatz());
        ASSERT_EQ(CursorItem, 0);
    }

    // Walks into the entrance at cell (x, z) and waits for its scene.
    void Betrete(int x, int z, int art)
    {
        RechtsKlickAufZelle(x, z, true);
        ASSERT_TRUE(Bis([art] { return InteraktionsModus == art; }, 1500)) << "scene " << art << " at " << x << ", " << z;
        Frames(1);
    }

    // A key held down for one frame, then a frame with it up.
    static void Taste(uint8_t taste)
    {
        kbd::ForceKey(taste, true);
        Frames(1);
        kbd::ClearForcedKeys();
        Frames(1);
    }
};
