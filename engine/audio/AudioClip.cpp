/*
 * Turns a sound file into an AudioClip from its headers alone, leaving the decoding to the
 * back-end. LoadFile opens the file, reads a short piece of its start (and, for Ogg, of its end),
 * hands the bytes to ReadWavInfo or ReadOggInfo, and builds a clip only when a positive frame
 * count comes back. Library lookups go through one shared ResourceLibrary, whose loader calls
 * LoadFile. Decoded samples hang on the clip as an opaque pointer plus the function that frees it,
 * so ReleaseNativeData must run while the back-end can still free them.
 */
#include "engine/audio/AudioClip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/assets/ResourceLibrary.h"
#include "engine/audio/Audio.h"

namespace engine {

namespace {

// Little-endian, whatever the host's byte order. The top byte is widened first, because shifting a
// value of 128 or more by 24 would reach the sign bit of int.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
// Built up unsigned from the highest byte down and converted last, so eight 0xFF bytes give -1,
// which Ogg uses for "no sample position".
std::int64_t I64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return std::int64_t(v);
}

// Bytes read from a file; the buffer is not zeroed first.
struct Bytes {
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;
    // Lets a buffer be passed straight to the header readers. The span borrows the memory and is
    // valid only until the next read into this buffer or its end of life.
    operator std::span<const std::uint8_t>() const { return {data.get(), size}; }
};

// A regular file opened once for the reads of its header and tail. A FIFO or device is not waited
// on: it is refused like a missing file.
struct OpenFile {
    int fd = -1;
    std::uint64_t size = 0;
    // O_NONBLOCK keeps the open from hanging on a FIFO without a writer. The file type is checked
    // on the open descriptor, so it is the type of the very file that is read later.
    explicit OpenFile(const std::string& file) : fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        struct stat st {};
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd);
            fd = -1;
        }
        if (fd >= 0) size = std::uint64_t(st.st_size);
    }
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same descriptor twice.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
};

// Up to `count` bytes from offset `from` (fewer at the end of the file).
bool ReadRange(const OpenFile& f, std::uint64_t from, std::size_t count, Bytes& out) {
    out.data.reset(new std::uint8_t[count]);
    out.size = 0;
    while (out.size < count) {
        // pread may deliver less than asked, so each round continues behind the bytes already
        // stored. It also leaves the file position alone, which lets head and tail be read in any
        // order.
        const ssize_t n = ::pread(f.fd, out.data.get() + out.size, count - out.size, off_t(from + out.size));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        out.size += std::size_t(n);
    }
    return true;
}

// Built on first use, which avoids depending on the initialization order of other static objects.
// The library passes (path, file) while LoadFile takes (file, path), hence the swap in the lambda.
ResourceLibrary<AudioClip>& L() {
    static ResourceLibrary<AudioClip> library("audio clip", "audio", {".ogg", ".wav"},
                                              [](const std::string& path, const std::string& file) {
                                                  return AudioLibrary::LoadFile(file, path);
                                              });
    return library;
}

// One Ogg page header found at `p` (at least 27 bytes and its segment table available).
struct OggPage {
    std::uint8_t type = 0;
    std::int64_t granule = 0;
    std::uint32_t serial = 0;
    std::size_t headerSize = 0, bodySize = 0;
};

// Checks only that the header and its segment table lie inside `b`; the body may reach past the
// end, so callers that read it must compare sizes themselves. On false, `pg` may be partly filled.
bool ParsePage(std::span<const std::uint8_t> b, std::size_t at, OggPage& pg) {
    if (at + 27 > b.size() || std::memcmp(&b[at], "OggS", 4) != 0 || b[at + 4] != 0) return false;
    pg.type = b[at + 5];
    pg.granule = I64(&b[at + 6]);
    pg.serial = U32(&b[at + 14]);
    std::size_t nseg = b[at + 26];
    if (at + 27 + nseg > b.size()) return false;
    pg.headerSize = 27 + nseg;
    pg.bodySize = 0;
    // The body length is the sum of the segment table: entries 255, 255 and 40 give a body of 550
    // bytes behind a header of 30.
    for (std::size_t i = 0; i < nseg; ++i) pg.bodySize += b[at + 27 + i];
    return true;
}

}  // namespace

// Walks the chunks until the data chunk, whose samples need not be in `b`: its 8-byte header and
// the file size are enough to count frames. `out` is written only on success.
bool ReadWavInfo(std::span<const std::uint8_t> b, AudioFormatInfo& out, std::string& error, std::uint64_t fileSize) {
    // Covers the default of 0 and keeps the subtraction for `avail` below from wrapping around.
    if (fileSize < b.size()) fileSize = b.size();
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFmt = false;
    int format = 0, channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t rate = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        std::uint32_t size = U32(&b[at + 4]);
        const std::uint8_t* body = &b[at + 8];
        std::uint64_t avail = fileSize - (at + 8);
        if (std::memcmp(&b[at], "fmt ", 4) == 0) {
            if (size < 16 || b.size() - (at + 8) < 16) {
                error = "truncated fmt chunk";
                return false;
            }
            format = U16(body);
            channels = U16(body + 2);
            rate = U32(body + 4);
            blockAlign = U16(body + 12);
            bits = U16(body + 14);
            // The sub-format code takes bytes 24 and 25 of the chunk, hence the demand for 26
            // bytes.
            if (format == 0xFFFE && size >= 26 && b.size() - (at + 8) >= 26) format = U16(body + 24);  // extensible: sub-format
            haveFmt = true;
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            if (!haveFmt) { error = "data chunk before the fmt chunk"; return false; }
            // 1 is integer PCM and 3 is IEEE float.
            if (format != 1 && format != 3) { error = "unsupported WAV encoding " + std::to_string(format); return false; }
            if (channels <= 0 || rate == 0 || bits <= 0 || blockAlign <= 0) { error = "bad fmt chunk"; return false; }
            // A streaming writer may leave the size open: count what the file holds.
            std::uint64_t dataBytes = std::min<std::uint64_t>(size, avail);
            out.codec = AudioFormatInfo::Codec::Pcm;
            out.channels = channels;
            out.sampleRate = int(rate);
            // An incomplete last frame is dropped: 1002 bytes with a block size of 4 give 250
            // frames. The check above rules out a division by zero.
            out.frames = std::int64_t(dataBytes / std::uint64_t(blockAlign));
            return true;
        }
        // Chunks are padded to an even length that the size field leaves out: a chunk of size 5
        // moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + std::size_t(size) + (size & 1u);
    }
    error = haveFmt ? "no data chunk" : "no fmt chunk";
    return false;
}

// Takes codec, channels and rate from the first page and the length from the last usable page in
// `tail`. `out` may already be partly filled when this returns false.
bool ReadOggInfo(std::span<const std::uint8_t> head, std::span<const std::uint8_t> tail, AudioFormatInfo& out,
                 std::string& error) {
    OggPage first;
    // Bit 0x02 marks the page that begins a logical stream; the codec header is found only there.
    if (!ParsePage(head, 0, first) || !(first.type & 0x02)) {
        error = "not an Ogg stream";
        return false;
    }
    std::size_t pkt = first.headerSize;
    if (pkt + first.bodySize > head.size()) { error = "truncated first page"; return false; }
    const std::uint8_t* p = head.data() + pkt;
    std::int64_t preSkip = 0;
    if (first.bodySize >= 30 && p[0] == 1 && std::memcmp(p + 1, "vorbis", 6) == 0) {
        out.codec = AudioFormatInfo::Codec::Vorbis;
        out.channels = p[11];
        out.sampleRate = int(U32(p + 12));
    } else if (first.bodySize >= 19 && std::memcmp(p, "OpusHead", 8) == 0) {
        out.codec = AudioFormatInfo::Codec::Opus;
        out.channels = p[9];
        // Opus counts these leading samples in its granules although they are not to be heard, so
        // they come off the total: 48312 - 312 = 48000 frames, one second.
        preSkip = U16(p + 10);
        out.sampleRate = 48000;  // Opus granules always count 48 kHz samples
    } else {
        error = "Ogg stream is neither Vorbis nor Opus";
        return false;
    }
    if (out.channels <= 0 || out.sampleRate <= 0) { error = "bad codec header"; return false; }
    // The last page of the stream carries the total sample count.
    std::int64_t granule = -1;
    // Searches backwards from the last offset where a 27-byte header still fits; the decrement in
    // the condition makes the first index tested tail.size() - 27. A shorter tail gives no rounds.
    for (std::size_t i = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; i-- > 0;) {
        OggPage pg;
        // The serial check skips pages of other streams in the same file and most chance "OggS"
        // matches inside packet data.
        if (tail[i] != 'O' || !ParsePage(tail, i, pg) || pg.serial != first.serial) continue;
        // A negative granule marks a page on which no packet ends, so the search goes on to an
        // earlier page.
        if (pg.granule >= 0) { granule = pg.granule; break; }
    }
    if (granule < 0) { error = "no end page with a sample count"; return false; }
    out.frames = std::max<std::int64_t>(0, granule - preSkip);
    return true;
}

AudioClip::AudioClip(std::string path, std::string file, AudioFormatInfo info)
    : path_(std::move(path)), file_(std::move(file)), info_(info) {
    auto slash = path_.rfind('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

AudioClip::~AudioClip() {
    if (native && destroyNative) destroyNative(native);
}

// Does nothing more once samples are attached; otherwise the result is the back-end's.
bool AudioClip::LoadAudioData() {
    if (native) return true;
    return Audio::backend().Prepare(*this);
}

// Every failure prints one line and returns null. The extension is compared as written, so ".WAV"
// counts as unknown.
AudioClipPtr AudioLibrary::LoadFile(const std::string& file, const std::string& path) {
    const OpenFile f(file);
    if (f.fd < 0) {
        std::fprintf(stderr, "engine: audio file %s cannot be read\n", file.c_str());
        return nullptr;
    }
    const std::uint64_t size = f.size;
    Bytes head, tail;
    std::string error;
    AudioFormatInfo info;
    bool ok = false;
    std::string ext = std::filesystem::path(file).extension().string();
    if (ext == ".wav") {
        // The data chunk normally follows a short header; read it all only if it does not.
        ok = ReadRange(f, 0, std::size_t(std::min<std::uintmax_t>(size, 1u << 16)), head) &&
             ReadWavInfo(head, info, error, size);
        if (!ok && size > (1u << 16) && ReadRange(f, 0, std::size_t(size), head))
            ok = ReadWavInfo(head, info, error, size);
    } else if (ext == ".ogg") {
        // A page takes at most 27 + 255 + 255 * 255 = 65307 bytes, so two fit into 131072 and one
        // fits into the 65536 of kHead.
        constexpr std::size_t kTail = 1u << 17;  // two maximal pages
        constexpr std::size_t kShortTail = 1u << 14;  // the last page, nearly always
        const auto readTail = [&](std::size_t n) {
            // For a file shorter than `n` the read starts at 0 and simply ends early.
            return ReadRange(f, size > n ? size - n : 0, n, tail) && ReadOggInfo(head, tail, info, error);
        };
        constexpr std::size_t kHead = 1u << 16;  // a maximal first page
        constexpr std::size_t kShortHead = 1u << 12;  // the first page, nearly always
        const auto readHead = [&](std::size_t n) {
            return ReadRange(f, 0, std::size_t(std::min<std::uintmax_t>(size, n)), head);
        };
        const auto firstPageWhole = [&] {
            OggPage first;
            return ParsePage(head, 0, first) && first.headerSize + first.bodySize <= head.size;
        };
        // A first page whole in a shorter head is the one the full head would give, and so is the
        // end page found in a shorter tail.
        ok = readHead(kShortHead) && (firstPageWhole() || readHead(kHead)) &&
             ((size > kShortTail && readTail(kShortTail)) || readTail(kTail));
    } else {
        error = "unknown audio file type";
    }
    // Refusing empty sounds gives loaded clips a length above zero, which the sources' fmod on
    // that length relies on.
    if (ok && info.frames <= 0) {
        ok = false;
        error = "holds no samples";
    }
    if (!ok) {
        std::fprintf(stderr, "engine: audio file %s: %s\n", file.c_str(), error.c_str());
        return nullptr;
    }
    return std::make_shared<AudioClip>(path.empty() ? std::filesystem::path(file).stem().string() : path, file, info);
}

AudioClipPtr AudioLibrary::Get(const std::string& path) { return L().Get(path); }

void AudioLibrary::SetRoot(const std::string& root) { L().SetRoot(root); }

std::string AudioLibrary::Root() { return L().Root(); }

void AudioLibrary::Clear() { L().Clear(); }

void AudioLibrary::ReleaseNativeData() {
    L().ForEachLoaded([](AudioClip& clip) {
        if (clip.native && clip.destroyNative) clip.destroyNative(clip.native);
        // Cleared so that the clip's destructor does not free the samples again and the next
        // Prepare decodes them afresh.
        clip.native = nullptr;
    });
}

}  // namespace engine
