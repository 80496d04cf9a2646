#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace arch {

// One include that breaks the layering: the file and line it sits on, and why.
struct Finding {
    std::string file;  // relative to the checked root, e.g. "game/flow/Eventer.cpp"
    int line = 0;
    std::string message;
};

// The "## Floors" section of a layer's README: folder -> floor number. Empty when the README or
// the section is absent.
std::map<std::string, int> ReadFloors(const std::filesystem::path& readme);

// Reads every `#include "..."` line of the sources under engine/, game/, demo/, app/ and tools/ of
// `root` and reports each include that runs up: engine including any other layer; game including
// demo, app or tools; demo including app or tools; app and tools including each other (both may
// use demo); a folder of a layer with floors including a
// folder on its own or a higher floor, or a folder missing from the floor list; and every loop
// between folders of one layer (with or without floors).
std::vector<Finding> CheckIncludes(const std::filesystem::path& root);

std::string ToString(const Finding& f);

}  // namespace arch
