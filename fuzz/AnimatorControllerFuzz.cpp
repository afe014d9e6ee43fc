// Feeds arbitrary text to the animator loader: the bounded JSON reader, then the controller with
// its clips and curves. A controller that loads must be playable: its indices point inside it,
// and an animator runs it through every parameter and state without faulting.

#include "FuzzTrace.h"
#include "Invariant.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentCache.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

using namespace Engine::Anim;
using FuzzSupport::Invariant;

namespace {
// Initialisation fills one sprite library that every run shares, because the loader needs it to
// build a controller. Each run parses its input and ends early if a LoadError rejects it. An
// accepted controller has its indices checked first, then its clips evaluated, then is played on a
// temporary object, so a bad index fails a plain requirement before playback can use it.
Engine::Render::SpriteLibrary* sprites = nullptr;

// The sign is tested before the cast to an unsigned type. With a size of 0 no index is valid.
bool ValidIndex(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

// Walks every index the controller exposes. A state may have -1 for its clip or speed parameter,
// but a transition's target and a condition's parameter must always exist.
void CheckIndices(const AnimatorController& controller)
{
    const auto& states = controller.States();
    for (const AnimatorState& state : states) {
        Invariant::Require(state.clip == -1 || ValidIndex(state.clip, controller.Clips().size()));
        Invariant::Require(state.speedParameter == -1 ||
                           ValidIndex(state.speedParameter, controller.Parameters().size()));
        // Play later starts states by hash, so each hash must lead to some state. The index found
        // is not compared with this state's own.
        Invariant::Require(controller.FindState(state.hash) >= 0);
    }
    // A controller without states is accepted, and its default state is then left unchecked.
    if (!states.empty())
        Invariant::Require(ValidIndex(controller.DefaultState(), states.size()));
    for (const AnimatorTransition& t : controller.Transitions()) {
        Invariant::Require(t.from == AnimatorTransition::ANY_STATE || ValidIndex(t.from, states.size()));
        Invariant::Require(ValidIndex(t.to, states.size()));
        for (const AnimatorCondition& c : t.conditions)
            Invariant::Require(ValidIndex(c.parameter, controller.Parameters().size()));
    }
    // These lists hold positions in Transitions(), not transitions themselves, as do the per-state
    // lists below.
    for (int i : controller.AnyStateTransitions())
        Invariant::Require(ValidIndex(i, controller.Transitions().size()));
    for (std::size_t s = 0; s < states.size(); ++s)
        for (int i : controller.TransitionsFrom(static_cast<int>(s)))
            Invariant::Require(ValidIndex(i, controller.Transitions().size()));
}

void EvaluateClips(const AnimatorController& controller)
{
    for (const AnimationClip& clip : controller.Clips()) {
        // Each t serves as a multiple of the length and as an added offset. A clip of length 2 is
        // asked for 0, 0.003, 0.75, 3 and 22.5, which covers times inside and past its end; a clip
        // of length 0 still gets five different times.
        for (double t : {0.0, 0.001, 0.25, 1.0, 7.5}) {
            const float clipTime = clip.ClipTime(t * clip.length + t);
            const int frame = clip.FrameAt(clipTime);
            // -1 is accepted only from a clip without frames, and such a clip may return nothing
            // else, since no index is valid for an empty list.
            Invariant::Require(frame == -1 ? clip.frames.empty() : ValidIndex(frame, clip.frames.size()));
            for (const PropertyCurve& curve : clip.curves)
                curve.curve.Evaluate(clipTime);
        }
    }
}

void Play(const std::shared_ptr<const AnimatorController>& controller)
{
    Engine::Core::GameObject* object = Engine::Core::GameObject::Create("fuzz");
    object->AddComponent<Engine::Render::SpriteRenderer>();
    Animator* animator = object->AddComponent<Animator>(controller);
    // A short frame, a longer one and a three-second jump all run before any parameter is touched.
    for (float dt : {1.0f / 64.0f, 0.25f, 3.0f})
        animator->Advance(dt);
    for (const AnimatorParameter& p : controller->Parameters()) {
        // Each parameter is changed starting from its current value, so a bool flips whatever its
        // default. The Advance after the switch lets the animator react to one change before the
        // next is made.
        switch (p.type) {
        case AnimatorParameterType::Trigger:
            animator->SetTrigger(p.hash);
            break;
        case AnimatorParameterType::Bool:
            animator->SetBool(p.hash, !animator->GetBool(p.hash));
            break;
        case AnimatorParameterType::Float:
            animator->SetFloat(p.hash, animator->GetFloat(p.hash) + 2.5f);
            break;
        case AnimatorParameterType::Int:
            animator->SetInteger(p.hash, animator->GetInteger(p.hash) + 3);
            break;
        }
        animator->Advance(1.0f / 64.0f);
    }
    // Starting every state directly also exercises those that no transition leads to. The query
    // results are dropped; the calls only have to complete.
    for (const AnimatorState& state : controller->States()) {
        animator->Play(state.hash, 0.5f);
        animator->Advance(0.1f);
        animator->GetCurrentAnimatorStateInfo();
        animator->NormalizedTime();
    }
    animator->Rebind();
    animator->Advance(1.0f);
    // Destroyed within the run, so objects do not pile up over the many runs of one process.
    Engine::Core::DestroyImmediate(object);
}

void AddSprite(const std::string& name)
{
    // Several clips can name the same frame, so a name already present is not added again. Every
    // sprite gets the same small white image, as the clips refer to it by name.
    if (sprites->Find(name) == nullptr)
        sprites->Add(name, Engine::Render::Image(4, 4, 0xFFFFFFFFu));
}

// The frames the content animators name, so they load as seeds.
void AddContentSprites()
{
    const std::filesystem::path folder = std::filesystem::path(FERNHOLLOW_CONTENT_DIR) / "anim";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, the parser returns a discarded value for malformed text.
        // That is not an object, so the check below skips the file.
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (!json.is_object() || !json.contains("clips") || !json["clips"].is_object())
            continue;
        for (const auto& clip : json["clips"])
            if (clip.is_object() && clip.contains("frames") && clip["frames"].is_array())
                for (const auto& frame : clip["frames"])
                    if (frame.is_string())
                        AddSprite(frame.get<std::string>());
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Core::Log::SetSink([](Engine::Core::LogLevel, std::string_view) {});
    // Nothing of a fuzz run goes to the user's content cache.
    Engine::Platform::ContentCache::SetFolder({});
    Engine::Core::FrameLoop::Reset();
    sprites = new Engine::Render::SpriteLibrary(256);
    // Fixed names that an input can use as frames whatever the content folder holds.
    for (const char* name :
         {"test/walk_0", "test/walk_1", "test/walk_2", "test/walk_3", "test/defeat_0", "test/defeat_1"})
        AddSprite(name);
    AddContentSprites();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The bytes are not null-terminated, so the view carries their length.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<const AnimatorController> controller;
    // Only LoadError counts as a proper rejection. Any other exception escapes this function and
    // the fuzzer reports it as a crash.
    try {
        const nlohmann::json json = Engine::Core::JsonReader::ParseText(text, "fuzz_animator.json");
        controller = AnimatorController::FromJson(json, "fuzz_animator.json", *sprites);
    } catch (const Engine::Core::LoadError& e) {
        FuzzSupport::FuzzTrace::Rejected(e);
        return 0;
    }
    FuzzSupport::FuzzTrace::Accepted();
    // Must come before the checks below, which dereference the pointer.
    Invariant::Require(controller != nullptr);
    CheckIndices(*controller);
    EvaluateClips(*controller);
    Play(controller);
    return 0;
}
