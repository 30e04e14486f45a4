/*
 * Reads and writes the replay text: a header of one named line each (the magic word with the
 * format version, level, seed, level hash, bot, for version 2 texture quality and bindings, then
 * the frame count), then one line per run, a repeat count followed by its controls. LineWalker_c
 * hands out lines one at a time, each header helper takes exactly one line in that fixed order,
 * and read_frame_line turns every later line into a run. format_replay writes the same order back.
 */
#include "replay/replay_file.h"

#include "replay/replay_line.h"
#include "replay/replay_number.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const char* const MAGIC = "fezzle-replay ";

// The text's lines one at a time, each without its line feed.
class LineWalker_c {
  public:
    LineWalker_c(const char* bytes, size_t size) : p(bytes), end(bytes + size) {}

    bool done() const { return p >= end; }
    int number() const { return line; }

    // The line number rises before any check, so every error names the line that failed, including
    // a line past the end.
    bool next(const char*& begin, const char*& stop, std::string& error) {
        ++line;
        if (p >= end) {
            error = where() + "the file ends early";
            return false;
        }
        const void* feed = std::memchr(p, '\n', static_cast<size_t>(end - p));
        // Every line, the last one too, must end in a line feed.
        if (feed == nullptr) {
            error = where() + "no line feed at the end of the file";
            return false;
        }
        begin = p;
        stop = static_cast<const char*>(feed);
        p = stop + 1;
        for (const char* c = begin; c < stop; ++c) {
            // Only bytes from space to tilde pass: a carriage return from CRLF line ends, a tab or
            // any byte from 128 on stops the read here, whether char is signed or not.
            if (*c < ' ' || *c > '~') {
                char text[64];
                std::snprintf(text, sizeof(text), "byte 0x%02x at column %d is not printable text",
                              static_cast<unsigned char>(*c), static_cast<int>(c - begin) + 1);
                error = where() + text;
                return false;
            }
        }
        return true;
    }

    std::string where() const { return "line " + std::to_string(line) + ": "; }

  private:
    const char* p;
    const char* end;
    int line = 0;
};

// A header line "<name> <value>": the reader is left at the value.
bool header_line(LineWalker_c& lines, const char* name, NumberReader_c& reader,
                 std::string& error) {
    const char* begin = nullptr;
    const char* stop = nullptr;
    if (!lines.next(begin, stop, error))
        return false;
    const size_t length = std::strlen(name);
    // The line must be longer than the name, match it and have a space right after it: so "level"
    // alone fails, and a "level-hash" line does not pass for "level".
    if (static_cast<size_t>(stop - begin) <= length || std::memcmp(begin, name, length) != 0 ||
        begin[length] != ' ') {
        error =
            lines.where() + "expected \"" + name + " ...\", found " + quoted_excerpt(begin, stop);
        return false;
    }
    reader = NumberReader_c(begin + length + 1, stop);
    return true;
}

bool header_number(LineWalker_c& lines, const char* name, int64_t low, int64_t high, int64_t& value,
                   std::string& error) {
    NumberReader_c reader(nullptr, nullptr);
    if (!header_line(lines, name, reader, error))
        return false;
    // The whole value must be one integer within low ... high, with nothing after it.
    if (!reader.integer(low, high, value) || !reader.at_end()) {
        error = lines.where() + name + " needs a number from " + std::to_string(low) + " to " +
                std::to_string(high);
        return false;
    }
    return true;
}

bool read_version(LineWalker_c& lines, int64_t& version, std::string& error) {
    const char* begin = nullptr;
    const char* stop = nullptr;
    if (!lines.next(begin, stop, error))
        return false;
    const size_t length = std::strlen(MAGIC);
    // Only the prefix is compared here; the version number follows it directly on the same line.
    if (static_cast<size_t>(stop - begin) < length || std::memcmp(begin, MAGIC, length) != 0) {
        error = "line 1: not a replay of this game (it starts with \"" + std::string(MAGIC) +
                std::to_string(REPLAY_VERSION) + "\")";
        return false;
    }
    NumberReader_c reader(begin + length, stop);
    // A number that parses but lies outside 1 ... REPLAY_VERSION gets its own message below.
    if (!reader.integer(0, 999999, version) || !reader.at_end()) {
        error = "line 1: the format version must be a number";
        return false;
    }
    if (version < 1 || version > REPLAY_VERSION) {
        error = "line 1: replay format version " + std::to_string(version) +
                "; this game reads versions 1 to " + std::to_string(REPLAY_VERSION);
        return false;
    }
    return true;
}

// "bindings N,N,...": the play actions' codes in their order, each one that
// can be bound and none twice, as the controls page leaves them.
bool read_bindings(LineWalker_c& lines, KeyBindings& bindings, std::string& error) {
    NumberReader_c reader(nullptr, nullptr);
    if (!header_line(lines, "bindings", reader, error))
        return false;
    // Codes are read into a copy, so the caller's bindings change only when the whole line is
    // accepted.
    KeyBindings read;
    for (size_t i = 0; i < read.codes.size(); ++i) {
        int64_t code = 0;
        // Every code after the first needs a comma before it, and each must be 0 ... 255 and
        // bindable.
        if ((i > 0 && !reader.skip(',')) || !reader.integer(0, 255, code) ||
            !is_bindable(static_cast<InputCode>(code))) {
            error = lines.where() + "bindings needs " + std::to_string(read.codes.size()) +
                    " control codes that can be bound, separated by commas";
            return false;
        }
        read.codes[i] = static_cast<InputCode>(code);
    }
    // Every pair of codes is compared, so any code used twice is refused.
    for (size_t i = 0; i < read.codes.size(); ++i)
        for (size_t j = i + 1; j < read.codes.size(); ++j)
            if (read.codes[i] == read.codes[j]) {
                error = lines.where() + "bindings gives one control to two actions";
                return false;
            }
    if (!reader.at_end()) {
        error = lines.where() + "bindings has more codes than actions";
        return false;
    }
    bindings = read;
    return true;
}

bool read_hash(LineWalker_c& lines, uint64_t& hash, std::string& error) {
    NumberReader_c reader(nullptr, nullptr);
    if (!header_line(lines, "level-hash", reader, error))
        return false;
    if (!reader.hex64(hash) || !reader.at_end()) {
        error = lines.where() + "level-hash needs 16 lowercase hexadecimal digits";
        return false;
    }
    return true;
}

bool read_bot(LineWalker_c& lines, SimBot& bot, std::string& error) {
    const char* begin = nullptr;
    const char* stop = nullptr;
    if (!lines.next(begin, stop, error))
        return false;
    const std::string line(begin, stop);
    // compare fails on a line shorter than four bytes, and the name must match exactly, so a
    // trailing space is refused.
    if (line.compare(0, 4, "bot ") != 0 || !sim_bot_from_name(line.c_str() + 4, bot)) {
        error = lines.where() + "expected \"bot idle|right|fight|play\", found " +
                quoted_excerpt(begin, stop);
        return false;
    }
    return true;
}

bool read_header(LineWalker_c& lines, Replay& replay, std::string& error) {
    int64_t version = 0;
    int64_t level = 0;
    int64_t seed = 0;
    int64_t quality = 2;
    int64_t frames = 0;
    // The header lines must come in exactly this order; level_hash and bot are stored straight
    // into the replay, the other values only once all lines pass.
    if (!read_version(lines, version, error) ||
        !header_number(lines, "level", 0, MAX_REPLAY_LEVEL, level, error) ||
        !header_number(lines, "seed", 0, UINT32_MAX, seed, error) ||
        !read_hash(lines, replay.level_hash, error) || !read_bot(lines, replay.bot, error))
        return false;
    // Version 2 is a recording of the player's own play.
    replay.live = version >= 2;
    // Version 1 replays have neither line, and their texture quality stays at the default 2.
    if (replay.live && (!header_number(lines, "texture-quality", 0, 2, quality, error) ||
                        !read_bindings(lines, replay.bindings, error)))
        return false;
    if (!header_number(lines, "frames", 1, MAX_REPLAY_FRAMES, frames, error))
        return false;
    replay.texture_quality = static_cast<int32_t>(quality);
    replay.level = static_cast<int32_t>(level);
    replay.seed = static_cast<uint32_t>(seed);
    replay.frames = frames;
    return true;
}

bool read_frame_line(LineWalker_c& lines, Replay& replay, int64_t& frames, std::string& error) {
    const char* begin = nullptr;
    const char* stop = nullptr;
    if (!lines.next(begin, stop, error))
        return false;
    NumberReader_c reader(begin, stop);
    int64_t repeat = 0;
    if (!reader.integer(1, MAX_REPLAY_REPEAT, repeat)) {
        error = lines.where() + "a frame line starts with a repeat count from 1 to " +
                std::to_string(MAX_REPLAY_REPEAT);
        return false;
    }
    // The controls start at the first space, found by scanning again from the line's start rather
    // than from the reader's position.
    const char* controls = begin;
    while (controls < stop && *controls != ' ')
        ++controls;
    const size_t first = replay.controls.size();
    if (!parse_controls(controls, stop, replay.controls, error)) {
        error = lines.where() + error;
        return false;
    }
    // Frames are summed line by line and checked against the header's count at once, so a run that
    // overshoots stops the read at its own line; the sum never exceeds MAX_REPLAY_FRAMES plus
    // MAX_REPLAY_REPEAT.
    frames += repeat;
    if (frames > replay.frames) {
        error = lines.where() + "more frames than the header's " + std::to_string(replay.frames);
        return false;
    }
    replay.runs.push_back({static_cast<int32_t>(repeat), static_cast<uint32_t>(first),
                           static_cast<uint32_t>(replay.controls.size() - first)});
    return true;
}

} // namespace

bool parse_replay(const char* bytes, size_t size, Replay& replay, std::string& error) {
    // The replay is reset first; after a failure it holds whatever was read before the error.
    replay = Replay{};
    if (size > MAX_REPLAY_BYTES) {
        error = "larger than " + std::to_string(MAX_REPLAY_BYTES >> 20) + " MiB";
        return false;
    }
    if (size == 0) {
        error = "the file is empty";
        return false;
    }
    LineWalker_c lines(bytes, size);
    if (!read_header(lines, replay, error))
        return false;
    int64_t frames = 0;
    // Every line after the header is a frame line, up to the end of the bytes.
    while (!lines.done())
        if (!read_frame_line(lines, replay, frames, error))
            return false;
    // Too many frames were caught line by line; too few can only be seen here at the end.
    if (frames < replay.frames) {
        error = "the file ends after " + std::to_string(frames) + " of the " +
                std::to_string(replay.frames) + " frames its header promises";
        return false;
    }
    return true;
}

std::string format_replay(const Replay& replay) {
    char header[256];
    // The format version written is 2 for a live replay, else 1, matching what read_header
    // expects.
    std::snprintf(header, sizeof(header),
                  "%s%d\nlevel %" PRId32 "\nseed %" PRIu32 "\nlevel-hash %016" PRIx64 "\nbot %s\n",
                  MAGIC, replay.live ? 2 : 1, replay.level, replay.seed, replay.level_hash,
                  sim_bot_name(replay.bot));
    std::string text = header;
    // A live replay's header also carries texture quality and bindings, joined by commas, before
    // the frame count.
    if (replay.live) {
        text += "texture-quality " + std::to_string(replay.texture_quality) + "\nbindings ";
        for (size_t i = 0; i < replay.bindings.codes.size(); ++i)
            text += (i > 0 ? "," : "") + std::to_string(replay.bindings.codes[i]);
        text += '\n';
    }
    text += "frames " + std::to_string(replay.frames) + "\n";
    for (const ReplayRun& run : replay.runs) {
        text += std::to_string(run.repeat);
        // Each run line is the repeat count followed by the run's controls from the shared list.
        format_controls(replay.controls.data() + run.first, run.count, text);
        text += '\n';
    }
    return text;
}

bool read_replay_file(const std::string& path, Replay& replay, std::string& error) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    // In pieces, so a small file costs little, and one byte past the limit at
    // most: parse_replay() refuses a file that long.
    std::string bytes;
    char piece[65536];
    size_t got = 0;
    // Example: once bytes holds MAX_REPLAY_BYTES + 1 the loop stops, and the last append is cut to
    // fit that size, so parse_replay sees the file as too large without the rest being read.
    while (bytes.size() <= MAX_REPLAY_BYTES &&
           (got = std::fread(piece, 1, sizeof(piece), file.get())) > 0)
        bytes.append(piece, std::min(got, MAX_REPLAY_BYTES + 1 - bytes.size()));
    // fread returning 0 means either end of file or an error; ferror tells them apart.
    if (std::ferror(file.get())) {
        error = path + ": read error";
        return false;
    }
    if (!parse_replay(bytes.data(), bytes.size(), replay, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool write_replay_file(const std::string& path, const Replay& replay, std::string& error) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    const std::string text = format_replay(replay);
    if (!file || std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() ||
        std::fflush(file.get()) != 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
