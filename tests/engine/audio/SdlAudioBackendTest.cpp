#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// The SDL_mixer back-end on SDL's dummy driver (no sound card needed).
class SdlAudioTest : public ovtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = SdlAudioBackend::Open();
        if (!backend) GTEST_SKIP() << "SDL_mixer could not open the dummy driver";
        Audio::SetBackend(backend);
        file = std::filesystem::temp_directory_path() / ("ov_sdl_audio_" + std::to_string(::getpid()) + ".wav");
        // One second of 8 kHz mono 16-bit silence.
        std::vector<unsigned char> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                        1, 0, 1, 0, 0x40, 0x1f, 0, 0, 0x80, 0x3e, 0, 0, 2, 0, 16, 0,
                                        'd', 'a', 't', 'a', 0x80, 0x3e, 0, 0};
        b.resize(b.size() + 16000, 0);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    void TearDown() override {
        WorldTest::TearDown();
        Audio::SetBackend(nullptr);
        backend.reset();
        std::filesystem::remove(file);
    }
    std::shared_ptr<SdlAudioBackend> backend;
    std::filesystem::path file;
};

TEST_F(SdlAudioTest, ChannelPerSourceGrowsAndFrees) {
    auto clip = AudioLibrary::LoadFile(file.string(), "test/silence");
    ASSERT_TRUE(clip);
    ASSERT_TRUE(clip->LoadAudioData());
    auto* go = GameObject::Create("players");
    std::vector<AudioSource*> sources;
    std::set<int> voices;
    for (int i = 0; i < 24; ++i) {  // more than the channels opened at first
        auto* s = go->AddComponent<AudioSource>();
        s->SetClip(clip);
        s->Play();
        ASSERT_GE(s->voice(), 0);
        EXPECT_TRUE(Mix_Playing(s->voice()));
        voices.insert(s->voice());
        sources.push_back(s);
    }
    EXPECT_EQ(voices.size(), 24u);
    // Volume, pause and resume reach the channel.
    sources[0]->SetVolume(0.5f);
    EXPECT_EQ(Mix_Volume(sources[0]->voice(), -1), MIX_MAX_VOLUME / 2);
    sources[1]->Pause();
    EXPECT_TRUE(Mix_Paused(sources[1]->voice()));
    sources[1]->UnPause();
    EXPECT_FALSE(Mix_Paused(sources[1]->voice()));
    // A seek on a looping source, then a stop that frees the channel for the next source.
    sources[2]->SetLoop(true);
    sources[2]->SetTime(0.5f);
    EXPECT_TRUE(Mix_Playing(sources[2]->voice()));
    int freed = sources[3]->voice();
    sources[3]->Stop();
    EXPECT_FALSE(Mix_Playing(freed));
    auto* extra = go->AddComponent<AudioSource>();
    extra->SetClip(clip);
    extra->Play();
    EXPECT_EQ(extra->voice(), freed);
    // Once the clock passes the clip's end the channels are given back.
    Step(66, 1.f / 60.f);
    EXPECT_FALSE(sources[0]->isPlaying());
    EXPECT_EQ(sources[0]->voice(), -1);
    EXPECT_TRUE(sources[2]->isPlaying());
    EXPECT_TRUE(Mix_Playing(sources[2]->voice()));
}

}  // namespace
