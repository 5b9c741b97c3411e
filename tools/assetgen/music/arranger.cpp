/*
 * Turns a list of sections into the notes of a Score. For each section, arrange parses the chord
 * string, places the melody lines, then adds pad, pattern and drum layers chosen by the section's
 * layer bits, an optional crash and three loudness swells. It then advances a running beat by the
 * section's bars. After all sections, a looping score has its notes clipped or removed so a rest
 * comes before the loop point. Every note after beat zero is then nudged off the grid. Velocity
 * and timing wobble come from hashing a note's beat, channel and key, so the same input always
 * gives the same notes.
 */
#include "tools/assetgen/music/arranger.h"

#include "tools/assetgen/music/notation.h"
#include "tools/assetgen/music/voicing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace assetgen::music {

namespace {

constexpr double kEpsilon = 1e-6;
// Melodic notes must end a full beat before the loop point; drums end half a beat before.
constexpr double kBreath = 1.0;       // beats of rest before a looping piece comes round
constexpr double kDrumBreath = 0.5;

int clampVelocity(int v) { return std::clamp(v, 1, 127); }

constexpr double kLooseness = 0.012;     // beats either way a played note may stray from the grid
constexpr double kDrumLooseness = 0.006;

// The beat is quantised to 1/96, so tiny floating-point differences hash alike. The multiplies and
// xor-shifts mix the bits, and salt separates the velocity and timing streams.
std::uint32_t hashOf(double beat, int channel, int key, std::uint32_t salt) {
    std::uint32_t h = static_cast<std::uint32_t>(std::lround(beat * 96.0)) * 2654435761u;
    h ^= static_cast<std::uint32_t>(channel * 97 + key) * 40503u + salt;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return h;
}

// A small deterministic wobble of loudness so repeated figures do not sound mechanical.
int humanise(double beat, int channel, int key) { return static_cast<int>(hashOf(beat, channel, key, 0u) % 13u) - 6; }

// A small deterministic push or drag of a note against the beat, -1..1.
double looseness(double beat, int channel, int key) {
    // % 2001 gives 0..2000, which maps to −1.000..1.000 in steps of 0.001.
    return static_cast<double>(hashOf(beat, channel, key, 0x5bd1e995u) % 2001u) / 1000.0 - 1.0;
}

// The phrases breathe: each section swells towards its climax two thirds in and eases back before the next;
// quiet sections (intros, endings) start from further down.
void addSwells(Score& score, double start, double end, int dynamics) {
    // Adds three swell points: the start, a peak of 127 at 68% of the section, and 104 just before
    // the end. For a 32-beat section with negative dynamics, the points are 88 at 0, 127 at 21.76
    // and 104 at 31.99.
    const int low = dynamics < 0 ? 88 : 102;
    score.swells.push_back({start, low});
    score.swells.push_back({start + (end - start) * 0.68, 127});
    score.swells.push_back({end - 0.01, 104});
}

// Each span is half-open, [beat, beat + length), with epsilon tolerance. The search is linear and
// returns the first match, or nullptr when no span covers the beat.
const ChordSpan* chordAt(const std::vector<ChordSpan>& spans, double beat) {
    for (const ChordSpan& span : spans) {
        if (beat + kEpsilon >= span.beat && beat < span.beat + span.length - kEpsilon) {
            return &span;
        }
    }
    return nullptr;
}

// A key shared with the previous chord is held by lengthening its existing note instead of
// striking it again. Because sounding is replaced by next for each span, a key is carried only
// across consecutive spans.
void addPad(Score& score, const PadPart& pad, const std::vector<ChordSpan>& spans, int dynamics) {
    std::vector<int> previous;
    std::map<int, std::size_t> sounding; // key -> index of its note in the score
    for (const ChordSpan& span : spans) {
        const std::vector<int> keys = voiceLead(span.chord, previous, pad.voices, pad.low, pad.high);
        std::map<int, std::size_t> next;
        for (int key : keys) {
            if (const auto held = sounding.find(key); held != sounding.end()) {
                // Indices are stored rather than pointers because push_back may reallocate
                // score.notes.
                score.notes[held->second].length += span.length;
                next[key] = held->second;
            } else {
                next[key] = score.notes.size();
                // A new note ends 0.05 beats before its span ends. Extensions add whole span
                // lengths, so a held note also stops 0.05 short of its last span.
                score.notes.push_back({span.beat, span.length - 0.05, pad.channel, key,
                    clampVelocity(pad.velocity + dynamics + humanise(span.beat, pad.channel, key))});
            }
        }
        sounding = std::move(next);
        previous = keys;
    }
}

// The symbols are: 'r' for the root at or above part.low; 'o' for an octave up; 'f' for the fifth,
// or the fourth below if the fifth passes part.high; a digit to index the voicing modulo its size.
// For example, '5' on a three-note voicing gives voicing[2].
int toneFor(char symbol, const Chord& chord, const std::vector<int>& voicing, const PatternPart& part) {
    const int root = rootIn(chord, part.low);
    switch (symbol) {
    case 'r': return root;
    case 'o': return root + 12;
    case 'f': return root + 7 <= part.high ? root + 7 : root - 5;
    default: break;
    }
    const std::size_t index = static_cast<std::size_t>(symbol - '0');
    return voicing.empty() ? root : voicing[index % voicing.size()];
}

void addPattern(Score& score, const PatternPart& part, const std::vector<ChordSpan>& spans, double start,
    double end, int dynamics) {
    if (part.pattern.empty()) {
        return;
    }
    // The step count is rounded: 4 bars of 4 beats at step 0.5 gives 32 steps, and the pattern
    // repeats modulo its length.
    const std::size_t steps = static_cast<std::size_t>(std::lround((end - start) / part.step));
    const ChordSpan* voicedFor = nullptr;
    std::vector<int> voicing;
    for (std::size_t i = 0; i < steps; ++i) {
        const char symbol = part.pattern[i % part.pattern.size()];
        // '.' is a rest and '-' continues the previous note; both are handled by the lookahead
        // below.
        if (symbol == '.' || symbol == '-') {
            continue;
        }
        const double beat = start + static_cast<double>(i) * part.step;
        const ChordSpan* span = chordAt(spans, beat);
        if (span == nullptr) {
            continue;
        }
        // Revoices only when the chord span changes, passing the last voicing so the voices move
        // smoothly.
        if (span != voicedFor) {
            // Figures stand on the root, so a repeated lowest note keeps the harmony clear.
            voicing = voiceLead(span->chord, voicing, part.voices, part.low, part.high, true);
            voicedFor = span;
        }
        std::size_t held = 1;
        // Counts the '-' steps that follow. For "r--.", held is 3, so the length is (2 +
        // gate)·step.
        while (i + held < steps && part.pattern[(i + held) % part.pattern.size()] == '-') {
            ++held;
        }
        // Accents add 8 on whole beats and 6 more on bar starts, counted from the section start.
        // Velocity 80 on a downbeat becomes 94 before the wobble.
        const double onBeat = std::fabs(beat - std::round(beat)) < kEpsilon ? 1.0 : 0.0;
        const double onBar = std::fabs(std::fmod(beat - start, score.beatsPerBar)) < kEpsilon ? 1.0 : 0.0;
        const int key = toneFor(symbol, span->chord, voicing, part);
        const int velocity = part.velocity + dynamics + static_cast<int>(8 * onBeat + 6 * onBar) +
            humanise(beat, part.channel, key);
        const double length = (static_cast<double>(held) - 1.0 + part.gate) * part.step;
        score.notes.push_back({beat, length, part.channel, key, clampVelocity(velocity)});
    }
}

// Any other character, such as '.', gives 0 and is skipped.
int drumVelocity(char c) {
    switch (c) {
    case 'X': return 118;
    case 'x': return 96;
    case 'o': return 72;
    case 'g': return 48;
    default: return 0;
    }
}

void addGroove(Score& score, const Groove& groove, double start, double end, int dynamics) {
    for (const DrumLane& lane : groove.lanes) {
        // lane.pattern must not be empty, because steps index it modulo its size.
        const std::size_t steps = static_cast<std::size_t>(std::lround((end - start) / groove.step));
        for (std::size_t i = 0; i < steps; ++i) {
            const int v = drumVelocity(lane.pattern[i % lane.pattern.size()]);
            if (v > 0) {
                const double beat = start + static_cast<double>(i) * groove.step;
                // Each hit lasts one step.
                score.notes.push_back({beat, groove.step, kDrumChannel, lane.key,
                    clampVelocity(v + dynamics + humanise(beat, kDrumChannel, lane.key))});
            }
        }
    }
}

} // namespace

void arrange(Score& score, const Style& style, const std::vector<Section>& sections) {
    // The defaults apply only when slowingBeats is unset. In 4/4 a looping piece slows over 4
    // beats to 0.88; an ending slows over 8 beats to 0.72.
    if (score.slowingBeats <= 0.0) {
        // A looping piece holds back over its last bar before the next begins; an ending broadens over two.
        score.slowingBeats = (score.loops ? 1.0 : 2.0) * score.beatsPerBar;
        score.slowingTo = score.loops ? 0.88 : 0.72;
    }
    double beat = 0.0;
    int bars = 0;
    for (const Section& section : sections) {
        const double length = static_cast<double>(section.bars) * score.beatsPerBar;
        const double end = beat + length;
        const std::vector<ChordSpan> spans = parseChords(score, section.chords, beat);
        // A chord string that does not fill the section is recorded as a problem, and arranging
        // continues.
        const double chordEnd = spans.empty() ? beat : spans.back().beat + spans.back().length;
        if (std::fabs(chordEnd - end) > kEpsilon) {
            score.problems.push_back(score.file + ": chords '" + std::string(section.chords) + "' do not fill " +
                std::to_string(section.bars) + " bars");
        }
        for (const Line& line : section.lines) {
            const double lineEnd = addMelody(score, line.channel, beat, line.melody,
                clampVelocity(line.velocity + section.dynamics), line.transpose, line.legato);
            // Reports an overrun with a 1-based bar number and the first 24 characters of the
            // tune.
            if (lineEnd > end + kEpsilon) {
                score.problems.push_back(score.file + ": tune runs past its section at bar " +
                    std::to_string(bars + 1) + ": " + std::string(line.melody.substr(0, 24)));
            }
        }
        const unsigned layers = section.layers;
        // A negative pad channel turns that pad off.
        if ((layers & kWithPad) && style.pad.channel >= 0) {
            addPad(score, style.pad, spans, section.dynamics);
        }
        if ((layers & kWithPad2) && style.pad2.channel >= 0) {
            addPad(score, style.pad2, spans, section.dynamics);
        }
        if (layers & kWithOstinato) {
            addPattern(score, style.ostinato, spans, beat, end, section.dynamics);
        }
        if (layers & kWithBass) {
            addPattern(score, style.bass, spans, beat, end, section.dynamics);
        }
        if (layers & kWithTimpani) {
            addPattern(score, style.timpani, spans, beat, end, section.dynamics);
        }
        if (layers & kWithArpeggio) {
            addPattern(score, style.arpeggio, spans, beat, end, section.dynamics);
        }
        if ((layers & kWithDrums) && !style.grooves.empty()) {
            // The groove index wraps modulo the number of grooves.
            const Groove& groove = style.grooves[static_cast<std::size_t>(section.groove) % style.grooves.size()];
            const bool fill = (layers & kWithFill) && !style.fill.lanes.empty();
            // When a fill is used, it replaces the groove in the section's last bar.
            const double grooveEnd = fill ? end - score.beatsPerBar : end;
            addGroove(score, groove, beat, grooveEnd, section.dynamics);
            if (fill) {
                addGroove(score, style.fill, grooveEnd, end, section.dynamics);
            }
        }
        if (layers & kWithCrash) {
            // A crash at the start of the section, velocity 110 plus the section dynamics.
            score.notes.push_back({beat, 1.0, kDrumChannel, style.crashKey, clampVelocity(110 + section.dynamics)});
        }
        addSwells(score, beat, end, section.dynamics);
        score.sections.push_back({beat, section.bars, std::string(section.chords)});
        beat = end;
        bars += section.bars;
    }
    score.bars = bars;

    // Each note is clipped to end by the breath before the loop point, at least 0.05 long; notes
    // starting inside the breath are then removed. In a 32-beat loop, melodic notes from beat 31
    // and drums from 31.5 are dropped.
    if (score.loops) {
        for (Note& note : score.notes) {
            const double last = beat - (note.channel == kDrumChannel ? kDrumBreath : kBreath);
            note.length = std::min(note.length, std::max(0.05, last - note.beat));
        }
        std::erase_if(score.notes, [&](const Note& note) {
            return note.beat >= beat - (note.channel == kDrumChannel ? kDrumBreath : kBreath) - kEpsilon;
        });
    }
    // Played, not printed: every note but the very first ones a little off the grid; a looping piece still
    // falls silent before it comes round.
    for (Note& note : score.notes) {
        // Notes at beat 0 stay on the downbeat. Others shift by up to ±0.012 beats (drums ±0.006),
        // never before 0.
        if (note.beat > kEpsilon) {
            const double loose = note.channel == kDrumChannel ? kDrumLooseness : kLooseness;
            note.beat = std::max(0.0, note.beat + loose * looseness(note.beat, note.channel, note.key));
            if (score.loops) {
                const double last = beat - (note.channel == kDrumChannel ? kDrumBreath : kBreath);
                // Clipped again because a note pushed later could now run into the breath.
                note.length = std::max(0.01, std::min(note.length, last - note.beat));
            }
        }
    }
}

// Letters follow the first appearance of each chord string. Sections with chords P, Q, P over 8, 8
// and 4 bars give "8A 8B 4A". Past 26 distinct strings the letters wrap around.
std::string formOf(const Score& score) {
    std::vector<std::string> seen;
    std::string form;
    for (const SectionMark& section : score.sections) {
        const auto found = std::find(seen.begin(), seen.end(), section.chords);
        const std::size_t index = static_cast<std::size_t>(found - seen.begin());
        if (found == seen.end()) {
            seen.push_back(section.chords);
        }
        // Appended piece by piece: GCC 12 in Release misreads "literal" + temporary as an overlapping copy.
        if (!form.empty()) {
            form += ' ';
        }
        form += std::to_string(section.bars);
        form += static_cast<char>('A' + index % 26);
    }
    return form;
}

} // namespace assetgen::music
