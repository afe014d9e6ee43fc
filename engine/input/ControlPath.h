#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Input {

class InputLayout;

// A binding's control path: a device part, `<Layout>` or `*` (any device), then
// control segments separated by '/'. A segment may hold '*' wildcards
// ("touch*/position") or be a single usage in braces ("*/{Submit}").
// Names compare without regard to case.
class ControlPath {
public:
    // Syntax only; whether the layout and its controls exist is asked of the layouts.
    static std::optional<ControlPath> Parse(std::string_view text, std::string& error);
    // A device alone: "<Keyboard>" or "*" (control schemes name their devices so).
    static std::optional<ControlPath> ParseDevice(std::string_view text, std::string& error);

    const std::string& Text() const { return text; }
    bool AnyDevice() const { return anyDevice; }
    const std::string& LayoutName() const { return layout; }
    bool IsUsage() const { return usage; }

    // The device part accepts devices of this layout (or of one derived from the named layout).
    bool MatchesLayout(const InputLayout& layout) const;
    // Indices of the layout's controls that the control part selects, in layout order.
    void MatchControls(const InputLayout& layout, std::vector<int>& out) const;

    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    // '*' matches any run of characters, case ignored.
    static bool GlobMatch(std::string_view pattern, std::string_view text);

private:
    std::string text;
    bool anyDevice = false;
    std::string layout;
    bool usage = false;
    std::vector<std::string> segments;
};

} // namespace Engine::Input
