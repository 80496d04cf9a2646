/*
 * Records attribution events in a single process-wide instance, in memory and, unless switched
 * off, in a log file. GetInstance only swaps the key; events and connection state stay as they
 * were.
 */
#include "game/services/Attribution.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "game/base/Utility.h"

namespace Utility {

Attribution& Attribution::Instance() {
    static Attribution instance;
    return instance;
}

Attribution& Attribution::GetInstance(const std::string& apiKey) {
    Attribution& a = Instance();
    a.apiKey_ = apiKey;
    return a;
}

void Attribution::SendEvent(const std::string& name) {
    // Stored first, so Events() has the event even when the file is off or cannot be opened.
    events_.push_back(name);
    if (!toFile_) return;
    const std::string path = GetPath(LogFileName());
    std::error_code ec;
    // With an error code this does not throw; a missing folder shows up as a failed open below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::app);
    if (!out) {
        std::cerr << "Attribution log \"" << path << "\" cannot be written\n";
        return;
    }
    out << UnixMilliseconds(std::chrono::system_clock::now()) << '\t' << name << '\n';
}

void Attribution::ClearForTest(bool toFile) {
    events_.clear();
    connected_ = false;
    apiKey_.clear();
    toFile_ = toFile;
}

}  // namespace Utility
