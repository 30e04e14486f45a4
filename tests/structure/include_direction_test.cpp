/*
 * Guards the folder include rules of include_graph.cpp. The production tree must follow the graph,
 * the graph must have no cycle with physics resting on core alone, and the scanner must report
 * each wrong include by file and line. The fixture test writes a throwaway tree under the test
 * temp folder and compares the scanner's findings, in order, with the lines it expects.
 */
#include "include_graph.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(IncludeDirection, EveryProductionIncludeFollowsTheGraph) {
    // PROJECT_SOURCE is the root the scanner walks, and each violation also fails on its own with
    // its message.
    const std::vector<IncludeViolation> found = find_include_violations(PROJECT_SOURCE);
    for (const IncludeViolation& v : found)
        ADD_FAILURE() << v.message();
    EXPECT_TRUE(found.empty());
}

// No folder reaches itself through others, and physics stands on core alone.
TEST(IncludeDirection, TheGraphHasNoCycleAndPhysicsNeedsOnlyCore) {
    const std::vector<std::string>& folders = governed_folders();
    const size_t n = folders.size();
    // reach[a][b] starts as a direct allowed include. include_allowed accepts a folder including
    // itself, so the diagonal is forced false and only real cycles can set it later.
    std::vector<std::vector<bool>> reach(n, std::vector<bool>(n));
    for (size_t a = 0; a < n; ++a)
        for (size_t b = 0; b < n; ++b)
            reach[a][b] = a != b && include_allowed(folders[a], folders[b]);
    // Passing through every intermediate folder k makes reach transitive, so a true diagonal
    // afterwards means a folder reaches itself through others.
    for (size_t k = 0; k < n; ++k)
        for (size_t a = 0; a < n; ++a)
            for (size_t b = 0; b < n; ++b)
                if (reach[a][k] && reach[k][b])
                    reach[a][b] = true;
    for (size_t a = 0; a < n; ++a)
        EXPECT_FALSE(reach[a][a]) << folders[a] << " reaches itself";
    for (const std::string& other : folders) {
        if (other != "physics" && other != "core")
            EXPECT_FALSE(include_allowed("physics", other)) << other;
    }
}

// A small tree shows what the reader catches: an include upward, quoted or
// in angle brackets, one into a folder the graph does not know, and one
// climbing out with "../", in a folder's own files and in its sub-folders;
// system headers in angle brackets are no concern of the graph.
TEST(IncludeDirection, ReportsEachWrongIncludeWithItsFileAndLine) {
    const fs::path root = fs::path(testing::TempDir()) / "include_graph_fixture";
    fs::remove_all(root);
    fs::create_directories(root / "physics" / "shapes");
    fs::create_directories(root / "world");
    std::ofstream(root / "physics" / "body.h") << "#pragma once\n"
                                                  "#include \"core/vec3.h\"\n"
                                                  "#include \"actors/object.h\"\n"
                                                  "#include <vector>\n"
                                                  "#include <core/mat2.h>\n";
    std::ofstream(root / "physics" / "shapes" / "box.cpp") << "#include \"box.h\"\n"
                                                              "#include <SDL.h>\n"
                                                              "#include <gtest/gtest.h>\n"
                                                              "#include <game/game.h>\n"
                                                              "#include \"../../world/room.h\"\n";
    std::ofstream(root / "world" / "room.cpp") << "#include \"world/room.h\"\n"
                                                  "#include \"actors/tree.h\"\n"
                                                  "  #  include \"scratch/notes.h\"\n"
                                                  "#include \"../app/shell.h\"\n"
                                                  "#include \"room_parts.h\"\n"
                                                  "#include <app/shell.h>\n";
    // Findings come folder by folder in governed_folders order, so world precedes physics, and by
    // sorted path within each folder.
    const std::vector<IncludeViolation> found = find_include_violations(root);
    std::vector<std::string> seen;
    for (const IncludeViolation& v : found)
        seen.push_back(v.file + ":" + std::to_string(v.line));
    EXPECT_EQ(seen,
              (std::vector<std::string>{"world/room.cpp:3", "world/room.cpp:4", "world/room.cpp:6",
                                        "physics/body.h:3", "physics/shapes/box.cpp:4",
                                        "physics/shapes/box.cpp:5"}));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].message(),
              "world/room.cpp:3: includes \"scratch/notes.h\" against the folder graph");
    fs::remove_all(root);
}
