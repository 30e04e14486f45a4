// Small files of the player's own (settings, progress): where they live and
// how they are read and replaced. A reader is bounded by a size it is given;
// a writer never leaves a half-written file where the game would read it.
// Any thread, one writer per path at a time.
#pragma once

#include <cstddef>
#include <string>

// `name` under the folder the XDG rules give a program's `kind` of files:
// the variable's value when it holds an absolute path (relative ones are
// ignored, as the rules say), else `home` + `fallback` (".config",
// ".local/share"). Empty when neither gives an absolute folder: nothing is
// then read or written.
std::string xdg_file_path(const char* variable_value, const char* home, const char* fallback,
                          const char* program, const char* name);

// The settings file and the progress file of this program, from the environment.
std::string user_config_path(const char* name);
std::string user_data_path(const char* name);

enum class FileRead {
    Read,     // `text` holds the whole file
    Missing,  // no such file: a first run
    TooLarge, // more than `limit` bytes; `text` is empty
    Failed,   // it exists but could not be read; `error` says why
};

FileRead read_small_file(const std::string& path, size_t limit, std::string& text,
                         std::string& error);

// Writes `text` to a new file in the same folder (made if missing), flushes
// it to the disk and renames it over `path`, so a reader sees the old file or
// the new one, never part of either. On failure the temporary file is removed,
// the old file stays and `error` says why.
bool write_file_atomically(const std::string& path, const std::string& text, std::string& error);
