// The game's music: a small sequencer that turns hand-written melodies and
// chord charts into arranged General MIDI songs (melody, harmony, pads,
// broken chords, bass and drums), and a standard MIDI file writer.
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include "media.h"

namespace mediagen {

namespace {

// Ticks per quarter note. The same value goes into the file header in render and into its length
// calculation, so both follow when it changes.
constexpr int kPpq = 480;
// One sixteenth is 120 ticks. Arranging code counts in sixteenths and multiplies by this where
// notes, hits and program changes are stored.
constexpr int kSixteenth = kPpq / 4;

// Here tick and length are real MIDI ticks, unlike the start16 and length16 fields of the parsed
// melody and chord types.
struct Note {
    int tick, length, key, velocity;
};

// One instrument line, which render turns into one MIDI track. The program is sent at tick 0,
// except on channel 9, the General MIDI percussion channel.
struct Part {
    std::string name;
    int channel = 0;
    int program = 0;
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    std::vector<Note> notes;
};

// ---------------------------------------------------------------- notation
// A melody is written as space-separated tokens "<note><octave>:<sixteenths>",
// e.g. "F#5:6 E5:2 r:4"; "|" marks a bar line and is only for the reader.
int noteNumber(const std::string& name) {
    // Semitones above C for the natural notes. The lookup uses at(), so a lower-case or unknown
    // letter throws std::out_of_range instead of yielding a wrong pitch.
    static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    size_t i = 0;
    int n = base.at(name[i++]);
    if (i < name.size() && name[i] == '#') { ++n; ++i; }
    else if (i < name.size() && name[i] == 'b') { --n; ++i; }
    // Whatever follows the letter and the optional accidental is the octave; std::stoi throws if
    // no digits are there.
    const int octave = std::stoi(name.substr(i));
    // Octave 4 starts at key 60, middle C. "F#5" gives n = 6 and 12 * 6 + 6 = 78; "Db4" gives n =
    // 1 and 61.
    return 12 * (octave + 1) + n;
}

struct MelodyNote {
    int start16, length16, key;  // key < 0 is a rest
};

// Turns the text into notes placed in sixteenths from the section start. total16 receives the full
// length, trailing rests included, which build uses when a section has no chords.
std::vector<MelodyNote> parseMelody(const std::string& text, int& total16) {
    std::vector<MelodyNote> out;
    std::istringstream in(text);
    std::string tok;
    int pos = 0, len = 4;
    while (in >> tok) {
        // Bar marks are not checked against the note lengths, so a bar that does not add up to its
        // length shifts each later note against the chords.
        if (tok == "|") continue;
        const auto colon = tok.find(':');
        const std::string name = tok.substr(0, colon);
        // The length sticks: a token without a colon reuses the previous length, and the first one
        // defaults to 4, a quarter note.
        if (colon != std::string::npos) len = std::stoi(tok.substr(colon + 1));
        // A rest stores nothing; it is just the gap left by moving pos forward.
        if (name != "r") out.push_back({pos, len, noteNumber(name)});
        pos += len;
    }
    total16 = pos;
    return out;
}

// A chord chart: one token per bar, two chords in a bar joined by "-".
struct Chord {
    int root;                  // pitch class
    std::vector<int> tones;    // semitones above the root
};

// Splits a symbol into root, accidental and quality. "F#m" becomes root 6 with tones 0, 3, 7. Each
// quality gives at least three tones, which the bass and keys patterns rely on.
Chord parseChord(const std::string& s) {
    static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    size_t i = 0;
    int root = base.at(s[i++]);
    if (i < s.size() && s[i] == '#') { ++root; ++i; }
    else if (i < s.size() && s[i] == 'b') { --root; ++i; }
    // What remains after the root is the quality. An empty one keeps the major triad set below,
    // and an unknown one throws, so a misspelt chart stops the generator.
    const std::string q = s.substr(i);
    // Adding 12 before the modulo keeps the root in 0..11 even when a flat takes it below zero:
    // "Cb" is -1 and becomes 11.
    Chord c{(root + 12) % 12, {0, 4, 7}};
    if (q == "m") c.tones = {0, 3, 7};
    else if (q == "7") c.tones = {0, 4, 7, 10};
    else if (q == "m7") c.tones = {0, 3, 7, 10};
    else if (q == "maj7") c.tones = {0, 4, 7, 11};
    else if (q == "sus4") c.tones = {0, 5, 7};
    else if (q == "add9") c.tones = {0, 4, 7, 14};
    else if (q == "dim") c.tones = {0, 3, 6};
    else if (!q.empty()) throw std::runtime_error("unknown chord " + s);
    return c;
}

// Positions are sixteenths counted from the start of the section, not of the song; build adds the
// section's offset.
struct TimedChord {
    int start16, length16;
    Chord chord;
};

// Lays the chords end to end. bar16 is the bar length in sixteenths, 16 in four-four time.
std::vector<TimedChord> parseChart(const std::string& text, int bar16) {
    std::vector<TimedChord> out;
    std::istringstream in(text);
    std::string tok;
    int pos = 0;
    while (in >> tok) {
        if (tok == "|") continue;
        std::vector<std::string> parts;
        std::string cur;
        for (const char ch : tok) {
            // A dash closes the current chord, so "Em7-A7" yields two pieces; the last piece has
            // no dash after it and is pushed once the loop ends.
            if (ch == '-') { parts.push_back(cur); cur.clear(); }
            else cur.push_back(ch);
        }
        parts.push_back(cur);
        // The bar is shared equally: two chords in a 16-step bar get 8 each. The number of chords
        // must divide the bar evenly, because a lost remainder would pull the following bars
        // forward.
        const int each = bar16 / static_cast<int>(parts.size());
        for (const auto& p : parts) {
            out.push_back({pos, each, parseChord(p)});
            pos += each;
        }
    }
    return out;
}

// ---------------------------------------------------------------- arranging
enum class Bass { None, Long, RootFifth, Eighths, Octaves, Gallop, Walking };
enum class Drums { None, Soft, Ballad, Rock, Driving, Half, Latin, Blast };
enum class Keys { None, Arpeggio, SlowArpeggio, Stabs, Block, Ostinato, Waltz };

// Raw text for one passage. When chords are present they set its length, and an empty melody is
// allowed, as in the quiet intros.
struct Section {
    std::string melody;
    std::string chords;
};

// Describes one playing of a section. The same section can appear several times in a song with
// other instruments and rhythms, so notes and arrangement are kept apart.
struct Arrangement {
    std::string section;            // name of the section to play
    // With -1 the harmony and octave doubling are skipped as well, since both are made from the
    // melody notes. Program 0, the piano, is a valid lead.
    int leadProgram = -1;           // -1: no melody
    int leadOctave = 0;             // shift in octaves
    bool harmony = false;           // a diatonic third/sixth under the melody
    bool doubleOctave = false;      // the melody doubled an octave below on the pad part
    bool pad = true;
    Keys keys = Keys::None;
    Bass bass = Bass::RootFifth;
    Drums drums = Drums::None;
    bool crash = true;              // a crash at the start
    bool fill = true;               // a drum fill in the last bar
    int dynamics = 0;               // added to every velocity
};

// Everything needed to build one song. The section names in order must exist in sections, and
// order must hold at least one entry because build looks at its last one.
struct SongPlan {
    std::string title;
    double bpm = 120;
    int beatsPerBar = 4;
    // Must run in scale order from the tonic, not sorted by number, because harmonyBelow finds its
    // note by stepping back through the indexes.
    std::vector<int> scale;         // pitch classes of the key, for the harmony line
    std::map<std::string, Section> sections;
    std::vector<Arrangement> order;
    int padProgram = 48, keysProgram = 0, bassProgram = 33, harmonyProgram = 71;
    int finalChordBars = 2;         // a held chord at the very end
    // Starts the random generator behind the small velocity variations. Melody, keys, bass and
    // drums draw from that one generator in turn.
    std::uint64_t seed = 1;
};

// Walks through the plan's arrangements and appends notes to seven parts. Call setFinalChord
// before build and endTick after it. Parts and program state are not cleared, so use one object
// for one build.
class Sequencer {
public:
    // The plan is held by reference and must outlive the sequencer.
    explicit Sequencer(const SongPlan& plan) : plan_(plan), rng_(plan.seed) {
        // The values are name, channel, program, volume, pan, reverb and notes. Both melody parts
        // start on program 0 and get their real instruments from the program changes recorded in
        // build.
        lead_ = {"Melody", 0, 0, 104, 64, 50, {}};
        harm_ = {"Harmony", 1, plan.harmonyProgram, 84, 44, 50, {}};
        pad_ = {"Pad", 2, plan.padProgram, 78, 84, 70, {}};
        keys_ = {"Keys", 3, plan.keysProgram, 86, 70, 45, {}};
        bass_ = {"Bass", 4, plan.bassProgram, 100, 60, 20, {}};
        drum_ = {"Drums", 9, 0, 100, 64, 40, {}};
        lead2_ = {"Melody 2", 5, 0, 96, 58, 50, {}};
    }

    // Returns the parts and fills two lists of (tick, program) pairs for the melody channels. The
    // list for channel 5 comes first in the parameters; as both have the same type, swapping them
    // would still compile.
    std::vector<Part> build(std::vector<std::pair<int, int>>& programChanges5, std::vector<std::pair<int, int>>& programChanges0) {
        int pos16 = 0;
        const int bar16 = plan_.beatsPerBar * 4;
        for (const auto& arr : plan_.order) {
            const Section& sec = plan_.sections.at(arr.section);
            int melodyLen = 0;
            const auto melody = parseMelody(sec.melody, melodyLen);
            const auto chart = parseChart(sec.chords, bar16);
            // The end of the last chord is the section length: eight four-four bars end at 112 +
            // 16 = 128. A melody shorter than that leaves silence, and a longer one would run into
            // the next section.
            const int sectionLen = chart.empty() ? melodyLen : chart.back().start16 + chart.back().length16;
            if (arr.leadProgram >= 0) {
                // Two melody channels take turns, so a change of instrument
                // never cuts a note that is still ringing.
                bool useFirst;
                // A program already loaded on a channel stays there; otherwise the other channel
                // takes it. The opening's flute starts on channel 0, the oboe goes to 5, the
                // violin replaces the flute on 0, and the returning flute replaces the oboe on 5.
                if (arr.leadProgram == programOn0_) useFirst = true;
                else if (arr.leadProgram == programOn5_) useFirst = false;
                else useFirst = !lastWasFirst_;
                Part& p = useFirst ? lead_ : lead2_;
                // A reference, so that the assignment below updates the member that remembers the
                // channel's program.
                int& current = useFirst ? programOn0_ : programOn5_;
                // A change is recorded only when the program differs. Both trackers start at -1,
                // so the first lead always records one, even for program 0.
                if (current != arr.leadProgram) (useFirst ? programChanges0 : programChanges5).push_back({pos16 * kSixteenth, arr.leadProgram});
                current = arr.leadProgram;
                lastWasFirst_ = useFirst;
                for (const auto& n : melody) {
                    // In the opening's first melody section, with dynamics -14, a note on the
                    // downbeat gets 92 - 14 + 8 = 86, varied by the jitter. Positions within the
                    // section suffice for the accent because sections start on a bar line.
                    const int vel = 92 + arr.dynamics + accent(n.start16) + jitter(5);
                    add(p, pos16 + n.start16, n.length16, n.key + 12 * arr.leadOctave, vel, 0.95);
                    // The harmony is found from the already shifted key, so it follows leadOctave,
                    // and it sits 18 below the melody's velocity to stay behind it.
                    if (arr.harmony) add(harm_, pos16 + n.start16, n.length16, harmonyBelow(n.key + 12 * arr.leadOctave), vel - 18, 0.95);
                    // These notes go to the pad part and therefore sound with the pad's
                    // instrument, even when the pad chords are switched off.
                    if (arr.doubleOctave) add(pad_, pos16 + n.start16, n.length16, n.key + 12 * arr.leadOctave - 12, vel - 20, 0.98);
                }
            }
            // Pad, keys and bass are written chord by chord, while the drums below run over the
            // whole section because their patterns follow bars, not chords.
            for (const auto& tc : chart) {
                const int at = pos16 + tc.start16;
                if (arr.pad) padChord(tc, at, arr);
                keysPattern(tc, at, arr);
                bassPattern(tc, at, arr);
            }
            drumPattern(pos16, sectionLen, arr);
            pos16 += sectionLen;
            lastChord_ = chart.empty() ? Chord{0, {0, 4, 7}} : chart.back().chord;
        }
        // A held final chord on the tonic of the last section's close.
        const int bar = plan_.beatsPerBar * 4;
        const int len = plan_.finalChordBars * bar;
        // Set through setFinalChord and independent of the last chart; C major if it was not
        // called.
        const Chord& c = finalChord_;
        // The pad, keys and bass stack the chord from fixed octaves. For D the pad plays 50, 54,
        // 57, the keys 62, 66, 69 and the bass 38.
        for (const int t : c.tones) add(pad_, pos16, len, 48 + c.root + t, 80, 1.0);
        for (const int t : c.tones) add(keys_, pos16, len, 60 + c.root + t, 74, 1.0);
        add(bass_, pos16, len, 36 + c.root, 90, 1.0);
        // A crash and a bass drum mark the last chord, but only if the last arrangement had drums,
        // so a quiet coda fades without a bang.
        if (plan_.order.back().drums != Drums::None) {
            hit(pos16, 49, 100);
            hit(pos16, 36, 100);
        }
        endTick_ = (pos16 + len) * kSixteenth;
        return {lead_, harm_, pad_, keys_, bass_, drum_, lead2_};
    }

    int endTick() const { return endTick_; }
    void setFinalChord(const Chord& c) { finalChord_ = c; }

private:
    // Centres the random value on zero: an amount of 5 asks for below(11) and subtracts 5.
    int jitter(int amount) { return rng_.below(2 * amount + 1) - amount; }

    // In four-four time the downbeat gets 8, the other beats 3 and everything between them 0.
    int accent(int pos16) const {
        const int inBeat = pos16 % 4;
        const int beat = (pos16 / 4) % plan_.beatsPerBar;
        if (inBeat == 0 && beat == 0) return 8;
        if (inBeat == 0) return 3;
        return 0;
    }

    // Converts sixteenths to ticks for the pitched parts. legato scales the sounding length: below
    // 1 leaves a gap, above 1 lets the note ring into the next.
    void add(Part& p, int start16, int len16, int key, int vel, double legato) {
        // Notes outside keys 20 to 108 or without length are dropped silently, so an octave shift
        // that goes too far loses notes instead of failing.
        if (key < 20 || key > 108 || len16 <= 0) return;
        // Two sixteenths at 0.75 give 240 * 0.75 = 180 ticks. The floor of 30 ticks keeps very
        // short notes audible.
        const int len = std::max(30, static_cast<int>(len16 * kSixteenth * legato));
        // Velocity must not reach 0, because a MIDI note-on with velocity 0 means note-off.
        p.notes.push_back({start16 * kSixteenth, len, key, std::clamp(vel, 1, 127)});
    }

    // A drum hit has a fixed length of one sixteenth and adds its own jitter, so callers pass the
    // plain velocity. The key selects the drum sound.
    void hit(int start16, int key, int vel) { drum_.notes.push_back({start16 * kSixteenth, kSixteenth, key, std::clamp(vel + jitter(4), 1, 127)}); }

    int harmonyBelow(int key) const {
        // Two scale steps down inside the key; chromatic notes take a minor third.
        const auto& sc = plan_.scale;
        const int pc = ((key % 12) + 12) % 12;
        const auto it = std::find(sc.begin(), sc.end(), pc);
        // This return also covers an empty scale, before the modulo by its size is reached.
        if (it == sc.end()) return key - 3;
        const auto idx = static_cast<int>(it - sc.begin());
        // Adding the size before subtracting keeps the index positive. In D major, F# has index 2
        // and leads to D at index 0; D itself has index 0 and wraps to B at index 5.
        const int target = sc[static_cast<size_t>((idx + static_cast<int>(sc.size()) - 2) % static_cast<int>(sc.size()))];
        int down = pc - target;
        // A target with a higher number lies in the octave below. For D5, key 74, the difference
        // is 2 - 11 = -9, corrected to 3, giving 71, B4.
        if (down <= 0) down += 12;
        return key - down;
    }

    // Chord tones spread from a base note upward, in close position.
    std::vector<int> voicing(const Chord& c, int low) const {
        std::vector<int> v;
        // Finds the lowest key at or above low that has the chord's root. The extra + 12 is needed
        // since % can be negative: root 2 with low 53 gives -51 % 12 = -3, then 9, so 62.
        int root = low + ((c.root - low) % 12 + 12) % 12;
        for (const int t : c.tones) v.push_back(root + t);
        std::sort(v.begin(), v.end());
        return v;
    }

    void padChord(const TimedChord& tc, int at, const Arrangement& arr) {
        // Only half of the dynamics applies here, so the pad changes less than the other parts
        // between quiet and loud sections.
        for (const int k : voicing(tc.chord, 53)) add(pad_, at, tc.length16, k, 64 + arr.dynamics / 2, 1.0);
    }

    void keysPattern(const TimedChord& tc, int at, const Arrangement& arr) {
        // The root lands between 57 and 68; patterns that want a lower note take v[0] - 12. The
        // modulo on the indexes below would keep a chord with fewer tones in range.
        const auto v = voicing(tc.chord, 57);
        const int vel = 70 + arr.dynamics;
        switch (arr.keys) {
            case Keys::None: break;
            // For D the eight steps are 50, 62, 66, 69, 74, 69, 66, 62. The fourth tone of a
            // seventh chord is not used here.
            case Keys::Arpeggio: {
                // Eighth-note broken chord: root low, then up and down the chord.
                std::vector<int> seq = {v[0] - 12, v[0], v[1 % v.size()], v[2 % v.size()], v[0] + 12, v[2 % v.size()], v[1 % v.size()], v[0]};
                // Factor 1.6 makes each 240-tick step ring for 384 ticks, blurring the notes as a
                // pedal would. The sequence restarts at each chord, so a half-bar chord plays just
                // its first four steps.
                for (int i = 0; i * 2 < tc.length16; ++i) add(keys_, at + i * 2, 2, seq[static_cast<size_t>(i) % seq.size()], vel - (i % 2) * 8 + jitter(4), 1.6);
                break;
            }
            case Keys::SlowArpeggio: {
                std::vector<int> seq = {v[0] - 12, v[1 % v.size()], v[2 % v.size()], v[0] + 12};
                // One note per beat, ringing for 1.8 beats so that neighbours overlap. A chord of
                // two beats gets only the low root and the second tone.
                for (int i = 0; i * 4 < tc.length16; ++i) add(keys_, at + i * 4, 4, seq[static_cast<size_t>(i) % seq.size()], vel - 4 + jitter(4), 1.8);
                break;
            }
            // A low root on the first beat and softer, shorter chords on the remaining ones. In
            // three-four time that means chords on beats two and three.
            case Keys::Waltz: {
                add(keys_, at, 4, v[0] - 12, vel, 1.0);
                for (int i = 1; i * 4 < tc.length16; ++i)
                    for (const int k : v) add(keys_, at + i * 4, 4, k, vel - 14 + jitter(3), 0.7);
                break;
            }
            // The hits fall two sixteenths after each beat and are cut to 0.6 of their length,
            // which keeps them clipped between the bass notes.
            case Keys::Stabs: {
                // Off-beat chord hits.
                for (int i = 0; i * 4 < tc.length16; ++i)
                    for (const int k : v) add(keys_, at + i * 4 + 2, 2, k, vel + jitter(4), 0.6);
                break;
            }
            // Alternates a long chord with a short, softer one: three sixteenths on the first and
            // third beats of the chord, one on the second and fourth.
            case Keys::Block: {
                for (int i = 0; i * 4 < tc.length16; ++i)
                    for (const int k : v) add(keys_, at + i * 4, (i % 2 == 0) ? 3 : 1, k, vel - (i % 2) * 10, 0.9);
                break;
            }
            case Keys::Ostinato: {
                // Sixteenths rocking between the root and the chord's upper tones.
                for (int i = 0; i < tc.length16; ++i) {
                    // Even steps play the low root; odd steps alternate between the second and
                    // third tones. For D minor that repeats 50, 53, 50, 57.
                    const int k = (i % 2 == 0) ? v[0] - 12 : v[static_cast<size_t>(1 + (i / 2) % 2) % v.size()] - 12;
                    // The first sixteenth of each beat ends up 10 louder than the others, so the
                    // beat stays clear in the stream of equal notes.
                    add(keys_, at + i, 1, k, vel - 6 + ((i % 4 == 0) ? 10 : 0) + jitter(3), 0.8);
                }
                break;
            }
        }
    }

    void bassPattern(const TimedChord& tc, int at, const Arrangement& arr) {
        // Roots from pitch class 8 upward drop an octave, which keeps the roots within 32 to 43. G
        // stays at 43, while Bb becomes 36 + 10 - 12 = 34.
        const int root = 36 + tc.chord.root - (tc.chord.root >= 8 ? 12 : 0);
        const int fifth = root + 7;
        const int vel = 96 + arr.dynamics;
        const int n = tc.length16;
        switch (arr.bass) {
            case Bass::None: break;
            case Bass::Long: add(bass_, at, n, root, vel - 10, 1.0); break;
            case Bass::RootFifth:
                // The fifth is taken below the root: D at 38 alternates with 45 - 12 = 33. The
                // lowest possible result, 27, still passes the key limit in add.
                for (int i = 0; i * 4 < n; ++i) add(bass_, at + i * 4, 4, (i % 2 == 0) ? root : fifth - 12, vel - (i % 2) * 8, 0.9);
                break;
            case Bass::Eighths:
                for (int i = 0; i * 2 < n; ++i) add(bass_, at + i * 2, 2, root, vel - ((i % 2) ? 10 : 0) + jitter(3), 0.75);
                break;
            case Bass::Octaves:
                for (int i = 0; i * 2 < n; ++i) add(bass_, at + i * 2, 2, (i % 2) ? root + 12 : root, vel - ((i % 2) ? 8 : 0) + jitter(3), 0.7);
                break;
            // One eighth and two softer sixteenths per beat, the galloping figure of heavy rock.
            case Bass::Gallop:
                for (int i = 0; i * 4 < n; ++i) {
                    add(bass_, at + i * 4, 2, root, vel, 0.8);
                    add(bass_, at + i * 4 + 2, 1, root, vel - 12, 0.8);
                    add(bass_, at + i * 4 + 3, 1, root, vel - 12, 0.8);
                }
                break;
            case Bass::Walking: {
                // The second step uses the chord's own tone, so it is 3, 4 or 5 semitones above
                // the root for minor, major or sus4. The sixth, root + 9, is the same for each
                // chord type.
                const std::vector<int> walk = {root, root + tc.chord.tones[1], fifth, root + 9};
                // A half-bar chord plays only root and third. The pickup below needs at least 16
                // steps, so such short chords do not get one.
                for (int i = 0; i * 4 < n; ++i) add(bass_, at + i * 4, 4, walk[static_cast<size_t>(i) % walk.size()], vel - 4 + jitter(4), 0.85);
                // Syncopated pickup into the next chord.
                if (n >= 16) add(bass_, at + n - 2, 2, root + 12, vel - 14, 0.6);
                break;
            }
        }
    }

    void drumPattern(int start16, int len16, const Arrangement& arr) {
        if (arr.drums == Drums::None) return;
        const int bar16 = plan_.beatsPerBar * 4;
        const int v = 96 + arr.dynamics;
        // Visits each sixteenth of the section and asks which drums sound there; several hits can
        // fall on the same step.
        for (int pos = 0; pos < len16; ++pos) {
            const int at = start16 + pos;
            const int inBar = pos % bar16;
            // For a section of 128 steps with 16 to the bar this holds from step 112 on.
            const bool lastBar = pos >= len16 - bar16;
            // The fill replaces the normal pattern for the last four steps of the section. The two
            // quiet styles keep their beat instead, as toms would be too heavy there.
            if (arr.fill && lastBar && inBar >= bar16 - 4 && arr.drums != Drums::Soft && arr.drums != Drums::Ballad) {
                // Tom fill over the last beat.
                static const int toms[4] = {50, 48, 45, 41};
                // In a 16-step bar, steps 12 to 15 select the four toms from high to low.
                hit(at, toms[inBar - (bar16 - 4)], v);
                if (inBar % 2 == 0) hit(at, 36, v - 10);
                // Skips the regular beat, so the hi-hat and snare do not clutter the fill.
                continue;
            }
            // beat is the quarter within the bar and sub the sixteenth within that quarter.
            // Patterns that also test fixed steps such as 10 or 14 are laid out for four-four
            // bars.
            const int beat = inBar / 4, sub = inBar % 4;
            switch (arr.drums) {
                case Drums::None: break;
                // Velocities are far below v: with dynamics -10 the bass drum gets 86 - 40 = 46
                // before jitter. A side stick on the third beat stands in for the snare.
                case Drums::Soft:
                    if (inBar == 0) hit(at, 36, v - 40);
                    if (sub == 0 && beat == 2) hit(at, 37, v - 42);
                    if (sub == 0 || sub == 2) hit(at, 42, v - 52 + (sub == 0 ? 6 : 0));
                    break;
                // Side stick on beats two and four with the ride cymbal on eighths; the second
                // bass drum comes on step 10, just after the third beat.
                case Drums::Ballad:
                    if (inBar == 0 || inBar == 10) hit(at, 36, v - 24);
                    if (sub == 0 && (beat == 1 || beat == 3)) hit(at, 37, v - 26);
                    if (sub == 0 || sub == 2) hit(at, 51, v - 40 + (sub == 0 ? 8 : 0));
                    break;
                // Bass drum on steps 0, 6 and 8, snare on beats two and four, and hi-hat eighths
                // that are louder on the beat.
                case Drums::Rock:
                    if (inBar == 0 || inBar == 8 || inBar == 6) hit(at, 36, v);
                    if (sub == 0 && (beat == 1 || beat == 3)) hit(at, 38, v);
                    if (sub % 2 == 0) hit(at, 42, v - 26 + (sub == 0 ? 8 : 0));
                    break;
                case Drums::Driving:
                    if (sub == 0 || inBar == 14 || inBar == 6) hit(at, 36, v - (sub == 0 ? 0 : 12));
                    if (sub == 0 && (beat == 1 || beat == 3)) hit(at, 38, v + 4);
                    // The hi-hat plays all four sixteenths, shaped 10, 0, 4, 0 above its base
                    // velocity so that the fast run still has a pulse.
                    hit(at, 42, v - 34 + (sub == 0 ? 10 : 0) + (sub == 2 ? 4 : 0));
                    break;
                // A single snare on step 8 instead of two per bar makes the beat feel half as fast
                // at the same tempo.
                case Drums::Half:
                    if (inBar == 0 || inBar == 3) hit(at, 36, v);
                    if (inBar == 8) hit(at, 38, v + 4);
                    if (sub == 0) hit(at, 51, v - 24);
                    break;
                // The snare on step 14 is a soft ghost note, 20 quieter. Open hi-hats on the
                // off-beats and claps on steps 3 and 10 give the syncopation.
                case Drums::Latin:
                    if (inBar == 0 || inBar == 6 || inBar == 8) hit(at, 36, v - 4);
                    if (inBar == 4 || inBar == 12 || inBar == 14) hit(at, 38, v - (inBar == 14 ? 20 : 0));
                    if (sub % 2 == 0) hit(at, sub == 2 ? 46 : 42, v - 30);
                    if (inBar == 3 || inBar == 10) hit(at, 39, v - 20);
                    break;
                // Bass drum on each eighth, twice per beat, with a second crash cymbal at the
                // start of each bar.
                case Drums::Blast:
                    if (sub % 2 == 0) hit(at, 36, v - 6);
                    if (sub == 0 && (beat == 1 || beat == 3)) hit(at, 38, v + 6);
                    if (sub == 0) hit(at, 51, v - 22);
                    if (sub == 0 && beat == 0) hit(at, 57, v - 30);
                    break;
            }
            // The opening crash is added on top of the pattern's own first step and does not
            // replace it.
            if (arr.crash && pos == 0) hit(at, 49, v + 4);
        }
    }

    // Refers to the caller's plan; a temporary passed to the constructor would leave it dangling.
    const SongPlan& plan_;
    Rng rng_;
    Part lead_, harm_, pad_, keys_, bass_, drum_, lead2_;
    // The program last assigned to each melody channel; -1 means none yet.
    int programOn0_ = -1, programOn5_ = -1;
    bool lastWasFirst_ = false;
    Chord lastChord_{0, {0, 4, 7}};
    Chord finalChord_{0, {0, 4, 7}};
    int endTick_ = 0;
};

// ---------------------------------------------------------------- MIDI file
void putVar(std::string& s, std::uint32_t v) {
    // Five groups of seven bits are enough for a 32-bit value.
    char buf[5];
    int n = 0;
    // The groups are collected lowest first and written out reversed. The lowest has no
    // continuation bit and so ends the number: 480 is 3 * 128 + 96 and is written as the bytes 83
    // 60 in hex.
    buf[n++] = static_cast<char>(v & 0x7F);
    while (v >>= 7) buf[n++] = static_cast<char>((v & 0x7F) | 0x80);
    while (n > 0) s.push_back(buf[--n]);
}

// MIDI stores numbers with the highest byte first; shifting gives this order on any machine.
void put32(std::string& s, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A finished message with its absolute time. trackChunk turns the times into the deltas the file
// needs.
struct Event {
    int tick;
    int order;  // at the same tick: controllers, then note-offs, then note-ons
    std::string bytes;
};

// Takes the list by value because it sorts it, so callers may add events in any time order.
std::string trackChunk(std::vector<Event> events, int endTick) {
    // The stable sort keeps messages with equal tick and order, such as the notes of a chord, in
    // the order they were added.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::string body;
    int now = 0;
    for (const auto& e : events) {
        // Sorting guarantees that this difference is not negative; as an unsigned value a negative
        // one would become a huge delay.
        putVar(body, static_cast<std::uint32_t>(e.tick - now));
        body += e.bytes;
        now = e.tick;
    }
    // The end mark is moved to endTick, giving the tracks a common length. If the last event lies
    // later, the end follows it directly.
    putVar(body, static_cast<std::uint32_t>(std::max(0, endTick - now)));
    // The explicit length is needed because the end mark contains a zero byte, at which a plain C
    // string would stop.
    body += std::string("\xFF\x2F\x00", 3);
    std::string chunk = "MTrk";
    // The chunk length counts only the body, not the eight bytes of tag and length, so it can be
    // written only once the body is complete.
    put32(chunk, static_cast<std::uint32_t>(body.size()));
    return chunk + body;
}

// Builds a meta event: FF, the type, the length and then the data. It is used for names, tempo,
// time signature.
std::string meta(int type, const std::string& data) {
    std::string s;
    s.push_back(static_cast<char>(0xFF));
    s.push_back(static_cast<char>(type));
    putVar(s, static_cast<std::uint32_t>(data.size()));
    return s + data;
}

// The channel, 0 to 15, fills the low half of the status byte: 0x90 on channel 5 becomes 0x95.
// Leaving b at -1 gives a two-byte message, as a program change needs.
std::string channelMsg(int status, int ch, int a, int b = -1) {
    std::string s;
    s.push_back(static_cast<char>(status | ch));
    s.push_back(static_cast<char>(a));
    if (b >= 0) s.push_back(static_cast<char>(b));
    return s;
}

// Runs the sequencer and writes a format 1 file with one conductor track and one track per part.
// The plan is a local copy, so the reference kept by the sequencer stays valid throughout.
MusicFile render(const std::string& path, SongPlan plan, const Chord& finalChord) {
    Sequencer seq(plan);
    seq.setFinalChord(finalChord);
    std::vector<std::pair<int, int>> changes5, changes0;
    const auto parts = seq.build(changes5, changes0);
    // One extra beat after the final chord leaves room for the sound to die away.
    const int endTick = seq.endTick() + kPpq;

    std::string file = "MThd";
    put32(file, 6);
    file += std::string("\x00\x01", 2);
    // The conductor track counts too, so the seven parts make eight tracks.
    const auto trackCount = static_cast<int>(parts.size()) + 1;
    file.push_back(static_cast<char>(trackCount >> 8));
    file.push_back(static_cast<char>(trackCount & 0xFF));
    file.push_back(static_cast<char>(kPpq >> 8));
    file.push_back(static_cast<char>(kPpq & 0xFF));

    std::vector<Event> conductor;
    conductor.push_back({0, 0, meta(0x03, plan.title)});
    // MIDI stores tempo as microseconds per beat. 72 beats a minute give 833333, written below as
    // three bytes, highest first.
    const auto usPerBeat = static_cast<std::uint32_t>(std::lround(60000000.0 / plan.bpm));
    std::string tempo;
    tempo.push_back(static_cast<char>((usPerBeat >> 16) & 0xFF));
    tempo.push_back(static_cast<char>((usPerBeat >> 8) & 0xFF));
    tempo.push_back(static_cast<char>(usPerBeat & 0xFF));
    conductor.push_back({0, 1, meta(0x51, tempo)});
    std::string ts;
    ts.push_back(static_cast<char>(plan.beatsPerBar));
    // The rest of the time signature: the denominator as a power of two (2 means quarter notes),
    // 24 MIDI clocks per metronome click and 8 thirty-second notes per quarter.
    ts += std::string("\x02\x18\x08", 3);
    conductor.push_back({0, 2, meta(0x58, ts)});
    file += trackChunk(conductor, endTick);

    for (const auto& p : parts) {
        std::vector<Event> ev;
        ev.push_back({0, 0, meta(0x03, p.name)});
        // On the percussion channel the key picks the instrument, so no program is sent for it.
        if (p.channel != 9) ev.push_back({0, 1, channelMsg(0xC0, p.channel, p.program)});
        // Controllers 7, 10, 91 and 93 set volume, pan, reverb and chorus. The drums get no
        // chorus.
        ev.push_back({0, 2, channelMsg(0xB0, p.channel, 7, p.volume)});
        ev.push_back({0, 3, channelMsg(0xB0, p.channel, 10, p.pan)});
        ev.push_back({0, 4, channelMsg(0xB0, p.channel, 91, p.reverb)});
        ev.push_back({0, 5, channelMsg(0xB0, p.channel, 93, p.channel == 9 ? 0 : 20)});
        // The conditional yields a temporary copy, which the const reference keeps alive until the
        // end of the loop body.
        const auto& changes = p.channel == 0 ? changes0 : (p.channel == 5 ? changes5 : std::vector<std::pair<int, int>>{});
        // Order 6 puts a change after the initial program at tick 0 and before any note-on of the
        // same tick, so the first note already has the new instrument.
        for (const auto& [tick, program] : changes) ev.push_back({tick, 6, channelMsg(0xC0, p.channel, program)});
        // Notes of the same key on one channel must not overlap: trim.
        std::vector<Note> notes = p.notes;
        // Time order is needed by the trimming below. Parts are not built in that order: the pad
        // receives a section's doubled melody first and its chords afterwards.
        std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.key < b.key;
        });
        // Maps each key to the index of its latest note. Checking just that one is enough, because
        // earlier notes were already trimmed against it.
        std::map<int, size_t> lastOfKey;
        for (size_t i = 0; i < notes.size(); ++i) {
            if (auto it = lastOfKey.find(notes[i].key); it != lastOfKey.end()) {
                Note& prev = notes[it->second];
                // Ends the earlier note one tick before the next: 864 ticks from tick 0 with a
                // repeat at 480 are cut to 479. Otherwise the earlier note's late note-off would
                // silence the new one.
                if (prev.tick + prev.length > notes[i].tick) prev.length = std::max(1, notes[i].tick - prev.tick - 1);
                // When two notes of a key start together, the earlier entry gets length 0 and is
                // skipped below, leaving one note-on and one note-off.
                if (prev.tick == notes[i].tick) prev.length = 0;
            }
            lastOfKey[notes[i].key] = i;
        }
        for (const auto& n : notes) {
            if (n.length <= 0) continue;
            ev.push_back({n.tick, 20, channelMsg(0x90, p.channel, n.key, n.velocity)});
            // Note-offs use order 10 and note-ons 20, so a note ending exactly where the same key
            // starts again is released first.
            ev.push_back({n.tick + n.length, 10, channelMsg(0x80, p.channel, n.key, 64)});
        }
        file += trackChunk(ev, endTick);
    }
    MusicFile out;
    out.path = path;
    out.bytes = file;
    // One tempo holds for the whole song, so ticks convert directly. The opening has 58 bars and
    // one spare beat, 233 beats, which at 72 a minute last about 194 seconds.
    out.seconds = endTick / static_cast<double>(kPpq) * 60.0 / plan.bpm;
    return out;
}

// Lists the pitch classes in scale order: tonic 2 gives 2, 4, 6, 7, 9, 11, 1. The wrap at the end
// is intended, as harmonyBelow counts scale steps by index.
std::vector<int> majorScale(int tonic) {
    std::vector<int> s;
    for (const int step : {0, 2, 4, 5, 7, 9, 11}) s.push_back((tonic + step) % 12);
    return s;
}
// The natural minor scale. The raised seventh used over dominant chords is not in it, so
// harmonyBelow treats that note as chromatic: in A minor, G#5 at 80 is paired with 77.
std::vector<int> minorScale(int tonic) {
    std::vector<int> s;
    for (const int step : {0, 2, 3, 5, 7, 8, 10}) s.push_back((tonic + step) % 12);
    return s;
}

// GM programs used below.
enum Gm {
    // Numbered from 0, as they are sent in the MIDI message. A plain enum is used so that the
    // names convert to the int fields by themselves.
    Piano = 0, EPiano = 4, Celesta = 8, Glock = 9, MusicBox = 10, Vibes = 11, Organ = 19, ChurchOrgan = 19,
    NylonGuitar = 24, OverdriveGtr = 29, DistGtr = 30, FingerBass = 33, PickBass = 34, Fretless = 35,
    SlapBass = 36, SynthBass = 38, Violin = 40, Cello = 42, Harp = 46, Strings = 48, SlowStrings = 49,
    SynthStrings = 50, Choir = 52, Trumpet = 56, FrenchHorn = 60, Brass = 61, SynthBrass = 62,
    Oboe = 68, Clarinet = 71, Flute = 73, Recorder = 74, SquareLead = 80, SawLead = 81, Timpani = 47,
    WarmPad = 89, Halo = 94
};

// ------------------------------------------------------------ the opening theme
// Gentle and wistful, D major, 72 beats a minute; it plays under the whole
// 159-second opening story and lasts a little longer.
MusicFile openingTheme() {
    SongPlan p;
    p.title = "Kestrava - Opening (laughter)";
    p.bpm = 72;
    p.scale = majorScale(2);
    p.padProgram = SlowStrings;
    p.keysProgram = Piano;
    p.bassProgram = Fretless;
    p.harmonyProgram = Clarinet;
    p.seed = 11;
    // No melody here, so the chart alone sets the four bars.
    p.sections["intro"] = {"", "D | G | Bm | A"};
    p.sections["A"] = {
        "F#5:6 E5:2 D5:4 A4:4 | B4:6 C#5:2 D5:4 F#5:4 | G5:6 F#5:2 E5:4 D5:4 | E5:12 r:4 | "
        "F#5:6 E5:2 D5:4 A5:4 | B5:6 A5:2 F#5:4 D5:4 | E5:4 G5:4 F#5:4 E5:4 | E5:8 C#5:4 r:4",
        "D | Bm | G | A | D | Bm | Em7 | A7"};
    // Same tune as A with a closing last phrase: it steps down to D over Em7-A7, two chords in one
    // bar, instead of stopping on the dominant.
    p.sections["A2"] = {
        "F#5:6 E5:2 D5:4 A4:4 | B4:6 C#5:2 D5:4 F#5:4 | G5:6 F#5:2 E5:4 D5:4 | E5:12 r:4 | "
        "F#5:6 E5:2 D5:4 A5:4 | B5:6 A5:2 F#5:4 D5:4 | G5:4 F#5:4 E5:4 C#5:4 | D5:12 r:4",
        "D | Bm | G | A | D | Bm | Em7-A7 | D"};
    p.sections["B"] = {
        "B4:4 D5:4 G5:6 F#5:2 | E5:4 C#5:4 A4:8 | A4:4 C#5:4 F#5:6 E5:2 | D5:8 B4:8 | "
        "G4:4 B4:4 E5:6 D5:2 | C#5:4 A4:4 F#5:8 | G5:6 F#5:2 E5:4 D5:4 | C#5:4 D5:2 E5:2 E5:8",
        "G | A | F#m | Bm | Em | F#m | G | A"};
    p.sections["coda"] = {"D5:4 E5:4 F#5:8 | E5:8 C#5:8 | D5:16 | r:16", "G | A | D | D"};
    // One variable is changed step by step and copied into the order, so a setting not mentioned
    // in a step carries over from the one before.
    Arrangement a;
    a.section = "intro"; a.keys = Keys::Arpeggio; a.bass = Bass::Long; a.pad = true; a.dynamics = -16;
    p.order.push_back(a);
    a.section = "A"; a.leadProgram = Flute; a.dynamics = -14;
    p.order.push_back(a);
    // Turning the crash off here lasts to the end of the song, since no later step sets it again.
    a.section = "A2"; a.harmony = true; a.drums = Drums::Soft; a.crash = false; a.bass = Bass::RootFifth; a.dynamics = -10;
    p.order.push_back(a);
    a.section = "B"; a.leadProgram = Oboe; a.harmony = false; a.keys = Keys::SlowArpeggio; a.drums = Drums::Ballad; a.dynamics = -8;
    p.order.push_back(a);
    a.section = "A2"; a.leadProgram = Violin; a.harmony = true; a.keys = Keys::Arpeggio; a.dynamics = -6;
    p.order.push_back(a);
    a.section = "B"; a.leadProgram = Flute; a.doubleOctave = true; a.harmony = false; a.dynamics = -6;
    p.order.push_back(a);
    a.section = "A2"; a.leadProgram = Flute; a.doubleOctave = false; a.harmony = true; a.drums = Drums::Soft; a.dynamics = -10;
    p.order.push_back(a);
    // Without drums in this last step, build also leaves out the crash and bass drum on the final
    // chord.
    a.section = "coda"; a.leadProgram = Piano; a.harmony = false; a.keys = Keys::SlowArpeggio; a.drums = Drums::None; a.bass = Bass::Long; a.dynamics = -16;
    p.order.push_back(a);
    p.finalChordBars = 2;
    return render("Midi/laughter.mid", p, parseChord("D"));
}

// ------------------------------------------------------------ the ending theme
// Quiet and warm like falling snow, F major, 72 beats a minute, a little over
// the 130 seconds of the credits.
MusicFile endingTheme() {
    SongPlan p;
    p.title = "Kestrava - Ending (snow)";
    p.bpm = 72;
    p.scale = majorScale(5);
    p.padProgram = Strings;
    p.keysProgram = MusicBox;
    p.bassProgram = FingerBass;
    p.harmonyProgram = Recorder;
    p.seed = 23;
    p.sections["intro"] = {"", "F | C | Bb | C"};
    p.sections["A"] = {
        "A5:4 G5:4 F5:4 C5:4 | E5:6 F5:2 G5:8 | F5:4 E5:4 D5:4 A4:4 | D5:8 F5:8 | "
        "A5:4 G5:4 F5:4 A5:4 | G5:6 E5:2 C5:8 | D5:4 F5:4 Bb5:4 A5:4 | G5:12 r:4",
        "F | C | Dm | Bb | F | C | Bb | C"};
    p.sections["A2"] = {
        "A5:4 G5:4 F5:4 C5:4 | E5:6 F5:2 G5:8 | F5:4 E5:4 D5:4 A4:4 | D5:8 F5:8 | "
        "A5:4 G5:4 F5:4 A5:4 | G5:6 E5:2 C5:8 | D5:4 F5:4 E5:4 G5:4 | F5:12 r:4",
        "F | C | Dm | Bb | F | C | Bb-C | F"};
    // The bar Bb-C gives each chord eight sixteenths, leading back to F for the close.
    p.sections["B"] = {
        "D5:4 F5:4 A5:8 | C6:4 A5:4 E5:8 | F5:4 Bb5:4 A5:4 F5:4 | C6:8 A5:8 | "
        "G5:4 Bb5:4 D6:8 | C6:4 A5:4 E5:8 | F5:4 G5:4 A5:4 Bb5:4 | C6:8 G5:4 E5:4",
        "Dm | Am | Bb | F | Gm | Am | Bb | C"};
    p.sections["coda"] = {"A5:8 G5:8 | F5:8 E5:8 | D5:4 F5:4 G5:8 | F5:16", "Bb | Am | Gm-C | F"};
    Arrangement a;
    // The lead program is still -1, so only the music box, strings and bass are heard.
    a.section = "intro"; a.keys = Keys::SlowArpeggio; a.bass = Bass::Long; a.dynamics = -18;
    p.order.push_back(a);
    a.section = "A"; a.leadProgram = Celesta; a.leadOctave = 0; a.dynamics = -12;
    p.order.push_back(a);
    a.section = "B"; a.leadProgram = Flute; a.keys = Keys::Arpeggio; a.drums = Drums::Soft; a.crash = false; a.dynamics = -10;
    p.order.push_back(a);
    a.section = "A2"; a.leadProgram = Violin; a.harmony = true; a.drums = Drums::Ballad; a.bass = Bass::RootFifth; a.dynamics = -8;
    p.order.push_back(a);
    // The celesta was replaced by the violin on channel 0, so it now takes over channel 5 from the
    // flute and the violin's last note can ring out.
    a.section = "B"; a.leadProgram = Celesta; a.harmony = false; a.doubleOctave = true; a.dynamics = -8;
    p.order.push_back(a);
    // Returns to the intro's slow broken chords and long bass, so the song ends as quietly as it
    // began.
    a.section = "coda"; a.leadProgram = MusicBox; a.doubleOctave = false; a.keys = Keys::SlowArpeggio; a.drums = Drums::None; a.bass = Bass::Long; a.dynamics = -14;
    p.order.push_back(a);
    p.finalChordBars = 3;
    return render("Midi/snow0.mid", p, parseChord("F"));
}

// ------------------------------------------------------------ battle 1
// The ordinary battle: driving A minor rock, 144 beats a minute.
MusicFile battleTheme() {
    SongPlan p;
    p.title = "Kestrava - Battle (groove)";
    p.bpm = 144;
    p.scale = minorScale(9);
    p.padProgram = SynthStrings;
    p.keysProgram = OverdriveGtr;
    p.bassProgram = PickBass;
    p.harmonyProgram = Brass;
    p.seed = 37;
    p.sections["intro"] = {"A4:2 A4:2 r:2 A4:2 C5:2 A4:2 D5:2 E5:2 | A4:2 A4:2 r:2 A4:2 G5:4 E5:4 | "
                           "A4:2 A4:2 r:2 A4:2 C5:2 A4:2 D5:2 E5:2 | G5:4 F5:4 E5:4 D5:4",
                           "Am | Am | Am | G"};
    p.sections["A"] = {
        "A4:2 C5:2 E5:2 A5:4 G5:2 E5:4 | F5:6 E5:2 C5:4 A4:4 | B4:2 D5:2 G5:2 B5:4 A5:2 G5:4 | A5:12 r:4 | "
        "A4:2 C5:2 E5:2 A5:4 B5:2 C6:4 | C6:4 A5:4 F5:4 A5:4 | G5:4 F5:2 E5:2 D5:4 B4:4 | E5:4 G#5:4 B5:8",
        "Am | F | G | Am | Am | F | G | E"};
    p.sections["B"] = {
        "C5:4 F5:4 A5:6 G5:2 | B4:4 D5:4 G5:8 | E5:4 G5:4 C6:6 B5:2 | A5:8 E5:8 | "
        "F5:4 A5:4 D6:6 C6:2 | B5:4 G5:4 D5:8 | E5:2 F5:2 G#5:4 B5:4 D6:4 | B5:12 r:4",
        "F | G | C | Am | Dm | G | E | E"};
    p.sections["C"] = {
        "D5:3 D5:3 F5:2 A5:4 G5:4 | E5:3 E5:3 G5:2 B5:4 A5:4 | F5:3 F5:3 A5:2 C6:4 B5:2 A5:2 | G5:8 D5:8 | "
        "D5:3 D5:3 F5:2 A5:4 G5:4 | E5:3 E5:3 G5:2 B5:4 A5:4 | F5:3 F5:3 A5:2 C6:4 B5:2 A5:2 | G#5:4 B5:4 E6:8",
        "Dm | Em | F | G | Dm | Em | F | E"};
    p.sections["outro"] = {"A5:2 A5:2 r:2 A5:2 C6:2 A5:2 G5:2 E5:2 | A5:16", "Am | Am"};
    Arrangement a;
    // The shift of -1 moves the riff from A4, key 69, down to 57, into the guitar's low range.
    a.section = "intro"; a.leadProgram = DistGtr; a.leadOctave = -1; a.pad = false; a.keys = Keys::None; a.bass = Bass::Eighths; a.drums = Drums::Rock;
    p.order.push_back(a);
    for (int pass = 0; pass < 2; ++pass) {
        // Resets every field, so nothing from the intro or the previous pass leaks into this one;
        // the steps inside the pass still build on each other.
        a = Arrangement{};
        a.section = "A"; a.leadProgram = pass == 0 ? SawLead : SquareLead; a.keys = Keys::Stabs; a.bass = Bass::Octaves; a.drums = Drums::Rock; a.pad = false;
        p.order.push_back(a);
        // Repeats A with the same lead but adds harmony, pad and a busier beat, so the second time
        // sounds fuller.
        a.harmony = true; a.pad = true; a.drums = Drums::Driving;
        p.order.push_back(a);
        a.section = "B"; a.leadProgram = pass == 0 ? Brass : Trumpet; a.harmony = false; a.keys = Keys::Block; a.bass = Bass::Eighths;
        p.order.push_back(a);
        a.section = "C"; a.leadProgram = DistGtr; a.leadOctave = 0; a.keys = Keys::None; a.bass = Bass::Gallop; a.drums = Drums::Rock;
        p.order.push_back(a);
    }
    a = Arrangement{};
    a.section = "A"; a.leadProgram = SawLead; a.harmony = true; a.keys = Keys::Stabs; a.bass = Bass::Octaves; a.drums = Drums::Driving;
    p.order.push_back(a);
    // Without the fill the beat runs on to the last step and leads straight into the final chord.
    a.section = "outro"; a.leadProgram = DistGtr; a.harmony = false; a.keys = Keys::None; a.bass = Bass::Eighths; a.drums = Drums::Rock; a.fill = false;
    p.order.push_back(a);
    p.finalChordBars = 1;
    return render("Midi/groove0.mid", p, parseChord("Am"));
}

// ------------------------------------------------------------ battle 2
// The story bosses: dark and heavy, D minor, 132 beats a minute, choir and
// brass over string ostinato and timpani.
MusicFile bossTheme() {
    SongPlan p;
    p.title = "Kestrava - Boss (folded)";
    p.bpm = 132;
    // The C# of the A major bars is outside this scale, so its harmony is a fixed minor third: C#5
    // at 73 gets 70.
    p.scale = minorScale(2);
    p.padProgram = Choir;
    p.keysProgram = Strings;
    p.bassProgram = SynthBass;
    p.harmonyProgram = FrenchHorn;
    p.seed = 41;
    p.sections["intro"] = {"D4:16 | Eb4:16 | D4:16 | C#4:16", "Dm | Eb | Dm | A"};
    p.sections["A"] = {
        "D5:6 A4:2 D5:4 E5:4 | F5:6 E5:2 D5:4 A4:4 | Bb4:6 D5:2 F5:4 Bb5:4 | A5:12 r:4 | "
        "D6:6 C6:2 A5:4 F5:4 | G5:6 A5:2 Bb5:4 D6:4 | D6:4 Bb5:4 C6:4 G5:4 | A5:6 G5:2 F5:2 E5:2 C#5:4",
        "Dm | Dm | Bb | A | Dm | Gm | Bb-C | A"};
    p.sections["B"] = {
        "G4:8 Bb4:4 D5:4 | F5:8 A5:8 | G5:6 F5:2 Eb5:4 Bb4:4 | C#5:8 E5:8 | "
        "G5:4 Bb5:4 D6:6 C6:2 | A5:8 F5:8 | Bb5:4 A5:4 G5:4 F5:4 | E5:4 G5:4 C#6:8",
        "Gm | Dm | Eb | A | Gm | Dm | Bb | A7"};
    p.sections["C"] = {"D5:16 | E5:16 | F5:16 | E5:16 | D5:16 | E5:16 | F5:8 G5:8 | A5:16",
                       "Dm | C | Bb | A | Dm | C | Bb | A"};
    p.sections["outro"] = {"D5:6 A4:2 D5:4 E5:4 | F5:4 E5:4 C#5:4 A4:4", "Dm | A"};
    Arrangement a;
    // The timpani act as the lead here, an octave below the written notes, while the strings keep
    // the sixteenth pattern going.
    a.section = "intro"; a.leadProgram = Timpani; a.leadOctave = -1; a.keys = Keys::Ostinato; a.bass = Bass::Long; a.drums = Drums::Half; a.pad = true;
    p.order.push_back(a);
    for (int pass = 0; pass < 2; ++pass) {
        a = Arrangement{};
        a.section = "A"; a.leadProgram = pass == 0 ? Brass : DistGtr; a.keys = Keys::Ostinato; a.bass = Bass::Gallop; a.drums = Drums::Rock;
        p.order.push_back(a);
        a.harmony = true; a.leadProgram = pass == 0 ? Trumpet : Brass; a.drums = Drums::Driving;
        p.order.push_back(a);
        // The doubled melody goes to the pad part, so the choir sings it an octave below the
        // strings.
        a.section = "B"; a.leadProgram = Strings; a.doubleOctave = true; a.harmony = false; a.bass = Bass::Eighths; a.drums = Drums::Half;
        p.order.push_back(a);
        // The tune is in long notes, which leaves room for the busiest drum style beneath it.
        a.section = "C"; a.leadProgram = Choir; a.doubleOctave = false; a.leadOctave = 0; a.keys = Keys::Ostinato; a.bass = Bass::Octaves; a.drums = Drums::Blast;
        p.order.push_back(a);
    }
    a = Arrangement{};
    a.section = "outro"; a.leadProgram = Brass; a.harmony = true; a.keys = Keys::Ostinato; a.bass = Bass::Gallop; a.drums = Drums::Rock; a.fill = false;
    p.order.push_back(a);
    p.finalChordBars = 1;
    return render("Midi/folded.mid", p, parseChord("Dm"));
}

// ------------------------------------------------------------ battle 3
// The rival battles: bright and syncopated, E minor and G major, 160 beats a
// minute, synth brass and slap bass.
MusicFile rivalTheme() {
    SongPlan p;
    p.title = "Kestrava - Rival (dancers)";
    p.bpm = 160;
    p.scale = minorScale(4);
    p.padProgram = SynthStrings;
    p.keysProgram = EPiano;
    p.bassProgram = SlapBass;
    p.harmonyProgram = SynthBrass;
    p.seed = 53;
    p.sections["intro"] = {"E5:2 E5:2 r:2 E5:2 G5:2 r:2 A5:2 B5:2 | E6:8 D6:4 B5:4 | "
                           "E5:2 E5:2 r:2 E5:2 G5:2 r:2 A5:2 B5:2 | D#6:8 B5:8",
                           "Em | C | Em | B7"};
    p.sections["A"] = {
        "E5:3 G5:3 B5:2 A5:2 G5:2 E5:4 | C5:3 E5:3 G5:2 A5:4 G5:4 | F#5:3 A5:3 D6:2 C6:2 A5:2 F#5:4 | D#5:4 F#5:4 B5:8 | "
        "E5:3 G5:3 B5:2 E6:4 D6:4 | C6:3 B5:3 G5:2 E5:4 G5:4 | A5:3 C6:3 E6:2 D6:2 C6:2 A5:4 | B5:8 A5:4 F#5:4",
        "Em | C | D | B7 | Em | C | Am | B7"};
    p.sections["B"] = {
        "G5:4 E5:2 G5:2 C6:8 | A5:4 F#5:2 A5:2 D6:8 | B5:3 A5:3 F#5:2 D5:8 | E5:3 F#5:3 G5:2 B5:8 | "
        "C6:3 B5:3 A5:2 E5:8 | D6:3 C6:3 A5:2 F#5:8 | G5:4 B5:4 D6:4 B5:4 | A5:4 B5:4 D#5:8",
        "C | D | Bm | Em | Am | D | G | B7"};
    p.sections["C"] = {
        "A5:2 A5:2 r:2 C6:2 r:2 B5:2 A5:2 E5:2 | B5:2 B5:2 r:2 D#6:2 r:2 C6:2 B5:2 F#5:2 | "
        "E5:2 G5:2 B5:2 E6:2 r:4 D6:2 B5:2 | E6:16 | "
        "A5:2 A5:2 r:2 C6:2 r:2 B5:2 A5:2 E5:2 | B5:2 B5:2 r:2 D#6:2 r:2 C6:2 B5:2 F#5:2 | "
        "C6:2 B5:2 G5:2 E5:2 G5:4 C6:4 | B5:4 A5:4 F#5:4 D#5:4",
        "Am | B7 | Em | Em | Am | B7 | C | B7"};
    p.sections["outro"] = {"E5:3 G5:3 B5:2 E6:8 | E6:16", "Em | Em"};
    Arrangement a;
    a.section = "intro"; a.leadProgram = SynthBrass; a.keys = Keys::Stabs; a.bass = Bass::Octaves; a.drums = Drums::Latin; a.pad = false;
    p.order.push_back(a);
    for (int pass = 0; pass < 2; ++pass) {
        a = Arrangement{};
        // The pad stays out of the first A, so its entry on the repeat can be heard as a lift.
        a.section = "A"; a.leadProgram = pass == 0 ? SquareLead : Trumpet; a.keys = Keys::Stabs; a.bass = Bass::Walking; a.drums = Drums::Latin; a.pad = false;
        p.order.push_back(a);
        a.harmony = true; a.pad = true; a.drums = Drums::Driving;
        p.order.push_back(a);
        a.section = "B"; a.leadProgram = pass == 0 ? SynthBrass : SawLead; a.harmony = false; a.keys = Keys::Block; a.bass = Bass::Octaves; a.drums = Drums::Rock;
        p.order.push_back(a);
        a.section = "C"; a.leadProgram = SquareLead; a.keys = Keys::Stabs; a.bass = Bass::Walking; a.drums = Drums::Latin; a.pad = false;
        p.order.push_back(a);
    }
    a = Arrangement{};
    a.section = "A"; a.leadProgram = SynthBrass; a.harmony = true; a.keys = Keys::Stabs; a.bass = Bass::Walking; a.drums = Drums::Driving;
    p.order.push_back(a);
    // The harmony from the step before stays on, so this last B has melody, harmony and lower
    // octave together, unlike the B in the loop.
    a.section = "B"; a.leadProgram = SquareLead; a.doubleOctave = true; a.keys = Keys::Block; a.bass = Bass::Octaves; a.drums = Drums::Rock;
    p.order.push_back(a);
    a.section = "outro"; a.leadProgram = SynthBrass; a.doubleOctave = false; a.harmony = false; a.bass = Bass::Octaves; a.drums = Drums::Latin; a.fill = false;
    p.order.push_back(a);
    p.finalChordBars = 1;
    return render("Midi/dancers7.mid", p, parseChord("Em"));
}

// ------------------------------------------------------------ battle 4
// The final battles: epic and fast, C minor, 168 beats a minute, organ, choir
// and distorted guitar over a double-time beat.
MusicFile finalTheme() {
    SongPlan p;
    p.title = "Kestrava - Final battle (ytl)";
    p.bpm = 168;
    p.scale = minorScale(0);
    p.padProgram = ChurchOrgan;
    p.keysProgram = DistGtr;
    p.bassProgram = SynthBass;
    p.harmonyProgram = Choir;
    p.seed = 67;
    // Db4 lies one semitone above C4: n is 2 - 1 = 1, giving key 61. With the shift of -1 used for
    // the intro it sounds as 49.
    p.sections["intro"] = {"C4:4 C4:4 C4:4 Db4:4 | C4:16 | C4:4 C4:4 C4:4 Db4:4 | B3:16", "Cm | Db | Cm | G"};
    p.sections["A"] = {
        "C5:2 Eb5:2 G5:2 C6:6 Bb5:2 G5:2 | Ab5:6 G5:2 F5:2 Eb5:2 C5:4 | D5:2 F5:2 Bb5:2 D6:6 C6:2 Bb5:2 | B5:12 r:4 | "
        "C6:4 D6:2 Eb6:6 D6:2 C6:2 | Ab5:4 C6:4 Eb6:8 | F5:4 Ab5:4 G5:4 B5:4 | D6:8 B5:4 G5:4",
        "Cm | Ab | Bb | G | Cm | Ab | Fm-G | G"};
    p.sections["B"] = {
        "C5:4 Eb5:4 Ab5:8 | Bb5:6 Ab5:2 F5:8 | G5:4 Bb5:4 D6:8 | C6:8 G5:8 | "
        "F5:4 Ab5:4 C6:8 | D6:6 C6:2 Bb5:8 | Bb5:4 G5:4 Eb6:8 | D6:4 B5:4 G5:4 D5:4",
        "Ab | Bb | Gm | Cm | Fm | Bb | Eb | G"};
    p.sections["C"] = {"C5:16 | Db5:16 | Eb5:16 | F5:16 | F5:8 D5:8 | Eb5:8 C5:8 | D5:16 | B4:16",
                       "Cm | Db | Cm | Db | Bb | Ab | G | G"};
    p.sections["outro"] = {"C5:2 Eb5:2 G5:2 C6:6 Bb5:2 G5:2 | C6:16", "Cm | Cm"};
    Arrangement a;
    a.section = "intro"; a.leadProgram = Brass; a.leadOctave = -1; a.keys = Keys::Ostinato; a.bass = Bass::Gallop; a.drums = Drums::Half;
    p.order.push_back(a);
    // Three passes instead of two, each with other lead instruments: the middle one swaps in the
    // saw lead and the last one gives B to the trumpet.
    for (int pass = 0; pass < 3; ++pass) {
        a = Arrangement{};
        a.section = "A"; a.leadProgram = pass == 1 ? SawLead : DistGtr; a.keys = Keys::Ostinato; a.bass = Bass::Gallop; a.drums = Drums::Blast;
        p.order.push_back(a);
        a.harmony = true; a.leadProgram = pass == 1 ? DistGtr : Brass; a.drums = Drums::Driving;
        p.order.push_back(a);
        // Harmony and octave doubling are both on, so each melody note sounds in three parts.
        a.section = "B"; a.leadProgram = pass == 2 ? Trumpet : Strings; a.doubleOctave = true; a.harmony = true; a.keys = Keys::Block; a.bass = Bass::Octaves; a.drums = Drums::Rock;
        p.order.push_back(a);
        a.section = "C"; a.leadProgram = Choir; a.doubleOctave = false; a.harmony = false; a.keys = Keys::Ostinato; a.bass = Bass::Gallop; a.drums = Drums::Blast;
        p.order.push_back(a);
    }
    a = Arrangement{};
    a.section = "outro"; a.leadProgram = DistGtr; a.keys = Keys::Ostinato; a.bass = Bass::Gallop; a.drums = Drums::Blast; a.fill = false;
    p.order.push_back(a);
    p.finalChordBars = 1;
    return render("Midi/ytl.mid", p, parseChord("Cm"));
}

// Reads n bytes as one number, highest byte first, the reverse of put32. The range must lie inside
// s. The unsigned cast stops bytes above 0x7F from being extended as negative values.
std::uint32_t be(const std::string& s, size_t i, int n) {
    std::uint32_t v = 0;
    for (int k = 0; k < n; ++k) v = v << 8 | static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    return v;
}

}  // namespace

// Each theme builds its own plan and sequencer, so they do not affect each other and can be
// reordered freely.
std::vector<MusicFile> composeAllMusic() {
    return {openingTheme(), endingTheme(), battleTheme(), bossTheme(), rivalTheme(), finalTheme()};
}

// Reads a MIDI file back, checks its structure and returns its length in seconds. On failure it
// returns -1 with the reason in why; on success why is left unchanged. The counters are reset on
// entry.
double midiDuration(const std::string& s, std::string& why, int& noteCount, int& drumNotes) {
    noteCount = 0;
    drumNotes = 0;
    // The size test comes first, so the header reads that follow stay inside the string.
    if (s.size() < 14 || s.compare(0, 4, "MThd") != 0 || be(s, 4, 4) != 6) {
        why = "no MThd header";
        return -1;
    }
    const auto format = be(s, 8, 2), tracks = be(s, 10, 2), division = be(s, 12, 2);
    // A set top bit in the division means time-code based timing, for which the beat calculation
    // below would not hold.
    if (format != 1 || division == 0 || (division & 0x8000)) {
        why = "not a format 1 file with ticks per quarter";
        return -1;
    }
    size_t pos = 14;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> tempos;  // tick, microseconds per beat
    std::uint32_t lastTick = 0;
    for (std::uint32_t t = 0; t < tracks; ++t) {
        if (pos + 8 > s.size() || s.compare(pos, 4, "MTrk") != 0) {
            why = "missing MTrk " + std::to_string(t);
            return -1;
        }
        // The track's declared length fixes where it ends, and the next track is looked for
        // exactly there.
        const size_t len = be(s, pos + 4, 4);
        size_t p = pos + 8;
        const size_t end = p + len;
        if (end > s.size()) {
            why = "track runs past the file";
            return -1;
        }
        std::uint32_t tick = 0;
        int running = 0;
        bool sawEnd = false;
        // Counts the notes currently sounding. Channel 9, key 36 has the index 9 * 128 + 36 =
        // 1188, so channels cannot collide.
        std::map<int, int> open;  // channel*128+key -> count
        while (p < end) {
            std::uint32_t delta = 0;
            int guard = 0;
            while (true) {
                const int b = static_cast<unsigned char>(s[p++]);
                delta = delta << 7 | static_cast<std::uint32_t>(b & 0x7F);
                if (!(b & 0x80)) break;
                // Allows up to five bytes, the most that putVar writes, and rejects a number that
                // is still unfinished at the fifth or at the track's end.
                if (++guard > 4 || p >= end) { why = "bad delta"; return -1; }
            }
            tick += delta;
            int status = static_cast<unsigned char>(s[p]);
            if (status == 0xFF) {
                const int type = static_cast<unsigned char>(s[p + 1]);
                const size_t mlen = static_cast<unsigned char>(s[p + 2]);
                // The three tempo bytes start after FF, the type and the length byte, hence the
                // offset of 3.
                if (type == 0x51) tempos.push_back({tick, be(s, p + 3, 3)});
                if (type == 0x2F) sawEnd = true;
                p += 3 + mlen;
                continue;
            }
            // A byte below 0x80 here is already data, and the previous status applies again. The
            // position then stays put so that the byte is read as the first data value.
            if (status & 0x80) { running = status; ++p; } else status = running;
            const int kind = status & 0xF0, ch = status & 0x0F;
            const int a = static_cast<unsigned char>(s[p]);
            // Program change and channel pressure carry one data byte, the other channel messages
            // two.
            const int b = (kind == 0xC0 || kind == 0xD0) ? 0 : static_cast<unsigned char>(s[p + 1]);
            p += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            if (kind == 0x90 && b > 0) {
                ++noteCount;
                if (ch == 9) ++drumNotes;
                ++open[ch * 128 + a];
            } else if (kind == 0x80 || (kind == 0x90 && b == 0)) {
                // The second form of note-off is a note-on with velocity 0. A count below zero
                // means that more notes ended than began.
                if (--open[ch * 128 + a] < 0) { why = "note-off without note-on"; return -1; }
            }
        }
        // Each note must have been released by the end of its track, or a player could leave it
        // hanging.
        for (const auto& [k, n] : open)
            if (n != 0) { why = "note left sounding"; return -1; }
        if (!sawEnd) { why = "track without end"; return -1; }
        // The longest track sets the song's length. The delay before the end mark is already
        // included, so the padding added by trackChunk counts.
        lastTick = std::max(lastTick, tick);
        pos = end;
    }
    // Without a tempo event the MIDI default applies: 500000 microseconds per beat, or 120 beats a
    // minute.
    if (tempos.empty()) tempos.push_back({0, 500000});
    // Tempo events may come from several tracks, so they have to be put in time order before the
    // stretches between them are measured.
    std::sort(tempos.begin(), tempos.end());
    double seconds = 0;
    for (size_t i = 0; i < tempos.size(); ++i) {
        const std::uint32_t from = tempos[i].first;
        const std::uint32_t to = i + 1 < tempos.size() ? tempos[i + 1].first : lastTick;
        // Ticks divided by the division give beats: 480 ticks at 833333 microseconds last about
        // 0.83 seconds. The comparison also keeps the unsigned subtraction from wrapping.
        if (to > from) seconds += (to - from) / static_cast<double>(division) * tempos[i].second / 1e6;
    }
    return seconds;
}

}  // namespace mediagen
