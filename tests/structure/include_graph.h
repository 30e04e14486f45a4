// The direction the production folders include each other in, and the reader
// that checks every include of a source tree against it: each `#include "..."`
// and each `#include <folder/...>` naming a governed folder, in the folders
// and all their sub-folders (a file in game/play/ is game's). A folder
// may include itself and the folders its row lists; anything else (a folder
// above it, a sibling it has no edge to, a folder the graph does not know) is
// a violation, reported with its file and line.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct IncludeViolation {
    std::string file; // relative to the tree's root
    int line = 0;
    std::string included;
    std::string message() const;
};

// The folders the graph governs, top first.
const std::vector<std::string>& governed_folders();

// Whether `from` may include a header of folder `to`.
bool include_allowed(const std::string& from, const std::string& to);

// Every include of the governed folders under `root` that goes against the graph.
std::vector<IncludeViolation> find_include_violations(const std::filesystem::path& root);
