// A program started by a test, with its output captured and a bounded wait
// for its end, so that a hung game fails the test instead of stalling it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class ChildProcess {
  public:
    // Starts `path` with `args`; `environment` entries ("NAME=value") are added
    // to (or replace) the test's own environment; "NAME=" with nothing after
    // the '=' removes NAME. The game's settings and progress go to a scratch
    // folder of this child's own (XDG_CONFIG_HOME, XDG_DATA_HOME), removed with
    // it, unless `environment` names other folders: no test touches the real home.
    ChildProcess(const std::string& path, const std::vector<std::string>& args,
                 const std::vector<std::string>& environment = {});
    ~ChildProcess();

    pid_t pid() const { return pid_; }
    // Waits up to `timeout_ms`; true when the process ended. exit_code() is
    // then its code (128 + signal when killed by one).
    bool wait_for_exit(int timeout_ms);
    int exit_code() const { return exit_code_; }
    // Everything the process wrote to stderr so far (after it ended: all of it).
    std::string stderr_text();
    // The same for stdout.
    std::string stdout_text();

  private:
    pid_t pid_ = -1;
    int stderr_fd_ = -1;
    int stdout_fd_ = -1;
    int exit_code_ = -1;
    bool exited_ = false;
    std::string stderr_;
    std::string stdout_;
    std::string scratch_home_;
};
