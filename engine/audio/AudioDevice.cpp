/*
 * Opens an OpenAL output and owns its device, its context and the buffers made on it. An open
 * function creates the AudioDevice object first and then lets OpenContext() attach the OpenAL
 * handles, which the object owns from then on. Calls that work on buffers go through
 * MakeCurrent(), because OpenAL applies them to whichever context is current. A silent device has
 * no context, so buffer creation yields 0 and rendering yields zeros. Clips ask for buffers
 * through CreateBuffer() and return them through DeleteBuffer(), while the destructor removes
 * those left over.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace Engine::Audio {

namespace {

struct LoopbackApi {
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT isSupported = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    bool Ok() const { return open && isSupported && render; }
};

// Looks the extension's functions up once, on first use, and keeps them for the whole run. Without
// the extension the pointers stay null and Ok() is false, so callers must check it before calling
// through them.
const LoopbackApi& Loopback()
{
    static const LoopbackApi api = [] {
        LoopbackApi a;
        if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            a.open =
                reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
            a.isSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
                alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
            a.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        }
        return a;
    }();
    return api;
}

ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }

} // namespace

AudioDevice::AudioDevice(PrivateTag, AudioBackend backend_, int sampleRate_, int channels_)
    : backend(backend_), sampleRate(sampleRate_), channels(channels_)
{}

std::shared_ptr<AudioDevice> AudioDevice::OpenSilent()
{
    auto device = std::make_shared<AudioDevice>(PrivateTag{}, AudioBackend::Silent, 48000, 2);
    device->name = "silent";
    return device;
}

// Never returns null: when the device or its context can't be opened, the caller gets a silent
// device instead.
std::shared_ptr<AudioDevice> AudioDevice::OpenDefault()
{
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (dev) {
        // The limiter keeps a pile-up of loud sounds from clipping the output.
        const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
        ALCint frequency = 48000;
        auto device = std::make_shared<AudioDevice>(PrivateTag{}, AudioBackend::Device, frequency, 2);
        // Ownership of dev passes to the object only when this succeeds. On failure the object
        // holds no handles, its destructor does nothing, and dev has to be closed here.
        if (device->OpenContext(dev, attributes)) {
            // The 48000 passed above is only a placeholder; the rate the device really runs at is
            // known once the context exists.
            alcGetIntegerv(dev, ALC_FREQUENCY, 1, &frequency);
            device->sampleRate = frequency > 0 ? frequency : 48000;
            const ALCchar* deviceName = alcGetString(dev, ALC_DEVICE_SPECIFIER);
            device->name = deviceName ? deviceName : "default";
            return device;
        }
        alcCloseDevice(dev);
    }
    // Said once: a machine without sound stays without sound.
    static bool warned = false;
    if (!warned) {
        warned = true;
        Core::Log::Warning("No audio device could be opened; the game runs without sound.");
    }
    return OpenSilent();
}

// Unlike OpenDefault(), this throws instead of falling back to silence, so a caller never mistakes
// an empty render for a real one.
std::shared_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate, int channels)
{
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("Loopback audio needs 1 or 2 channels");
    }
    const LoopbackApi& api = Loopback();
    if (!api.Ok()) {
        throw std::runtime_error("OpenAL has no ALC_SOFT_loopback extension");
    }
    ALCdevice* dev = api.open(nullptr);
    if (!dev) {
        throw std::runtime_error("Could not open an OpenAL loopback device");
    }
    const ALCenum layout = channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT;
    // The format is checked before a context is made. From here on, each failure path must close
    // dev itself, as no object owns it yet.
    if (!api.isSupported(dev, sampleRate, layout, ALC_FLOAT_SOFT)) {
        alcCloseDevice(dev);
        throw std::runtime_error("OpenAL loopback cannot render " + std::to_string(sampleRate) + " Hz float");
    }
    // A list of key and value pairs ended by 0. The layout, sample type and rate must match what
    // Render() assumes: interleaved floats with `channels` values per frame.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 layout,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_TRUE,
                                 0};
    auto device = std::make_shared<AudioDevice>(PrivateTag{}, AudioBackend::Loopback, sampleRate, channels);
    if (!device->OpenContext(dev, attributes)) {
        alcCloseDevice(dev);
        throw std::runtime_error("Could not create an OpenAL context on the loopback device");
    }
    device->name = "loopback";
    return device;
}

// Creates a context on dev and makes it current. It stores both handles on success and neither on
// failure, which tells the caller whether it still has to close dev.
bool AudioDevice::OpenContext(void* dev, const int* attributes)
{
    ALCcontext* context = alcCreateContext(AsDevice(dev), attributes);
    if (!context) {
        return false;
    }
    alcDevice = dev;
    alcContext = context;
    if (!MakeCurrent()) {
        // The handles are cleared so that the destructor won't destroy the context or close the
        // device a second time.
        alcDestroyContext(context);
        alcDevice = nullptr;
        alcContext = nullptr;
        return false;
    }
    // A 2D game: no distance attenuation anywhere.
    alDistanceModel(AL_NONE);
    return true;
}

// The order matters: buffers are deleted while the context is current, then the context is
// released and destroyed, and the device is closed last, as OpenAL can't close one that still has
// contexts.
AudioDevice::~AudioDevice()
{
    if (!alcContext) {
        return;
    }
    if (MakeCurrent()) {
        for (unsigned buffer : buffers) {
            ALuint id = buffer;
            alDeleteBuffers(1, &id);
        }
    }
    buffers.clear();
    if (alcGetCurrentContext() == AsContext(alcContext)) {
        alcMakeContextCurrent(nullptr);
    }
    alcDestroyContext(AsContext(alcContext));
    alcCloseDevice(AsDevice(alcDevice));
}

// Returns false for a silent device, which lets callers use it as their only check before touching
// OpenAL. The switch is skipped when the context is already current.
bool AudioDevice::MakeCurrent()
{
    if (!alcContext) {
        return false;
    }
    if (alcGetCurrentContext() == AsContext(alcContext)) {
        return true;
    }
    return alcMakeContextCurrent(AsContext(alcContext)) == ALC_TRUE;
}

bool AudioDevice::Render(std::span<float> out)
{
    // Clearing first means that a backend which can't render still leaves silence in the buffer,
    // along with the false result.
    std::fill(out.begin(), out.end(), 0.0f);
    if (backend != AudioBackend::Loopback || out.empty()) {
        return false;
    }
    // Rounds down to whole frames: 960 stereo values give 480 frames, and with 961 the last value
    // stays 0.
    const auto frames = static_cast<ALCsizei>(out.size() / static_cast<std::size_t>(channels));
    Loopback().render(AsDevice(alcDevice), out.data(), frames);
    return true;
}

std::vector<float> AudioDevice::Render(int frames)
{
    // A negative frame count is treated as 0 and gives an empty vector.
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * static_cast<std::size_t>(channels));
    Render(std::span<float>(out));
    return out;
}

unsigned AudioDevice::CreateBuffer(const AudioClip& clip)
{
    if (!MakeCurrent()) {
        return 0;
    }
    // Reading the error also resets it, so an error left by an earlier call isn't blamed on this
    // buffer.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        Core::Log::Error("Could not create an audio buffer for clip " + clip.Name());
        return 0;
    }
    // For a deferred clip this is where the samples get made, on the calling thread.
    const auto samples = clip.Samples();
    if (alIsExtensionPresent("AL_EXT_FLOAT32")) {
        const ALenum format = clip.Channels() == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32;
        alBufferData(id, format, samples.data(), static_cast<ALsizei>(samples.size_bytes()), clip.SampleRate());
    } else {
        std::vector<std::int16_t> pcm(samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // Clamping comes before the cast because a float outside the 16-bit range has no
            // defined conversion. A sample of 1.5 becomes 32767 and one of -1.0 becomes -32767.
            pcm[i] = static_cast<std::int16_t>(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
        }
        const ALenum format = clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        alBufferData(id, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                     clip.SampleRate());
    }
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        Core::Log::Error("Could not upload audio clip " + clip.Name());
        return 0;
    }
    // From here the device owns the buffer and deletes it on destruction unless DeleteBuffer() is
    // called first.
    buffers.insert(id);
    return id;
}

void AudioDevice::DeleteBuffer(unsigned buffer)
{
    // Erasing first makes a repeated call, or an id this device didn't create, do nothing.
    if (buffers.erase(buffer) == 0 || !MakeCurrent()) {
        return;
    }
    ALuint id = buffer;
    alDeleteBuffers(1, &id);
}

} // namespace Engine::Audio
