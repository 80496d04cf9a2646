/*
 * Checks the quoted includes of a source tree against two sets of rules. A fixed table says which
 * top-level layer may include which, and the "## Floors" section of each layer's README puts its
 * folders on numbered floors, where includes must run down. CheckIncludes reads the floors first,
 * then judges the includes one at a time while building a folder graph for each layer. Last it
 * searches those graphs for loops, so the loop findings come after the others.
 */
#include "tests/arch/IncludeFloors.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

namespace arch {

namespace fs = std::filesystem;

namespace {

// Names both the folders to scan and the first path parts that mark an include as one of the
// tree's own.
const std::vector<std::string> kLayers = {"engine", "game", "demo", "app", "tools"};

// Which top-level layers a layer may include (besides itself).
bool LayerMayInclude(const std::string& from, const std::string& to) {
    // Within a layer everything passes here; the floors decide about it later.
    if (from == to) return true;
    if (from == "engine") return false;
    if (from == "game") return to == "engine";
    if (from == "demo") return to == "engine" || to == "game";
    if (from == "app") return to == "engine" || to == "game" || to == "demo";
    // app and tools have the same rights, but neither may include the other.
    if (from == "tools") return to == "engine" || to == "game" || to == "demo";
    return true;
}

struct Include {
    std::string file;
    int line;
    // The path as written between the quotes. It is not resolved against the disk.
    std::string target;
};

// Empty parts are dropped, so "game//flow/X.h" gives game, flow and X.h.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream ss(path);
    for (std::string p; std::getline(ss, p, '/');)
        if (!p.empty()) parts.push_back(p);
    return parts;
}

// The folder of a path inside a layer ("game/flow/X.h" -> "flow"); "" for a file at the layer's root.
std::string FolderOf(const std::vector<std::string>& parts) { return parts.size() >= 3 ? parts[1] : ""; }

bool IsSource(const fs::path& p) {
    const auto ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

std::vector<Include> ReadIncludes(const fs::path& root) {
    // Takes quoted includes and passes over those in angle brackets. Blanks around the # are
    // allowed, but a line that starts with // does not match.
    static const std::regex kInclude(R"(^\s*#\s*include\s+"([^"]+)\")");
    std::vector<Include> out;
    for (const auto& layer : kLayers) {
        const fs::path dir = root / layer;
        // A layer that does not exist is skipped, so a tree with only some of the layers can be
        // checked too.
        if (!fs::is_directory(dir)) continue;
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file() && IsSource(e.path())) files.push_back(e.path());
        // Directory iteration has no fixed order. Sorting keeps the findings the same from run to
        // run, and with them the include that stands for a folder edge.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            std::ifstream in(f);
            std::string text;
            int n = 0;
            const std::string rel = fs::relative(f, root).generic_string();
            while (std::getline(in, text)) {
                ++n;
                std::smatch m;
                if (std::regex_search(text, m, kInclude)) out.push_back({rel, n, m[1].str()});
            }
        }
    }
    return out;
}

}  // namespace

// Reads lines such as "floor 2: `flow/`, ui", which puts both flow and ui on floor 2. A missing
// README or section gives an empty map, which turns the folder rules off for that layer. A folder
// listed twice keeps the later floor.
std::map<std::string, int> ReadFloors(const fs::path& readme) {
    static const std::regex kFloor(R"(^floor\s+(\d+)\s*:\s*(.*)$)");
    std::map<std::string, int> floors;
    std::ifstream in(readme);
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) {
            // The next "## " heading ends the section. A "### " heading does not, as its third
            // character is not a blank.
            inSection = line == "## Floors";
            continue;
        }
        std::smatch m;
        if (!inSection || !std::regex_match(line, m, kFloor)) continue;
        const int floor = std::stoi(m[1].str());
        std::stringstream ss(m[2].str());
        for (std::string name; std::getline(ss, name, ',');) {
            name.erase(0, name.find_first_not_of(" \t`"));
            // "/" is trimmed at the end only, so `flow/` in backquotes becomes flow. For a name of
            // blanks alone, find_last_not_of gives npos, and adding 1 wraps to 0, which leaves it
            // empty.
            name.erase(name.find_last_not_of(" \t`/") + 1);
            if (!name.empty()) floors[name] = floor;
        }
    }
    return floors;
}

std::vector<Finding> CheckIncludes(const fs::path& root) {
    std::vector<Finding> findings;
    std::map<std::string, std::map<std::string, int>> floors;
    for (const auto& layer : kLayers) floors[layer] = ReadFloors(root / layer / "README.md");

    // Folder graph per layer: edge -> the first include that makes it.
    std::map<std::string, std::map<std::pair<std::string, std::string>, Include>> edges;

    for (const auto& inc : ReadIncludes(root)) {
        const auto from = Split(inc.file);
        const auto to = Split(inc.target);
        // Skips includes that do not begin with a layer, such as "Process.h" or
        // "tests/support/Process.h".
        if (to.size() < 2 || std::find(kLayers.begin(), kLayers.end(), to[0]) == kLayers.end()) continue;
        const std::string& fromLayer = from[0];
        const std::string& toLayer = to[0];
        if (!LayerMayInclude(fromLayer, toLayer)) {
            findings.push_back({inc.file, inc.line, "includes " + inc.target + ": " + fromLayer + "/ may not include " + toLayer + "/"});
            continue;
        }
        // An allowed include of another layer ends here, since floors compare folders of one layer
        // only.
        if (fromLayer != toLayer) continue;
        const std::string a = FolderOf(from);
        const std::string b = FolderOf(to);
        // Also true for two files at the layer's root, where both names are empty.
        if (a == b) continue;
        const auto& fl = floors[fromLayer];
        if (!fl.empty()) {
            // Files at the layer's root sit above every floor.
            if (a.empty()) continue;
            if (b.empty()) {
                findings.push_back({inc.file, inc.line, "includes " + inc.target + ", a file above every floor of " + fromLayer + "/"});
                continue;
            }
            const auto fa = fl.find(a);
            const auto fb = fl.find(b);
            // An unlisted folder is reported and kept out of the graph, so in a layer with floors
            // every edge joins two folders that have one.
            if (fa == fl.end()) {
                findings.push_back({inc.file, inc.line, "folder " + fromLayer + "/" + a + " is missing from the floors of " + fromLayer + "/README.md"});
                continue;
            }
            if (fb == fl.end()) {
                findings.push_back({inc.file, inc.line, "includes " + inc.target + ": folder " + fromLayer + "/" + b + " is missing from the floors of " + fromLayer + "/README.md"});
                continue;
            }
            // Equal floors are refused as well: from floor 2 an include may reach floor 1, but
            // neither 2 nor 3. There is no continue here, because the edge is needed to find
            // loops.
            if (fb->second >= fa->second) {
                findings.push_back({inc.file, inc.line,
                                    "includes " + inc.target + ", which runs up: " + b + " is on floor " + std::to_string(fb->second) +
                                        ", " + a + " on floor " + std::to_string(fa->second)});
            }
        }
        if (a.empty() || b.empty()) continue;
        // emplace keeps the entry already there, so later includes between the same two folders do
        // not replace the first.
        edges[fromLayer].emplace(std::make_pair(a, b), inc);
    }

    // Loops between folders, in layers with floors (a layer without floors is checked for its
    // layer rules alone).
    for (const auto& [layer, es] : edges) {
        if (floors[layer].empty()) continue;
        std::map<std::string, std::vector<std::string>> adj;
        for (const auto& [e, inc] : es) adj[e.first].push_back(e.second);
        // Tarjan's strongly connected components.
        std::map<std::string, int> index, low;
        std::vector<std::string> stack;
        std::set<std::string> onStack;
        int counter = 0;
        std::vector<std::vector<std::string>> loops;
        // A std::function, because the lambda has to call itself by name. index numbers the
        // folders in order of first visit, and low holds the smallest number found through folders
        // still on the stack.
        std::function<void(const std::string&)> visit = [&](const std::string& v) {
            index[v] = low[v] = counter++;
            stack.push_back(v);
            onStack.insert(v);
            // adj[v] adds an empty list for a folder that includes no other. std::map leaves
            // references to its other entries valid, so the loops of the outer calls carry on.
            for (const auto& w : adj[v]) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    // A folder no longer on the stack belongs to a finished group and must not
                    // lower the number.
                    low[v] = std::min(low[v], index[w]);
                }
            }
            // v is the first visited folder of its group, and the group is everything above it on
            // the stack. For a and b including each other, a gets 0 and b gets 1; b sees a, so
            // low[b] becomes 0. Back in a, low equals index and both are popped.
            if (low[v] == index[v]) {
                std::vector<std::string> comp;
                std::string w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack.erase(w);
                    comp.push_back(w);
                } while (w != v);
                // A group of one is no loop, as includes within a folder never became edges.
                if (comp.size() > 1) loops.push_back(comp);
            }
        };
        // The names are copied first, because visit may add entries to adj.
        std::vector<std::string> nodes;
        for (const auto& [v, _] : adj) nodes.push_back(v);
        for (const auto& v : nodes)
            if (!index.count(v)) visit(v);
        for (auto comp : loops) {
            std::sort(comp.begin(), comp.end());
            const std::set<std::string> in(comp.begin(), comp.end());
            std::string names;
            for (const auto& c : comp) names += (names.empty() ? "" : ", ") + layer + "/" + c;
            // The includes that close the loop are the ones that do not run down a floor.
            const auto& fl = floors[layer];
            auto floorOf = [&fl](const std::string& f) { return fl.count(f) ? fl.at(f) : -1; };
            for (const auto& [e, inc] : es) {
                // Floors cannot fall all the way round a loop, so at least one edge qualifies.
                // With a on 2 and b on 1, only the include from b to a is named. It already has a
                // finding for running up, and this one adds the folders of the loop.
                if (in.count(e.first) && in.count(e.second) && floorOf(e.second) >= floorOf(e.first))
                    findings.push_back({inc.file, inc.line, "includes " + inc.target + ", closing a loop between " + names});
            }
        }
    }
    return findings;
}

// Gives the file:line: message form that compilers use, as in "game/flow/X.h:12: includes ...".
std::string ToString(const Finding& f) { return f.file + ":" + std::to_string(f.line) + ": " + f.message; }

}  // namespace arch
