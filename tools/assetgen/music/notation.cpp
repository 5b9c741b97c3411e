/*
 * Turns the melody and chord text into Score notes and chord spans. tokens splits the text.
 * readPitchClass and readDuration each consume part of a token through a cursor passed by
 * reference, so each starts where the previous one stopped. addMelody and parseChords walk the
 * tokens with a running beat and record every mistake in the score's problems instead of stopping.
 * A token with a bad pitch or chord is skipped without moving the beat.
 */
#include "tools/assetgen/music/notation.h"

#include <cctype>
#include <cstdlib>
#include <cstdint>
#include <string>

namespace assetgen::music {

namespace {

std::vector<std::string_view> tokens(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t i = 0;
    while (i < text.size()) {
        // Runs of spaces and '|' count as one separator, so "e4q||f4q" gives two tokens. An empty
        // token is never produced, which is why callers can read token[0] without a check.
        while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == '|')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '|') {
            ++i;
        }
        if (i > start) {
            result.push_back(text.substr(start, i - start));
        }
    }
    return result;
}

std::optional<int> pitchClass(char letter) {
    switch (letter) {
    case 'c': return 0;
    case 'd': return 2;
    case 'e': return 4;
    case 'f': return 5;
    case 'g': return 7;
    case 'a': return 9;
    case 'b': return 11;
    default: return std::nullopt;
    }
}

// Reads a pitch class with accidentals from the front of `text`, advancing `pos`.
std::optional<int> readPitchClass(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) {
        return std::nullopt;
    }
    std::optional<int> pc = pitchClass(static_cast<char>(std::tolower(static_cast<unsigned char>(text[pos]))));
    if (!pc) {
        return std::nullopt;
    }
    ++pos;
    // Each '#' raises the pitch a semitone and each 'b' lowers it one, so "c##" gives 2 and "ebb"
    // gives 2.
    while (pos < text.size() && (text[pos] == '#' || text[pos] == 'b')) {
        *pc += text[pos] == '#' ? 1 : -1;
        ++pos;
    }
    // Adding 12 before the modulo keeps a flat below C in range: "cb" gives -1, which becomes 11.
    return (*pc + 12) % 12;
}

// Duration letters, with an optional trailing dot; nothing when there are no letters.
std::optional<double> readDuration(std::string_view text, std::size_t& pos, bool& bad) {
    double beats = 0.0;
    bool any = false;
    while (pos < text.size()) {
        const char c = text[pos];
        double add = 0.0;
        switch (c) {
        case 'w': add = 4.0; break;
        case 'h': add = 2.0; break;
        case 'q': add = 1.0; break;
        case 'e': add = 0.5; break;
        case 's': add = 0.25; break;
        // A third of a beat lets three 't' letters add up to exactly one beat.
        case 't': add = 1.0 / 3.0; break;
        default: break;
        }
        // Any character that is not a duration letter ends the run of letters.
        if (add == 0.0) {
            break;
        }
        beats += add;
        any = true;
        ++pos;
    }
    // The dot multiplies the whole sum: "q." is 1.5 beats and "hq." is (2 + 1) × 1.5 = 4.5.
    if (pos < text.size() && text[pos] == '.') {
        beats *= 1.5;
        ++pos;
    }
    // Leftover text flags the token as bad but still returns the letters already read. For
    // example, "q5" yields 1 beat with bad set.
    if (pos != text.size()) {
        bad = true;
    }
    return any ? std::optional<double>(beats) : std::nullopt;
}

} // namespace

std::optional<int> keyOf(std::string_view name) {
    std::size_t pos = 0;
    // Flats are written after the letter, so "b" alone is the note B and "bb" is B flat.
    const std::optional<int> pc = readPitchClass(name, pos);
    // Exactly one octave digit is read right after the accidentals.
    if (!pc || pos >= name.size() || !std::isdigit(static_cast<unsigned char>(name[pos]))) {
        return std::nullopt;
    }
    const int octave = name[pos] - '0';
    // The accidental may have crossed an octave boundary (cb, b#): count from the letter's own octave.
    const int letterClass = *pitchClass(static_cast<char>(std::tolower(static_cast<unsigned char>(name[0]))));
    // Folds the shift into -6..6 so that an accidental crosses the octave. "cb4" has pc 11 and
    // letter 0, so shift 11 becomes -1 and the key is 60 - 1 = 59. "b#3" gives shift -11, which
    // becomes +1, for 48 + 11 + 1 = 60.
    int shift = *pc - letterClass;
    if (shift > 6) {
        shift -= 12;
    } else if (shift < -6) {
        shift += 12;
    }
    // For "c4" this is 12 × 5 + 0 = 60.
    return 12 * (octave + 1) + letterClass + shift;
}

double addMelody(Score& score, int channel, double startBeat, std::string_view melody, int velocity, int transpose,
    double legato) {
    double beat = startBeat;
    double duration = 1.0;
    for (std::string_view token : tokens(melody)) {
        std::size_t pos = 0;
        std::optional<int> key;
        // A rest has no key, so it pushes no note, but its duration still moves the beat.
        if (token[0] == 'r') {
            pos = 1;
        } else {
            // Letter, accidentals, one octave digit.
            std::size_t end = 1;
            // Assumes the letter sits at index 0. The prefix of accidentals plus one digit goes to
            // keyOf, and everything after it is read as the duration.
            while (end < token.size() && (token[end] == '#' || token[end] == 'b')) {
                ++end;
            }
            if (end < token.size() && std::isdigit(static_cast<unsigned char>(token[end]))) {
                ++end;
            }
            key = keyOf(token.substr(0, end));
            if (!key) {
                score.problems.push_back(score.file + ": bad note '" + std::string(token) + "'");
                continue;
            }
            pos = end;
        }
        bool bad = false;
        // A token without duration letters keeps the previous duration, which is one beat before
        // any token sets it.
        if (const std::optional<double> d = readDuration(token, pos, bad)) {
            duration = *d;
        }
        if (bad) {
            score.problems.push_back(score.file + ": bad duration in '" + std::string(token) + "'");
        }
        if (key) {
            // The note sounds for duration × legato while the beat advances by the full duration.
            // A quarter at 0.92 therefore leaves a gap of 0.08 beats before the next note.
            score.notes.push_back({beat, duration * legato, channel, *key + transpose, velocity});
        }
        beat += duration;
    }
    return beat;
}

std::vector<ChordSpan> parseChords(Score& score, std::string_view progression, double startBeat) {
    std::vector<ChordSpan> spans;
    double beat = startBeat;
    for (std::string_view token : tokens(progression)) {
        std::size_t pos = 0;
        // Only the first letter is lowered, so "Bb" reads as B flat (10). The quality is then
        // taken from the original token after the cursor, so "Bbm" gives root 10 with quality "m".
        std::string upper(token);
        upper[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(upper[0])));
        const std::optional<int> root = readPitchClass(upper, pos);
        double length = score.beatsPerBar;
        std::string_view rest = token.substr(pos);
        if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
            // "C:2" lasts 2 beats. Text that strtod cannot parse gives 0, which is rejected below.
            length = std::strtod(std::string(rest.substr(colon + 1)).c_str(), nullptr);
            rest = rest.substr(0, colon);
        }
        std::vector<int> intervals;
        if (rest.empty()) {
            intervals = {0, 4, 7};
        } else if (rest == "m") {
            intervals = {0, 3, 7};
        } else if (rest == "7") {
            intervals = {0, 4, 7, 10};
        } else if (rest == "m7") {
            intervals = {0, 3, 7, 10};
        } else if (rest == "maj7") {
            intervals = {0, 4, 7, 11};
        } else if (rest == "dim") {
            intervals = {0, 3, 6};
        } else if (rest == "sus4") {
            intervals = {0, 5, 7};
        } else if (rest == "5") {
            intervals = {0, 7};
        }
        // The negated comparison also rejects a NaN length. A skipped chord does not advance the
        // beat, so every later chord moves earlier.
        if (!root || intervals.empty() || !(length > 0.0)) {
            score.problems.push_back(score.file + ": bad chord '" + std::string(token) + "'");
            continue;
        }
        spans.push_back({beat, length, {*root, intervals}});
        beat += length;
    }
    return spans;
}

} // namespace assetgen::music
