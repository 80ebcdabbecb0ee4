#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A piece of sound: interleaved samples in -1..1 at `sampleRate` frames per second.
// Clips are shared, immutable once handed to sources (std::shared_ptr<const AudioClip>).
//
// A clip may hold a recipe in place of its samples: its format and length are known at once, and
// the recipe runs the first time the samples are read. Most clips are never played in a given
// run (and none are headless, where only the length matters), so they cost nothing until then.
// Copies share the samples (and the recipe), so a copy is cheap and makes them at most once.
class AudioClip {
public:
    // Makes the samples; it must give frames * channels of them.
    using Recipe = std::function<std::vector<float>()>;
    // Changes made samples in place, keeping their count.
    using Step = std::function<void(std::vector<float>&)>;

    AudioClip();
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    AudioClip(std::string name, int sampleRate, int channels, std::size_t frames, Recipe recipe);
    static AudioClip FromInt16(std::string name, int sampleRate, int channels, const std::vector<std::int16_t>& samples);
    // A WAV file, converted to float; null (with an error logged) when it cannot be read.
    static std::shared_ptr<const AudioClip> LoadWav(const std::string& path, std::string name = {});

    std::string name;
    int sampleRate = 44100;
    int channels = 1;

    // Runs the recipe on the first call (safe from any thread); the reference lives as long as
    // this clip or a copy of it.
    const std::vector<float>& samples() const;
    // Whether the samples exist yet; never makes them.
    bool made() const;
    // A clip of the same name, format and length whose samples are this one's passed through
    // `step`, made when first read.
    AudioClip Then(Step step) const;

    std::size_t frames() const { return frames_; }
    float length() const;  // seconds
    std::vector<std::int16_t> ToInt16() const;

private:
    struct Store {
        std::once_flag once;
        std::atomic<bool> made{false};
        Recipe recipe;  // dropped once run, with whatever it holds (the parts of a mix)
        std::vector<float> samples;
    };
    std::size_t frames_ = 0;
    std::shared_ptr<Store> store_;
};

}  // namespace engine
