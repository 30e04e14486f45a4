/*
 * Turns the progress record, a map from level key to best time, into text and back. parse clears
 * the map and rejects the whole text if it is too large or holds a zero byte. Otherwise it splits
 * the text at newlines, skips blank lines and '#' comments, checks each key and time, and passes
 * good lines through record_win, so a key repeated in the file keeps its lowest time. format
 * writes one `key = seconds` line per entry in key order, with three decimals to match
 * record_win's rounding.
 */
#include "game/progress_file.h"

#include "game/ini_text.h"
#include "world/level_hash.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Overlong lines are skipped as bad; the length is measured before trimming, so leading and
// trailing spaces count.
constexpr size_t LINE_LIMIT = 128;
// The highest built-in level a level_ key may name, so "level_00" and "level_21" are rejected.
constexpr int BUILTIN_LEVELS = 20;
// Longer than a day at the level clock is no time this game wrote.
constexpr float LONGEST_TIME = 86400.0f;

// True only for non-empty text made wholly of the allowed characters.
bool all_of(std::string_view text, const char* allowed) {
    return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

// Accepts only the two shapes level_key writes. One is "level_" and two digits naming 1 to 20:
// "level_07" gives 0*10+7 = 7. The other is "file_" and 16 lower-case hex digits, 5 + 16 = 21
// characters; upper-case hex fails.
bool valid_key(std::string_view key) {
    if (key.size() == 8 && key.substr(0, 6) == "level_" && all_of(key.substr(6), "0123456789")) {
        int number = (key[6] - '0') * 10 + (key[7] - '0');
        return number >= 1 && number <= BUILTIN_LEVELS;
    }
    return key.size() == 21 && key.substr(0, 5) == "file_" &&
           all_of(key.substr(5), "0123456789abcdef");
}

// The whole value must be the number: "12.5s" fails because from_chars stops short of the end.
// NaN, infinities, negatives and times above a day are refused too.
bool parse_time(std::string_view value, float& seconds) {
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    return error == std::errc() && end == value.data() + value.size() && std::isfinite(seconds) &&
           seconds >= 0.0f && seconds <= LONGEST_TIME;
}

} // namespace

// Index 0 is keyed by the 64-bit hash of the file's text as 16 zero-padded hex digits; any other
// index is written with two digits, so 7 gives "level_07".
std::string Progress_c::level_key(int level_index, LevelText file_text) {
    char key[32];
    if (level_index == 0)
        std::snprintf(key, sizeof key, "file_%016llx",
                      static_cast<unsigned long long>(level_text_hash(file_text)));
    else
        std::snprintf(key, sizeof key, "level_%02d", level_index);
    return key;
}

void Progress_c::parse(std::string_view text, std::vector<std::string>& warnings) {
    best.clear();
    // A damaged file is refused whole rather than line by line, and the map cleared above stays
    // empty.
    if (text.size() > PROGRESS_FILE_LIMIT || text.find('\0') != std::string_view::npos) {
        warnings.push_back("progress: file damaged; no level counts as won");
        return;
    }
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line needs no newline; a trailing newline leaves the text empty and ends the
        // loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Warning numbers count from 1 and include blank and comment lines.
        ++number;
        bool too_long = line.size() > LINE_LIMIT;
        line = trim_spaces(line);
        if (line.empty() || line[0] == '#')
            continue;
        size_t equals = line.find('=');
        float seconds = 0.0f;
        // With no '=', substr(0, npos) takes the whole line as the key; the npos test below
        // rejects the line before equals + 1 is used.
        std::string_view key = trim_spaces(line.substr(0, equals));
        if (too_long || equals == std::string_view::npos || !valid_key(key) ||
            !parse_time(trim_spaces(line.substr(equals + 1)), seconds)) {
            warnings.push_back("progress line " + std::to_string(number) + ": bad entry skipped");
            continue;
        }
        // Going through record_win rounds the time and, for a key repeated in the file, keeps the
        // faster one.
        record_win(std::string(key), seconds);
    }
}

std::string Progress_c::format() const {
    std::string text = "# Fezzle Fighter progress: each won level and its best time in seconds.\n";
    char line[96];
    for (const auto& [key, seconds] : best) {
        // Three decimals match record_win's rounding to the millisecond, so a parsed time is
        // written back as it was read.
        std::snprintf(line, sizeof line, "%s = %.3f\n", key.c_str(), static_cast<double>(seconds));
        text += line;
    }
    return text;
}

bool Progress_c::record_win(const std::string& key, float seconds) {
    // Kept to the millisecond the file holds, so the same time read back
    // is not beaten by itself.
    seconds = std::round(seconds * 1000.0f) / 1000.0f;
    auto found = best.find(key);
    // Only a strictly smaller time replaces the stored one: with 41.250 stored, a win in 41.2504
    // rounds to 41.250 and returns false.
    if (found != best.end() && found->second <= seconds)
        return false;
    best[key] = seconds;
    return true;
}

// -1 stands for a key with no record.
float Progress_c::best_time(const std::string& key) const {
    auto found = best.find(key);
    return found != best.end() ? found->second : -1.0f;
}
