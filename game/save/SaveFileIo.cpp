/*
 * Reads a whole file into memory and replaces a file in one step, using POSIX calls directly. Both
 * functions hold their descriptors in Fd, so an exception closes them, and report errors through
 * Fail. WriteAtomic depends on its order: write the temporary file, flush it, close it, rename it,
 * then flush the folder.
 */
#include "game/save/SaveFileIo.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Core::SaveFileIo {

namespace {

// Takes the error number by value, so later calls that change errno cannot alter what is reported.
[[noreturn]] void Fail(int err, const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(err, std::generic_category(), what + " \"" + path.string() + "\"");
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Gives up ownership: the destructor then sees -1 and does not close the descriptor a second
    // time.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

}  // namespace

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
    // O_NONBLOCK: a FIFO must not block the open; it is refused below like any non-regular file.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) Fail(errno, "cannot open", path);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) Fail(errno, "cannot read", path);
    if (!S_ISREG(st.st_mode)) Fail(EINVAL, "not a regular file:", path);
    // Checked before the reserve, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(st.st_size) > kMaxBytes) Fail(EFBIG, "file too large:", path);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            Fail(errno, "cannot read", path);
        }
        if (n == 0) break;
        // The file can grow after fstat, so the limit is applied again to the bytes really read.
        if (bytes.size() + static_cast<std::size_t>(n) > kMaxBytes) Fail(EFBIG, "file too large:", path);
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

void WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, bool flush) {
    std::filesystem::path temp = path;
    temp += kTempSuffix;

    // O_TRUNC lets a temporary file left by an interrupted run be reused.
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) Fail(errno, "cannot create", temp);

    auto failAndRemove = [&](int err, const std::string& what) {
        ::close(fd.release());
        ::unlink(temp.c_str());
        Fail(err, what, temp);
    };

    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            failAndRemove(errno, "cannot write");
        }
        // write may accept fewer bytes than asked; the loop goes on from there.
        done += static_cast<std::size_t>(n);
    }
    // Must precede the rename, or a power loss could leave the new name on data that never reached
    // the device.
    if (flush && ::fsync(fd.get()) != 0) failAndRemove(errno, "cannot flush");
    if (::close(fd.release()) != 0) {
        // Saved first because unlink may overwrite errno.
        const int err = errno;
        ::unlink(temp.c_str());
        Fail(err, "cannot close", temp);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        Fail(err, "cannot replace", path);
    }
    if (!flush) return;
    // Make the rename itself durable; a failure here leaves a complete file either way.
    std::filesystem::path folder = path.parent_path();
    // A bare file name has no parent path; its folder is the current one.
    if (folder.empty()) folder = ".";
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace Core::SaveFileIo
