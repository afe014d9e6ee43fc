#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/audio/AudioDatabase.h"
#include "game/audio/IAudioManager.h"
#include "game/common/pools/ObjectTemplate.h"
#include "game/common/pools/PoolComponent.h"
#include "game/save/AudioSave.h"
#include "game/save/NameHash.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Fernhollow::Audio {

// Plays every sound effect and the music, by the name hash of a database
// entry. One per process: it survives scene loads, and so do its pooled
// sources. Volumes come from the "Audio" save record; changing one re-levels
// the sources that are still playing.
class AudioManager : public Engine::Core::Component, public IAudioManager {
public:
    // The sound every UI button plays.
    static constexpr std::int32_t BUTTON_CLICK_HASH = Save::NameHash("Button Click");
    static constexpr const char* AUDIO_SOURCE_POOL_NAME = "audio source";
    static constexpr int AUDIO_SOURCE_POOL_SIZE = 2;
    static constexpr const char* SAVE_NAME = "Audio";

    // A started source and the volume it would have at setting 1.
    struct AliveSource {
        AudioSourceRef source;
        float baseVolume = 1.0f;
    };

    // Authored: set before the component is created.
    std::shared_ptr<AudioDatabase> database;
    // What the pool clones; a bare object with an audio source unless authored.
    Pool::ObjectTemplate audioSource = DefaultAudioSourceTemplate();

    // The manager on its own object, with the database loaded from
    // `databaseFile`. Throws Engine::Core::LoadError on broken content, so the game
    // refuses to start rather than run without its sounds.
    static AudioManager* CreateService(const std::filesystem::path& databaseFile);
    // The same with a database already loaded.
    static AudioManager* CreateService(std::shared_ptr<AudioDatabase> loaded);
    static Pool::ObjectTemplate DefaultAudioSourceTemplate();

    const AudioDatabase* GetAudioDatabase() const override { return database.get(); }
    float SoundVolume() const override { return save->SoundVolume(); }
    void SetSoundVolume(float volume) override;
    float MusicVolume() const override { return save->MusicVolume(); }
    void SetMusicVolume(float volume) override;

    AudioSourceRef PlaySound(const std::shared_ptr<const Engine::Audio::AudioClip>& clip, float volume,
                             float pitch) override;
    AudioSourceRef PlaySound(int hash, float volume = 1.0f, float pitch = 1.0f) override;
    AudioSourceRef PlaySound(const AudioClipData& clipData, float volume, float pitch) override;
    AudioSourceRef PlayMusic(const AudioClipData& clipData) override;
    AudioSourceRef PlayMusic(int hash) override;
    AudioSourceRef PlayMusic(SoundContainer& container, float volume, float pitch) override;

    // The entry for a name hash; none when the database has no such name.
    SoundContainer* FindSound(std::int32_t hash) const;
    const std::vector<AliveSource>& AliveSources() const { return aliveSources; }
    const Pool::PoolComponent<Engine::Audio::AudioSourceComponent>* AudioSourcePool() const
    {
        return audioSourcePool.get();
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Takes a source from the pool, sets it up, registers it and starts it.
    AudioSourceRef StartSource(const std::shared_ptr<const Engine::Audio::AudioClip>& clip, bool loop, float pitch,
                               float baseVolume);
    void ReleaseFinished();
    void Relevel(bool looping);

    std::unique_ptr<Pool::PoolComponent<Engine::Audio::AudioSourceComponent>> audioSourcePool;
    std::vector<AliveSource> aliveSources;
    std::unordered_map<std::int32_t, SoundContainer*> sounds;
    // Until the first frame fetches the "Audio" record (or when there is no
    // save service), the settings live here.
    AudioSave ownSave;
    AudioSave* save = &ownSave;
    bool duplicate = false;
};

} // namespace Fernhollow::Audio
