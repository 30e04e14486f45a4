// The player's progress as kept between runs: which levels were won and the
// best clock of each. One `level = seconds` line per won level: "level_07"
// for a built-in level, "file_" and the 16 hex digits of its text's hash for
// a level file, so an edited file starts a record of its own.
//
// Reading keeps every good line and skips each bad one with a warning line;
// a damaged file gives an empty record. Pure; main thread.
#pragma once

#include "world/level_text.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// More than this is not a progress file this game wrote: it is left unread.
inline constexpr size_t PROGRESS_FILE_LIMIT = 256 * 1024;

class Progress_c {
  public:
    // "level_07" for built-in level 7 (1 ... 20); "file_" + hash for the
    // "-l" file (level 0, whose text is `file_text`).
    static std::string level_key(int level_index, LevelText file_text);

    // Appends one warning line per skipped entry to `warnings`.
    void parse(std::string_view text, std::vector<std::string>& warnings);
    std::string format() const;

    // A win in `seconds`: records the level as won and answers whether the
    // time is a new best, which the first win of a level also is. A slower
    // win keeps the old time.
    bool record_win(const std::string& key, float seconds);

    bool won(const std::string& key) const { return best.count(key) != 0; }
    // The best clock of a won level, or a negative number.
    float best_time(const std::string& key) const;

  private:
    std::map<std::string, float> best;
};
