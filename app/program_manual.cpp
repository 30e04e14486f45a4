#include "app/program_manual.h"

#include <cctype>
#include <cstddef>

namespace {

// Lines of "--help" stay within an 80-column terminal.
constexpr size_t USAGE_WIDTH = 79;

// `text` broken at spaces into lines of at most USAGE_WIDTH, the first after
// `first`, the rest after `rest`; a '\n' in `text` always breaks. A word longer
// than the room stands alone on its line.
std::string wrap(const std::string& text, const std::string& first, const std::string& rest) {
    std::string out;
    std::string line = first;
    bool line_has_words = false;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find_first_of(" \n", at);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(at, end - at);
        if (!word.empty()) {
            if (line_has_words && line.size() + 1 + word.size() > USAGE_WIDTH) {
                out += line + "\n";
                line = rest;
                line_has_words = false;
            }
            line += (line_has_words ? " " : "") + word;
            line_has_words = true;
        }
        if (end < text.size() && text[end] == '\n') {
            out += line + "\n";
            line = rest;
            line_has_words = false;
        }
        at = end + 1;
    }
    if (line_has_words)
        out += line + "\n";
    return out;
}

std::string usage_entry(const ManualEntry& entry, int text_column) {
    const std::string column(static_cast<size_t>(text_column), ' ');
    std::string term = "  " + entry.term;
    // A term that leaves no gap before the column gets a line of its own.
    if (term.size() + 1 >= column.size())
        return term + "\n" + wrap(entry.text, column, column);
    term.resize(column.size(), ' ');
    return wrap(entry.text, term, column);
}

// Text as roff prints it literally: a backslash is its escape character, a
// hyphen may be set as a dash where an option's minus is meant, and a line
// starting with a dot or an apostrophe would be read as a request.
std::string roff(const std::string& text) {
    std::string out;
    bool line_start = true;
    for (char c : text) {
        if (line_start && (c == '.' || c == '\''))
            out += "\\&";
        line_start = false;
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else if (c == '\n') {
            out += "\n.br\n";
            line_start = true;
        } else {
            out += c;
        }
    }
    return out;
}

std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::string format_usage(const ProgramManual& manual) {
    std::string out;
    for (size_t i = 0; i < manual.synopsis.size(); ++i) {
        const std::string lead = (i == 0 ? "Usage: " : "       ") + manual.name + " ";
        out += wrap(manual.synopsis[i], lead, std::string(lead.size(), ' '));
    }
    out += "\n" + wrap(manual.description, "", "");
    for (const ManualSection& section : manual.sections) {
        if (section.manual_only)
            continue;
        out += "\n" + section.title + ":\n";
        if (!section.paragraph.empty())
            out += wrap(section.paragraph, "", "");
        for (const ManualEntry& entry : section.entries)
            out += usage_entry(entry, section.text_column);
    }
    return out;
}

std::string format_man_page(const ProgramManual& manual, const std::string& version,
                            const std::string& date) {
    std::string out = ".TH " + roff(upper(manual.name)) + " 6 " + date + " \"Fezzle Fighter " +
                      version + "\" \"Games\"\n";
    // No hyphenation: file names and options are looked up, not read.
    out += ".nh\n";
    out += ".SH NAME\n" + roff(manual.name) + " \\- " + roff(manual.summary) + "\n";
    out += ".SH SYNOPSIS\n";
    for (size_t i = 0; i < manual.synopsis.size(); ++i) {
        if (i > 0)
            out += ".br\n";
        out += ".B " + roff(manual.name) + "\n" + roff(manual.synopsis[i]) + "\n";
    }
    out += ".SH DESCRIPTION\n" + roff(manual.description) + "\n";
    for (const ManualSection& section : manual.sections) {
        out += ".SH " + roff(upper(section.title)) + "\n";
        if (!section.paragraph.empty())
            out += roff(section.paragraph) + "\n";
        for (const ManualEntry& entry : section.entries)
            out += ".TP\n.B " + roff(entry.term) + "\n" + roff(entry.text) + "\n";
    }
    return out;
}
