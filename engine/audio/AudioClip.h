#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// What the file header tells about a sound, without decoding it.
struct AudioFormatInfo {
    enum class Codec { Unknown, Pcm, Vorbis, Opus };
    Codec codec = Codec::Unknown;
    int channels = 0;
    int sampleRate = 0;
    std::int64_t frames = 0;  // samples per channel
    double length() const { return sampleRate > 0 ? double(frames) / double(sampleRate) : 0.0; }
};

// Header readers (also used by tests). False, with a reason in `error`, for damaged or foreign data.
// `fileSize` is the size of the whole file when `bytes` holds only its start.
bool ReadWavInfo(std::span<const std::uint8_t> bytes, AudioFormatInfo& out, std::string& error,
                 std::uint64_t fileSize = 0);
// `head` is the start of the file, `tail` its last bytes (the whole file may be passed as both).
bool ReadOggInfo(std::span<const std::uint8_t> head, std::span<const std::uint8_t> tail, AudioFormatInfo& out,
                 std::string& error);

// A sound loaded by resource path. The length comes from the file header, so it is the same with
// or without an audio device; the back-end attaches its decoded samples on first use.
class AudioClip {
public:
    AudioClip(std::string path, std::string file, AudioFormatInfo info);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& path() const { return path_; }  // resource path, e.g. "se/decide"
    const std::string& file() const { return file_; }  // the file on disk
    const std::string& name() const { return name_; }  // last part of the path
    float length() const { return float(info_.length()); }
    double lengthExact() const { return info_.length(); }
    int frequency() const { return info_.sampleRate; }
    int channels() const { return info_.channels; }
    std::int64_t samples() const { return info_.frames; }
    const AudioFormatInfo& info() const { return info_; }

    // Decodes the samples now (with a device) instead of at the first play.
    bool LoadAudioData();
    bool loaded() const { return native != nullptr; }

    void* native = nullptr;                  // back-end data (a Mix_Chunk with SDL_mixer)
    void (*destroyNative)(void*) = nullptr;  // frees `native`

private:
    std::string path_, file_, name_;
    AudioFormatInfo info_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Clips by resource path: assets/audio/<path>.ogg or .wav. Loaded once; a missing or damaged file
// gives an error line and a null clip (sources with no clip play nothing).
class AudioLibrary {
public:
    static AudioClipPtr Get(const std::string& path);
    // The clip folder; empty (the default): "audio" under the resource root.
    static void SetRoot(const std::string& audioRoot);
    static std::string Root();
    static void Clear();
    // Frees the back-end data of every cached clip (the back-end closes its device).
    static void ReleaseNativeData();
    // Reads a clip from a file outside the library (tools, tests).
    static AudioClipPtr LoadFile(const std::string& file, const std::string& path = "");
};

}  // namespace engine
