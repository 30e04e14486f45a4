// level_info: prints what the game reads from each level of the table, to
// check the levels by eye: title, room size, grid size, objective, messages
// and how many guards, big red guards and crates the grid holds.
//
//   level_info            the twenty built-in levels
//   level_info FILE       the same, with FILE as level 0 (as "-l FILE" loads it)
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/level_titles.h"
#include "world/level_grid.h"
#include "world/level_parser.h"
#include "world/level_table.h"

namespace {

struct Cast {
    int guards = 0;
    int big_guards = 0;
    int crates = 0;
    int heroes = 0;
    int exits = 0;
};

Cast count_cast(const LevelText& text) {
    Cast cast;
    for (std::string_view line : grid_lines(text)) {
        for (char cell : line) {
            cast.guards += cell == 'G';
            cast.big_guards += cell == 'B';
            cast.crates += cell == 'C';
            cast.heroes += cell == 'H';
            cast.exits += cell == 'E';
        }
    }
    return cast;
}

std::string objective_text(const LevelInfo& info) {
    std::string text;
    char buffer[64];
    if (info.flags & LEVEL_FLAG_SURVIVE) {
        std::snprintf(buffer, sizeof buffer, "survive %d s", info.seconds);
        text += buffer;
    } else if (info.flags & LEVEL_FLAG_CHASE) {
        std::snprintf(buffer, sizeof buffer, "chase %d s", info.seconds);
        text += buffer;
    } else if (info.flags & LEVEL_FLAG_DEMO) {
        text += "non-interactive";
    } else {
        std::snprintf(buffer, sizeof buffer, "kill %d", info.kill_target);
        text += buffer;
    }
    if (info.flags & LEVEL_FLAG_PASSIVE_GUARDS) {
        text += ", passive guards";
    }
    return text;
}

// Line feeds inside a message show as " / " so each message stays on one line.
std::string one_line(const std::string& message) {
    std::string out;
    for (char c : message) {
        out += c == '\n' ? std::string(" / ") : std::string(1, c);
    }
    return out;
}

void print_level(int32_t index, const LevelText& text) {
    const RoomSize rooms = parse_room_size(text);
    const GridSize grid = measure_grid(text);
    const LevelInfo info = parse_level_header(text);
    const Cast cast = count_cast(text);
    std::printf("%s\n", LEVEL_TITLES[index]);
    std::printf("  rooms %d x %d, grid %d x %d, %s, hero room %d, %d bytes\n", rooms.across,
                rooms.down, grid.width, grid.height, objective_text(info).c_str(),
                find_hero_room(text), text.count);
    std::printf("  %zu messages\n", info.messages.size());
    for (size_t i = 0; i < info.messages.size(); ++i) {
        std::printf("    %zu: %s\n", i, one_line(info.messages[i]).c_str());
    }
    std::printf("  guards %d, big red guards %d (%d in all), crates %d, heroes %d, exits %d\n",
                cast.guards, cast.big_guards, cast.guards + cast.big_guards, cast.crates,
                cast.heroes, cast.exits);
}

} // namespace

int main(int argc, char** argv) {
    LevelTable table = make_level_table();
    std::vector<uint8_t> file_bytes;
    if (argc > 1) {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "level_info: cannot read %s\n", argv[1]);
            return 1;
        }
        file_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        refresh_file_level(table, LevelText{file_bytes.empty() ? nullptr : file_bytes.data(),
                                            static_cast<int32_t>(file_bytes.size())});
    }
    for (int32_t index = 0; index < LEVEL_COUNT; ++index) {
        const LevelText text = level_text(table, index);
        if (text.bytes == nullptr) {
            continue;
        }
        print_level(index, text);
    }
    return 0;
}
