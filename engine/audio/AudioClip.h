#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Audio {

class AudioDevice;

// Immutable PCM: interleaved float frames at a sample rate, mono or stereo.
// Each device it plays on gets its own buffer, uploaded on first use.
// A deferred clip knows its length up front and makes its samples the first time they are asked
// for (from any thread, once): a clip that is never heard costs nothing.
class AudioClip {
public:
    using Producer = std::function<std::vector<float>()>;

    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);
    // `produce` must return frames x channels samples.
    AudioClip(std::string name, int channels, int sampleRate, std::size_t frames, Producer produce);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    static std::shared_ptr<AudioClip> FromFloat(std::string name, int channels, int sampleRate,
                                                std::vector<float> samples);
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, int channels, int sampleRate,
                                                std::span<const std::int16_t> samples);

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    std::size_t Frames() const { return frames; }
    // Seconds at pitch 1.
    double Length() const { return static_cast<double>(Frames()) / sampleRate; }
    std::span<const float> Samples() const;
    // True once the samples exist (always, for a clip made from samples).
    bool HasSamples() const;
    // Largest absolute sample value.
    float Peak() const;

    // Device side: the buffer holding this clip on `device`, uploaded on first call.
    unsigned BufferOn(const std::shared_ptr<AudioDevice>& device) const;

private:
    std::string name;
    int channels;
    int sampleRate;
    std::size_t frames;
    mutable Producer produce;
    mutable std::once_flag produced;
    mutable std::atomic<bool> ready{false};
    mutable std::vector<float> samples;
    mutable std::vector<std::pair<std::weak_ptr<AudioDevice>, unsigned>> uploads;
};

} // namespace Engine::Audio
