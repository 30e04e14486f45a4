/*
 * Ties the progress record to one file. The constructor loads the file once and reports any
 * problem on stderr. record_win updates the record and rewrites the whole file only when a new
 * best was set. An empty path keeps everything in memory.
 */
#include "game/progress_store.h"

#include "platform/file_store.h"

#include <cstdio>
#include <utility>

ProgressStore_c::ProgressStore_c(std::string file_path) : path(std::move(file_path)) {
    if (path.empty())
        return;
    std::string text, error;
    std::vector<std::string> warnings;
    switch (read_small_file(path, PROGRESS_FILE_LIMIT, text, error)) {
    case FileRead::Read:
        progress.parse(text, warnings);
        break;
    case FileRead::TooLarge:
        warnings.push_back("progress: file larger than " + std::to_string(PROGRESS_FILE_LIMIT) +
                           " bytes; no level counts as won");
        break;
    case FileRead::Failed:
        warnings.push_back("progress: " + error);
        break;
    // A missing file is an ordinary first run: the record stays empty and no warning is given.
    case FileRead::Missing:
        break;
    }
    for (const std::string& warning : warnings)
        std::fprintf(stderr, "%s (%s)\n", warning.c_str(), path.c_str());
}

bool ProgressStore_c::record_win(const std::string& key, float seconds) {
    bool new_best = progress.record_win(key, seconds);
    std::string error;
    // A failed write is only reported: the new best stays in memory and the result is unchanged.
    if (new_best && !path.empty() && !write_file_atomically(path, progress.format(), error))
        std::fprintf(stderr, "progress not saved: %s\n", error.c_str());
    return new_best;
}
