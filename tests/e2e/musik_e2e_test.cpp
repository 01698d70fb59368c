// The town music as the players hear it: on the mixer (SDL's dummy driver, real decoding), not on
// the frame clock of the snapshots and replays. The data copy holds town tracks of about half a
// second, encoded as the game's are, so town 0 runs past the end of both in a few seconds; meanwhile
// the game writes nothing to standard error but its own messages (a decoder that seeks into a track
// it lacks the start of writes there).
#include <string>
#include <vector>

#include "content/pack_writer.h"
#include "content/tools.h"
#include "framework/music.h"
#include "platform/audio.h"
#include "tests/audio_files.h"
#include "tests/e2e/e2e_spiel.h"
#include "tests/pack_members.h"

namespace {

class MusikE2E : public SpielE2E {
protected:
    void SetUp() override
    {
        SpielE2E::SetUp();
        const std::string pack = (spiel / "Data" / "Pack13.gzp").string();
        content::PackWriter neu;
        for (auto& [name, bytes] : MembersOfPack(pack)) neu.Add(name, std::move(bytes));
        const struct {
            const char* datei;
            double sekunden, hz;
        } kurz[] = {{"Ingame.mp3", 0.5, 500}, {"Ingame2.mp3", 0.6, 700}};
        for (const auto& k : kurz) {
            const std::string mp3 = (spiel / k.datei).string();
            ASSERT_TRUE(testfiles::WriteMp3(mp3, k.sekunden, k.hz));
            neu.Add(k.datei, testfiles::ReadAll(mp3));
            std::filesystem::remove(mp3);
        }
        content::WriteBytes(pack, neu.Build());
    }
};

TEST_F(MusikE2E, DieStadtmusikSpieltJedesStueckVonVornUndStderrBleibtStill)
{
    StderrMitschnitt mitschnitt;
    StarteBisHauptmenue();
    ASSERT_EQ(SetupWerte.MUSIC, 1);
    ASSERT_EQ(SetupWerte.SOUND, 1);
    Frames(2);
    EXPECT_TRUE(audio::MusicPlaying(4)) << "the main menu's music";
    InStadtNull();

    // Each town track to its end twice: one start a frame at most, each from the track's beginning
    // (the mixer's place right after the start, in the sound log).
    std::vector<std::string> log;
    audio::SetLog(&log);
    std::vector<int32_t> folge{MusikTrack};
    for (int bild = 0; bild < 4000 && folge.size() < 5 && BeendenFlag == 0; ++bild) {
        log.clear();
        FrameSchritt();
        int starts = 0;
        for (const std::string& zeile : log) {
            const double at = testfiles::MusicStartSeconds(zeile);
            if (at < 0) continue;
            ++starts;
            EXPECT_LT(at, audio::MusicLengthMs(MusikTrack) / 2000.0) << zeile;
        }
        EXPECT_LE(starts, 1) << "frame " << bild;
        if (MusikTrack != folge.back()) folge.push_back(MusikTrack);
    }
    audio::SetLog(nullptr);
    ASSERT_EQ(folge.size(), 5u) << "the town tracks did not end";
    for (size_t k = 0; k < folge.size(); ++k) EXPECT_EQ(folge[k], (folge[0] + int32_t(k)) % 2) << k;
    EXPECT_TRUE(audio::EffectPlaying(15)) << "the wind's loop";
    BeendeProgramm();

    for (const std::string& zeile : FremdeStderrZeilen(mitschnitt.Ende())) ADD_FAILURE() << "on stderr: " << zeile;
    for (const std::string& m : meldungen) ADD_FAILURE() << "message box: " << m;
}

}  // namespace
