/*
 * Checks the folders' CMake links against the folder graph in two ways: over the real source tree,
 * where no violation is allowed, and over a small tree built in a temporary folder, where the
 * exact reports are known.
 */
#include "link_graph.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(LinkDirection, EveryFolderLibraryLinksOnlyTheFoldersItMayInclude) {
    const std::vector<LinkViolation> found = find_link_violations(PROJECT_SOURCE);
    // Each violation becomes its own failure message, so one run lists them all; the check below
    // then fails once more for the count.
    for (const LinkViolation& v : found)
        ADD_FAILURE() << v.message();
    EXPECT_TRUE(found.empty());
}

// A small tree shows what the reader catches: an upward edge, in a call
// over several lines among third-party libraries, and one made from another
// folder's file.
TEST(LinkDirection, ReportsEachUpwardLinkWithItsFileAndLibraries) {
    const fs::path root = fs::path(testing::TempDir()) / "link_graph_fixture";
    // A run that stopped early may leave the tree behind; clearing it first keeps stale files from
    // adding reports.
    fs::remove_all(root);
    fs::create_directories(root / "physics");
    fs::create_directories(root / "world");
    // The first line is no target_link_libraries call and is not read; the call spans two lines,
    // and Threads::Threads has no fezzle_ prefix, so only fezzle_core and fezzle_world are
    // checked.
    std::ofstream(root / "physics" / "CMakeLists.txt")
        << "fezzle_folder_library(physics shapes.cpp)\n"
           "target_link_libraries(fezzle_physics PUBLIC fezzle_core\n"
           "  Threads::Threads fezzle_world)\n";
    // Besides its own library, this file links fezzle_game and fezzle_physics; embed_levels is
    // never checked, and the fezzle_physics call is reported under this file.
    std::ofstream(root / "world" / "CMakeLists.txt")
        << "target_link_libraries(fezzle_world PUBLIC fezzle_actors embed_levels)\n"
           "target_link_libraries(fezzle_game PRIVATE fezzle_world)\n"
           "target_link_libraries(fezzle_physics PRIVATE fezzle_world)\n";
    const std::vector<LinkViolation> found = find_link_violations(root);
    std::vector<std::string> seen;
    for (const LinkViolation& v : found)
        seen.push_back(v.message());
    // Reports follow governed_folders() order, so world's file comes before physics's; the
    // game-to-world link must not be reported.
    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  "world/CMakeLists.txt: fezzle_physics links fezzle_world against the folder "
                  "graph",
                  "physics/CMakeLists.txt: fezzle_physics links fezzle_world against the folder "
                  "graph"}));
    fs::remove_all(root);
}
