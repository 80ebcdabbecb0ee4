#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A piece of sound in memory: interleaved samples in -1..1 at `sampleRate` frames per second.
// Clips are shared, immutable once handed to sources (std::shared_ptr<const AudioClip>).
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    static AudioClip FromInt16(std::string name, int sampleRate, int channels, const std::vector<std::int16_t>& samples);
    // A WAV file, converted to float; null (with an error logged) when it cannot be read.
    static std::shared_ptr<const AudioClip> LoadWav(const std::string& path, std::string name = {});

    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    float length() const;  // seconds
    std::vector<std::int16_t> ToInt16() const;
};

}  // namespace engine
