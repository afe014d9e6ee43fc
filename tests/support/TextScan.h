#pragma once

// What the labels of a built UI say: every Text under an object, and whether
// a text holds Chinese (CJK ideographs or CJK punctuation).

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace TestSupport {

inline bool HasCjk(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        char32_t code = byte & (length == 4 ? 0x07u : length == 3 ? 0x0Fu : 0x1Fu);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        if ((code >= 0x3000 && code <= 0x303F) || (code >= 0x4E00 && code <= 0x9FFF) ||
            (code >= 0xFF00 && code <= 0xFFEF)) {
            return true;
        }
        i += length;
    }
    return false;
}

inline void CollectTexts(const Engine::Core::Transform* transform, std::vector<const Engine::UI::Text*>& into)
{
    if (const auto* text = transform->GetGameObject()->GetComponent<Engine::UI::Text>()) {
        into.push_back(text);
    }
    for (const Engine::Core::Transform* child : transform->Children()) {
        CollectTexts(child, into);
    }
}

// "name: text" of every label under the root that holds Chinese.
inline std::vector<std::string> ChineseTexts(const Engine::Core::GameObject* root)
{
    std::vector<const Engine::UI::Text*> texts;
    CollectTexts(root->GetTransform(), texts);
    std::vector<std::string> chinese;
    for (const Engine::UI::Text* text : texts) {
        if (HasCjk(text->GetText())) {
            chinese.push_back(text->GetGameObject()->Name() + ": " + text->GetText());
        }
    }
    return chinese;
}

} // namespace TestSupport
