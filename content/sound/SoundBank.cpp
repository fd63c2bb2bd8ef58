/*
 * Synthesises the game's sounds: a recipe function lays notes, noise or a voice into a mono
 * SampleBuffer, adds an echo where wanted, and normalises last. Because that last step sets the
 * peak, the gains inside a recipe only balance its layers against one another. BuildSoundBank
 * pairs the recipes with resource paths, runs them on threads and registers the finished clips
 * from the calling thread. The recipes in this namespace share no mutable state, which is what
 * lets them run side by side; new ones must keep to that.
 */
#include "content/sound/SoundBank.h"

#include "content/sound/MusicLoop.h"
#include "content/sound/SampleBuffer.h"

#include <array>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

namespace content {
namespace {

// A glassy bell: a third harmonic that dies away faster than the fundamental.
Tone Bell(double start, float frequency, double hold, float gain) {
    // With harmonicDecay at 12, harmonic n fades (n - 1) × 12 per second faster: 24 for the third
    // and 48 for the fifth, so the strike is bright and the ring nearly pure. Designated
    // initialisers must follow Tone's declaration order, and fields left out keep their defaults.
    return Tone{.start = start,
                .hold = hold,
                .frequency = frequency,
                .gain = gain,
                .attack = 0.003f,
                .decay = 0.09f,
                .sustain = 0.3f,
                .release = 0.22f,
                .harmonics = {1, 0, 0.25f, 0, 0.06f, 0},
                .harmonicDecay = 12};
}

// A short hiss above 7 kHz, laid on the onset of a note to brighten it. Callers pass constant
// seeds, so the noise is the same on every run.
NoiseBurst Sparkle(double start, float gain, uint32_t seed) {
    return NoiseBurst{.start = start,
                      .length = 0.12,
                      .gain = gain,
                      .decay = 0.035f,
                      .mode = FilterMode::Highpass,
                      .cutoff = 7000,
                      .q = 0.8f,
                      .seed = seed};
}

// Two rising bells, notes 88 and 93 (about 1319 and 1760 Hz). The second starts at 0.055 s, holds
// for 0.12 s and releases over 0.22 s, so it ends at 0.395 s, inside the 0.45 s buffer.
SampleBuffer CollectCommon() {
    SampleBuffer sound(0.45, 1);
    sound.AddTone(Bell(0, NoteFrequency(88), 0.05, 0.45f));
    sound.AddTone(Bell(0.055, NoteFrequency(93), 0.12, 0.5f));
    sound.Normalise(0.6f);
    return sound;
}

SampleBuffer CollectGood() {
    SampleBuffer sound(1.2, 1);
    constexpr std::array kRun{84, 88, 91, 96};
    for (size_t i = 0; i < kRun.size(); ++i) {
        bool last = i + 1 == kRun.size();
        // The last note, at 3 × 0.045 = 0.135 s, is held longer to land the run. The sparkle below
        // starts at that same moment, so a change of spacing must move it too.
        sound.AddTone(Bell(0.045 * static_cast<double>(i), NoteFrequency(kRun[i]), last ? 0.2 : 0.07, 0.42f));
    }
    sound.AddNoise(Sparkle(0.135, 0.05f, 11));
    // The echo follows the layers so that it repeats them all, and precedes Normalise because the
    // repeats can raise the peak. The notes end at 0.135 + 0.2 + 0.22 = 0.555 s; the rest of the
    // 1.2 s is room for the repeats.
    sound.AddEcho(0.09, 0.25f, 0.2f);
    sound.Normalise(0.65f);
    return sound;
}

// Two falling notes made from one Tone that is altered between the AddTone calls.
SampleBuffer CollectBad() {
    SampleBuffer sound(0.65, 1);
    Tone wah{.hold = 0.1,
             .frequency = NoteFrequency(67),
             .gain = 0.45f,
             .attack = 0.012f,
             .decay = 0.2f,
             .sustain = 0.7f,
             .release = 0.08f,
             .harmonics = {1, 0, 0.2f, 0, 0.07f, 0},
             .harmonicDecay = 3};
    sound.AddTone(wah);
    // Fields not set again (gain, attack, decay, sustain and harmonics) carry over from the first
    // note. This one enters at 0.13 s, while the first is still releasing from 0.1 to 0.18 s, so
    // the two join without a gap.
    wah.start = 0.13;
    wah.hold = 0.24;
    wah.frequency = NoteFrequency(63);
    // The pitch sags one semitone, reaching note 62 at the end of the 0.24 s hold.
    wah.glideTo = NoteFrequency(62);
    wah.release = 0.16f;
    wah.vibratoDepth = 0.35f;
    wah.vibratoRate = 7;
    wah.vibratoDelay = 0.04f;
    sound.AddTone(wah);
    sound.Normalise(0.38f);  // a held tone: quieter peaks keep it as loud as the chimes
    return sound;
}

// Two quick notes, the second five semitones higher and left to ring, with an overtone and a hiss
// on it.
SampleBuffer CollectMoney() {
    SampleBuffer sound(0.7, 1);
    Tone coin{.hold = 0.06,
              .frequency = NoteFrequency(83),
              .gain = 0.4f,
              .attack = 0.002f,
              .decay = 0.2f,
              .sustain = 0.8f,
              .release = 0.02f,
              .harmonics = {1, 0, 0.3f, 0, 0.1f, 0},
              .harmonicDecay = 6};
    sound.AddTone(coin);
    // The first note ends at 0.06 + 0.02 = 0.08 s, so the two overlap by 15 ms. The second sinks
    // to a lower sustain and has a long release, which turns the same timbre from a blip into a
    // ring.
    coin.start = 0.065;
    coin.hold = 0.28;
    coin.frequency = NoteFrequency(88);
    coin.decay = 0.3f;
    coin.sustain = 0.3f;
    coin.release = 0.25f;
    sound.AddTone(coin);
    // Note 100 is an octave above 88 and starts with it; a sustain of 0 lets it die away during
    // the hold, leaving only a glint on the attack.
    sound.AddTone(Tone{.start = 0.065,
                       .hold = 0.2,
                       .frequency = NoteFrequency(100),
                       .gain = 0.1f,
                       .attack = 0.002f,
                       .decay = 0.12f,
                       .sustain = 0,
                       .release = 0.1f});
    sound.AddNoise(Sparkle(0.065, 0.06f, 21));
    sound.Normalise(0.6f);
    return sound;
}

// The same build as CollectGood with a longer, faster run: seven bells 40 ms apart, and a slower,
// stronger echo.
SampleBuffer BonusForToy() {
    SampleBuffer sound(1.6, 1);
    constexpr std::array kRun{84, 86, 88, 91, 93, 96, 100};
    for (size_t i = 0; i < kRun.size(); ++i) {
        bool last = i + 1 == kRun.size();
        sound.AddTone(Bell(0.04 * static_cast<double>(i), NoteFrequency(kRun[i]), last ? 0.25 : 0.05, 0.35f));
    }
    // Timed to the seventh bell, which starts at 6 × 0.04 = 0.24 s.
    sound.AddNoise(Sparkle(0.24, 0.05f, 31));
    sound.AddEcho(0.12, 0.3f, 0.25f);
    sound.Normalise(0.65f);
    return sound;
}

SampleBuffer ToyFall() {
    SampleBuffer sound(0.75, 1);
    // A falling whistle. The glide is exponential, so halfway through the hold (0.18 s) the pitch
    // is √(1100 × 320), about 593 Hz before vibrato, not the midpoint of 710.
    sound.AddTone(Tone{.hold = 0.36,
                       .frequency = 1100,
                       .glideTo = 320,
                       .gain = 0.35f,
                       .attack = 0.01f,
                       .decay = 0.3f,
                       .sustain = 0.8f,
                       .release = 0.05f,
                       .harmonics = {1, 0.1f, 0, 0, 0, 0},
                       .vibratoDepth = 0.4f,
                       .vibratoRate = 9,
                       .vibratoDelay = 0.02f});
    // The landing: a low thump dropping from 150 to 55 Hz, with the muffled noise below starting
    // at the same 0.38 s. The whistle releases from 0.36 to 0.41 s, so it is cut off by the impact
    // rather than leaving a pause.
    sound.AddTone(Tone{.start = 0.38,
                       .hold = 0.07,
                       .frequency = 150,
                       .glideTo = 55,
                       .gain = 0.55f,
                       .attack = 0.001f,
                       .decay = 0.06f,
                       .sustain = 0.3f,
                       .release = 0.08f});
    sound.AddNoise(NoiseBurst{.start = 0.38,
                              .length = 0.09,
                              .gain = 0.3f,
                              .decay = 0.025f,
                              .mode = FilterMode::Lowpass,
                              .cutoff = 500,
                              .q = 0.7f,
                              .seed = 41});
    sound.Normalise(0.5f);
    return sound;
}

// A falling blip followed by a motor-like hum that sinks in pitch.
SampleBuffer GoDown() {
    SampleBuffer sound(0.9, 1);
    sound.AddTone(Tone{.hold = 0.06,
                       .frequency = 660,
                       .glideTo = 440,
                       .gain = 0.25f,
                       .attack = 0.004f,
                       .decay = 0.05f,
                       .sustain = 0.5f,
                       .release = 0.05f});
    // The slowly fading upper harmonics give the hum its buzz, and the tremolo pulses it 22 times
    // a second. It lasts until 0.04 + 0.62 + 0.12 = 0.78 s.
    sound.AddTone(Tone{.start = 0.04,
                       .hold = 0.62,
                       .frequency = 260,
                       .glideTo = 170,
                       .gain = 0.3f,
                       .attack = 0.05f,
                       .decay = 0.3f,
                       .sustain = 0.8f,
                       .release = 0.12f,
                       .harmonics = {1, 0.45f, 0.28f, 0.18f, 0.12f, 0.08f},
                       .harmonicDecay = 1,
                       .tremoloDepth = 0.45f,
                       .tremoloRate = 22});
    // Low noise runs under the hum from the same start; its cutoff falls from 900 to 500 Hz as the
    // hum's pitch falls.
    sound.AddNoise(NoiseBurst{.start = 0.04,
                              .length = 0.7,
                              .gain = 0.12f,
                              .attack = 0.05f,
                              .decay = 0.5f,
                              .mode = FilterMode::Lowpass,
                              .cutoff = 900,
                              .cutoffEnd = 500,
                              .q = 0.8f,
                              .seed = 51});
    sound.Normalise(0.45f);
    return sound;
}

// Soft brass: a slower attack and a fuller set of harmonics.
Tone Brass(double start, int note, double hold, float gain) {
    return Tone{.start = start,
                .hold = hold,
                .frequency = NoteFrequency(note),
                .gain = gain,
                .attack = 0.02f,
                .decay = 0.2f,
                .sustain = 0.7f,
                .release = 0.3f,
                .harmonics = {1, 0.55f, 0.35f, 0.22f, 0.12f, 0.06f},
                .harmonicDecay = 2,
                .vibratoDepth = 0.2f,
                .vibratoDelay = 0.2f};
}

// Three short brass notes lead into a held chord with a bell on top.
SampleBuffer EndGame() {
    SampleBuffer sound(2.5, 1);
    constexpr std::array kPickup{67, 72, 76};
    for (size_t i = 0; i < kPickup.size(); ++i)
        sound.AddTone(Brass(0.11 * static_cast<double>(i), kPickup[i], 0.09, 0.35f));
    // The chord falls on the next step of the pickup's 0.11 s grid (3 × 0.11 = 0.33). Note 79
    // leads, with 72 and 76 at less than half its gain, and the bell on 91 doubles it an octave
    // up. Vibrato waits 0.2 s, so it colours these 0.75 s notes but not the 0.09 s holds of the
    // pickup.
    sound.AddTone(Brass(0.33, 79, 0.75, 0.4f));
    sound.AddTone(Brass(0.33, 72, 0.75, 0.18f));
    sound.AddTone(Brass(0.33, 76, 0.75, 0.16f));
    sound.AddTone(Bell(0.33, NoteFrequency(91), 0.3, 0.12f));
    sound.AddNoise(Sparkle(0.33, 0.04f, 61));
    sound.AddEcho(0.15, 0.2f, 0.15f);
    sound.Normalise(0.7f);
    return sound;
}

SampleBuffer Bonus() {
    SampleBuffer sound(2.2, 1);
    constexpr std::array kChord{79, 84, 88, 91};
    for (size_t i = 0; i < kChord.size(); ++i) {
        Tone chime = Bell(0.06 * static_cast<double>(i), NoteFrequency(kChord[i]), 0.45, 0.32f);
        // A longer release than Bell's 0.22 s lets the four staggered chimes ring together as a
        // chord. With harmonicDecay at 8, the third harmonic fades by 16 per second instead of 24,
        // so they stay bright for longer.
        chime.release = 0.5f;
        chime.harmonicDecay = 8;
        sound.AddTone(chime);
    }
    sound.AddNoise(Sparkle(0.18, 0.05f, 71));
    sound.AddEcho(0.18, 0.3f, 0.25f);
    sound.Normalise(0.65f);
    return sound;
}

// A short tick: a damped sine with a grain of filtered noise on its front.
SampleBuffer Click(float frequency, float noiseCutoff, float peak, uint32_t seed) {
    // The tone is over by 0.004 + 0.025 = 0.029 s and the noise lasts 0.02 s, so 0.07 s is ample.
    SampleBuffer sound(0.07, 1);
    sound.AddTone(Tone{.hold = 0.004,
                       .frequency = frequency,
                       .gain = 0.5f,
                       .attack = 0.0006f,
                       .decay = 0.012f,
                       .sustain = 0,
                       .release = 0.025f,
                       .harmonics = {1, 0, 0.2f, 0, 0, 0}});
    sound.AddNoise(NoiseBurst{.length = 0.02,
                              .gain = 0.35f,
                              .attack = 0.0004f,
                              .decay = 0.004f,
                              .cutoff = noiseCutoff,
                              .q = 1.2f,
                              .seed = seed});
    sound.Normalise(peak);
    return sound;
}

// Voice lines: a formant voice saying the word, then a little chime.
SampleBuffer Great() {
    SampleBuffer sound(1.2, 1);
    // Keys must be in time order, and the voice glides between neighbours: from 0.04 to 0.12 s, f1
    // climbs from 350 to 550 Hz. The first and last levels are 0, so the voice enters and leaves
    // without a jump.
    constexpr std::array kKeys{
        SpeechKey{0.00, 290, 0.0f, 300, 1300, 1700}, SpeechKey{0.04, 300, 0.6f, 350, 1200, 1600},
        SpeechKey{0.12, 345, 1.0f, 550, 1900, 2500}, SpeechKey{0.26, 320, 0.9f, 420, 2150, 2800},
        SpeechKey{0.32, 290, 0.6f, 300, 2300, 3000}, SpeechKey{0.36, 280, 0.0f, 300, 2300, 3000},
    };
    sound.AddSpeech(kKeys, 0, 0.5f);
    // The closing consonant: a high burst 30 ms after the voice has fallen silent at 0.36 s.
    sound.AddNoise(NoiseBurst{.start = 0.39,
                              .length = 0.04,
                              .gain = 0.06f,
                              .decay = 0.01f,
                              .mode = FilterMode::Highpass,
                              .cutoff = 4000,
                              .q = 0.7f,
                              .seed = 81});
    sound.AddTone(Bell(0.42, NoteFrequency(88), 0.06, 0.06f));
    sound.AddTone(Bell(0.48, NoteFrequency(91), 0.12, 0.06f));
    sound.Normalise(0.7f);
    return sound;
}

SampleBuffer Awesome() {
    SampleBuffer sound(1.5, 1);
    // The keys at 0.27 and 0.40 s both have level 0, which keeps the voice silent between them;
    // without that pair it would glide straight from one vowel to the next.
    constexpr std::array kKeys{
        SpeechKey{0.00, 260, 0.0f, 600, 900, 2500},  SpeechKey{0.05, 300, 1.0f, 620, 950, 2500},
        SpeechKey{0.22, 330, 0.9f, 580, 900, 2500},  SpeechKey{0.27, 320, 0.0f, 580, 900, 2500},
        SpeechKey{0.40, 290, 0.0f, 700, 1200, 2600}, SpeechKey{0.45, 290, 1.0f, 700, 1200, 2600},
        SpeechKey{0.58, 250, 0.7f, 300, 1000, 2300}, SpeechKey{0.75, 230, 0.0f, 280, 1000, 2300},
    };
    sound.AddSpeech(kKeys, 0, 0.5f);
    // Fills the voice's gap with a hiss from 0.26 to 0.40 s, its slow attack blending it into the
    // word.
    sound.AddNoise(NoiseBurst{.start = 0.26,
                              .length = 0.14,
                              .gain = 0.05f,
                              .attack = 0.03f,
                              .decay = 0.1f,
                              .mode = FilterMode::Highpass,
                              .cutoff = 5500,
                              .q = 0.7f,
                              .seed = 91});
    sound.AddTone(Bell(0.78, NoteFrequency(91), 0.06, 0.06f));
    sound.AddTone(Bell(0.84, NoteFrequency(96), 0.12, 0.06f));
    sound.Normalise(0.7f);
    return sound;
}

SampleBuffer Wow() {
    SampleBuffer sound(1.2, 1);
    // No noise is needed here: f1 opening from 300 to 750 Hz and closing again shapes the whole
    // word.
    constexpr std::array kKeys{
        SpeechKey{0.00, 250, 0.0f, 300, 700, 2300},  SpeechKey{0.06, 270, 0.8f, 320, 750, 2300},
        SpeechKey{0.20, 340, 1.0f, 750, 1150, 2500}, SpeechKey{0.42, 290, 0.9f, 400, 850, 2400},
        SpeechKey{0.55, 260, 0.0f, 300, 700, 2300},
    };
    sound.AddSpeech(kKeys, 0, 0.5f);
    sound.AddTone(Bell(0.55, NoteFrequency(84), 0.06, 0.05f));
    sound.AddTone(Bell(0.6, NoteFrequency(91), 0.12, 0.05f));
    sound.Normalise(0.7f);
    return sound;
}

// A resource path and the function that makes its sound; std::function takes both the named
// recipes and the Click lambdas.
struct Recipe {
    const char* path;
    std::function<SampleBuffer()> make;
};

}  // namespace

void BuildSoundBank(engine::AudioClipLibrary& library) {
    // The size is written out, so it must change with the list: too many entries will not compile,
    // while too few leave an empty `make` that throws when called.
    const std::array<Recipe, 17> recipes{{
        {"Sounds/collect_common", CollectCommon},
        {"Sounds/collect_good", CollectGood},
        {"Sounds/collect_bad", CollectBad},
        {"Sounds/collect_money", CollectMoney},
        {"Sounds/bonus_for_toy", BonusForToy},
        {"Sounds/toy_fall", ToyFall},
        {"Sounds/go_down", GoDown},
        {"Sounds/end_game", EndGame},
        {"Sounds/bonus", Bonus},
        {"Sounds/button_click", [] { return Click(1600, 3500, 0.45f, 101); }},
        {"Sounds/Button - Click", [] { return Click(1600, 3500, 0.45f, 101); }},
        {"Sounds/button_click_press", [] { return Click(950, 2200, 0.4f, 102); }},
        {"Sounds/button_click_release", [] { return Click(2300, 5000, 0.32f, 103); }},
        {"Sounds/wow", Wow},
        {"Sounds/MultiLanguage/English/great", Great},
        {"Sounds/MultiLanguage/English/awesome", Awesome},
        {"Sounds/music", ComposeMusicLoop},
    }};
    // Each sound depends on nothing but its recipe, so all are made at once on threads (the music's
    // parts on threads of their own); then they are registered in the list's order.
    auto synthesise = [](const Recipe& recipe) {
        SampleBuffer sound = recipe.make();
        // Skipped for a looping buffer, since faded ends would be heard as a dip at the seam. For
        // the others it trims the silent tail, so generous recipe lengths do not lengthen the
        // clip.
        if (!sound.Looping()) sound.FinishOneShot();
        return sound;
    };
    // Declared after `recipes`, so destroyed first: a future from std::async waits for its task,
    // and the tasks hold references into that array.
    std::vector<std::future<SampleBuffer>> sounds;
    sounds.reserve(recipes.size());
    // launch::async forces a thread for each recipe, where the default policy could defer the work
    // until get(). std::cref passes the recipe without copying it.
    for (const Recipe& recipe : recipes) sounds.push_back(std::async(std::launch::async, synthesise, std::cref(recipe)));
    for (size_t i = 0; i < recipes.size(); ++i) {
        std::string path = recipes[i].path;
        // get() waits for this sound and rethrows anything its recipe threw. The clip's name is
        // what follows the last slash: "Sounds/wow" gives "wow". `path` is passed as a copy
        // because the other argument reads it too.
        library.Register(path, sounds[i].get().ToClip(path.substr(path.rfind('/') + 1)));
    }
}

}  // namespace content
