/*
 * Maps font files read-only and keeps one shared mapping per path, so repeated opens return the
 * same bytes. The table holds its own reference, so a mapping outlives the faces using it and
 * lasts until process exit.
 */
#include "engine/ui/FontFile.h"

#include <cerrno>
#include <cstring>
#include <map>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
struct Files {
    std::map<std::string, std::shared_ptr<const FontFile>> open;
    int opened = 0;
};
Files& F() {
    static Files f;
    return f;
}
}  // namespace

std::shared_ptr<const FontFile> FontFile::Open(const std::string& path, std::string& error) {
    auto& files = F();
    // A hit leaves `error` untouched. Failures are not stored, so a later call with the same path
    // tries again.
    if (auto it = files.open.find(path); it != files.open.end()) return it->second;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + " (" + std::strerror(errno) + ")";
        return nullptr;
    }
    struct stat st {};
    void* map = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        map = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    // Saved before close, which may overwrite errno. The mapping itself stays valid once the
    // descriptor is closed.
    const int err = errno;
    ::close(fd);
    if (map == MAP_FAILED) {
        error = "cannot map " + path + " (" + (st.st_size > 0 ? std::strerror(err) : "empty or not a regular file") + ")";
        return nullptr;
    }
    std::shared_ptr<FontFile> file(new FontFile());
    file->data_ = map;
    file->size_ = std::size_t(st.st_size);
    ++files.opened;
    files.open[path] = file;
    return file;
}

int FontFile::OpenedCount() { return F().opened; }

FontFile::~FontFile() {
    if (data_) ::munmap(data_, size_);
}

}  // namespace engine
