/*
 * Holds sound data as float samples and hands it to audio devices on request. A clip either
 * receives its samples when built or keeps a producer that runs on the first call to Samples(),
 * which Peak() and a device upload both go through. BufferOn() remembers one uploaded buffer per
 * device through weak pointers, so a clip never keeps a device alive, and the destructor gives the
 * buffers back to devices that still exist.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine::Audio {

namespace {

void CheckFormat(const std::string& name, int channels, int sampleRate)
{
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("Audio clip " + name + ": 1 or 2 channels, not " + std::to_string(channels));
    }
    if (sampleRate <= 0) {
        throw std::invalid_argument("Audio clip " + name + ": sample rate must be positive");
    }
}

} // namespace

AudioClip::AudioClip(std::string name_, int channels_, int sampleRate_, std::vector<float> samples_)
    : name(std::move(name_)), channels(channels_), sampleRate(sampleRate_), frames(0), ready(true),
      samples(std::move(samples_))
{
    // Must run before the modulo and division below, which would divide by zero for a channel
    // count of 0. Until then frames stays 0. As an example, 8 stereo samples make 4 frames, while
    // 7 are rejected.
    CheckFormat(name, channels, sampleRate);
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("Audio clip " + name + ": sample count is not a whole number of frames");
    }
    frames = samples.size() / static_cast<std::size_t>(channels);
}

AudioClip::AudioClip(std::string name_, int channels_, int sampleRate_, std::size_t frames_, Producer produce_)
    : name(std::move(name_)), channels(channels_), sampleRate(sampleRate_), frames(frames_),
      produce(std::move(produce_))
{
    CheckFormat(name, channels, sampleRate);
    if (!produce) {
        throw std::invalid_argument("Audio clip " + name + ": nothing to make its samples");
    }
}

std::span<const float> AudioClip::Samples() const
{
    // The acquire load pairs with the release store below: a thread that sees true also sees the
    // finished samples and skips the once_flag. If the producer throws, the flag stays unset and
    // the next call tries again.
    if (!ready.load(std::memory_order_acquire)) {
        std::call_once(produced, [this] {
            std::vector<float> made = produce();
            const std::size_t want = frames * static_cast<std::size_t>(channels);
            // The length was promised before the samples existed; it stays what was promised.
            made.resize(want, 0.0f);
            samples = std::move(made);
            // Frees whatever the producer captured, since it can't be needed again.
            produce = nullptr;
            ready.store(true, std::memory_order_release);
        });
    }
    return samples;
}

bool AudioClip::HasSamples() const { return ready.load(std::memory_order_acquire); }

AudioClip::~AudioClip()
{
    // A device that is already gone fails to lock and is skipped, because its own destructor
    // deleted its buffers.
    for (auto& [device, buffer] : uploads) {
        if (auto d = device.lock()) {
            d->DeleteBuffer(buffer);
        }
    }
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int channels, int sampleRate,
                                                std::vector<float> samples)
{
    return std::make_shared<AudioClip>(std::move(name), channels, sampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, int channels, int sampleRate,
                                                std::span<const std::int16_t> pcm)
{
    std::vector<float> samples(pcm.size());
    // Dividing by 32768 maps -32768 to exactly -1.0 and 32767 to just under 1.0.
    std::transform(pcm.begin(), pcm.end(), samples.begin(),
                   [](std::int16_t v) { return static_cast<float>(v) / 32768.0f; });
    return FromFloat(std::move(name), channels, sampleRate, std::move(samples));
}

float AudioClip::Peak() const
{
    float peak = 0.0f;
    // On a deferred clip this makes the samples. An empty clip has a peak of 0.
    for (float v : Samples()) {
        peak = std::max(peak, std::fabs(v));
    }
    return peak;
}

unsigned AudioClip::BufferOn(const std::shared_ptr<AudioDevice>& device) const
{
    if (!device || device->IsSilent()) {
        return 0;
    }
    // Forget copies on devices that have closed (they freed their buffers).
    std::erase_if(uploads, [](const auto& u) { return u.first.expired(); });
    for (const auto& [d, buffer] : uploads) {
        if (d.lock() == device) {
            return buffer;
        }
    }
    const unsigned buffer = device->CreateBuffer(*this);
    if (buffer != 0) {
        // Only successful uploads are remembered, so after a 0 the next call tries again.
        uploads.emplace_back(device, buffer);
    }
    return buffer;
}

} // namespace Engine::Audio
