/*
 * Tests clip loading, source playback and voice bookkeeping without audio hardware or stored sound
 * files. Helpers build WAV and Ogg byte streams in memory, and the fixture writes them to a
 * temporary folder that serves as the audio library root. Sources then play through a null backend
 * whose voice records the tests read back. Time moves when a test calls Step with a frame count
 * and a frame length, so expected positions follow from simple frame arithmetic. Most playback
 * tests use a one-second clip stepped at 60 frames per second.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Writes the low byte first, as WAV and Ogg headers expect: 0x1234 becomes 34 12. Bits above the
// sixteenth are dropped.
void Put16(std::vector<std::uint8_t>& b, unsigned v) { b.push_back(v & 0xFF); b.push_back((v >> 8) & 0xFF); }
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF); }
void PutTag(std::vector<std::uint8_t>& b, const char* t) { for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(t[i])); }

// A 16-bit PCM WAV of `frames` silent frames; an optional extra chunk before "data".
std::vector<std::uint8_t> MakeWav(int rate, int channels, std::uint32_t frames, bool listChunk = false) {
    std::vector<std::uint8_t> b;
    // Two bytes per sample and channel: 11025 stereo frames give 11025 * 2 * 2 = 44100 bytes.
    std::uint32_t data = frames * std::uint32_t(channels) * 2;
    PutTag(b, "RIFF");
    Put32(b, 0);  // patched below
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    // The format chunk holds the 16 bytes written by the next six calls: PCM tag 1, channels,
    // sample rate, bytes per second, bytes per frame and bits per sample.
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, unsigned(channels));
    Put32(b, std::uint32_t(rate));
    Put32(b, std::uint32_t(rate * channels * 2));
    Put16(b, unsigned(channels * 2));
    Put16(b, 16);
    if (listChunk) {  // odd size: padded to even
        PutTag(b, "LIST");
        // The declared size is 3 although four bytes follow, because RIFF leaves the pad byte out
        // of the count. A parser that skips just 3 bytes would miss the "data" tag by one.
        Put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});
    }
    PutTag(b, "data");
    Put32(b, data);
    b.resize(b.size() + data, 0);
    // The RIFF size leaves out its own tag and size field, hence the 8. It is known only once the
    // whole buffer is built, so bytes 4 to 7 are overwritten here.
    std::uint32_t riff = std::uint32_t(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = (riff >> (8 * i)) & 0xFF;
    return b;
}

// Appends one Ogg page: a 27-byte fixed header, the lacing table, then the body.
void OggPage(std::vector<std::uint8_t>& b, std::uint8_t type, std::int64_t granule, std::uint32_t serial,
             std::uint32_t seq, const std::vector<std::uint8_t>& body) {
    PutTag(b, "OggS");
    b.push_back(0);
    b.push_back(type);
    for (int i = 0; i < 8; ++i) b.push_back(std::uint8_t(std::uint64_t(granule) >> (8 * i)));
    Put32(b, serial);
    Put32(b, seq);
    Put32(b, 0);  // checksum (not checked by the length reader)
    std::vector<std::uint8_t> lacing;
    std::size_t n = body.size();
    // A packet is cut into 255-byte segments and ends with one shorter than 255. A 300-byte body
    // gives 255, 45; a body of exactly 255 bytes gives 255, 0, so the closing entry is pushed even
    // when nothing remains.
    while (n >= 255) { lacing.push_back(255); n -= 255; }
    lacing.push_back(std::uint8_t(n));
    b.push_back(std::uint8_t(lacing.size()));
    b.insert(b.end(), lacing.begin(), lacing.end());
    b.insert(b.end(), body.begin(), body.end());
}

// An Ogg Vorbis stream skeleton: identification header (on a first page of `first` body bytes),
// one filler page, an end page.
std::vector<std::uint8_t> MakeOgg(int rate, int channels, std::int64_t frames, std::size_t filler = 300,
                                  std::size_t first = 30) {
    std::vector<std::uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, std::uint8_t(channels)};
    Put32(id, std::uint32_t(rate));
    // The identification data built so far is 16 bytes, so `first` must be at least 16 or the
    // resize would cut off the rate.
    id.resize(first, 0);
    std::vector<std::uint8_t> b;
    OggPage(b, 0x02, 0, 77, 0, id);
    // This page carries half the final granule position, so a reader that stopped here would
    // report half the length. The next page is flagged 0x04, end of stream, and holds the full
    // frame count.
    OggPage(b, 0x00, frames / 2, 77, 1, std::vector<std::uint8_t>(filler, 0x4F));  // 'O' bytes inside a body
    OggPage(b, 0x04, frames, 77, 2, std::vector<std::uint8_t>(10, 0));
    return b;
}

class AudioTest : public ovtest::WorldTest {
protected:
    // Installs a fresh backend for each test and resets the global volume, which one of the tests
    // lowers.
    void SetUp() override {
        WorldTest::SetUp();
        backend = std::make_shared<NullAudioBackend>();
        Audio::SetBackend(backend);
        Audio::SetVolume(1.f);
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() / ("ov_audio_" + std::to_string(::getpid()));
        // Write opens files without creating folders, so "se" has to exist beforehand.
        std::filesystem::create_directories(dir / "se");
        AudioLibrary::SetRoot(dir.string());
    }
    // The base teardown runs while the null backend is still installed. The library root then
    // returns to the real assets before the temporary folder is deleted.
    void TearDown() override {
        WorldTest::TearDown();
        Audio::SetBackend(nullptr);
        AudioLibrary::SetRoot(std::string(OV_ASSETS_DIR) + "/audio");
        std::filesystem::remove_all(dir);
    }
    // The stream closes when the function returns, so the file is complete before a test asks the
    // library for it.
    void Write(const std::string& rel, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(dir / rel, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A one-second clip "se/one" and a source for it on a fresh object.
    AudioSource* Source(const std::string& name = "src", bool playOnAwake = false) {
        // The file is written once per test, so several sources can be made from the same clip;
        // 8000 frames at 8000 Hz last one second.
        if (!std::filesystem::exists(dir / "se/one.wav")) Write("se/one.wav", MakeWav(8000, 1, 8000));
        auto* go = GameObject::Create(name);
        auto* s = go->AddComponent<AudioSource>();
        s->SetPlayOnAwake(playOnAwake);
        s->SetClip(AudioLibrary::Get("se/one"));
        return s;
    }
    std::shared_ptr<NullAudioBackend> backend;
    std::filesystem::path dir;
};

TEST_F(AudioTest, ClipLengthFromHeaders) {
    // Lengths are frames divided by rate: 11025 / 22050 = 0.5 s, and 12000 / 8000 = 1.5 s with an
    // extra chunk in front of the data.
    Write("se/a.wav", MakeWav(22050, 2, 11025));
    Write("se/b.wav", MakeWav(8000, 1, 12000, true));
    Write("se/c.ogg", MakeOgg(44100, 2, 44100 * 3));
    Write("se/d.ogg", MakeOgg(22050, 1, 22050 * 2, 300, 20000));  // a first page far longer than usual
    struct Case { const char* path; double length; int rate, channels; } cases[] = {
        {"se/a", 0.5, 22050, 2}, {"se/b", 1.5, 8000, 1}, {"se/c", 3.0, 44100, 2}, {"se/d", 2.0, 22050, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto clip = AudioLibrary::Get(c.path);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->length(), c.length, 1e-6);
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_EQ(clip->channels(), c.channels);
        // The clip name is the path without its folder; substr(3) drops "se/".
        EXPECT_EQ(clip->name(), std::string(c.path).substr(3));
        EXPECT_EQ(AudioLibrary::Get(c.path), clip);  // cached
    }
}

TEST_F(AudioTest, DamagedOrMissingFilesGiveNoClip) {
    auto wav = MakeWav(8000, 1, 100);
    // The format chunk body spans bytes 20 to 35, so a cut at 30 ends inside it.
    Write("se/trunc.wav", std::vector<std::uint8_t>(wav.begin(), wav.begin() + 30));
    Write("se/text.wav", {'h', 'e', 'l', 'l', 'o'});
    auto ogg = MakeOgg(44100, 2, 1000);
    // The first page is 27 header bytes, 1 lacing byte and 30 body bytes, 58 in all. The
    // identification header is therefore intact, but no later page gives a length.
    Write("se/headonly.ogg", std::vector<std::uint8_t>(ogg.begin(), ogg.begin() + 58));
    auto big = MakeOgg(44100, 2, 1000, 300, 20000);
    // The first page alone has a 20000-byte body, so 10000 bytes end in the middle of it.
    Write("se/halfpage.ogg", std::vector<std::uint8_t>(big.begin(), big.begin() + 10000));
    // Neither a pipe (never waited on) nor a folder is a clip.
    ASSERT_EQ(::mkfifo((dir / "se/pipe.wav").c_str(), 0600), 0);
    std::filesystem::create_directories(dir / "se/folder.ogg");
    // Besides the damaged files, the list has a missing name, a path leaving the root, an absolute
    // path and an empty one; each must give a null clip.
    for (const char* p : {"se/trunc", "se/text", "se/headonly", "se/halfpage", "se/pipe", "se/folder", "se/none",
                          "../etc/passwd", "/abs", ""})
        EXPECT_FALSE(AudioLibrary::Get(p)) << p;
    // A source with no clip plays nothing.
    auto* go = GameObject::Create("s");
    auto* s = go->AddComponent<AudioSource>();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(backend->activeVoices(), 0);
}

TEST_F(AudioTest, OggLengthReaderUsesLastPageOfTheStream) {
    // Real Ogg Vorbis from the assets, when there are any.
    AudioLibrary::SetRoot(std::string(OV_ASSETS_DIR) + "/audio");
    std::filesystem::path root = std::string(OV_ASSETS_DIR) + "/audio";
    if (std::filesystem::exists(root)) {
        for (auto& e : std::filesystem::recursive_directory_iterator(root)) {
            if (e.path().extension() != ".ogg") continue;
            auto clip = AudioLibrary::LoadFile(e.path().string());
            ASSERT_TRUE(clip) << e.path();
            EXPECT_GT(clip->length(), 0.f) << e.path();
            EXPECT_LT(clip->length(), 600.f) << e.path();
        }
    }
    // A big stream: the length comes from the tail alone.
    auto big = MakeOgg(48000, 1, 48000 * 90, 200000);
    AudioFormatInfo info;
    std::string err;
    // The end page takes 38 bytes, so the 2000-byte tail begins with 1962 filler bytes that the
    // reader has to scan past. The rate comes from the head: 4320000 frames / 48000 = 90 s.
    std::vector<std::uint8_t> head(big.begin(), big.begin() + 4096), tail(big.end() - 2000, big.end());
    ASSERT_TRUE(ReadOggInfo(head, tail, info, err)) << err;
    EXPECT_NEAR(info.length(), 90.0, 1e-9);
    // The first 20 tail bytes are all filler, so there is no page to take a length from and the
    // read must fail.
    EXPECT_FALSE(ReadOggInfo(head, std::vector<std::uint8_t>(tail.begin(), tail.begin() + 20), info, err));
}

TEST_F(AudioTest, PlayRunsForTheClipLengthInUnscaledTime) {
    auto* s = Source();
    Time::SetTimeScale(0.f);  // the clock ignores the time scale
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(backend->activeVoices(), 1);
    Step(30, 1.f / 60.f);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3);
    EXPECT_TRUE(s->isPlaying());
    // 30 + 31 = 61 frames, about 1.017 s. The frame past the full second keeps float rounding from
    // deciding whether the clip has ended.
    Step(31, 1.f / 60.f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.f);
    EXPECT_EQ(backend->activeVoices(), 0);  // the voice is freed at the end of the frame
    EXPECT_EQ(Audio::playingSourceCount(), 0);
    Time::SetTimeScale(1.f);
}

TEST_F(AudioTest, PauseStopsTheClockAndResumeContinues) {
    auto* s = Source();
    s->Play();
    Step(24, 1.f / 60.f);  // 0.4 s
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // A paused source keeps its voice, so it can still be looked up by id and carries the paused
    // flag.
    EXPECT_TRUE(backend->voice(s->voice())->paused);
    Step(120, 1.f / 60.f);  // two seconds paused: longer than the clip
    EXPECT_TRUE(s->isPaused());
    EXPECT_NEAR(s->time(), 0.4f, 1e-3);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(backend->voice(s->voice())->paused);
    Step(30, 1.f / 60.f);
    EXPECT_NEAR(s->time(), 0.9f, 1e-3);
    // 24 + 30 + 7 = 61 running frames pass the clip's end; the 120 paused ones do not count.
    Step(7, 1.f / 60.f);
    EXPECT_FALSE(s->isPlaying());
    // Pause and resume on a stopped source change nothing.
    s->Pause();
    s->Resume();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->isPaused());
}

TEST_F(AudioTest, LoopWrapsAndTurningItOffEndsThePass) {
    auto* s = Source();
    s->SetLoop(true);
    s->Play();
    EXPECT_TRUE(backend->voice(s->voice())->loop);
    Step(150, 1.f / 60.f);  // 2.5 s
    EXPECT_TRUE(s->isPlaying());
    // 2.5 s on a one-second loop is two full passes plus 0.5 s.
    EXPECT_NEAR(s->time(), 0.5f, 1e-3);
    s->SetLoop(false);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3);
    // The current pass goes on from 0.5 s: 29 frames reach about 0.983 s, still playing, and two
    // more reach about 1.017 s, past the end.
    Step(29, 1.f / 60.f);
    EXPECT_TRUE(s->isPlaying());
    Step(2, 1.f / 60.f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, StopSeekRestartAndVolume) {
    auto* s = Source();
    s->SetTime(0.75f);  // set while stopped: the next play starts there
    s->Play();
    EXPECT_NEAR(backend->voice(s->voice())->offset, 0.75, 1e-6);
    // 12 frames add 0.2 s to the 0.75 s start.
    Step(12, 1.f / 60.f);
    EXPECT_NEAR(s->time(), 0.95f, 1e-3);
    s->SetTime(0.1f);  // seek while playing
    EXPECT_NEAR(backend->voice(s->voice())->offset, 0.1, 1e-6);
    EXPECT_NEAR(s->time(), 0.1f, 1e-3);
    // Play on a running source ignores the earlier seek to 0.1 and replaces the old voice, so the
    // count stays at one.
    s->Play();  // restart from the beginning
    EXPECT_NEAR(s->time(), 0.f, 1e-6);
    EXPECT_EQ(backend->activeVoices(), 1);

    // Source volume is clamped to the range 0 to 1.
    s->SetVolume(1.7f);
    EXPECT_EQ(s->volume(), 1.f);
    s->SetVolume(-1.f);
    EXPECT_EQ(s->volume(), 0.f);
    s->SetVolume(0.5f);
    Audio::SetVolume(0.5f);
    // The voice receives the product of source and global volume, 0.5 * 0.5 = 0.25, and the change
    // reaches it while it is playing.
    EXPECT_FLOAT_EQ(backend->voice(s->voice())->volume, 0.25f);
    s->SetMute(true);
    EXPECT_FLOAT_EQ(backend->voice(s->voice())->volume, 0.f);

    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // -1 is the id of a source that holds no voice.
    EXPECT_EQ(s->voice(), -1);
    EXPECT_EQ(backend->activeVoices(), 0);
}

TEST_F(AudioTest, SeveralSourcesShareAClipIndependently) {
    auto* a = Source("a");
    auto* b = Source("b");
    auto* c = Source("c");
    ASSERT_EQ(a->clip(), b->clip());
    a->Play();
    Step(30, 1.f / 60.f);
    b->Play();
    c->SetLoop(true);
    c->Play();
    EXPECT_EQ(backend->activeVoices(), 3);
    EXPECT_NE(a->voice(), b->voice());
    // a has run 30 + 36 = 66 frames and b only 36. c loops, so it still holds a voice along with
    // b.
    Step(36, 1.f / 60.f);  // a has ended (1.1 s), b is at 0.6 s
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_NEAR(b->time(), 0.6f, 1e-3);
    EXPECT_EQ(backend->activeVoices(), 2);
    // Destroying one source frees only its voice.
    World::DestroyImmediate(b->gameObject());
    EXPECT_EQ(backend->activeVoices(), 1);
    EXPECT_TRUE(c->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeAndDisabling) {
    Write("se/one.wav", MakeWav(8000, 1, 8000));
    auto* go = GameObject::Create("holder");
    // The object is inactive before the source is added, so the clip can be set before activation
    // triggers the automatic start. The Source helper would build on an active object.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(AudioLibrary::Get("se/one"));
    EXPECT_TRUE(s->playOnAwake());
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    go->SetActive(false);  // deactivation stops it
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(backend->activeVoices(), 0);
    s->Play();  // a source on an inactive object does not play
    EXPECT_FALSE(s->isPlaying());
    // With the flag off, reactivating the object must leave the source stopped until Play is
    // called.
    s->SetPlayOnAwake(false);
    go->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // Disabling the component alone stops playback, even though its object stays active.
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, NoDeviceNeededHeadless) {
    Audio::SetBackend(nullptr);  // the default
    EXPECT_FALSE(Audio::HasDevice());
    auto* s = Source();
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // Even with no device, a playing source gets a valid voice id, so game code sees the same
    // state as with sound.
    EXPECT_GE(s->voice(), 0);
}

}  // namespace
