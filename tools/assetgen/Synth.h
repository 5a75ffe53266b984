#pragma once
// Synthesised sound: short effects from a handful of voices, and music loops
// that end where they begin. 22050 Hz, 16-bit mono WAV.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace assetgen {

constexpr int kSampleRate = 22050;

using Samples = std::vector<float>;

// One effect: its "voice" with "pitch" (Hz), "pitch2" and "length" (s).
Samples synthEffect(const nlohmann::json& entry);
// One loop of a "mood": battle, boss, lobby or wheel.
Samples synthMusic(const nlohmann::json& entry);

bool writeWav(const std::filesystem::path& file, const Samples& samples, std::string& error);

}  // namespace assetgen
