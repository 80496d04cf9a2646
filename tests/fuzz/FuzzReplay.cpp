// Runs a fuzz target without libFuzzer: every corpus file once, then a number of deterministic
// mutations of them (bit flips, cut, spliced and repeated bytes). Usage: fuzz_X [-runs=N] PATH...
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Defined by the fuzz target this file is linked with, so one main serves them all.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty input, not an error.
Bytes ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Run(const Bytes& b) { LLVMFuzzerTestOneInput(b.data(), b.size()); }

// Takes the input by value, so the corpus entry stays intact, and applies one to four edits in a
// row.
Bytes Mutate(Bytes b, std::mt19937& r) {
    const int edits = 1 + static_cast<int>(r() % 4);
    for (int e = 0; e < edits; ++e) {
        // The position is always below the size, or 0 when empty, so the inserts are valid and
        // resize can only shorten: at = 3 keeps the first 3 bytes.
        const std::size_t at = b.empty() ? 0 : r() % b.size();
        switch (r() % 6) {
            case 0: if (!b.empty()) b[at] ^= static_cast<std::uint8_t>(1u << (r() % 8)); break;
            case 1: b.resize(at); break;
            case 2: b.insert(b.begin() + static_cast<long>(at), static_cast<std::uint8_t>(r())); break;
            case 3: if (!b.empty()) b.erase(b.begin() + static_cast<long>(at)); break;
            // Repeats one JSON character up to 63 times, which for brackets gives deep nesting.
            case 4: b.insert(b.begin() + static_cast<long>(at), r() % 64, static_cast<std::uint8_t>("[{\"0:,]}"[r() % 8])); break;
            case 5: if (!b.empty()) b[at] = static_cast<std::uint8_t>("0123456789-e.\"[]{}:,"[r() % 20]); break;
        }
    }
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 0;
    std::vector<Bytes> corpus;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-runs=", 6) == 0) {
            runs = std::strtol(argv[i] + 6, nullptr, 10);
            continue;
        }
        const std::filesystem::path p(argv[i]);
        if (std::filesystem::is_directory(p)) {
            for (const auto& e : std::filesystem::directory_iterator(p))
                if (e.is_regular_file()) corpus.push_back(ReadFile(e.path()));
        } else {
            corpus.push_back(ReadFile(p));
        }
    }
    // One empty input keeps the modulo below from dividing by zero.
    if (corpus.empty()) corpus.emplace_back();
    for (const auto& b : corpus) Run(b);
    // The fixed seed repeats the same mutations for the same corpus order and run count.
    std::mt19937 random(20261224);
    for (long i = 0; i < runs; ++i) Run(Mutate(corpus[random() % corpus.size()], random));
    std::printf("%zu corpus inputs and %ld mutations ran\n", corpus.size(), runs);
    return 0;
}
