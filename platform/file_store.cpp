/*
 * Finds the player's files under the XDG folders and reads and replaces them through POSIX calls.
 * Reads stop one byte past a given limit; writes go to a mkstemp file beside the target, after any
 * missing folders are made, and reach the target only by rename.
 */
#include "platform/file_store.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::string folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    // A path without a slash is taken as relative to the current folder.
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// mkdir -p: every missing folder on the way, private to the player.
bool make_folders(const std::string& folder, std::string& error) {
    // Starting at 1 skips a leading slash: for /a/b the parts tried are /a then /a/b, and folders
    // that already exist are passed over.
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/')
            continue;
        std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = part + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

bool write_all(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as failure, so the loop cannot spin without progress.
        if (wrote <= 0)
            return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

} // namespace

std::string xdg_file_path(const char* variable_value, const char* home, const char* fallback,
                          const char* program, const char* name) {
    std::string folder;
    if (absolute(variable_value))
        folder = variable_value;
    else if (absolute(home))
        folder = std::string(home) + "/" + fallback;
    else
        return {};
    // For example, no variable and home /h give /h/.config/<program>/<name>.
    return folder + "/" + program + "/" + name;
}

std::string user_config_path(const char* name) {
    return xdg_file_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), ".config",
                         "fezzle-fighter", name);
}

std::string user_data_path(const char* name) {
    return xdg_file_path(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), ".local/share",
                         "fezzle-fighter", name);
}

FileRead read_small_file(const std::string& path, size_t limit, std::string& text,
                         std::string& error) {
    text.clear();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        if (errno == ENOENT)
            return FileRead::Missing;
        error = path + ": " + std::strerror(errno);
        return FileRead::Failed;
    }
    // One byte past the limit tells a file at the limit from a larger one.
    text.resize(limit + 1);
    size_t got = std::fread(text.data(), 1, text.size(), file);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        text.clear();
        error = path + ": read error";
        return FileRead::Failed;
    }
    // With limit 100, a 100-byte file gives got 100 and is read; any larger file gives 101 and is
    // too large.
    if (got > limit) {
        text.clear();
        return FileRead::TooLarge;
    }
    text.resize(got);
    return FileRead::Read;
}

bool write_file_atomically(const std::string& path, const std::string& text, std::string& error) {
    if (!make_folders(folder_of(path), error))
        return false;
    std::string temporary = path + ".XXXXXX";
    // mkstemp replaces the XXXXXX in the buffer in place, so temporary then names the file it
    // opened.
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = temporary + ": " + std::strerror(errno);
        return false;
    }
    bool ok = write_all(fd, text) && ::fsync(fd) == 0;
    // errno is kept before close, which may change it, so a write or fsync failure reports its own
    // cause; when only rename fails, errno is rename's.
    int saved_errno = errno;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    error = path + ": " + std::strerror(ok ? errno : saved_errno);
    ::unlink(temporary.c_str());
    return false;
}
