// A settings file as the game meets it at start: read whatever it holds. What
// the reader makes of it must come back the same through the writer, and
// without a warning, or the file the game writes at exit would not be read
// back as it was meant.
#include "fuzz/fuzz_inputs.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "game/settings_file.h"

void run_settings_input(const uint8_t* bytes, size_t size) {
    const SettingsReading first =
        parse_settings(std::string_view(reinterpret_cast<const char*>(bytes), size));
    const std::string text = format_settings(first.settings);
    const SettingsReading again = parse_settings(text);
    if (!again.warnings.empty() || !(again.settings == first.settings))
        std::abort();
}
