/*
 * Plays clips through pooled audio sources and keeps a list of the ones it started. Awake builds
 * the pool and the hash lookup and registers the service; Start then swaps the built-in settings
 * for the saved ones. Playing by hash finds the database entry, whose Play applies the cooldown
 * and calls back into the overload that takes clip data, where volume and pitch are drawn; all
 * starts end in StartSource. Update gives finished effects back each frame, and a volume change
 * rescales the listed sources.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/run/GameController.h"
#include "game/save/ISaveManager.h"

#include <algorithm>
#include <string>

namespace Fernhollow::Audio {

using Engine::Audio::AudioSourceComponent;
using Engine::Core::GameObject;
using Engine::Core::Log;
using Engine::Core::Random;

Pool::ObjectTemplate AudioManager::DefaultAudioSourceTemplate()
{
    return Pool::ObjectTemplate("Audio Source", [](Engine::Core::Transform* parent) {
        GameObject* object = GameObject::Create("Audio Source");
        if (parent) {
            object->GetTransform()->SetParent(parent, false);
        }
        object->AddComponent<AudioSourceComponent>();
        return object;
    });
}

AudioManager* AudioManager::CreateService(const std::filesystem::path& databaseFile)
{
    // Checked before loading, so a repeated call neither reads the file nor can fail on it. The
    // cast of a null service yields null and falls through to creation.
    if (auto* existing = dynamic_cast<AudioManager*>(GameController::AudioManager())) {
        return existing;
    }
    return CreateService(std::make_shared<AudioDatabase>(AudioDatabase::Load(databaseFile)));
}

AudioManager* AudioManager::CreateService(std::shared_ptr<AudioDatabase> loaded)
{
    if (auto* existing = dynamic_cast<AudioManager*>(GameController::AudioManager())) {
        return existing;
    }
    // Holds back Awake until this scope ends. Awake builds the lookup from the database, so
    // running inside AddComponent it would find none and log every sound as missing.
    Engine::Core::World::AwakeHold hold;
    GameObject* object = GameObject::Create("Audio Manager");
    auto* manager = object->AddComponent<AudioManager>();
    manager->database = std::move(loaded);
    return manager;
}

void AudioManager::Awake()
{
    // One sound service per process: a second copy (the main menu loaded again) goes.
    if (dynamic_cast<AudioManager*>(GameController::AudioManager()) != nullptr) {
        // The callbacks that may still run on this object test the flag, so a duplicate never
        // touches the registered service or its settings.
        duplicate = true;
        Engine::Core::Destroy(GetGameObject());
        return;
    }
    Engine::Core::SceneManager::DontDestroyOnLoad(GetGameObject());

    // No parent and kept alive: the sources outlive every scene, like the manager.
    audioSourcePool = std::make_unique<Pool::PoolComponent<AudioSourceComponent>>(
        AUDIO_SOURCE_POOL_NAME, audioSource, AUDIO_SOURCE_POOL_SIZE, nullptr, true);

    sounds.clear();
    if (database) {
        database->Init();
        for (SoundContainer& entry : database->Sounds()) {
            const std::int32_t hash = Save::NameHash(entry.Name());
            // The first entry with a hash wins. A later one is logged and skipped, and cannot be
            // reached by hash; two different names that hash alike count as duplicates too.
            if (sounds.contains(hash)) {
                Log::Error("Audio clip with the name " + entry.Name() +
                           " has already been added. You should rename one of the entries with this name.");
                continue;
            }
            entry.Init();
            // The map points straight into the database's vector, so entries must not be added or
            // removed there while the manager uses it.
            sounds.emplace(hash, &entry);
        }
    } else {
        Log::Error("AudioManager has no audio database; every sound will be missing");
    }
    // Registered last, so whoever finds the service also finds its pool and sounds ready.
    GameController::RegisterAudioManager(this);
}

void AudioManager::Start()
{
    if (duplicate) {
        return;
    }
    Save::ISaveManager* saveManager = GameController::SaveManager();
    // Without a record, save keeps pointing at ownSave, so volume changes still work for this run.
    AudioSave* record = saveManager ? saveManager->GetSave<AudioSave>(SAVE_NAME) : nullptr;
    if (!record) {
        Log::Warning("AudioManager: no \"Audio\" save record; volume settings will not be kept");
        return;
    }
    save = record;
    // Anything started before the first frame follows the stored settings.
    Relevel(false);
    Relevel(true);
}

void AudioManager::Update()
{
    if (!duplicate) {
        ReleaseFinished();
    }
}

void AudioManager::OnDestroy()
{
    if (duplicate) {
        return;
    }
    // Clears the slot only if it still holds this manager, so a successor is not unregistered.
    if (GameController::AudioManager() == this) {
        GameController::RegisterAudioManager(nullptr);
    }
}

SoundContainer* AudioManager::FindSound(std::int32_t hash) const
{
    const auto it = sounds.find(hash);
    return it == sounds.end() ? nullptr : it->second;
}

void AudioManager::SetSoundVolume(float volume)
{
    save->SetSoundVolume(volume);
    Relevel(false);
}

void AudioManager::SetMusicVolume(float volume)
{
    save->SetMusicVolume(volume);
    Relevel(true);
}

void AudioManager::Relevel(bool looping)
{
    // Only the kind whose setting changed: music may be in the middle of a fade.
    const float setting = looping ? save->MusicVolume() : save->SoundVolume();
    for (const AliveSource& alive : aliveSources) {
        AudioSourceComponent* source = alive.source.Get();
        if (source && source->Loop() == looping) {
            // Scales from the base level, not the current one, so repeated changes do not pile up:
            // base 0.8 at setting 0.5 gives 0.4, and back at 1 gives 0.8 again.
            source->SetVolume(alive.baseVolume * setting);
        }
    }
}

AudioSourceRef AudioManager::StartSource(const std::shared_ptr<const Engine::Audio::AudioClip>& clip, bool loop,
                                         float pitch, float baseVolume)
{
    if (!clip) {
        Log::Error("AudioManager: cannot play an empty clip");
        return {};
    }
    if (!audioSourcePool) {
        Log::Error("AudioManager: no audio source pool; the manager was never created");
        return {};
    }
    AudioSourceComponent* source = audioSourcePool->GetEntity();
    if (!source) {
        return {};
    }
    AudioSourceRef ref = source->SelfRef<AudioSourceComponent>();
    // A source put back behind our back and handed out again is one voice, listed once.
    std::erase_if(aliveSources, [source](const AliveSource& alive) { return alive.source.Get() == source; });

    source->SetClip(clip);
    source->SetLoop(loop);
    source->SetPitch(pitch);
    source->SetVolume(baseVolume * (loop ? save->MusicVolume() : save->SoundVolume()));
    aliveSources.push_back({ref, baseVolume});
    source->Play();
    return ref;
}

AudioSourceRef AudioManager::PlaySound(const std::shared_ptr<const Engine::Audio::AudioClip>& clip, float volume,
                                       float pitch)
{
    return StartSource(clip, false, pitch, volume);
}

AudioSourceRef AudioManager::PlaySound(const AudioClipData& clipData, float volume, float pitch)
{
    // A range of [0.9, 1.1] with a factor of 2 gives a pitch from 1.8 to 2.2. The drawn volume
    // times its factor becomes the base volume, so it stays fixed for the life of this play.
    const float drawnPitch = Random::Range(clipData.Pitch().x, clipData.Pitch().y) * pitch;
    const float drawnVolume = Random::Range(clipData.Volume().x, clipData.Volume().y);
    return StartSource(clipData.AudioClip(), false, drawnPitch, drawnVolume * volume);
}

AudioSourceRef AudioManager::PlayMusic(const AudioClipData& clipData)
{
    // No factors reach this overload: SoundContainer::Play drops them for music.
    const float drawnPitch = Random::Range(clipData.Pitch().x, clipData.Pitch().y);
    const float drawnVolume = Random::Range(clipData.Volume().x, clipData.Volume().y);
    return StartSource(clipData.AudioClip(), true, drawnPitch, drawnVolume);
}

AudioSourceRef AudioManager::PlaySound(int hash, float volume, float pitch)
{
    SoundContainer* entry = FindSound(hash);
    if (!entry) {
        Log::Warning("There are no sound with hash " + std::to_string(hash) + " in the AudioDatabase");
        return {};
    }
    // An empty reference from here means the cooldown refused the play, or no source could be
    // started.
    return entry->Play(*this, false, volume, pitch);
}

AudioSourceRef AudioManager::PlayMusic(int hash)
{
    SoundContainer* entry = FindSound(hash);
    if (!entry) {
        Log::Warning("There are no sound with hash " + std::to_string(hash) + " in the AudioDatabase");
        return {};
    }
    return entry->Play(*this, true, 1.0f, 1.0f);
}

AudioSourceRef AudioManager::PlayMusic(SoundContainer& container, float volume, float pitch)
{
    return container.Play(*this, true, volume, pitch);
}

void AudioManager::ReleaseFinished()
{
    std::erase_if(aliveSources, [](const AliveSource& alive) {
        AudioSourceComponent* source = alive.source.Get();
        if (!source) {
            return true;
        }
        // Music stays registered even once stopped; its owner decides its fate.
        if (source->Loop() || source->IsPlaying()) {
            return false;
        }
        // Deactivated rather than destroyed, so the object remains for the pool to hand out again.
        source->GetGameObject()->SetActive(false);
        return true;
    });
}

} // namespace Fernhollow::Audio
