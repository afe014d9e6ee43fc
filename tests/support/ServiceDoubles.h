#pragma once

// Stand-ins for the save and audio services that game tests hand to the
// code under test: a save store held in memory, and an audio service that
// plays nothing but remembers what it was asked to play.
#include "game/audio/IAudioManager.h"
#include "game/save/ISaveManager.h"
#include "game/save/SaveDatabase.h"

#include <memory>
#include <vector>

namespace ServiceDoubles {

class MemorySaveManager : public Fernhollow::Save::ISaveManager {
public:
    Fernhollow::Save::SaveDatabase database;
    int saves = 0;
    void Save(bool) override { ++saves; }

protected:
    Fernhollow::Save::SaveDatabase* DatabaseForRequests() override { return &database; }
};

class RecordingAudio : public Fernhollow::Audio::IAudioManager {
public:
    // Sound and music hashes in the order they were asked for.
    std::vector<int> played;
    std::vector<int> musicHashes;
    float soundVolume = 1.0f;
    float musicVolume = 1.0f;

    int Count(int hash) const
    {
        int n = 0;
        for (int h : played) {
            n += h == hash ? 1 : 0;
        }
        return n;
    }

    const Fernhollow::Audio::AudioDatabase* GetAudioDatabase() const override { return nullptr; }
    float SoundVolume() const override { return soundVolume; }
    void SetSoundVolume(float v) override { soundVolume = v; }
    float MusicVolume() const override { return musicVolume; }
    void SetMusicVolume(float v) override { musicVolume = v; }
    Fernhollow::Audio::AudioSourceRef PlaySound(const std::shared_ptr<const Engine::Audio::AudioClip>&, float,
                                                float) override
    {
        return {};
    }
    Fernhollow::Audio::AudioSourceRef PlaySound(int hash, float, float) override
    {
        played.push_back(hash);
        return {};
    }
    Fernhollow::Audio::AudioSourceRef PlaySound(const Fernhollow::Audio::AudioClipData&, float, float) override
    {
        return {};
    }
    Fernhollow::Audio::AudioSourceRef PlayMusic(const Fernhollow::Audio::AudioClipData&) override { return {}; }
    Fernhollow::Audio::AudioSourceRef PlayMusic(int hash) override
    {
        musicHashes.push_back(hash);
        return {};
    }
    Fernhollow::Audio::AudioSourceRef PlayMusic(Fernhollow::Audio::SoundContainer&, float, float) override
    {
        return {};
    }
};

} // namespace ServiceDoubles
