/*
 * Tests the file store's three calls. xdg_file_path picks a settings path from a folder variable
 * and a home folder, write_file_atomically replaces a file whole and leaves no temporaries, and
 * read_small_file reads with a size limit and reports missing, oversized or unreadable files. The
 * fixture tests each run in a fresh temporary folder that is removed again when the test ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/file_store.h"

namespace fs = std::filesystem;

namespace {

struct FileStoreTest : ::testing::Test {
    // Made unique by mkdtemp, which fills in the XXXXXX of the pattern; the destructor removes it
    // with everything inside.
    fs::path folder;

    FileStoreTest() {
        std::string pattern = (fs::temp_directory_path() / "fezzle-store-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    ~FileStoreTest() override { fs::remove_all(folder); }

    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    size_t files_in(const fs::path& where) const {
        // Counts only the direct entries, folders included, without going into subfolders.
        return static_cast<size_t>(std::distance(fs::directory_iterator(where), {}));
    }
};

TEST(XdgPaths, FolderRules) {
    struct Case {
        const char* name;
        const char* variable;
        const char* home;
        const char* expected;
    };
    // The variable counts only when it is non-empty and absolute; otherwise the home folder plus
    // ".config" is used, and with no usable base the result is empty.
    const Case cases[] = {
        {"variable set", "/x/conf", "/home/p", "/x/conf/fezzle-fighter/f.ini"},
        {"variable unset", nullptr, "/home/p", "/home/p/.config/fezzle-fighter/f.ini"},
        {"variable empty", "", "/home/p", "/home/p/.config/fezzle-fighter/f.ini"},
        {"variable relative is ignored", "conf", "/home/p", "/home/p/.config/fezzle-fighter/f.ini"},
        {"no home, variable set", "/x/conf", nullptr, "/x/conf/fezzle-fighter/f.ini"},
        {"neither", nullptr, nullptr, ""},
        {"relative home", nullptr, "home", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xdg_file_path(c.variable, c.home, ".config", "fezzle-fighter", "f.ini"),
                  c.expected)
            << c.name;
}

TEST_F(FileStoreTest, WritesIntoNewFoldersAndReadsBack) {
    fs::path path = folder / "a" / "b" / "settings.ini";
    std::string error, text;
    // The folders a and b do not exist yet, so the write must create them first.
    ASSERT_TRUE(write_file_atomically(path.string(), "sound = off\n", error)) << error;
    EXPECT_EQ(read_small_file(path.string(), 100, text, error), FileRead::Read);
    EXPECT_EQ(text, "sound = off\n");
    EXPECT_EQ(files_in(path.parent_path()), 1u); // no temporary file left
}

// A reader holding the old file (here a second link to it) must keep seeing
// it whole: the new text arrives in a new file renamed over the name.
TEST_F(FileStoreTest, ReplacesByRenameNotByWritingInPlace) {
    fs::path path = folder / "settings.ini";
    fs::path old_view = folder / "old-view";
    std::string error;
    ASSERT_TRUE(write_file_atomically(path.string(), "old text\n", error));
    // The second link shares the old file's contents, so it keeps showing the text that was
    // replaced.
    fs::create_hard_link(path, old_view);
    ASSERT_TRUE(write_file_atomically(path.string(), "new\n", error)) << error;
    EXPECT_EQ(contents(path), "new\n");
    EXPECT_EQ(contents(old_view), "old text\n");
    // Only the two names remain: the new file and the link to the old one.
    EXPECT_EQ(files_in(folder), 2u);
}

TEST_F(FileStoreTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    fs::path path = folder / "settings.ini";
    std::string error;
    ASSERT_TRUE(write_file_atomically(path.string(), "old\n", error));
    // A folder in the way of the rename: the write fails at the last step.
    fs::path blocked = folder / "blocked";
    // A non-empty folder under the target name makes the final rename fail after the new text has
    // been written.
    fs::create_directories(blocked / "inside");
    EXPECT_FALSE(write_file_atomically(blocked.string(), "new\n", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(contents(path), "old\n");
    // Two entries prove the temporary file was removed after the failure.
    EXPECT_EQ(files_in(folder), 2u); // settings.ini and the folder, nothing else
}

TEST_F(FileStoreTest, ReadsAreBoundedAndMissingFilesAreNoError) {
    fs::path path = folder / "settings.ini";
    std::string error, text;
    EXPECT_EQ(read_small_file(path.string(), 10, text, error), FileRead::Missing);
    ASSERT_TRUE(write_file_atomically(path.string(), "0123456789", error));
    // A file exactly as long as the limit still reads.
    EXPECT_EQ(read_small_file(path.string(), 10, text, error), FileRead::Read);
    EXPECT_EQ(text, "0123456789");
    EXPECT_EQ(read_small_file(path.string(), 9, text, error), FileRead::TooLarge);
    // A file over the limit leaves the text empty rather than holding a partial read.
    EXPECT_TRUE(text.empty());
    // A folder cannot be read as a file, which is an error, unlike a missing file.
    EXPECT_EQ(read_small_file(folder.string(), 10, text, error), FileRead::Failed);
}

} // namespace
