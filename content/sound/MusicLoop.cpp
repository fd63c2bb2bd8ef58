#include "content/sound/MusicLoop.h"

#include <array>
#include <future>
#include <optional>
#include <vector>

namespace content {
namespace {

constexpr double kBeat = 60.0 / 128.0;  // seconds
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 8;

struct Note {
    double beat;   // from the start of the tune
    double beats;  // held for
    int note;      // MIDI
};

// Lead melody, one phrase of four bars answered by another.
constexpr std::array kMelody{
    Note{0, 0.5, 76},  Note{0.5, 0.5, 79},  Note{1, 1, 76},      Note{2, 0.5, 74},    Note{2.5, 0.5, 72},
    Note{3, 1, 74},    Note{4, 1.5, 71},    Note{5.5, 0.5, 74},  Note{6, 1, 79},      Note{7, 1, 74},
    Note{8, 0.5, 72},  Note{8.5, 0.5, 76},  Note{9, 1, 81},      Note{10, 0.5, 79},   Note{10.5, 0.5, 76},
    Note{11, 1, 72},   Note{12, 1.5, 77},   Note{13.5, 0.5, 76}, Note{14, 1, 74},     Note{15, 1, 72},
    Note{16, 0.5, 76}, Note{16.5, 0.5, 79}, Note{17, 1, 84},     Note{18, 0.5, 83},   Note{18.5, 0.5, 81},
    Note{19, 1, 79},   Note{20, 1, 74},     Note{21, 0.5, 79},   Note{21.5, 0.5, 81}, Note{22, 1, 79},
    Note{23, 1, 74},   Note{24, 1, 77},     Note{25, 0.5, 76},   Note{25.5, 0.5, 77}, Note{26, 1, 81},
    Note{27, 1, 77},   Note{28, 1.5, 79},   Note{29.5, 0.5, 77}, Note{30, 0.5, 76},   Note{30.5, 0.5, 74},
    Note{31, 1, 71},
};

struct Chord {
    int root;                  // MIDI, bass octave
    std::array<int, 3> tones;  // MIDI, mallet octave
};

// I V vi IV, then I V IV V so the last bar leads home.
constexpr std::array<Chord, kBars> kChords{
    Chord{36, {64, 67, 72}}, Chord{43, {62, 67, 71}}, Chord{45, {64, 69, 72}}, Chord{41, {65, 69, 72}},
    Chord{36, {64, 67, 72}}, Chord{43, {62, 67, 71}}, Chord{41, {65, 69, 72}}, Chord{43, {62, 67, 71}},
};

Tone Lead(const Note& note) {
    return Tone{.start = note.beat * kBeat,
                .hold = note.beats * kBeat * 0.9,
                .frequency = NoteFrequency(note.note),
                .gain = 0.30f,
                .attack = 0.012f,
                .decay = 0.25f,
                .sustain = 0.55f,
                .release = 0.12f,
                .harmonics = {1, 0.42f, 0.22f, 0.1f, 0, 0},
                .harmonicDecay = 2,
                .vibratoDepth = 0.15f,
                .vibratoDelay = 0.15f};
}

Tone Mallet(double beat, int note, float pan) {
    return Tone{.start = beat * kBeat,
                .hold = 0.28,
                .frequency = NoteFrequency(note),
                .gain = 0.075f,
                .pan = pan,
                .attack = 0.002f,
                .decay = 0.12f,
                .sustain = 0,
                .release = 0.08f,
                .harmonics = {1, 0, 0, 0.3f, 0, 0},
                .harmonicDecay = 14};
}

Tone Pad(double beat, int note) {
    return Tone{.start = beat * kBeat,
                .hold = kBeatsPerBar * kBeat - 0.1,
                .frequency = NoteFrequency(note - 12),
                .gain = 0.045f,
                .attack = 0.12f,
                .decay = 0.6f,
                .sustain = 0.6f,
                .release = 0.35f,
                .harmonics = {1, 0.25f, 0.08f, 0, 0, 0}};
}

Tone Bass(double beat, double beats, int note) {
    return Tone{.start = beat * kBeat,
                .hold = beats * kBeat,
                .frequency = NoteFrequency(note),
                .gain = 0.32f,
                .attack = 0.006f,
                .decay = 0.18f,
                .sustain = 0.45f,
                .release = 0.06f,
                .harmonics = {1, 0.5f, 0.18f, 0.06f, 0, 0},
                .harmonicDecay = 5};
}

constexpr double kBarSeconds = kBeatsPerBar * kBeat;
constexpr double kTail = 0.5;         // room for the releases that ring into the next bar
constexpr double kNoteMargin = 0.01;  // past a note's rounded hold and release, for a note rendered alone

// One bar of drums; `pickup` adds the kick that leads into the next phrase.
SampleBuffer DrumBar(bool pickup) {
    SampleBuffer drums(kBarSeconds + kTail, 2);
    for (double kick : {0.0, 2.0}) {
        drums.AddTone(Tone{.start = kick * kBeat,
                           .hold = 0.11,
                           .frequency = 115,
                           .glideTo = 46,
                           .gain = 0.42f,
                           .attack = 0.001f,
                           .decay = 0.09f,
                           .sustain = 0.2f,
                           .release = 0.06f});
    }
    if (pickup) {
        drums.AddTone(Tone{.start = 3.5 * kBeat,
                           .hold = 0.08,
                           .frequency = 110,
                           .glideTo = 50,
                           .gain = 0.25f,
                           .attack = 0.001f,
                           .decay = 0.07f,
                           .sustain = 0.2f,
                           .release = 0.05f});
    }
    for (double clap : {1.0, 3.0}) {
        drums.AddNoise(NoiseBurst{.start = clap * kBeat,
                                  .length = 0.16,
                                  .gain = 0.2f,
                                  .pan = -0.15f,
                                  .decay = 0.045f,
                                  .cutoff = 1700,
                                  .q = 0.9f,
                                  .seed = static_cast<uint32_t>(clap) + 1});
    }
    for (int eighth = 0; eighth < 2 * kBeatsPerBar; ++eighth) {
        bool offbeat = eighth % 2 == 1;
        drums.AddNoise(NoiseBurst{.start = eighth * 0.5 * kBeat,
                                  .length = 0.05,
                                  .gain = offbeat ? 0.09f : 0.05f,
                                  .pan = 0.3f,
                                  .decay = 0.014f,
                                  .mode = FilterMode::Highpass,
                                  .cutoff = 7500,
                                  .q = 0.7f,
                                  .seed = static_cast<uint32_t>(eighth) + 8});
    }
    return drums;
}

// One bar of a chord: pad and bass, dry; the off-beat mallets go to `echoed`.
struct ChordBar {
    SampleBuffer dry{kBarSeconds + kTail, 2};
    SampleBuffer echoed{kBarSeconds + kTail, 2};
};

ChordBar RenderChordBar(const Chord& chord) {
    ChordBar bar;
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
        float pan = beat % 2 == 0 ? -0.35f : 0.35f;
        for (int tone : chord.tones) bar.echoed.AddTone(Mallet(beat + 0.5, tone, pan));
    }
    for (int tone : chord.tones) bar.dry.AddTone(Pad(0, tone));
    struct Step {
        double beat, beats;
        int interval;
    };
    for (Step step :
         {Step{0, 0.9, 0}, Step{1.5, 0.4, 12}, Step{2, 0.9, 0}, Step{3, 0.4, 7}, Step{3.5, 0.4, 12}}) {
        bar.dry.AddTone(Bass(step.beat, step.beats, chord.root + step.interval));
    }
    return bar;
}

}  // namespace

SampleBuffer ComposeMusicLoop() {
    const double length = kBars * kBarSeconds;
    // The lead's notes, the drum bars and each chord's bar are independent, so they are rendered at
    // once on threads; the mixing below adds them in the one order, sample by sample the same sums as
    // rendering them one after the other. Each note is rendered alone from its own start.
    constexpr size_t kLeadThreads = 8;
    std::array<std::future<std::vector<SampleBuffer>>, kLeadThreads> leadNotes;
    for (size_t part = 0; part < kLeadThreads; ++part) {
        leadNotes[part] = std::async(std::launch::async, [part] {
            std::vector<SampleBuffer> notes;
            for (size_t i = part; i < kMelody.size(); i += kLeadThreads) {
                Tone tone = Lead(kMelody[i]);
                tone.start = 0;
                notes.emplace_back(tone.hold + tone.release + kNoteMargin, 2);
                notes.back().AddTone(tone);
            }
            return notes;
        });
    }
    auto drums = std::async(std::launch::async, [] { return std::array{DrumBar(false), DrumBar(true)}; });
    // Bars of the same chord sound the same, so each chord is rendered once, for its first bar.
    std::array<size_t, kBars> firstOfChord{};
    std::array<std::future<ChordBar>, kBars> chordBars;
    for (size_t bar = 0; bar < kBars; ++bar) {
        size_t first = 0;
        while (kChords[first].root != kChords[bar].root) ++first;
        firstOfChord[bar] = first;
        if (first == bar) chordBars[bar] = std::async(std::launch::async, RenderChordBar, kChords[bar]);
    }
    SampleBuffer music(length, 2, true);
    SampleBuffer echoed(length, 2, true);  // lead and mallets, which get the echo
    std::array<std::vector<SampleBuffer>, kLeadThreads> leadBuffers;
    for (size_t part = 0; part < kLeadThreads; ++part) leadBuffers[part] = leadNotes[part].get();
    for (size_t i = 0; i < kMelody.size(); ++i)
        echoed.Mix(leadBuffers[i % kLeadThreads][i / kLeadThreads], kMelody[i].beat * kBeat, 1.0f);
    const std::array<SampleBuffer, 2> drumBars = drums.get();
    std::array<std::optional<ChordBar>, kBars> rendered;
    for (size_t bar = 0; bar < kBars; ++bar) {
        std::optional<ChordBar>& chord = rendered[firstOfChord[bar]];
        if (!chord) chord = chordBars[firstOfChord[bar]].get();
        double start = static_cast<double>(bar) * kBarSeconds;
        music.Mix(chord->dry, start, 1.0f);
        echoed.Mix(chord->echoed, start, 1.0f);
        music.Mix(drumBars[bar % 4 == 3 ? 1 : 0], start, 1.0f);  // a pickup ends each phrase
    }
    echoed.AddEcho(0.75 * kBeat, 0.32f, 0.28f);
    music.Mix(echoed, 0, 1.0f);
    music.Normalise(0.7f);
    return music;
}

}  // namespace content
