/*
 * Builds level texts in memory and reads level files from the fixtures folder.
 */
#include "support/level_fixtures.h"

#include <fstream>
#include <iterator>

TestLevel::TestLevel(const std::string& room_size, const std::vector<std::string>& header,
                     const std::vector<std::string>& grid) {
    // Every line is ended by CR LF: ("10 10", {"h"}, {"ab"}) gives "10 10\r\nh\r\nab\r\nab" minus
    // the last "ab", that is "10 10\r\nh\r\nab\r\n".
    bytes = room_size + "\r\n";
    for (const std::string& line : header)
        bytes += line + "\r\n";
    for (const std::string& line : grid)
        bytes += line + "\r\n";
}

std::string level_fixture_dir() {
    return FEZZLE_LEVEL_FIXTURES;
}

std::string level_fixture_path(const std::string& name) {
    return level_fixture_dir() + "/" + name;
}

std::string read_file(const std::string& path) {
    // Binary mode keeps CR LF as it is; for a file that cannot be opened, both iterators are
    // already at the end and the result is empty.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
