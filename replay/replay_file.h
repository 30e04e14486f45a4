// The text form of a replay, small enough to keep in git and read in a diff:
//
//   fezzle-replay 1              format and version
//   level 4                      the level number (0: a --file level)
//   seed 42                      the game's random seed
//   level-hash 8c3f0e2a51d6b7e4  FNV-1a 64 of the level's text bytes
//   bot fight                    the bot that played it
//   texture-quality 2            (version 2) the texture quality played at
//   bindings 30,33,...           (version 2) the play actions' control codes
//   frames 3600                  how many frames the lines below hold
//   12 @812,455 S k29            a repeat count, then the frame's controls
//
// Every line ends with a line feed and holds printable ASCII only; the frame
// lines' controls are described in replay_line.h. The reader is bounded by the
// text's length and checks every number against its range.
#pragma once

#include "replay/replay.h"

#include <cstddef>
#include <string>

// Version 1: the runner's (and "-record"'s) lockstep frames; version 2: the
// player's own play, whose frames carry their timing and rooms (replay.h).
inline constexpr int32_t REPLAY_VERSION = 2;
// The highest level number a header names: the last built-in level (the
// game holds it to its level table, app/game_replay.cpp).
inline constexpr int32_t MAX_REPLAY_LEVEL = 20;
// The largest replay file read: far above five minutes of any level (a few
// hundred KiB), small enough that its frames fit in memory many times over.
inline constexpr size_t MAX_REPLAY_BYTES = 16u << 20;

// Reads the text in bytes[0 ... size). On anything bad writes why (with the
// line number) into `error` and returns false; `replay` is then unspecified.
bool parse_replay(const char* bytes, size_t size, Replay& replay, std::string& error);

std::string format_replay(const Replay& replay);

// The file read whole (at most MAX_REPLAY_BYTES) and parsed; the error names the file.
bool read_replay_file(const std::string& path, Replay& replay, std::string& error);
bool write_replay_file(const std::string& path, const Replay& replay, std::string& error);
