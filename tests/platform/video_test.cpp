/*
 * Tests the video player against clip files made once for the whole suite: a generated AVI, solid
 * and split-colour clips made with ffmpeg, a clip whose second timestamp lies far ahead, a
 * sound-only WAV and a junk file. Most tests open a clip, call Step repeatedly on a recording
 * device while sleeping for MsUntilNextFrame, and then count or inspect the recorded calls. One
 * test renders through a real OpenGL device and samples its back buffer. Where exact pacing
 * matters the frame clock is used, and each device is created before its player so that it is
 * still alive when the player releases its texture on it.
 */
#include "platform/video.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

#include "platform/ffmpeg.h"
#include "platform/gfx_recording.h"
#include "platform/gfx_state.h"
#include "platform/os.h"
#include "tests/audio_files.h"
#include "tests/verformt.h"

namespace {

class VideoTest : public ::testing::Test {
protected:
    // The files go into a shared folder that TearDownTestSuite removes; if any ffmpeg run fails,
    // the suite's setup stops there.
    static void SetUpTestSuite() {
        dir = testfiles::Folder("video");
        ASSERT_TRUE(testfiles::WriteAvi(dir + "/clip.avi", 0.5));
        ASSERT_TRUE(testfiles::Run("ffmpeg -v error -y -f lavfi -i color=c=red:size=64x48:rate=10:duration=0.3 "
                                   "-c:v mpeg4 '" + dir + "/red.avi'"));
        // A 666x50 blue picture with a 333x50 red one overlaid at its origin, so the left half is
        // red and the right half blue.
        ASSERT_TRUE(testfiles::Run("ffmpeg -v error -y -filter_complex \"color=c=blue:size=666x50:rate=10:duration=0.3[b];"
                                   "color=c=red:size=333x50:rate=10:duration=0.3[r];[b][r]overlay\" "
                                   "-c:v mpeg4 '" + dir + "/halves.avi'"));
        // The second frame's time stamp moved years on, as a damaged file has it.
        ASSERT_TRUE(testfiles::Run("ffmpeg -v error -y -i '" + dir + "/red.avi' -c copy -bsf:v "
                                   "\"setts=pts='if(eq(N,1),PTS+10000000000/TB,PTS)':dts='if(eq(N,1),DTS+10000000000/TB,DTS)'\" '" +
                                   dir + "/fern.mkv'"));
        testfiles::WriteWav(dir + "/tone.wav", 0.2);
        // 4096 bytes of one repeated value, used to check that Open refuses a file whose container
        // it does not recognise.
        std::vector<uint8_t> junk(4096, 0x5A);
        FILE* f = std::fopen((dir + "/junk.avi").c_str(), "wb");
        std::fwrite(junk.data(), 1, junk.size(), f);
        std::fclose(f);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }
    static std::string dir;
};
std::string VideoTest::dir;

// Counts the recorded calls of one type, regardless of their order.
size_t Count(const gfx::RecordingDevice& dev, gfx::CallType type) {
    size_t n = 0;
    for (const gfx::Call& c : dev.Calls()) n += c.type == type;
    return n;
}

TEST_F(VideoTest, PlaysEveryFrameAtItsOwnPaceFullScreen) {
    video::Player player;
    std::string error;
    ASSERT_TRUE(player.Open(dir + "/clip.avi", error)) << error;
    ASSERT_TRUE(player.HasVideo());
    gfx::RecordingDevice dev;
    // On the frame clock time moves only while the player waits, so a busy machine drops no frame.
    os::UseFrameClock(true);
    video::Player::Status status = video::Player::Status::Playing;
    // The bound of 2000 steps ends a clip that never finishes, and each wait is capped at 20 ms,
    // so no single Sleep moves the frame clock by more than 20.
    for (int i = 0; i < 2000 && status == video::Player::Status::Playing; ++i) {
        status = player.Step(dev);
        os::Sleep(std::min(player.MsUntilNextFrame(), 20u));
    }
    const uint32_t waited = os::GetTickCount();
    os::UseFrameClock(false);
    EXPECT_EQ(status, video::Player::Status::Ended);
    EXPECT_GE(waited, 350u);  // five frames at 10 a second are not rushed through
    // One texture serves the whole clip; with one fewer update than presents, the first frame's
    // pixels must reach the texture without an UpdateTexture call.
    EXPECT_EQ(Count(dev, gfx::CallType::CreateTexture), 1u);
    size_t presents = Count(dev, gfx::CallType::Present);
    EXPECT_EQ(presents, 5u);
    EXPECT_EQ(Count(dev, gfx::CallType::UpdateTexture), presents - 1);
    auto draws = dev.Draws();
    ASSERT_FALSE(draws.empty());
    const gfx::Call& draw = *draws.back();
    ASSERT_EQ(draw.vertices.size(), 4u);
    // the quad's corners land on the screen's corners
    for (const gfx::Vertex& v : draw.vertices) {
        // Each corner is transformed by the projection in effect at that draw; a full-screen quad
        // lands on ±1, and the tolerances 1/512 and 1/384 allow one pixel of error across the
        // 2-unit span.
        math3d::Vec3 p = math3d::TransformCoord({v.x, v.y, v.z}, draw.state.Get(gfx::TransformType::Projection));
        EXPECT_NEAR(std::abs(p.x), 1.0f, 1.0f / 512);
        EXPECT_NEAR(std::abs(p.y), 1.0f, 1.0f / 384);
    }
    player.Close();
    // Close releases the single texture, so the creates and releases balance.
    EXPECT_EQ(Count(dev, gfx::CallType::ReleaseTexture), 1u);
}

// The intro plays after the game has set up its device: a frame of it must leave the game's states
// as they were (a stage left at SELECTARG1 once kept every lit draw of the game at full light).
TEST_F(VideoTest, EachFrameLeavesTheGamesDrawingStatesAsTheyWere) {
    gfx::RecordingDevice dev;
    dev.SetStageState(gfx::StageState::ColorOp, gfx::top::Modulate);
    dev.SetStageState(gfx::StageState::ColorArg1, gfx::targ::Diffuse);
    dev.SetRenderState(gfx::RenderState::Lighting, 1);
    dev.SetRenderState(gfx::RenderState::AlphaBlendEnable, 1);
    dev.SetRenderState(gfx::RenderState::AlphaTestEnable, 1);
    dev.SetRenderState(gfx::RenderState::CullMode, gfx::cull::CW);
    dev.SetSamplerState(gfx::SamplerState::MinFilter, gfx::filter::Anisotropic);
    dev.SetSamplerState(gfx::SamplerState::MagFilter, gfx::filter::Point);
    dev.SetTransform(gfx::TransformType::World, math3d::Scaling(2, 3, 4));
    dev.SetTransform(gfx::TransformType::View, math3d::Translation(5, 6, 7));
    dev.SetTransform(gfx::TransformType::Projection, math3d::PerspectiveFovLH(0.8f, 1.3333334f, 1.0f, 9900.0f));
    // A snapshot of every state set above, compared field by field once the clip has ended.
    const gfx::DeviceState vorher = dev.State();

    video::Player player;
    std::string error;
    ASSERT_TRUE(player.Open(dir + "/clip.avi", error)) << error;
    os::UseFrameClock(true);
    for (int i = 0; i < 2000 && player.Step(dev) == video::Player::Status::Playing; ++i)
        os::Sleep(std::min(player.MsUntilNextFrame(), 20u));
    os::UseFrameClock(false);
    ASSERT_EQ(Count(dev, gfx::CallType::Present), 5u);
    // The video's own draw uses SelectArg1; the checks below require that this and every other
    // change is undone afterwards.
    EXPECT_EQ(dev.Draws().back()->state.Get(gfx::StageState::ColorOp), gfx::top::SelectArg1) << "the video shows its picture";

    const gfx::DeviceState& nachher = dev.State();
    for (uint32_t i = 0; i < uint32_t(gfx::RenderState::Count); ++i)
        EXPECT_EQ(nachher.renderStates[i], vorher.renderStates[i]) << "render state " << i;
    for (uint32_t i = 0; i < uint32_t(gfx::StageState::Count); ++i)
        EXPECT_EQ(nachher.stageStates[i], vorher.stageStates[i]) << "stage state " << i;
    for (uint32_t i = 0; i < uint32_t(gfx::SamplerState::Count); ++i)
        EXPECT_EQ(nachher.samplerStates[i], vorher.samplerStates[i]) << "sampler state " << i;
    // The three transforms are compared byte for byte, so any change in a bit counts, not just a
    // difference beyond some tolerance.
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(std::memcmp(&nachher.transforms[t], &vorher.transforms[t], sizeof(math3d::Matrix)), 0) << "transform " << t;
    EXPECT_EQ(nachher.texture, 0u) << "the video's texture, released with the player, stays bound";
    EXPECT_EQ(nachher.streamSource, 0u);
}

bool CodecLibraryLoaded() {
    // The file name ends in the major version, so.N with N equal to LIBAVCODEC_VERSION_MAJOR,
    // which matches the headers this test was built against.
    const std::string name = "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR);
    // RTLD_NOLOAD only looks for a library that is already loaded and never loads one; the handle
    // it returns holds a reference, so it is closed again at once.
    void* bibliothek = dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (bibliothek) dlclose(bibliothek);
    return bibliothek != nullptr;
}

TEST_F(VideoTest, UnloadedLibrariesAreGoneAndLoadAgainForTheNextFile) {
    gfx::RecordingDevice dev;
    // Two rounds show that after UnloadFfmpeg the next Open loads the libraries again and can
    // still decode.
    for (int runde = 0; runde < 2; ++runde) {
        video::Player player;
        std::string error;
        ASSERT_TRUE(player.Open(dir + "/red.avi", error)) << error;
        EXPECT_TRUE(CodecLibraryLoaded());
        EXPECT_EQ(player.Step(dev), video::Player::Status::Playing);
        player.Close();
        video::UnloadFfmpeg();
        EXPECT_FALSE(CodecLibraryLoaded()) << "round " << runde;
    }
    video::UnloadFfmpeg();  // nothing loaded: nothing to do
    // Each round made one Step and therefore one present.
    EXPECT_EQ(Count(dev, gfx::CallType::Present), 2u);
}

TEST_F(VideoTest, UnreadableFilesAndFilesWithoutPictures) {
    video::Player player;
    std::string error;
    // Both a missing file and a junk file fail Open; only the first is checked for an error
    // message.
    EXPECT_FALSE(player.Open(dir + "/missing.avi", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(player.Open(dir + "/junk.avi", error));
    // A WAV opens because it is a valid container, but with no picture stream Step fails without
    // making a single call on the device.
    ASSERT_TRUE(player.Open(dir + "/tone.wav", error));
    EXPECT_FALSE(player.HasVideo());
    gfx::RecordingDevice dev;
    EXPECT_EQ(player.Step(dev), video::Player::Status::Failed);
    EXPECT_TRUE(dev.Calls().empty());
}

TEST_F(VideoTest, FillsTheScreenThroughOpenGL) {
    struct Fall {
        const char* datei;
        std::vector<std::pair<int, int>> rot, blau;  // screen points of each colour
    };
    // Scaled to the full screen width, the 666-wide picture switches colour at 333/666 of it, the
    // middle, so x 400 and x 624 lie clearly on either side.
    const Fall faelle[] = {
        {"red.avi", {{0, 0}, {1023, 0}, {0, 767}, {1023, 767}, {512, 384}}, {}},
        // 666 wide, no multiple of eight: swscale's vector code writes past such a row's end.
        {"halves.avi", {{0, 0}, {0, 767}, {400, 384}}, {{1023, 0}, {1023, 767}, {624, 384}}},
    };
    std::string error;
    std::unique_ptr<gfx::Device> dev = gfx::CreateGLDevice(nullptr, error);
    ASSERT_TRUE(dev) << error;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.datei);
        video::Player player;
        ASSERT_TRUE(player.Open(dir + "/" + fall.datei, error)) << error;
        // This test uses the real clock, so the waits between frames take real time.
        while (player.Step(*dev) == video::Player::Status::Playing)
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(player.MsUntilNextFrame(), 20u)));
        std::vector<uint8_t> frame = dev->ReadBackBuffer();
        ASSERT_EQ(frame.size(), size_t(gfx::kScreenWidth) * gfx::kScreenHeight * 4);
        // Each listed point must have the named channel above 200 and the other two below 60,
        // which leaves room for colour error from the codec.
        auto pruefe = [&](const std::vector<std::pair<int, int>>& punkte, int kanal) {
            for (auto [x, y] : punkte) {
                // Pixels are row-major at 4 bytes each, so point (x, y) starts at byte (y *
                // kScreenWidth + x) * 4.
                const uint8_t* px = &frame[(size_t(y) * gfx::kScreenWidth + x) * 4];
                for (int k = 0; k < 3; ++k)
                    if (k == kanal) EXPECT_GT(px[k], 200) << x << "," << y;
                    else EXPECT_LT(px[k], 60) << x << "," << y;
            }
        };
        pruefe(fall.rot, 0);
        pruefe(fall.blau, 2);
        player.Close();
    }
}

TEST_F(VideoTest, DamagedFilesNeverCrash) {
    const std::string path = dir + "/damaged.avi";
    // Each altered copy of clip.avi is written out and played for up to 30 steps; copies that Open
    // refuses are skipped, and the test passes as long as nothing crashes.
    for (const std::vector<uint8_t>& avi : Verformt(testfiles::ReadAll(dir + "/clip.avi"), 60)) {
        FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(avi.data(), 1, avi.size(), out);
        std::fclose(out);
        gfx::RecordingDevice dev;  // outlives the player, which releases its texture on it
        video::Player player;
        std::string error;
        if (!player.Open(path, error)) continue;
        for (int i = 0; i < 30 && player.Step(dev) == video::Player::Status::Playing; ++i) {
        }
    }
}

TEST_F(VideoTest, AFrameDueYearsAheadGivesTheLongestWait) {
    gfx::RecordingDevice dev;  // outlives the player, which frees its texture on it
    video::Player player;
    std::string error;
    ASSERT_TRUE(player.Open(dir + "/fern.mkv", error)) << error;
    // The first frame plays; the next frame's timestamp lies years ahead, and the wait reported
    // for it must be UINT32_MAX.
    EXPECT_EQ(player.Step(dev), video::Player::Status::Playing);
    EXPECT_EQ(player.MsUntilNextFrame(), UINT32_MAX);
}

TEST_F(VideoTest, AGiantPictureIsRefusedNotDecoded) {
    // 4200 x 4200: more than the 4096 x 4096 the player decodes.
    ASSERT_TRUE(testfiles::Run("ffmpeg -v error -y -f lavfi -i color=c=blue:size=4200x4200:rate=10:duration=0.1 "
                               "-c:v mpeg4 '" + dir + "/riesig.avi'"));
    gfx::RecordingDevice dev;
    video::Player player;
    std::string error;
    // Open may either refuse the file or accept it; if it accepts, the first Step must fail, and
    // in both cases no texture is created.
    if (player.Open(dir + "/riesig.avi", error)) {
        EXPECT_EQ(player.Step(dev), video::Player::Status::Failed);
    }
    EXPECT_EQ(Count(dev, gfx::CallType::CreateTexture), 0u);
}

}  // namespace
