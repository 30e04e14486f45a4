// One table per program gives both its "--help" text and its manual page:
// every entry shows in both, the manual page is roff that prints what the
// table says, and the game's manual lists every key its settings file holds.
#include "app/game_manual.h"
#include "app/headless/sim_manual.h"
#include "game/settings_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Words of `text` in order, whatever the spacing and line breaks.
std::string words(const std::string& text) {
    // Each word is followed by one space, so "a  b\nc" becomes "a b c " and empty text gives an
    // empty string; joining two results keeps exactly one space between their words.
    std::istringstream in(text);
    std::string word, out;
    while (in >> word)
        out += word + " ";
    return out;
}

// Removes the backslash of each roff "\-" escape so the page can be searched for the table's plain
// hyphens.
std::string roff_text(std::string text) {
    // After the erase, the search resumes at the hyphen left behind. For example, "\-\-x" becomes
    // "-\-x" and then "--x".
    for (size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at))
        text.erase(at, 1);
    return text;
}

// Both game build variants and the headless sim, so every program's table goes through the same
// checks.
std::vector<ProgramManual> manuals() {
    return {game_manual(BuildVariant::Overlay, "fezzle-fighter"),
            game_manual(BuildVariant::Single, "ShurivexSingle"), sim_manual("fezzle-fighter-sim")};
}

TEST(ProgramManual, EveryEntryIsInTheManualPageAndTheHelpUnlessManualOnly) {
    for (const ProgramManual& manual : manuals()) {
        const std::string usage = words(format_usage(manual));
        const std::string page = format_man_page(manual, "1.2.3", "2026-12-12");
        const std::string page_text = roff_text(page);
        // Searching back from position 0 only matches at the start, so this checks that the page
        // opens with its .TH title line.
        EXPECT_EQ(page.rfind(".TH ", 0), 0u);
        // The version and date passed above must reach the title line, after manual section 6.
        EXPECT_NE(page.find(" 6 2026-12-12 \"Fezzle Fighter 1.2.3\""), std::string::npos);
        EXPECT_NE(page_text.find(".SH NAME\n" + manual.name + " - " + manual.summary + "\n"),
                  std::string::npos)
            << page;
        for (const ManualSection& section : manual.sections) {
            for (const ManualEntry& entry : section.entries) {
                EXPECT_NE(page_text.find(".TP\n.B " + entry.term + "\n" + entry.text + "\n"),
                          std::string::npos)
                    << manual.name << ": " << entry.term;
                // Both sides go through words(), so the usage may wrap and indent an entry however
                // it likes, as long as the term's words are followed directly by the text's words.
                const bool in_usage =
                    usage.find(words(entry.term) + words(entry.text)) != std::string::npos;
                // A manual-only entry must be missing from the usage, and every other entry must
                // be present.
                EXPECT_EQ(in_usage, !section.manual_only) << manual.name << ": " << entry.term;
            }
        }
    }
}

TEST(ProgramManual, ThePageHasNoTextLineRoffWouldTakeForARequest) {
    // The description has a backslash, a line starting with a dot and a line starting with a
    // quote. roff would read the last two as requests.
    ProgramManual manual{"tool", "does things", {"[-x]"}, "A \\ backslash.\n.dot\n'quote", {}};
    manual.sections.push_back({"Options", "", {{"-x", ".starts with a dot"}}});
    const std::string page = format_man_page(manual, "1", "2026-01-01");
    // The backslash becomes \e, each line break becomes .br, and a leading dot or quote is
    // shielded with \&.
    EXPECT_NE(page.find("A \\e backslash.\n.br\n\\&.dot\n.br\n\\&'quote\n"), std::string::npos)
        << page;
    // The term's hyphen is escaped as \- and the entry text's leading dot is shielded as well.
    EXPECT_NE(page.find(".B \\-x\n\\&.starts with a dot\n"), std::string::npos) << page;
}

TEST(ProgramManual, TheUsageWrapsWithinEightyColumnsKeepingEveryWord) {
    for (const ProgramManual& manual : manuals()) {
        const std::string usage = format_usage(manual);
        std::istringstream lines(usage);
        std::string line;
        while (std::getline(lines, line))
            EXPECT_LE(line.size(), 80u) << line;
        // Wrapping may move line breaks but must keep every word of the description, in order.
        EXPECT_NE(words(usage).find(words(manual.description)), std::string::npos);
    }
}

TEST(ProgramManual, TheGamesManualListsEveryKeyOfTheSettingsFile) {
    const ProgramManual manual = game_manual(BuildVariant::Release, "fezzle-fighter");
    std::string listed;
    for (const ManualSection& section : manual.sections)
        if (section.title == "Settings keys")
            for (const ManualEntry& entry : section.entries)
                listed += " " + entry.term + " ";
    std::istringstream file(format_settings(SavedSettings{}));
    std::string line;
    int keys = 0;
    while (std::getline(file, line)) {
        // Blank lines and # comment lines hold no key.
        if (line.empty() || line[0] == '#')
            continue;
        // The key runs up to the first space, or to the end of a line that has no space.
        const std::string key = line.substr(0, line.find(' '));
        EXPECT_NE(listed.find(" " + key + " "), std::string::npos) << key;
        ++keys;
    }
    // Requiring more than ten keys keeps a near-empty settings text from passing the loop
    // unchecked.
    EXPECT_GT(keys, 10);
}

} // namespace
