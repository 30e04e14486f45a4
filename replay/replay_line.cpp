/*
 * Writes a frame's ReplayControls as the space-separated tokens of a replay line, and reads them
 * back. format_controls spells each control by its kind and joins a run of Room controls into one
 * token. parse_controls splits the text at single spaces and passes each token to read_token,
 * whose helpers check every number against its range through NumberReader_c. It rejects any token
 * whose rank is not above the one before it, so no control appears twice and the order is fixed.
 */
#include "replay/replay_line.h"

#include "replay/replay_number.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>

namespace {

// Where a control stands in a line: the line's tokens must climb strictly, so
// none is written twice and every frame has exactly one text.
uint32_t rank(const ReplayControl& c) {
    // Kinds before PadPresent rank by kind, then by code: a Key with index 30 ranks 10 << 8 | 30 =
    // 2590. Pad kinds rank by pad first, so pad 1's button 12 ranks (13 + 1) << 16 | 1 << 8 | 12 =
    // 917772. That is above every pad 0 control and above every non-pad one, all of which stay
    // under 13 << 8.
    const uint32_t kind = static_cast<uint32_t>(c.kind);
    if (c.kind < ReplayKind::PadPresent)
        return kind << 8 | c.index;
    const uint32_t in_pad = kind - static_cast<uint32_t>(ReplayKind::PadPresent);
    return (static_cast<uint32_t>(ReplayKind::PadPresent) + c.pad) << 16 | in_pad << 8 | c.index;
}

// The attribute lets the compiler check each call's arguments against its printf format.
void append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void append(std::string& out, const char* format, ...) {
    char text[64];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    // A result of 64 or more would be cut to the 63 characters vsnprintf left in text, and a
    // negative length (an encoding error) appends nothing.
    if (length > 0)
        out.append(text, static_cast<size_t>(std::min<int>(length, sizeof(text) - 1)));
}

void append_held(std::string& out, char letter, const ReplayControl& c) {
    append(out, "%c%d", letter, c.index);
    // A value of 1 is left out, so a plain held key is written "k30" and one held at 2 is "k30=2".
    if (c.byte != 1)
        append(out, "=%d", c.byte);
}

// The held value after a button or key code: "=V" with V 1 ... 255, or nothing for 1.
bool read_held_value(NumberReader_c& reader, ReplayControl& c) {
    // The default is set first, so a token without "=" means held at 1. "=0" is refused because
    // append_controls never writes a zero held value.
    c.byte = 1;
    if (!reader.skip('='))
        return true;
    int64_t value = 0;
    if (!reader.integer(1, 255, value))
        return false;
    c.byte = static_cast<uint8_t>(value);
    return true;
}

bool read_code(NumberReader_c& reader, int64_t low, int64_t high, ReplayControl& c) {
    int64_t code = 0;
    if (!reader.integer(low, high, code))
        return false;
    c.index = static_cast<uint8_t>(code);
    return true;
}

bool read_axis(NumberReader_c& reader, ReplayControl& c) {
    // The axis index must be 0 ... INPUT_AXIS_COUNT - 1 and be followed by "="; the reading's
    // bound is passed on to NumberReader_c::real.
    if (!read_code(reader, 0, INPUT_AXIS_COUNT - 1, c) || !reader.skip('='))
        return false;
    return reader.real(MAX_REPLAY_AXIS, c.axis);
}

bool read_pair(NumberReader_c& reader, int64_t low, int64_t high, ReplayControl& c) {
    int64_t x = 0;
    int64_t y = 0;
    // Both numbers share one range and are joined by one comma, as in "@812,455".
    // MAX_REPLAY_POSITION fits in int32_t, so the casts keep the values.
    if (!reader.integer(low, high, x) || !reader.skip(',') || !reader.integer(low, high, y))
        return false;
    c.x = static_cast<int32_t>(x);
    c.y = static_cast<int32_t>(y);
    return true;
}

// A pad's own tokens after "pP": nothing (present), "bN[=V]" or "aI=F".
bool read_pad_control(NumberReader_c& reader, ReplayControl& c) {
    // Nothing after the pad number means the token was only "pP": the pad is present.
    if (reader.at_end()) {
        c.kind = ReplayKind::PadPresent;
        return true;
    }
    if (reader.skip('b')) {
        c.kind = ReplayKind::PadButton;
        return read_code(reader, FIRST_BUTTON_CODE, LAST_BUTTON_CODE, c) &&
               read_held_value(reader, c);
    }
    // Any letter other than 'b' or 'a' fails at skip('a'), so the kind set here only survives a
    // good axis token.
    c.kind = ReplayKind::PadAxis;
    return reader.skip('a') && read_axis(reader, c);
}

bool read_number(NumberReader_c& reader, int64_t low, int64_t high, int32_t& value) {
    int64_t read = 0;
    if (!reader.integer(low, high, read))
        return false;
    value = static_cast<int32_t>(read);
    return true;
}

// "rN,N,...": the rooms in the order taken, each one control; the first is
// in `c`, the rest go straight onto `controls`.
bool read_rooms(NumberReader_c& reader, ReplayControl& c, std::vector<ReplayControl>& controls) {
    // For "r5,6,105", c.x becomes 5, then copies of c holding 6 and 105 go onto `controls` as
    // count climbs to 3. A list longer than MAX_REPLAY_ROOMS_A_FRAME fails. parse_controls does
    // not rank the copies.
    c.kind = ReplayKind::Room;
    if (!read_number(reader, 0, MAX_REPLAY_ROOM, c.x))
        return false;
    size_t count = 1;
    while (reader.skip(',')) {
        ReplayControl next = c;
        if (++count > MAX_REPLAY_ROOMS_A_FRAME || !read_number(reader, 0, MAX_REPLAY_ROOM, next.x))
            return false;
        controls.push_back(next);
    }
    return true;
}

// One token, whole: false when it is not one of the line's controls. Only
// the rooms' token makes more than one control (onto `more`).
bool read_token(NumberReader_c& reader, ReplayControl& c, std::vector<ReplayControl>& more) {
    // The reset clears whatever the previous token left, so the unused fields hold their defaults
    // and operator== matches what append_controls builds.
    c = ReplayControl{};
    const char letter = reader.take();
    switch (letter) {
    case 'R':
        c.kind = ReplayKind::Restart;
        return true;
    case 't':
        c.kind = ReplayKind::FrameTime;
        return read_number(reader, 0, MAX_REPLAY_FRAME_MICROS, c.x);
    case 'v':
        c.kind = ReplayKind::ViewSize;
        return read_pair(reader, 1, MAX_REPLAY_POSITION, c);
    case 'r':
        return read_rooms(reader, c, more);
    case 'S':
        c.kind = ReplayKind::Shift;
        return true;
    case 'C':
        c.kind = ReplayKind::Control;
        return true;
    case '@':
        c.kind = ReplayKind::Cursor;
        return read_pair(reader, -MAX_REPLAY_POSITION, MAX_REPLAY_POSITION, c);
    case '#':
        c.kind = ReplayKind::ClientSize;
        return read_pair(reader, 0, MAX_REPLAY_POSITION, c);
    // After '-', only "k" or "m" is accepted. The kind is set to MouseAbsent before the check, but
    // a failed check makes the whole token bad.
    case '-':
        if (reader.skip('k')) {
            c.kind = ReplayKind::KeyboardAbsent;
            return true;
        }
        c.kind = ReplayKind::MouseAbsent;
        return reader.skip('m');
    case 'k':
        c.kind = ReplayKind::Key;
        return read_code(reader, FIRST_KEY_CODE, LAST_KEY_CODE, c) && read_held_value(reader, c);
    case 'b':
        c.kind = ReplayKind::MouseButton;
        return read_code(reader, FIRST_BUTTON_CODE, LAST_BUTTON_CODE, c) &&
               read_held_value(reader, c);
    case 'a':
        c.kind = ReplayKind::MouseAxis;
        return read_axis(reader, c);
    // The pad number comes first and must be below INPUT_PAD_COUNT; what follows it decides
    // presence, button or axis, as in "p1b12=3".
    case 'p': {
        int64_t pad = 0;
        if (!reader.integer(0, INPUT_PAD_COUNT - 1, pad))
            return false;
        c.pad = static_cast<uint8_t>(pad);
        return read_pad_control(reader, c);
    }
    default:
        return false;
    }
}

} // namespace

void format_controls(const ReplayControl* first, size_t count, std::string& out) {
    for (size_t i = 0; i < count; ++i) {
        const ReplayControl& c = first[i];
        // The rooms of a frame share one token: "r5,6,105".
        if (c.kind == ReplayKind::Room && i > 0 && first[i - 1].kind == ReplayKind::Room) {
            // Only the first Room of a run gets the space and the "r"; each one after it adds
            // ",N", which read_rooms reads back as separate controls in the same order.
            append(out, ",%" PRId32, c.x);
            continue;
        }
        out += ' ';
        switch (c.kind) {
        case ReplayKind::Restart:
            out += 'R';
            break;
        case ReplayKind::FrameTime:
            append(out, "t%" PRId32, c.x);
            break;
        case ReplayKind::ViewSize:
            append(out, "v%" PRId32 ",%" PRId32, c.x, c.y);
            break;
        case ReplayKind::Room:
            append(out, "r%" PRId32, c.x);
            break;
        case ReplayKind::Cursor:
            append(out, "@%" PRId32 ",%" PRId32, c.x, c.y);
            break;
        case ReplayKind::ClientSize:
            append(out, "#%" PRId32 ",%" PRId32, c.x, c.y);
            break;
        case ReplayKind::Shift:
            out += 'S';
            break;
        case ReplayKind::Control:
            out += 'C';
            break;
        case ReplayKind::KeyboardAbsent:
            out += "-k";
            break;
        case ReplayKind::MouseAbsent:
            out += "-m";
            break;
        case ReplayKind::Key:
            append_held(out, 'k', c);
            break;
        case ReplayKind::MouseButton:
            append_held(out, 'b', c);
            break;
        case ReplayKind::MouseAxis:
            // Nine significant digits are enough to give back any finite float exactly, so 0.5f on
            // axis 3 is written "a3=0.5" and reads back with the same bits.
            append(out, "a%d=%.9g", c.index, static_cast<double>(c.axis));
            break;
        case ReplayKind::PadPresent:
            append(out, "p%d", c.pad);
            break;
        case ReplayKind::PadButton:
            // A pad button is the pad's prefix followed by the same bN[=V] a mouse button uses, as
            // in "p1b12=3".
            append(out, "p%d", c.pad);
            append_held(out, 'b', c);
            break;
        case ReplayKind::PadAxis:
            append(out, "p%da%d=%.9g", c.pad, c.index, static_cast<double>(c.axis));
            break;
        }
    }
}

bool parse_controls(const char* begin, const char* end, std::vector<ReplayControl>& controls,
                    std::string& error) {
    const char* p = begin;
    bool first = true;
    std::vector<ReplayControl> more;
    uint32_t last_rank = 0;
    while (p < end) {
        // Each token must be preceded by exactly one space, so a double space or a space at the
        // very end fails here. An empty range returns true and adds no controls.
        if (*p != ' ' || p + 1 >= end || p[1] == ' ') {
            error = "controls are separated by single spaces";
            return false;
        }
        const char* token = ++p;
        while (p < end && *p != ' ')
            ++p;
        // The reader sees only this token, so at_end() proves the whole token was used. For
        // example, "k30x" reads k30, finds no "=", and fails there.
        NumberReader_c reader(token, p);
        ReplayControl control;
        more.clear();
        if (!read_token(reader, control, more) || !reader.at_end()) {
            error = "bad control " + quoted_excerpt(token, p);
            return false;
        }
        // The first token is not compared because Restart ranks 0, equal to the starting
        // last_rank. " S @1,2" fails here: Shift ranks 1536 and Cursor ranks 1024.
        if (!first && rank(control) <= last_rank) {
            error = "control " + quoted_excerpt(token, p) + " is repeated or out of order";
            return false;
        }
        first = false;
        last_rank = rank(control);
        // Controls are pushed as each token passes, so after a failure `controls` holds the tokens
        // read before the bad one.
        controls.push_back(control);
        controls.insert(controls.end(), more.begin(), more.end());
    }
    return true;
}
