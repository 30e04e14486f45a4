/*
 * Reads and writes the settings text. parse_settings refuses a text that is too large or holds a
 * zero byte. Otherwise it hands each newline-split line, with its number, to Reader_c. Reader_c
 * trims the line, skips blanks and comments, and stores each known key into a SavedSettings that
 * starts at its defaults, with one warning per rejected line. check_bindings then runs once over
 * the finished bindings. format_settings writes every field through the same word tables, so a
 * stored index and its word stay paired.
 */
#include "game/settings_file.h"

#include "game/ini_text.h"

#include <array>
#include <charconv>

namespace {

constexpr size_t LINE_LIMIT = 256;

// Each field stores the index of its word in these lists, so the order of the words is part of the
// file format: reordering a list changes what existing files mean.
const char* const QUALITY_WORDS[] = {"low", "medium", "high"};
const char* const CLOUDS_WORDS[] = {"change_shapes", "scroll_only"};
const char* const SOUND_WORDS[] = {"music_and_effects", "effects_only", "off"};
const char* const SCREEN_WORDS[] = {"window", "full_screen"};
const char* const GHOSTS_WORDS[] = {"off", "on"};

// Exact, case-sensitive match, so "High" gives -1.
template <size_t N> int word_index(std::string_view value, const char* const (&words)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (value == words[i])
            return static_cast<int>(i);
    return -1;
}

// The frame cap's word or number: -1 for "display", 0 ... 1000, or -2 when bad.
int32_t frame_cap_value(std::string_view value) {
    if (value == "display")
        return -1;
    int number = -1;
    // The whole value must be consumed: "60fps" stops at 'f' and gives -2, and from_chars also
    // rejects a leading '+'.
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || number < 0 || number > 1000)
        return -2;
    return number;
}

// A volume from 0 to 100, or -1 for anything else, under the same whole-value rule.
int percent(std::string_view value) {
    int number = -1;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || number < 0 || number > 100)
        return -1;
    return number;
}

// Applies lines one at a time into a SettingsReading it only refers to; a later line for the same
// key overwrites an earlier one.
class Reader_c {
  public:
    explicit Reader_c(SettingsReading& out) : out(out) {}

    void line(int number, std::string_view text) {
        // Checked before trimming, so surrounding spaces count towards the limit.
        if (text.size() > LINE_LIMIT)
            return warn(number, "line too long");
        text = trim_spaces(text);
        if (text.empty() || text[0] == '#')
            return;
        size_t equals = text.find('=');
        if (equals == std::string_view::npos)
            return warn(number, "no '=' in \"" + std::string(text) + "\"");
        std::string_view key = trim_spaces(text.substr(0, equals));
        std::string_view value = trim_spaces(text.substr(equals + 1));
        if (!entry(key, value))
            warn(number, "bad entry \"" + std::string(text) + "\"");
    }

    // Two actions on one control would leave one of them dead: the file's
    // bindings are then dropped for the defaults.
    void check_bindings() {
        const KeyBindings& keys = out.settings.keys;
        // Passes only when each action's code maps back through action_of to that same action.
        for (int i = 0; i < PLAY_ACTION_COUNT; ++i)
            if (keys.action_of(keys.codes[static_cast<size_t>(i)]) != i) {
                // Every binding returns to its default, not only the clashing ones.
                out.settings.keys = KeyBindings{};
                out.warnings.push_back("settings: one control bound to two actions; "
                                       "default controls used");
                return;
            }
    }

  private:
    bool entry(std::string_view key, std::string_view value) {
        SavedSettings& s = out.settings;
        if (key == "texture_quality")
            return choose(value, QUALITY_WORDS, s.texture_quality);
        if (key == "clouds")
            return choose(value, CLOUDS_WORDS, s.clouds);
        if (key == "sound")
            return choose(value, SOUND_WORDS, s.sound);
        // The word is read into a local index first, so the bool changes only when the word is
        // good.
        if (key == "ghosts") {
            int32_t ghosts = 0;
            bool ok = choose(value, GHOSTS_WORDS, ghosts);
            if (ok)
                s.ghosts = ghosts == 1;
            return ok;
        }
        if (key == "screen") {
            int32_t screen = 0;
            bool ok = choose(value, SCREEN_WORDS, screen);
            if (ok)
                s.full_screen = screen == 1;
            return ok;
        }
        if (key == "music_volume")
            return volume(value, s.music_volume);
        if (key == "effects_volume")
            return volume(value, s.effects_volume);
        if (key == "max_fps") {
            const int32_t cap = frame_cap_value(value);
            // -2 marks a bad value, while -1 ("display") and 0 to 1000 are kept.
            if (cap < -1)
                return false;
            s.max_fps = cap;
            return true;
        }
        // Any key not matched above is compared with each action's key; an unbindable code rejects
        // the line and leaves the earlier binding in place.
        for (int i = 0; i < PLAY_ACTION_COUNT; ++i) {
            if (key != play_action_key(static_cast<PlayAction>(i)))
                continue;
            InputCode code = input_code_from_name(value);
            if (!is_bindable(code))
                return false;
            s.keys.codes[static_cast<size_t>(i)] = code;
            return true;
        }
        // Unknown keys count as bad entries and warn.
        return false;
    }

    template <size_t N>
    static bool choose(std::string_view value, const char* const (&words)[N], int32_t& field) {
        int index = word_index(value, words);
        if (index < 0)
            return false;
        field = index;
        return true;
    }

    static bool volume(std::string_view value, int32_t& field) {
        int number = percent(value);
        if (number < 0)
            return false;
        field = number;
        return true;
    }

    void warn(int number, const std::string& what) {
        out.warnings.push_back("settings line " + std::to_string(number) + ": " + what +
                               "; default kept");
    }

    SettingsReading& out;
};

} // namespace

SettingsReading parse_settings(std::string_view text) {
    SettingsReading reading;
    // The size is checked before the zero-byte scan, so an oversized text is never searched.
    if (text.size() > SETTINGS_FILE_LIMIT) {
        reading.warnings.push_back("settings: file larger than " +
                                   std::to_string(SETTINGS_FILE_LIMIT) + " bytes; defaults used");
        return reading;
    }
    if (text.find('\0') != std::string_view::npos) {
        reading.warnings.push_back("settings: file damaged (zero bytes); defaults used");
        return reading;
    }
    Reader_c reader(reading);
    // Numbers count every line from 1, blank and comment lines included.
    int number = 1;
    while (!text.empty()) {
        size_t end = text.find('\n');
        reader.line(number++, text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    // Clashes can span two lines, so bindings are judged only after every line is read.
    reader.check_bindings();
    return reading;
}

std::string format_settings(const SavedSettings& s) {
    std::string text = "# Fezzle Fighter settings, rewritten by the game when they change.\n";
    auto put = [&](const char* key, std::string_view value) {
        text += key;
        text += " = ";
        text += value;
        text += '\n';
    };
    // Fields index the word tables directly, so each must hold a value in its table's range, as
    // the defaults and parse_settings leave them.
    put("texture_quality", QUALITY_WORDS[s.texture_quality]);
    put("clouds", CLOUDS_WORDS[s.clouds]);
    put("sound", SOUND_WORDS[s.sound]);
    put("ghosts", GHOSTS_WORDS[s.ghosts ? 1 : 0]);
    put("music_volume", std::to_string(s.music_volume));
    put("effects_volume", std::to_string(s.effects_volume));
    put("screen", SCREEN_WORDS[s.full_screen ? 1 : 0]);
    // Any negative cap is written as "display", which reads back as -1.
    put("max_fps", s.max_fps < 0 ? std::string("display") : std::to_string(s.max_fps));
    for (int i = 0; i < PLAY_ACTION_COUNT; ++i)
        put(play_action_key(static_cast<PlayAction>(i)),
            input_code_name(s.keys.codes[static_cast<size_t>(i)]));
    return text;
}
