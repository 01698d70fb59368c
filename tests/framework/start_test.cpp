/*
 * Drives the whole program start and shutdown through StarteProgramm, WinMain, FrameSchritt and
 * BeendeProgramm. Each test works in a scratch folder, with message boxes captured and a recording
 * graphics device in place of a real window. SetUp resets the game globals, puts the
 * single-instance lock inside the folder and turns off the intro and the window, and Daten writes
 * the packs, lists and Setup.txt that a start reads. The tests check what a start leaves behind
 * (unpacked lists, textures, device state, globals) and what a failed start reports. They also
 * check that shutdown deletes what was unpacked and frees the lock.
 */
#include "framework/shell.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>

#include "../arbeitsordner.h"
#include "pack_helfer.h"
#include "framework/frame.h"
#include "framework/intro.h"
#include "framework/myapp.h"
#include "framework/setup.h"
#include "platform/gfx_recording.h"
#include "platform/image.h"
#include "platform/os.h"
#include "platform/random.h"
#include "world/anzeige.h"
#include "interaction/reise.h"
#include "interaction/szenen.h"
#include "world/records.h"

namespace {

// The lists packed into Pack16. The first test expects each one to be in the working folder after
// a start and gone after BeendeProgramm. Daten fills entries 3 and 7 by index, so reordering this
// array breaks both.
const char* const kListen[] = {"Boden.txt",      "Fig_Anims.txt",  "Items.txt",
                               "Level001.txt",   "s_Mesh.txt",     "Schrift000.txt",
                               "Schrift001.txt", "Schrift002.txt", "Schrift003.txt"};

}  // namespace

class Programm : public Arbeitsordner {
protected:
    // Texts of the message boxes raised during a test, collected through os::CaptureMessageBoxes
    // from SetUp until TearDown.
    std::vector<std::string> boxen;
    // Set only when the program calls the makeDevice factory, so it stays null in any run that
    // ends before a device is made. The factory hands ownership to its caller, so this pointer is
    // only borrowed.
    gfx::RecordingDevice* dev = nullptr;
    ShellOptions optionen;

    void SetUp() override
    {
        Arbeitsordner::SetUp();
        // Resets the shared game state so that leftovers from one test cannot reach the next
        // start.
        SpielGlobals = SpielGlobalsBlock{};
        os::CaptureMessageBoxes(&boxen);
        // Keeping the lock file inside the scratch folder gives each test a lock of its own that
        // it can take or probe directly.
        optionen.lockPath = (std::filesystem::current_path() / "velquor.lock").string();
        optionen.playIntro = false;
        optionen.showWindow = false;
        // Records the device it creates in dev, so the tests can inspect the sampler state and
        // count the Present calls.
        optionen.makeDevice = [this](std::string&) -> std::unique_ptr<gfx::Device> {
            auto d = std::make_unique<gfx::RecordingDevice>();
            dev = d.get();
            return d;
        };
    }
    void TearDown() override
    {
        // Stops the capture before boxen is destroyed with the fixture.
        os::CaptureMessageBoxes(nullptr);
        Arbeitsordner::TearDown();
    }

    // Writes the smallest data set a start accepts. Pack16 holds the lists, Level001's list names
    // schwarz.png from Pack3, Schrift002's list names two pictures from Pack7, and every other
    // pack from 1 to 15 exists but is empty.
    void Daten()
    {
        std::vector<std::pair<std::string, std::string>> listen;
        for (const char* l : kListen) listen.push_back({l, ""});
        listen[3].second = "[Load_Texturen] schwarz.png 0 [Load_Energie]";
        listen[7].second = "g0.png g1.png";
        Schreibe("Data/Pack16.gzp", Pack(listen));
        Schreibe("Data/Pack3.gzp", Pack({{"schwarz.png", Png(200)}}));
        Schreibe("Data/Pack7.gzp", Pack({{"g0.png", Png(200)}, {"g1.png", Png(200)}}));
        // Every other pack of language 0, empty.
        for (const char* p : {"1", "2", "4", "5", "6", "8", "9", "10", "11", "12", "13", "14", "15"})
            Schreibe("Data/Pack" + std::string(p) + ".gzp", Pack({}));
        // The first test checks the back-buffer format and the sampler filter after a start with
        // these settings.
        Schreibe("Data/Setup.txt",
                 "FILTER 1\nSHADOW 1\nSHADOW_ENTITY 1\nSHADOW_ITEM 1\nSHADOW_OBJEKT 1\nSHADOW_VEGETATION 0\n"
                 "VEGETATION 1\nPARTIKEL 2\nANIM_SPEED 2\nFRAMERATE 0.025\nCOLOR 24\nCLOUDS 1\nFOG 1\n"
                 "DETAILMAP 1\nMUSIC 1\nSOUND 1\nSOUND_VOLUME -300\nSOUND_VOLUME_SPRACHE -600\n"
                 "EINHEIT_ANTWORTET 1\nSORT_SPEED 5\nFULLSCREEN 0\nLAN 0\n");
    }
};

TEST_F(Programm, StartsRunsFramesAndDeletesWhatItUnpacked)
{
    Daten();
    // Three files that shutdown is expected to delete, and behalten.txt, which it must keep.
    Schreibe("Gamestate/S_Town3.dat", "x");
    Schreibe("Wind000.wav", "x");
    Schreibe("Intro002.bmp", "x");
    Schreibe("behalten.txt", "x");
    ASSERT_TRUE(StarteProgramm(optionen));
    // boxen.front() is evaluated only when the expectation fails, which is exactly when boxen is
    // not empty.
    EXPECT_TRUE(boxen.empty()) << boxen.front();
    ASSERT_NE(dev, nullptr);
    for (const char* l : kListen) EXPECT_TRUE(os::FileExists(l)) << l;
    // The texture is read from its pack without being left on disk, unlike the lists checked just
    // above.
    EXPECT_FALSE(os::FileExists("schwarz.png"));
    EXPECT_NE(MyApp.Texturen[0], 0u);
    EXPECT_NE(MyApp.SchriftTexturen[201], 0u);
    EXPECT_EQ(MyApp.m_d3dpp.format, gfx::Format::X8R8G8B8);
    EXPECT_EQ(dev->State().Get(gfx::SamplerState::MinFilter), gfx::filter::Linear);
    EXPECT_EQ(dev->State().Get(gfx::SamplerState::AddressU), gfx::address::Clamp);
    EXPECT_FLOAT_EQ(Cam.Auge[1], 250.0f);

    // One frame in each listed game mode, and each frame must present at least once.
    for (int32_t modus : {0, 3000, 1000, 10000, 11000}) {
        SpielModus = modus;
        // Clearing first makes the count below cover only this frame's calls.
        dev->ClearCalls();
        FrameSchritt();
        int praesentiert = 0;
        for (const gfx::Call& c : dev->Calls()) praesentiert += c.type == gfx::CallType::Present;
        EXPECT_GE(praesentiert, 1) << modus;  // the window was made active when it was shown
    }
    EXPECT_EQ(BeendenFlag, 0);

    BeendeProgramm();
    for (const char* l : kListen) EXPECT_FALSE(os::FileExists(l)) << l;
    EXPECT_FALSE(os::FileExists("Gamestate/S_Town3.dat"));
    EXPECT_FALSE(os::FileExists("Wind000.wav"));
    EXPECT_FALSE(os::FileExists("Intro002.bmp"));
    EXPECT_TRUE(os::FileExists("behalten.txt"));
    EXPECT_TRUE(os::FileExists("Data/Setup.txt"));
    // Shutdown releases the device, so dev must not be used from here on.
    EXPECT_EQ(MyApp.m_pd3dDevice, nullptr);
}

// A pack missing, no pack at all or cut short: one message names it and the game ends before it
// runs half loaded.
TEST_F(Programm, AMissingOrUnreadablePackIsNamedAndTheGameDoesNotStart)
{
    struct Fall {
        const char* pack;
        std::optional<std::string> inhalt;  // none: the file is missing
    };
    const std::string pack3 = Pack({{"schwarz.png", Png(200)}, {"weiss.png", Png(255)}});
    const size_t ersterEnde = 30 + std::strlen("schwarz.png") + Png(200).size();
    // Each case replaces exactly one pack of an otherwise complete data set. The first is deleted,
    // the second is not a pack, the third is empty, and the last two are Pack3 truncated at the
    // points computed above.
    for (const Fall& f : {Fall{"Data/Pack12.gzp", std::nullopt}, Fall{"Data/Pack9.gzp", "kein Pack"},
                          Fall{"Data/Pack14.gzp", ""},
                          // cut in the second member, and after it where the directory begins
                          Fall{"Data/Pack3.gzp", pack3.substr(0, ersterEnde + 40)},
                          Fall{"Data/Pack3.gzp", pack3.substr(0, pack3.size() - 46)}}) {
        // Rewrites every pack, which undoes the damage from the previous case.
        Daten();
        if (f.inhalt)
            Schreibe(f.pack, *f.inhalt);
        else
            std::filesystem::remove(f.pack);
        boxen.clear();
        // StarteProgramm still returns true here. The failure shows instead as BeendenFlag 1 and
        // two boxes: first the pack's path, then the Init failure.
        ASSERT_TRUE(StarteProgramm(optionen));
        EXPECT_EQ(BeendenFlag, 1) << f.pack;
        ASSERT_EQ(boxen.size(), 2u) << f.pack;
        EXPECT_EQ(boxen.front(), std::string("Fehler!|Datei fehlt oder ist nicht lesbar: ") + f.pack);
        EXPECT_EQ(boxen.back(), "|Init() - FAILED");
        EXPECT_EQ(MyApp.Texturen[0], 0u) << f.pack;  // nothing was loaded
        // Shutting down each round frees the lock and the unpacked files before the next start.
        BeendeProgramm();
    }
}

// Started where there is no data folder: one message says so and where it was looked for.
TEST_F(Programm, AMissingDataFolderIsNamedOnceWithWhereItWasLookedFor)
{
    // Daten is not called, so there is no Data folder. WinMain must fail before asking for a
    // device, and the Alone result below shows that it gave the instance lock back.
    EXPECT_EQ(WinMain(optionen), kExitFehler);
    const std::string ordner = (std::filesystem::current_path() / "Data").string();
    EXPECT_EQ(boxen, (std::vector<std::string>{"Fehler!|Datenordner fehlt: " + ordner}));
    EXPECT_EQ(dev, nullptr);
    std::string fehler;
    EXPECT_EQ(os::AcquireSingleInstance(optionen.lockPath, fehler), os::Instance::Alone);
    os::ReleaseSingleInstance();
}

// The game runs already: the second start ends at once, silently, as a success. A lock that cannot
// be taken at all is a failed start, with its reason.
TEST_F(Programm, ASecondInstanceEndsAtOnceAndALockThatCannotBeTakenFails)
{
    Daten();
    // The test takes an exclusive flock on the program's own lock file. WinMain must then find the
    // lock held and end as a success, with no device, no box and no stderr output.
    const int fd = open(optionen.lockPath.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(WinMain(optionen), kExitErfolg);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(dev, nullptr);
    EXPECT_TRUE(boxen.empty());
    // Closing the descriptor drops the flock.
    close(fd);

    // A lock path inside a folder that does not exist cannot be taken at all. The reason goes to
    // stderr as the path followed by the system error text, and no box is shown.
    optionen.lockPath = (std::filesystem::current_path() / "fehlt" / "velquor.lock").string();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(WinMain(optionen), kExitFehler);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), optionen.lockPath + ": No such file or directory\n");
    EXPECT_EQ(dev, nullptr);
    EXPECT_TRUE(boxen.empty());
}

TEST_F(Programm, FailedStartUpIsReportedAndShutsDownCleanly)
{
    Daten();
    // A factory that fails with a reason. The run must still report and clean up: two boxes, no
    // unpacked list left behind, and the lock free again.
    optionen.makeDevice = [](std::string& fehler) -> std::unique_ptr<gfx::Device> {
        fehler = "kein Geraet";
        return nullptr;
    };
    EXPECT_EQ(WinMain(optionen), kExitFehler);
    EXPECT_EQ(boxen, (std::vector<std::string>{"|CreateDevice() - FAILED", "|Init() - FAILED"}));
    EXPECT_EQ(BeendenFlag, 1);
    EXPECT_FALSE(os::FileExists("Level001.txt"));
    // The instance lock is free again.
    std::string fehler;
    EXPECT_EQ(os::AcquireSingleInstance(optionen.lockPath, fehler), os::Instance::Alone);
    os::ReleaseSingleInstance();
}

TEST_F(Programm, AStartFindsEveryLayersGlobalsAsAFreshProcessHasThem)
{
    Daten();
    // What a game played before in the same process left behind, in every layer.
    SpielModus = 1000;
    Figuren[3].Aktiv = 1;
    SonderOrt = 1;
    TutorialSchritt = 7;
    EditorAktiv = 1;
    InfoPanelZaehler = 250;
    BildNummer = 99;
    // Set to 0 because a fresh start is expected to set it to 1.
    VideoLaeuft = 0;
    MyApp.PickX = 9;
    HinweisGezeigt[2] = 1;
    SchwebeTexte[0].Aktiv = 1;
    GespraechsPhase = 3;
    SzenenSchwankPhase = 1.5f;
    KartenAnimation = -500.0f;
    // A fresh start is expected to reset the generator to state 1, whatever seed was set before.
    ZufallSaat(77);
    ASSERT_TRUE(StarteProgramm(optionen));
    EXPECT_EQ(SpielModus, 0);
    EXPECT_EQ(Figuren[3].Aktiv, 0);
    EXPECT_EQ(SonderOrt, 0);
    EXPECT_EQ(TutorialSchritt, 0);
    EXPECT_EQ(EditorAktiv, 0);
    EXPECT_EQ(InfoPanelZaehler, 0);
    EXPECT_EQ(BildNummer, 0u);
    EXPECT_EQ(VideoLaeuft, 1);
    EXPECT_EQ(MyApp.PickX, 0);
    EXPECT_EQ(HinweisGezeigt[2], 0);
    EXPECT_EQ(SchwebeTexte[0].Aktiv, 0);
    EXPECT_EQ(GespraechsPhase, 0);
    EXPECT_EQ(SzenenSchwankPhase, 0.0f);
    EXPECT_EQ(KartenAnimation, 0.0f);
    EXPECT_EQ(ZufallZustand(), 1u);
    BeendeProgramm();
}
