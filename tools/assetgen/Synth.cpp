/*
 * Renders manifest entries into mono float samples and writes them as 16-bit WAV. synthEffect and
 * synthMusic both start from a silent buffer, let tone and noise add enveloped notes into it, and
 * scale the mix to a peak with normalise as the last step, so note gains matter only relative to
 * each other. Noise seeds come from a hash of the entry's path, with offsets where layers must
 * differ. Times are in seconds and become sample indices only inside the loops that write the
 * buffer.
 */
#include "tools/assetgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "tools/assetgen/Canvas.h"

namespace assetgen {
namespace {

constexpr float kTau = 6.2831853f;
constexpr float kRate = static_cast<float>(kSampleRate);

// Phase counts cycles, not radians, in this and the other wave functions: 0.25 is a quarter turn
// and gives 1.
float sine(float phase) {
    return std::sin(phase * kTau);
}
float square(float phase) {
    return std::fmod(phase, 1.0f) < 0.5f ? 1.0f : -1.0f;
}
float saw(float phase) {
    return 2 * std::fmod(phase, 1.0f) - 1;
}
// Starts at its lowest point: phase 0 gives -1, 0.25 gives 0 and 0.5 gives 1.
float triangle(float phase) {
    return 1 - 4 * std::abs(std::fmod(phase, 1.0f) - 0.5f);
}

// Attack then exponential decay; 0 outside the note.
float envelope(float t, float length, float attack, float decay) {
    if (t < 0 || t > length) return 0;
    // A zero attack starts at full level and avoids dividing by zero.
    const float rise = attack > 0 ? std::min(t / attack, 1.0f) : 1.0f;
    // The last 10 ms ramp down to zero: 5 ms before the end the factor is 0.5.
    const float tail = std::clamp((length - t) / 0.01f, 0.0f, 1.0f);  // no click at the end
    // decay is a rate per second, so a decay of 5 brings the level to about 37% after 0.2 s.
    return rise * std::exp(-t * decay) * tail;
}

// Equal temperament around 440 Hz: -12 gives 220 and 12 gives 880.
float noteHz(float semitonesFromA4) {
    return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

// A one-pole low-pass over white noise, for hiss, whooshes and crashes.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : random_(seed) {}
    float white() { return random_.range(-1, 1); }
    float low(float cutoff) {
        // k is the share of the way the state moves towards each new random value, about 0.28 for
        // a cutoff of 1000 Hz. From roughly 3500 Hz up it clamps to 1 and the noise passes
        // unfiltered.
        const float k = std::clamp(cutoff / kRate * kTau, 0.0f, 1.0f);
        state_ += k * (white() - state_);
        return state_;
    }

private:
    Random random_;
    float state_ = 0;
};

// Adds a tone of `length` seconds at `start` whose frequency slides from f0 to f1.
void tone(Samples& out, float start, float length, float f0, float f1, float gain, float decay,
          float (*wave)(float), float attack = 0.004f) {
    // The phase is summed sample by sample because the frequency moves. Computing it as frequency
    // times t would overshoot the slide: from 150 to 45 Hz the pitch would really end at -60.
    float phase = 0;
    const int first = static_cast<int>(start * kRate);
    const int count = static_cast<int>(length * kRate);
    // Samples past the end of the buffer are dropped, but the lower end is not checked, so start
    // must not be negative. A zero or negative length runs no iteration, which also keeps t /
    // length from dividing by zero.
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = f0 + (f1 - f0) * (t / length);
        phase += f / kRate;
        out[first + i] += gain * envelope(t, length, attack, decay) * wave(phase);
    }
}

// Works like tone, but slides the filter's cutoff instead of a pitch. Each call builds its own
// generator, so two calls with the same seed and cutoffs filter the same random sequence; layers
// meant to sound different need different seeds.
void noise(Samples& out, float start, float length, float cutoff0, float cutoff1, float gain, float decay,
           std::uint32_t seed, float attack = 0.002f) {
    Noise n(seed);
    const int first = static_cast<int>(start * kRate);
    const int count = static_cast<int>(length * kRate);
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        const float t = static_cast<float>(i) / kRate;
        out[first + i] +=
            gain * envelope(t, length, attack, decay) * n.low(cutoff0 + (cutoff1 - cutoff0) * t / length) * 3;
    }
}

void normalise(Samples& s, float peak) {
    float top = 0;
    for (const float v : s) top = std::max(top, std::abs(v));
    // A silent buffer stays silent instead of dividing by zero. Others are scaled up or down: with
    // a top of 1.6 and a peak of 0.8 each sample is halved.
    if (top > 0) {
        for (float& v : s) v *= peak / top;
    }
}

}  // namespace

Samples synthEffect(const nlohmann::json& e) {
    const std::string voice = e.value("voice", std::string("click"));
    const float f = e.value("pitch", 660.0f);
    // Without "pitch2" the end pitch equals the start pitch, so voices that slide from f to f2
    // hold one note.
    const float f2 = e.value("pitch2", f);
    const float len = e.value("length", 0.2f);
    const std::uint32_t seed = hashText(e.value("path", std::string()));
    // The extra 20 ms leave silence after the sound and keep the hand-written loops below, which
    // index the buffer without a bounds check, inside it.
    Samples s(static_cast<std::size_t>((len + 0.02f) * kRate), 0.0f);
    if (voice == "click") {
        tone(s, 0, len, f, f * 0.7f, 0.8f, 40, sine);
        noise(s, 0, 0.012f, 6000, 3000, 0.3f, 200, seed);
    } else if (voice == "blip") {
        tone(s, 0, len, f, f2, 0.6f, 12, square);
        tone(s, 0, len, f * 2, f2 * 2, 0.2f, 16, sine);
    } else if (voice == "coin") {
        tone(s, 0, len * 0.35f, f, f, 0.5f, 14, square);
        // The second note enters at 12% of the length while the first still sounds until 35%, and
        // ends exactly at the full length.
        tone(s, len * 0.12f, len * 0.88f, f * 1.5f, f * 1.5f, 0.6f, 7, sine);
    } else if (voice == "chime") {
        // 1.26 is close to four semitones, so the notes stand at about 1, 1.26 and 1.59 times the
        // pitch. Start and length add up to len, so they all end together.
        for (int i = 0; i < 3; ++i)
            tone(s, len * 0.18f * i, len * (1 - 0.18f * i), f * std::pow(1.26f, static_cast<float>(i)),
                 f * std::pow(1.26f, static_cast<float>(i)), 0.45f, 6, sine);
    } else if (voice == "fanfare") {
        const float steps[] = {0, 4, 7, 12};
        // Notes enter every 0.14 s and share one end. One whose start lies past len gets a
        // negative length and is skipped: at the default 0.2 s only the first two sound, and all
        // four need more than 0.42 s.
        for (int i = 0; i < 4; ++i) {
            const float hz = f * std::pow(2.0f, steps[i] / 12);
            tone(s, i * 0.14f, len - i * 0.14f, hz, hz, 0.35f, i == 3 ? 1.5f : 5, square, 0.01f);
            tone(s, i * 0.14f, len - i * 0.14f, hz / 2, hz / 2, 0.25f, 3, triangle, 0.01f);
        }
    } else if (voice == "sad") {
        const float steps[] = {0, -2, -5, -9};
        // The last of the four falling notes starts at 0.66 s, so a shorter entry loses it.
        for (int i = 0; i < 4; ++i) {
            const float hz = f * std::pow(2.0f, steps[i] / 12);
            tone(s, i * 0.22f, len - i * 0.22f, hz, hz * 0.98f, 0.4f, i == 3 ? 1.2f : 4, triangle, 0.02f);
        }
    } else if (voice == "whoosh") {
        // The attack takes 40% of the length, which makes the noise swell instead of strike.
        noise(s, 0, len, f, f2, 0.7f, 2, seed, len * 0.4f);
    } else if (voice == "boom") {
        noise(s, 0, len, 2500, 200, 0.8f, 5, seed);
        tone(s, 0, len, f, f * 0.4f, 0.9f, 6, sine);
    } else if (voice == "zap") {
        Noise n(seed);
        float phase = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(len * kRate); ++i) {
            const float t = static_cast<float>(i) / kRate;
            // The frequency jumps by up to 900 Hz either way on each sample. tone can only slide
            // in a straight line, so this voice keeps its own phase.
            phase += (f + 900 * n.white()) / kRate;
            s[i] += 0.5f * envelope(t, len, 0.002f, 10) * saw(phase);
        }
        // The seed differs from the one above, or the hiss would draw the same random sequence
        // that shakes the pitch.
        noise(s, 0, len, 8000, 2000, 0.4f, 14, seed + 1);
    } else if (voice == "laser") {
        tone(s, 0, len, f, f2, 0.6f, 6, saw);
        // The second wave is 1% sharp, so the two drift in and out of step, about 6.6 times a
        // second at 660 Hz.
        tone(s, 0, len, f * 1.01f, f2 * 1.01f, 0.4f, 6, square);
    } else if (voice == "shot") {
        noise(s, 0, len, 5000, 800, 0.7f, 30, seed);
        tone(s, 0, len * 0.6f, f, f * 0.5f, 0.7f, 25, sine);
    } else if (voice == "hit") {
        noise(s, 0, len, 3000, 500, 0.8f, 35, seed);
        tone(s, 0, len, f, f * 0.6f, 0.4f, 30, triangle);
    } else if (voice == "hurt") {
        tone(s, 0, len, f, f * 0.55f, 0.7f, 9, square);
        noise(s, 0, 0.05f, 2000, 500, 0.3f, 40, seed);
    } else if (voice == "heal") {
        for (int i = 0; i < 4; ++i)
            tone(s, i * len * 0.15f, len * 0.6f, f * (1 + 0.25f * i), f * (1.1f + 0.25f * i), 0.3f, 5, sine,
                 0.02f);
    } else if (voice == "alarm") {
        for (int i = 0; i < 4; ++i)
            tone(s, i * len / 4, len / 4, i % 2 ? f2 : f, i % 2 ? f2 : f, 0.5f, 1, square, 0.01f);
    } else if (voice == "pop") {
        tone(s, 0, len, f, f2, 0.8f, 14, sine);
    } else if (voice == "bite") {
        for (int i = 0; i < 2; ++i) {
            noise(s, i * len * 0.45f, len * 0.4f, 4000, 900, 0.7f, 30, seed + i);
            tone(s, i * len * 0.45f, len * 0.4f, f, f * 0.6f, 0.5f, 25, square);
        }
    } else if (voice == "hum") {
        tone(s, 0, len, f, f, 0.4f, 2, saw, len * 0.3f);
        tone(s, 0, len, f * 1.5f, f * 1.52f, 0.25f, 2, sine, len * 0.3f);
    } else if (voice == "magnet") {
        Noise n(seed);
        float phase = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(len * kRate); ++i) {
            const float t = static_cast<float>(i) / kRate;
            // On top of the slide, the pitch wobbles by 60 Hz about 6.4 times a second (40 radians
            // per second).
            phase += (f + (f2 - f) * t / len + 60 * std::sin(t * 40)) / kRate;
            s[i] += 0.5f * envelope(t, len, 0.05f, 2) * triangle(phase);
        }
    } else if (voice == "box") {
        noise(s, 0, len * 0.3f, 1200, 400, 0.5f, 6, seed, 0.05f);
        for (int i = 0; i < 3; ++i)
            tone(s, len * (0.3f + 0.1f * i), len * 0.6f, f * std::pow(1.5f, static_cast<float>(i)),
                 f * std::pow(1.5f, static_cast<float>(i)), 0.4f, 5, sine);
    } else {  // "swing"
        // Any voice name not matched above also lands here, so a misspelt one gives this sound and
        // no error.
        noise(s, 0, len, f, f2, 0.6f, 8, seed, len * 0.2f);
        tone(s, 0, len, f / 8, f / 12, 0.2f, 10, sine);
    }
    // "volume" is the peak of the finished mix, not a factor on the gains above.
    normalise(s, e.value("volume", 0.8f));
    return s;
}

namespace {

// The settings of one music style. moodOf fills them by position, so a new or moved field must be
// matched in each of its initialisers.
struct Mood {
    float bpm;
    int root;                              // semitones from A4 of the key's root
    std::vector<std::vector<int>> chords;  // one chord per bar, semitones from the root
    float (*leadWave)(float);
    float (*bassWave)(float);
    int arpeggioSteps;  // notes per beat of the arpeggio
    bool drums;
    // Softens the pad, strengthens the bass and kick, and adds a tom at the end of each bar.
    bool heavy;
};

// A name that matches none of the tests gets the battle settings.
Mood moodOf(const std::string& name) {
    if (name == "boss")
        return {150, -7, {{0, 3, 7}, {-2, 2, 5}, {0, 3, 7}, {-4, 0, 3}}, square, saw, 4, true, true};
    if (name == "lobby")
        return {96, -9, {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}}, triangle, sine, 2, false, false};
    if (name == "wheel")
        return {120, -5, {{0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {0, 4, 7}}, sine, triangle, 4, true, false};
    return {132,  -12,  {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}}, square, triangle, 4,
            true, false};  // battle
}

}  // namespace

Samples synthMusic(const nlohmann::json& e) {
    const Mood mood = moodOf(e.value("mood", std::string("battle")));
    const int bars = e.value("bars", 8);
    const float beat = 60.0f / mood.bpm;
    // Four beats to a bar: 8 bars at 132 bpm last about 14.5 s.
    const float total = bars * 4 * beat;
    // Render with a tail, then fold the tail onto the start: the loop is seamless.
    Samples s(static_cast<std::size_t>((total + 1.5f) * kRate), 0.0f);
    const std::uint32_t seed = hashText(e.value("path", std::string()));
    for (int bar = 0; bar < bars; ++bar) {
        // The chords repeat when there are more bars than chords: with four, bar 5 (index 4) uses
        // the first again.
        const auto& chord = mood.chords[static_cast<std::size_t>(bar) % mood.chords.size()];
        const float barStart = bar * 4 * beat;
        for (const int note : chord) {
            const float hz = noteHz(static_cast<float>(mood.root + note));
            tone(s, barStart, 4 * beat, hz, hz, mood.heavy ? 0.06f : 0.09f, 0.6f, sine, 0.3f);  // pad
        }
        for (int q = 0; q < 8; ++q) {  // bass on eighths
            // Two octaves below the chord's first note, with each fourth eighth raised by 7
            // semitones, a fifth.
            const float hz = noteHz(static_cast<float>(mood.root + chord[0] - 24 + (q % 4 == 3 ? 7 : 0)));
            tone(s, barStart + q * beat / 2, beat / 2, hz, hz, mood.heavy ? 0.28f : 0.22f, 4, mood.bassWave,
                 0.005f);
        }
        const int steps = 4 * mood.arpeggioSteps;
        for (int k = 0; k < steps; ++k) {  // arpeggio over the chord, up two octaves
            // With a three-note chord, steps 0 to 2 play it as written, 3 to 5 an octave higher,
            // and step 6 starts over.
            const int note = chord[static_cast<std::size_t>(k) % chord.size()] +
                             12 * ((k / static_cast<int>(chord.size())) % 2);
            const float hz = noteHz(static_cast<float>(mood.root + note + 12));
            tone(s, barStart + k * 4 * beat / steps, 4 * beat / steps, hz, hz, 0.08f, 9, mood.leadWave,
                 0.003f);
        }
        if (!mood.drums) {
            // Moods without drums get only a faint hiss between the beats. The continue below
            // skips the rest of the bar, so parts meant for each mood must come before this.
            for (int b = 0; b < 4; ++b)
                noise(s, barStart + b * beat + beat / 2, 0.05f, 9000, 7000, 0.05f, 60, seed + bar * 8 + b);
            continue;
        }
        for (int b = 0; b < 4; ++b) {
            const float t = barStart + b * beat;
            tone(s, t, 0.25f, 150, 45, mood.heavy ? 0.75f : 0.6f, 14, sine, 0.001f);                 // kick
            // Snares use offsets 1 and 3 and hats 4 to 7, and bars are 16 apart, so no two hits of
            // a track share a seed offset.
            if (b % 2) noise(s, t, 0.18f, 4000, 1500, 0.35f, 18, seed + bar * 16 + b);               // snare
            noise(s, t + beat / 2, 0.04f, 9000, 8000, 0.1f, 80, seed + bar * 16 + b + 4);            // hat
            if (mood.heavy && b == 3) tone(s, t + beat / 2, 0.2f, 120, 80, 0.4f, 12, sine, 0.001f);  // tom
        }
    }
    const std::size_t loop = static_cast<std::size_t>(total * kRate);
    // Sample loop + 100 is added to sample 100, after which the tail is cut off. This must come
    // before normalise, since the sums can raise the peak.
    for (std::size_t i = loop; i < s.size(); ++i) s[i - loop] += s[i];
    s.resize(loop);
    normalise(s, 0.7f);
    return s;
}

bool writeWav(const std::filesystem::path& file, const Samples& samples, std::string& error) {
    std::error_code ec;
    // A failure here is not reported on its own; the file then fails to open and the stream check
    // at the end catches it.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Bytes go out lowest first by shifting, as WAV requires, whatever the byte order of the host.
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i)));
    };
    const auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v));
        out.put(static_cast<char>(v >> 8));
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size of all that follows this field: 4 bytes for "WAVE", 8 + 16 for the format chunk, 8
    // for the data chunk's header, then the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    // Bytes per second, then bytes per sample frame and bits per sample; these three must change
    // together with the sample format.
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // Clamping comes first because 1.1 would scale to 36044, which does not fit 16 bits and would
    // wrap to a negative value.
    for (const float v : samples)
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
    if (!out) error = file.string() + ": cannot be written";
    return static_cast<bool>(out);
}

}  // namespace assetgen
