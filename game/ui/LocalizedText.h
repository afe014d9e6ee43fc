#pragma once

#include "engine/core/Component.h"
#include "game/localization/Strings.h"

#include <string>
#include <vector>

namespace Engine::UI {
class Text;
}

namespace Fernhollow::UI {

// A label that shows a string-table text, filled with its values, in the
// chosen language, and shows it again after every language switch.
class LocalizedText : public Engine::Core::Component {
public:
    // Added beside the label; sets its text at once.
    static LocalizedText* Attach(Engine::UI::Text* label, std::string key, std::vector<std::string> values = {});

    const std::string& Key() const { return key; }
    void SetKey(std::string nextKey, std::vector<std::string> nextValues = {});
    void Apply();

protected:
    void OnDestroy() override { listener.Stop(); }

private:
    Engine::UI::Text* label = nullptr;
    std::string key;
    std::vector<std::string> values;
    Localization::LanguageListener listener;
};

} // namespace Fernhollow::UI
