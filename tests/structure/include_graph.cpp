#include "include_graph.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace {

// The graph, one row per folder: what it may include directly. The programs
// (app, and the authors' tools beside it) sit on top; the bots, which read
// the game, right below app; the replay format, which the game and the
// runner both read and write, holds the input devices' record and the key
// bindings and nothing of the game; physics needs nothing but core; render
// draws texgen's images, so it sits above texgen; the embedded data, like
// core, includes nothing.
const std::map<std::string, std::set<std::string>>& graph() {
    static const std::map<std::string, std::set<std::string>> rows = {
        {"app",
         {"bots", "game", "replay", "world", "actors", "physics", "render", "texgen", "audio",
          "input", "tasks", "platform", "core", "data"}},
        {"bots",
         {"game", "replay", "world", "actors", "physics", "render", "texgen", "audio", "input",
          "tasks", "platform", "core", "data"}},
        {"tools",
         {"game", "world", "actors", "physics", "render", "texgen", "audio", "input", "tasks",
          "platform", "core", "data"}},
        {"game",
         {"world", "actors", "physics", "render", "texgen", "audio", "input", "tasks", "platform",
          "core", "data"}},
        {"world",
         {"actors", "physics", "render", "texgen", "audio", "input", "tasks", "platform", "core",
          "data"}},
        {"actors",
         {"physics", "render", "texgen", "audio", "input", "tasks", "platform", "core", "data"}},
        {"physics", {"core"}},
        {"render", {"texgen", "tasks", "platform", "core"}},
        {"audio", {"tasks", "platform", "core", "data"}},
        {"replay", {"input", "tasks", "platform", "core"}},
        {"input", {"tasks", "platform", "core"}},
        {"texgen", {"tasks", "platform", "core", "data"}},
        {"tasks", {"platform", "core"}},
        {"platform", {"core"}},
        {"core", {}},
        {"data", {}},
    };
    return rows;
}

bool governs(const std::string& folder) {
    const std::vector<std::string>& folders = governed_folders();
    return std::find(folders.begin(), folders.end(), folder) != folders.end();
}

bool is_source(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".cpp";
}

} // namespace

std::string IncludeViolation::message() const {
    return file + ":" + std::to_string(line) + ": includes \"" + included +
           "\" against the folder graph";
}

const std::vector<std::string>& governed_folders() {
    static const std::vector<std::string> folders = {
        "app",   "bots",   "tools", "game",   "world", "actors",   "physics", "render",
        "audio", "replay", "input", "texgen", "tasks", "platform", "core",    "data"};
    return folders;
}

bool include_allowed(const std::string& from, const std::string& to) {
    if (from == to)
        return true;
    auto row = graph().find(from);
    return row != graph().end() && row->second.count(to) != 0;
}

std::vector<IncludeViolation> find_include_violations(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    // Quoted includes, and angle-bracket ones (checked below only when they
    // name a governed folder: <vector> or <SDL.h> are no concern of the graph).
    static const std::regex include_line(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
    std::vector<IncludeViolation> found;
    for (const std::string& folder : governed_folders()) {
        const fs::path top = root / folder;
        if (!fs::is_directory(top))
            continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(top))
            if (entry.is_regular_file() && is_source(entry.path()))
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& path : files) {
            std::ifstream in(path);
            std::string text;
            int line = 0;
            while (std::getline(in, text)) {
                ++line;
                std::smatch match;
                if (!std::regex_search(text, match, include_line))
                    continue;
                const bool angled = match[1] == "<";
                const std::string included = match[2];
                if (angled && !governs(included.substr(0, included.find('/'))))
                    continue;
                // A bare name is a neighbour in the same folder; a path names
                // its folder first (a "../" path is resolved from the file);
                // an angle-bracket path always starts at the root.
                fs::path target = root / included;
                if (!angled &&
                    (included.find('/') == std::string::npos || included.rfind("..", 0) == 0))
                    target = path.parent_path() / included;
                const fs::path relative = target.lexically_normal().lexically_relative(root);
                const std::string to = relative.begin()->string();
                if (!include_allowed(folder, to))
                    found.push_back({path.lexically_relative(root).string(), line, included});
            }
        }
    }
    return found;
}
