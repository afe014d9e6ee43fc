/*
 * Holds two volumes that start at 1, and the setters store what they are given without limiting
 * it.
 */
#pragma once

#include "game/save/ISave.h"

namespace Fernhollow::Audio {

// Sound and music volumes ("Audio").
class AudioSave : public Save::ISave {
public:
    float SoundVolume() const { return soundVolume; }
    void SetSoundVolume(float value) { soundVolume = value; }
    float MusicVolume() const { return musicVolume; }
    void SetMusicVolume(float value) { musicVolume = value; }

    // The setters change the very fields ToJson writes, so there is no working copy to bring back.
    void Flush() override {}
    Json ToJson() const override;
    void FromJson(const Json& object) override;

private:
    float soundVolume = 1.0f;
    float musicVolume = 1.0f;
};

} // namespace Fernhollow::Audio
