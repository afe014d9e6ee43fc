/*
 * Plays one clip through an OpenAL source while keeping a parallel simulated state. Setters and
 * transport calls update the simulated fields first, then the OpenAL source if there is one.
 * Queries ask OpenAL when they can and otherwise work out the answer from the simulated clock.
 * That clock has no tick: position follows from an offset, a start time and the pitch, so whatever
 * changes one of these mid-play must rebase the others.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/time/Clock.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace Engine::Audio {

namespace {

double RealNow() { return Time::Clock::UnscaledNow(); }

} // namespace

// Without a usable device, or if OpenAL has no source left to give, source stays 0 and the
// simulated clock takes over.
AudioSource::AudioSource(std::shared_ptr<AudioDevice> device_) : device(std::move(device_))
{
    if (!device || !device->MakeCurrent()) {
        return;
    }
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        return;
    }
    source = id;
    // Every sound is heard from where the listener stands; panning is explicit.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
}

AudioSource::~AudioSource()
{
    // A nonzero source implies a device, so the pointer needs no check of its own here or in the
    // other methods.
    if (source != 0 && device->MakeCurrent()) {
        ALuint id = source;
        alSourceStop(id);
        // Detaches the buffer, since OpenAL refuses to delete one that is still attached to a
        // source.
        alSourcei(id, AL_BUFFER, 0);
        alDeleteSources(1, &id);
    }
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> newClip)
{
    Stop();
    clip = std::move(newClip);
    simOffset = 0.0;
    if (source != 0 && device->MakeCurrent()) {
        // No clip, or a failed upload, gives 0, which detaches the old buffer.
        const unsigned buffer = clip ? clip->BufferOn(device) : 0;
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    }
}

void AudioSource::SetLoop(bool loop_)
{
    // Settled before loop changes: a one-shot that has already run out must count as stopped, not
    // wrap round as if it had been looping.
    if (!loop && loop_) {
        SettleSimulated();
    }
    if (loop && !loop_ && simState != State::Stopped && clip) {
        // Leaving a loop: keep the place within the current lap.
        const double length = clip->Length();
        // The looping position counts up without wrapping. For a 3 s clip at 7.5 s the offset
        // becomes 1.5; left at 7.5 it would be past the end and stop at once.
        const double position = SimulatedPosition();
        simOffset = length > 0.0 ? std::fmod(position, length) : 0.0;
        simStartedAt = RealNow();
    }
    loop = loop_;
    if (source != 0 && device->MakeCurrent()) {
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void AudioSource::SetVolume(float v)
{
    volume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    if (source != 0 && device->MakeCurrent()) {
        alSourcef(source, AL_GAIN, volume);
    }
}

void AudioSource::SetPitch(float p)
{
    // After 2 s at pitch 1 the offset becomes 2; another 3 s at pitch 2 then gives 2 + 3 * 2 = 8.
    // Without this the new rate would apply to the first 2 s as well.
    if (simState == State::Playing) {
        // Rebase the simulated clock so the new rate applies from now on.
        simOffset = SimulatedPosition();
        simStartedAt = RealNow();
    }
    pitch = std::isfinite(p) ? std::clamp(p, MIN_PITCH, MAX_PITCH) : 1.0f;
    if (source != 0 && device->MakeCurrent()) {
        alSourcef(source, AL_PITCH, pitch);
    }
}

void AudioSource::SetPan(float p)
{
    pan = std::isfinite(p) ? std::clamp(p, -1.0f, 1.0f) : 0.0f;
    if (source != 0 && device->MakeCurrent()) {
        // Equal-power pan on the unit circle in front of the listener.
        const float angle = pan * 1.5707964f;
        alSource3f(source, AL_POSITION, std::sin(angle), 0.0f, -std::cos(angle));
    }
}

void AudioSource::Play()
{
    if (!clip) {
        return;
    }
    // A stopped source keeps the offset from SetTime; a playing or paused one starts over.
    if (simState != State::Stopped) {
        simOffset = 0.0;
    }
    simState = State::Playing;
    simStartedAt = RealNow();
    if (source != 0 && device->MakeCurrent()) {
        ALint state = AL_INITIAL;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // alSourcePlay would resume a paused source where it left off; rewinding first makes it
        // start over.
        if (state == AL_PLAYING || state == AL_PAUSED) {
            alSourceRewind(source);
        }
        alSourcePlay(source);
    }
}

void AudioSource::Stop()
{
    simState = State::Stopped;
    simOffset = 0.0;
    if (source != 0 && device->MakeCurrent()) {
        // Rewind, not stop: a stopped source would ignore an offset set before the next Play.
        alSourceRewind(source);
    }
}

void AudioSource::Pause()
{
    // A clip that has already run out becomes stopped here, so it cannot be paused beyond its end.
    SettleSimulated();
    if (simState == State::Playing) {
        // Read while still Playing, because SimulatedPosition ignores elapsed time in the other
        // states.
        simOffset = SimulatedPosition();
        simState = State::Paused;
    }
    if (source != 0 && device->MakeCurrent()) {
        ALint state = AL_INITIAL;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) {
            alSourcePause(source);
        }
    }
}

void AudioSource::UnPause()
{
    if (simState == State::Paused) {
        simState = State::Playing;
        simStartedAt = RealNow();
    }
    if (source != 0 && device->MakeCurrent()) {
        ALint state = AL_INITIAL;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // alSourcePlay would also start a source that was never paused, hence the check.
        if (state == AL_PAUSED) {
            alSourcePlay(source);
        }
    }
}

bool AudioSource::IsPlaying() const
{
    if (source != 0 && device->MakeCurrent()) {
        ALint state = AL_INITIAL;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    SettleSimulated();
    return simState == State::Playing;
}

bool AudioSource::IsPaused() const
{
    if (source != 0 && device->MakeCurrent()) {
        ALint state = AL_INITIAL;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PAUSED;
    }
    return simState == State::Paused;
}

double AudioSource::Time() const
{
    if (source != 0 && device->MakeCurrent()) {
        ALfloat seconds = 0.0f;
        alGetSourcef(source, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    SettleSimulated();
    const double position = SimulatedPosition();
    const double length = clip ? clip->Length() : 0.0;
    // A looping 2.5 s clip at position 6 reports 1.
    return loop && length > 0.0 ? std::fmod(position, length) : position;
}

void AudioSource::SetTime(double seconds)
{
    const double length = clip ? clip->Length() : 0.0;
    // Without a clip the length is 0, so the result is 0 as well.
    seconds = std::isfinite(seconds) ? std::clamp(seconds, 0.0, length) : 0.0;
    simOffset = seconds;
    simStartedAt = RealNow();
    if (source != 0 && device->MakeCurrent()) {
        alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
    }
}

// Not wrapped for loops and not capped at the clip's end; callers do that.
double AudioSource::SimulatedPosition() const
{
    if (simState != State::Playing) {
        return simOffset;
    }
    return simOffset + (RealNow() - simStartedAt) * pitch;
}

// Ends a finished one-shot lazily, when someone asks, which is why const queries change the
// mutable state. Loops never end here, and playing without a clip ends at once.
void AudioSource::SettleSimulated() const
{
    if (simState == State::Playing && !loop && (!clip || SimulatedPosition() >= clip->Length())) {
        simState = State::Stopped;
        simOffset = 0.0;
    }
}

} // namespace Engine::Audio
