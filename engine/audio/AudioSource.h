#pragma once

#include <memory>

namespace Engine::Audio {

class AudioClip;
class AudioDevice;

// One voice: a clip with loop, volume and pitch. Plays in real time, whatever
// the game's time scale. On a silent device it keeps the same state on a
// simulated clock (real time), so IsPlaying ends when the clip would have.
class AudioSource {
public:
    explicit AudioSource(std::shared_ptr<AudioDevice> device);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Stops the source first; a source cannot swap clips mid-play.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }

    void SetLoop(bool loop);
    bool Loop() const { return loop; }
    // 0..1, clamped.
    void SetVolume(float volume);
    float Volume() const { return volume; }
    // Playback rate: 2 plays twice as fast and an octave up. Clamped to [MIN_PITCH, MAX_PITCH].
    void SetPitch(float pitch);
    float Pitch() const { return pitch; }
    // -1 left .. 1 right, for mono clips.
    void SetPan(float pan);
    float Pan() const { return pan; }

    // From the start, or from the position set by SetTime while stopped.
    void Play();
    void Stop();
    void Pause();
    // Continues a paused source; does nothing otherwise.
    void UnPause();
    // False while paused or stopped.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the clip.
    double Time() const;
    void SetTime(double seconds);

    const std::shared_ptr<AudioDevice>& Device() const { return device; }

    static constexpr float MIN_PITCH = 0.01f;
    static constexpr float MAX_PITCH = 8.0f;

private:
    enum class State { Stopped, Playing, Paused };

    // Silent-device clock.
    double SimulatedPosition() const;
    void SettleSimulated() const;

    std::shared_ptr<AudioDevice> device;
    std::shared_ptr<const AudioClip> clip;
    unsigned source = 0;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;

    mutable State simState = State::Stopped;
    mutable double simOffset = 0.0;
    double simStartedAt = 0.0;
};

} // namespace Engine::Audio
