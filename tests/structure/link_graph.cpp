/*
 * Reads each governed folder's CMakeLists.txt, finds every target_link_libraries call on a fezzle_
 * library, and asks include_allowed whether that library's folder may link each fezzle_ library it
 * names.
 */
#include "link_graph.h"

#include <fstream>
#include <iterator>
#include <regex>

#include "include_graph.h"

std::string LinkViolation::message() const {
    return file + ": " + library + " links " + linked + " against the folder graph";
}

std::vector<LinkViolation> find_link_violations(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    // Group 1 is the target's folder name and group 2 is everything up to the first ')'; [^)] also
    // matches newlines, so a call spread over several lines is read whole.
    static const std::regex link_call(R"(target_link_libraries\s*\(\s*fezzle_(\w+)([^)]*)\))");
    // Names without the fezzle_ prefix, such as Threads::Threads or embed_levels, never match and
    // are never checked.
    static const std::regex library(R"(\bfezzle_(\w+))");
    std::vector<LinkViolation> found;
    for (const std::string& folder : governed_folders()) {
        const fs::path file = root / folder / "CMakeLists.txt";
        std::ifstream in(file);
        // A folder without a CMakeLists.txt is skipped and reports nothing.
        if (!in)
            continue;
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        for (std::sregex_iterator call(text.begin(), text.end(), link_call), end; call != end;
             ++call) {
            const std::string from = (*call)[1];
            // The arguments start after the target's own name, so the target is never checked
            // against itself.
            const std::string arguments = (*call)[2];
            for (std::sregex_iterator named(arguments.begin(), arguments.end(), library);
                 named != end; ++named) {
                const std::string to = (*named)[1];
                // `from` is the library named in the call, not the folder holding the file, so a
                // call in world/ on fezzle_physics is judged as physics.
                if (!include_allowed(from, to))
                    found.push_back({(fs::path(folder) / "CMakeLists.txt").string(),
                                     "fezzle_" + from, "fezzle_" + to});
            }
        }
    }
    return found;
}
