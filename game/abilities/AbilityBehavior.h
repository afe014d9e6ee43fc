#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityTypes.h"
#include "game/abilities/IAbilityBehavior.h"

#include <memory>
#include <type_traits>

namespace Fernhollow::Abilities {

// Base of every ability's behaviour: T is the ability's data class (a
// GenericAbilityData<K>), K its level class. The behaviour applies its level
// in SetAbilityLevel, which runs at acquisition and again at every upgrade
// raised on the shared data.
template <class T, class K>
class AbilityBehavior : public Engine::Core::Component, public IAbilityBehavior {
    static_assert(std::is_base_of_v<AbilityData, T>, "T is an ability data class");
    static_assert(std::is_base_of_v<AbilityLevel, K>, "K is an ability level class");

public:
    using DataType = T;
    using LevelType = K;

    AbilityType GetAbilityType() const override { return data ? data->Type() : AbilityType{}; }
    AbilityData* GetAbilityData() const override { return data.get(); }
    int GetLevelId() const override { return levelId; }
    Engine::Core::Component& AsComponent() override { return *this; }

    T* Data() const { return data.get(); }
    // The record of the current level; valid once Init has run.
    const K& Level() const { return *abilityLevel; }
    int LevelId() const { return levelId; }

    // Runs once when the ability's object template is built, right after the
    // behaviour is added to its root: builds what the behaviour needs besides
    // its data (the templates of its shots, child objects). Most need nothing.
    virtual void BuildParts() {}

    void Init(AbilityData& abilityData, int level) override
    {
        auto typed = std::dynamic_pointer_cast<T>(abilityData.shared_from_this());
        if (!typed) {
            Engine::Core::Log::Error("Ability behaviour got the data of " + AbilityTypes::Name(abilityData.Type()) +
                                     ", which is not its kind");
            return;
        }
        SetData(typed);
        SetAbilityLevel(level);
        upgradeToken = data->onAbilityUpgraded.Subscribe([this](int id) { OnAbilityUpgraded(id); });
    }

    virtual void SetData(const std::shared_ptr<T>& value) { data = value; }

    virtual void SetAbilityLevel(int level)
    {
        levelId = level;
        abilityLevel = &data->GetLevel(level);
    }

    virtual void OnAbilityUpgraded(int level) { SetAbilityLevel(level); }

    // Removes the ability's object (at the end of the frame); concrete
    // abilities first stop their routines and undo their effects.
    void Clear() override
    {
        Unsubscribe();
        Engine::Core::Destroy(GetGameObject());
    }

protected:
    void OnDestroy() override { Unsubscribe(); }

private:
    void Unsubscribe()
    {
        if (data && upgradeToken != 0) {
            data->onAbilityUpgraded.Unsubscribe(upgradeToken);
        }
        upgradeToken = 0;
    }

    std::shared_ptr<T> data;
    const K* abilityLevel = nullptr;
    int levelId = 0;
    Engine::Core::EventToken upgradeToken = 0;
};

} // namespace Fernhollow::Abilities
