// The folders' libraries against the include graph: every
// `target_link_libraries(fezzle_<folder> ...)` in a folder's CMakeLists.txt
// may name only the libraries of folders that <folder> may include. The link
// checks (root CMakeLists.txt) hold the code to what a library links; this
// holds what it links to the graph, so that an upward edge cannot be added
// to the build files to make an upward call link.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct LinkViolation {
    std::string file; // relative to the tree's root
    std::string library;
    std::string linked;
    std::string message() const;
};

// Every library a governed folder's CMakeLists.txt links against the graph.
std::vector<LinkViolation> find_link_violations(const std::filesystem::path& root);
