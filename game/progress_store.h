// The progress file on the disk: read when the game is made, rewritten
// (atomically) at every win that changes it. Without a path it keeps the
// record in memory only (tests, the headless runner). A file that cannot be
// read or written is reported on stderr and the game plays on. Main thread.
#pragma once

#include "game/progress_file.h"

#include <string>

class ProgressStore_c {
  public:
    explicit ProgressStore_c(std::string path);

    // Records a win and writes the file if it changed; answers whether the
    // time is a new best.
    bool record_win(const std::string& key, float seconds);
    const Progress_c& records() const { return progress; }

  private:
    std::string path;
    Progress_c progress;
};
