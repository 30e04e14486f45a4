// What a program says about itself, written once: its "--help" text and its
// section 6 manual page are both printed from this, so they cannot tell the
// player different things. The game's and the runner's are made in
// app/game_manual.cpp and app/headless/sim_manual.cpp; the manual pages are
// printed at build time by fezzle-manpage (app/entry/fezzle_manpage.cpp).
// Pure; any thread.
#pragma once

#include <string>
#include <vector>

// One line of a list: what to type or press, and what it does.
struct ManualEntry {
    std::string term;
    std::string text;
};

struct ManualSection {
    std::string title;     // "Options", "Game pad", ...
    std::string paragraph; // said before the entries; may be empty
    std::vector<ManualEntry> entries;
    // The column where the entries' texts start in the "--help" text.
    int text_column = 14;
    // A long reference list only the manual page carries.
    bool manual_only = false;
};

struct ProgramManual {
    std::string name;    // as the player types it
    std::string summary; // the manual's one-line NAME, lower case
    // The ways to call it, each without the name: "[options]".
    std::vector<std::string> synopsis;
    std::string description;
    std::vector<ManualSection> sections;
};

// The "--help" text: the usage lines, the description and every section not
// marked manual_only, wrapped to 80 columns.
std::string format_usage(const ProgramManual& manual);

// The manual page in roff (man(7)) for section 6, with every section.
// `date` is the release's, YYYY-MM-DD, so the same sources give the same page.
std::string format_man_page(const ProgramManual& manual, const std::string& version,
                            const std::string& date);
