/*
 * Gives tests a frame loop they step by hand in fixed sixtieths of a second, an input service
 * whose mode they choose, a generated tone and two level measurements. Tests advance the loop
 * themselves instead of waiting on a real clock. CleanWorld resets the game's statics both before
 * and after a test, so a fixture that overrides SetUp or TearDown must still call the base
 * version.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Event.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Vector2.h"
#include "game/input/IInputManager.h"
#include "game/run/GameController.h"
#include "game/save/ISaveManager.h"
#include "game/save/SaveDatabase.h"
#include "support/GameStatics.h"
#include "support/ServiceDoubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace AudioTesting {

inline constexpr float FRAME = 1.0f / 60.0f;

inline void Frames(int count)
{
    for (int i = 0; i < count; ++i) {
        Engine::Core::FrameLoop::RunFrame(FRAME);
    }
}

// Enough frames for `seconds` of time to pass.
inline void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds / FRAME)) + 1); }

using ServiceDoubles::MemorySaveManager;

// An input service whose mode a test sets.
class FixedInputManager : public Fernhollow::Input::IInputManager {
public:
    Fernhollow::Input::InputType mode = Fernhollow::Input::InputType::Keyboard;
    Fernhollow::Input::InputType ActiveInput() const override { return mode; }
    Fernhollow::Input::InputAsset* InputAsset() const override { return nullptr; }
    Engine::Core::Vector2 MovementValue() const override { return {}; }
    Fernhollow::Input::JoystickBehavior* Joystick() const override { return nullptr; }
    Fernhollow::Input::HighlightsParentBehavior* Highlights() const override { return nullptr; }
    // The handler is dropped and each caller gets token 0, so changing mode raises no event. Code
    // under test sees a new mode only when it next calls ActiveInput.
    Engine::Core::EventToken AddOnInputChanged(InputChangedHandler) override { return 0; }
    void RemoveOnInputChanged(Engine::Core::EventToken) override {}
    void RegisterJoystick(Fernhollow::Input::JoystickBehavior*) override {}
    void RemoveJoystick() override {}
};

// A mono sine clip of the given length at 48 kHz.
inline std::shared_ptr<const Engine::Audio::AudioClip> Tone(const std::string& name, double seconds,
                                                            double frequency = 440.0, float amplitude = 0.5f)
{
    constexpr int RATE = 48000;
    // The cast drops a partial sample. A length of 0.01 s gives 480 samples, about 4.4 cycles at
    // 440 Hz.
    std::vector<float> samples(static_cast<std::size_t>(seconds * RATE));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency * i / RATE));
    }
    return Engine::Audio::AudioClip::FromFloat(name, 1, RATE, std::move(samples));
}

inline float Rms(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    // An empty buffer returns 0 instead of dividing by zero. Whole cycles of a sine with amplitude
    // 0.5 give about 0.354.
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / samples.size()));
}

inline float Peak(const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (float s : samples) {
        // The absolute value makes negative swings count, so -0.8 outranks 0.5.
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

// A clean world and a clean registry around each test.
class CleanWorld : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetGameStatics(); }
    void TearDown() override
    {
        TestSupport::ResetGameStatics();
        Engine::Audio::AudioSystem::SetMain(nullptr);
    }
};

} // namespace AudioTesting
