/*
 * Parses textual control paths such as "<Gamepad>/leftStick/x" and finds the controls of a layout
 * that they name. Parse splits the text into a device part and either name segments or a single
 * usage; on failure it returns nothing and puts the reason in error. MatchesLayout then tests the
 * device part and MatchControls the rest, each on its own. Names compare without regard to case,
 * and '*' in a segment stands for any run of characters.
 */
#include "engine/input/ControlPath.h"

#include "engine/input/InputLayout.h"

#include <cctype>

namespace Engine::Input {

namespace {

// The cast matters: std::tolower is undefined for negative values other than EOF.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '*'; }

// Keeps empty parts, so "a//b" gives "a", "" and "b" and Parse can report the gap. The views point
// into s and must not outlive its text.
std::vector<std::string_view> Split(std::string_view s)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = s.find('/', start);
        parts.push_back(s.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return parts;
}

} // namespace

bool ControlPath::EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

bool ControlPath::GlobMatch(std::string_view pattern, std::string_view text)
{
    // Iterative matcher with one backtrack point: enough for '*' only.
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // Lets the star match nothing at first and remembers where to resume if that fails.
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && Lower(pattern[p]) == Lower(text[t])) {
            ++p;
            ++t;
        } else if (starP != std::string_view::npos) {
            // Makes the last star take one more character and tries again. For "*b" on "abb" the
            // star takes "a", the pattern runs out with a "b" left, and the star then takes "ab"
            // and the match succeeds.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Stars left over at the end match the empty rest.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

std::optional<ControlPath> ControlPath::Parse(std::string_view text, std::string& error)
{
    ControlPath path;
    path.text = std::string(text);
    if (text.empty()) {
        error = "empty control path";
        return std::nullopt;
    }
    std::size_t rest = 0;
    if (text[0] == '*') {
        path.anyDevice = true;
        rest = 1;
    } else if (text[0] == '<') {
        const std::size_t close = text.find('>');
        if (close == std::string_view::npos) {
            error = "control path '" + path.text + "' has no closing '>'";
            return std::nullopt;
        }
        path.layout = std::string(text.substr(1, close - 1));
        if (path.layout.empty()) {
            error = "control path '" + path.text + "' names no device layout";
            return std::nullopt;
        }
        // IsNameChar allows '*' for segments, but a layout must be named in full.
        for (char c : path.layout) {
            if (!IsNameChar(c) || c == '*') {
                error = "control path '" + path.text + "' has an invalid layout name";
                return std::nullopt;
            }
        }
        rest = close + 1;
    } else {
        error = "control path '" + path.text + "' must start with <Layout> or *";
        return std::nullopt;
    }
    if (rest >= text.size() || text[rest] != '/') {
        error = "control path '" + path.text + "' names no control";
        return std::nullopt;
    }
    const auto parts = Split(text.substr(rest + 1));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string_view seg = parts[i];
        if (seg.empty()) {
            error = "control path '" + path.text + "' has an empty segment";
            return std::nullopt;
        }
        // The size check rejects "{}", which names no usage. Braces are stripped before the name
        // is stored.
        if (seg.front() == '{') {
            if (seg.size() < 3 || seg.back() != '}' || parts.size() != 1) {
                error = "control path '" + path.text + "': a usage must be written '{Usage}' and stand alone";
                return std::nullopt;
            }
            path.usage = true;
            path.segments.emplace_back(seg.substr(1, seg.size() - 2));
            continue;
        }
        for (char c : seg) {
            if (!IsNameChar(c)) {
                error = "control path '" + path.text + "' has an invalid character '" + std::string(1, c) + "'";
                return std::nullopt;
            }
        }
        path.segments.emplace_back(seg);
    }
    return path;
}

// Borrows Parse by adding a dummy control, then removes it again: "<Gamepad>" is parsed as
// "<Gamepad>/x" and keeps only its layout.
std::optional<ControlPath> ControlPath::ParseDevice(std::string_view text, std::string& error)
{
    std::string withControl(text);
    withControl += "/x";
    auto path = Parse(withControl, error);
    if (!path) {
        error = "device path '" + std::string(text) + "' must be <Layout> or *";
        return std::nullopt;
    }
    // "<Gamepad>/a" would pass as "<Gamepad>/a/x", so a slash in the caller's text is refused
    // here.
    if (text.find('/') != std::string_view::npos) {
        error = "device path '" + std::string(text) + "' names a control; only the device is wanted";
        return std::nullopt;
    }
    path->text = std::string(text);
    path->segments.clear();
    return path;
}

bool ControlPath::MatchesLayout(const InputLayout& l) const { return anyDevice || l.IsA(layout); }

// Appends the indices of matching controls without clearing out, so results from several calls can
// gather in one list. The layout is not checked here; that is left to MatchesLayout.
void ControlPath::MatchControls(const InputLayout& l, std::vector<int>& out) const
{
    const auto& controls = l.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const InputControl& c = controls[i];
        bool match = false;
        if (usage) {
            // Parse stores exactly one segment for a usage.
            match = c.HasUsage(segments[0]);
        } else {
            const auto& cs = c.segments;
            if (cs.size() == segments.size()) {
                match = true;
                for (std::size_t s = 0; s < cs.size() && match; ++s) {
                    match = GlobMatch(segments[s], cs[s]);
                }
            }
        }
        if (match) {
            out.push_back(static_cast<int>(i));
        }
    }
}

} // namespace Engine::Input
