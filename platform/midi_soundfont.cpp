#include "platform/midi_synth.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {

bool is_file(const char* path) {
    struct stat info {};
    return path != nullptr && path[0] != 0 && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

std::string find_sound_font() {
    // Only existing files are handed to FluidSynth, which complains loudly about
    // missing ones.
    const char* from_environment = std::getenv("FEZZLE_SOUNDFONT");
    // Set but empty: the player asked for no music at all.
    if (from_environment != nullptr && from_environment[0] == 0)
        return {};
    if (is_file(from_environment))
        return from_environment;
    static const char* const SEARCH_PATH[] = {
        "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",   "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/soundfonts/FluidR3_GM.sf2",
    };
    for (const char* path : SEARCH_PATH) {
        if (is_file(path))
            return path;
    }
    return {};
}
