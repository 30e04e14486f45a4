/*
 * Starts a program with fork and execv and sends its stderr and stdout each into a pipe whose read
 * end the parent makes non-blocking. stderr_text and stdout_text add whatever is waiting to a kept
 * copy and return all of it. wait_for_exit polls for the end while draining both pipes. The
 * destructor kills and reaps a child that is still running, closes the pipes and removes the
 * scratch home made for it.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

ChildProcess::ChildProcess(const std::string& path, const std::vector<std::string>& args,
                           const std::vector<std::string>& environment) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0)
        return;
    int out_fds[2];
    // If the second pipe fails, the first is closed; either failure leaves pid_ at -1 with no
    // child started.
    if (pipe(out_fds) != 0) {
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "fezzle-home-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
        scratch_home_ = pattern;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(pipe_fds[1], STDERR_FILENO);
        dup2(out_fds[1], STDOUT_FILENO);
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        close(out_fds[0]);
        close(out_fds[1]);
        // The XDG folders are set before the caller's entries, so an entry that names either one
        // wins.
        if (!scratch_home_.empty()) {
            setenv("XDG_CONFIG_HOME", (scratch_home_ + "/config").c_str(), 1);
            setenv("XDG_DATA_HOME", (scratch_home_ + "/data").c_str(), 1);
        }
        for (const std::string& entry : environment) {
            size_t eq = entry.find('=');
            std::string name = entry.substr(0, eq);
            std::string value = entry.substr(eq + 1);
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(path.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        // Reached only if execv failed; _exit ends the copy without running the parent's exit
        // handlers.
        _exit(127);
    }
    // The parent drops its write ends, so once the game ends a read returns 0 instead of data or
    // waiting.
    close(pipe_fds[1]);
    close(out_fds[1]);
    stderr_fd_ = pipe_fds[0];
    stdout_fd_ = out_fds[0];
    fcntl(stderr_fd_, F_SETFL, O_NONBLOCK);
    fcntl(stdout_fd_, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (stderr_fd_ >= 0)
        close(stderr_fd_);
    if (stdout_fd_ >= 0)
        close(stdout_fd_);
    if (!scratch_home_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratch_home_, ignored);
    }
}

bool ChildProcess::wait_for_exit(int timeout_ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!exited_) {
        // Draining on every pass keeps a chatty game from stalling on a full pipe while it is
        // being waited for.
        stderr_text();
        stdout_text();
        int status = 0;
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            exited_ = true;
            // A kill by SIGKILL (9) gives 137.
            exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        // On timeout exited_ stays false, so the destructor still kills the game.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    stderr_text();
    stdout_text();
    return true;
}

namespace {

// Whatever the pipe holds now, without waiting.
void drain_pipe(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        // On an empty non-blocking pipe read returns -1, and at the end of data it returns 0; both
        // end the loop.
        ssize_t n = read(fd, buffer, sizeof(buffer));
        if (n <= 0)
            break;
        into.append(buffer, static_cast<size_t>(n));
    }
}

} // namespace

std::string ChildProcess::stderr_text() {
    drain_pipe(stderr_fd_, stderr_);
    return stderr_;
}

std::string ChildProcess::stdout_text() {
    drain_pipe(stdout_fd_, stdout_);
    return stdout_;
}
