#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

// The bytes of a font file, mapped read-only once per file and shared by every face opened
// from it (each size, each face of a collection).
class FontFile {
public:
    // Null, with the reason in `error`, when the file cannot be opened or mapped.
    static std::shared_ptr<const FontFile> Open(const std::string& path, std::string& error);
    // Files opened so far in this process (each path counts once).
    static int OpenedCount();

    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    const void* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    FontFile() = default;
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace engine
