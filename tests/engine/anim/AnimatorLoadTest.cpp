/*
 * Checks what loading an animator controller accepts, and that refused data is reported with the
 * file and the exact entry. Most cases take the small valid controller from Base, change one place
 * in it and compare the message that ErrorOf returns. The rest load real files, to cover the
 * fixture, unreadable input and the cache of shared controllers. The sprites must be registered
 * before any load, because clip frames are resolved by name.
 */
#include "AnimTestSupport.h"

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/core/LoadError.h"
#include "engine/render/Sprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>

using namespace Engine::Anim;
using nlohmann::json;

namespace {

// A small valid controller each case breaks in one place.
json Base()
{
    // The pieces refer to one another by name: states to clips and parameters, transitions to
    // states and parameters. The bad cases use this to break one link at a time. Their index paths
    // depend on the order here, so new entries belong at the end of each list.
    return json::parse(R"({
      "parameters": [{"name": "Speed", "type": "float", "default": 1},
                     {"name": "Hide", "type": "trigger"},
                     {"name": "Is Open", "type": "bool"}],
      "clips": {"idle": {"loop": true, "frameRate": 8, "frames": ["test/walk_0", "test/walk_1"]},
                "hide": {"length": 0.5, "events": [{"time": 0.5, "function": "OnHidden"}]}},
      "states": [{"name": "Idle", "clip": "idle", "speedParameter": "Speed"}, {"name": "Hidden", "clip": "hide"}],
      "defaultState": "Idle",
      "transitions": [{"from": "Any State", "to": "Hidden", "conditions": [{"parameter": "Hide"}]},
                      {"from": "Hidden", "to": "Idle", "exitTime": 1}]
    })");
}

std::string ErrorOf(const std::function<void(json&)>& breakIt)
{
    AnimTest::AddFixtureSprites();
    // A fresh copy for each call, so one case's change cannot leak into the next.
    json j = Base();
    breakIt(j);
    try {
        AnimatorController::FromJson(j, "anim/chest.json");
    } catch (const Engine::Core::LoadError& e) {
        return e.what();
    }
    // A marker for success that differs from every expected message, so a bad case that loads by
    // mistake fails the comparison.
    return "(loaded)";
}

} // namespace

TEST(AnimatorLoadTest, TheFixtureLoads)
{
    const auto c = AnimTest::FixtureController();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->States().size(), 5u);
    EXPECT_EQ(c->Parameters().size(), 6u);
    // States and clips are found as int indices and the lists are indexed by size_t, hence the
    // casts.
    EXPECT_EQ(c->States()[static_cast<std::size_t>(c->DefaultState())].name, "Walk");
    const AnimationClip& walk = c->Clips()[static_cast<std::size_t>(c->FindClip("walk"))];
    EXPECT_FLOAT_EQ(walk.length, 0.5f) << "four frames at 8 per second";
    ASSERT_EQ(walk.frames.size(), 4u);
    EXPECT_EQ(walk.frames[2]->name, "test/walk_2");
    // Transitions from any state are kept in a list of their own and are not counted among those
    // of the single states, such as the two from Walk below.
    EXPECT_EQ(c->AnyStateTransitions().size(), 1u);
    EXPECT_EQ(c->TransitionsFrom(c->FindState(AnimatorHash::Of("Walk"))).size(), 2u);
}

TEST(AnimatorLoadTest, TheBaseOfTheBadCasesIsValid)
{
    // The table of bad cases proves something only if the unchanged base loads; otherwise a case
    // could fail for a reason other than its own change.
    EXPECT_EQ(ErrorOf([](json&) {}), "(loaded)");
}

TEST(AnimatorLoadTest, BadDataNamesTheFileAndTheEntry)
{
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        const char* expected;
    };
    // Loading stops at the first error, so each case expects a single message. Some limits are on
    // derived values: the two idle frames at 1e-4 per second would last 2 / 0.0001 = 20000 s, and
    // the event moved to 0.75 lies beyond the 0.5 s clip although both numbers are fine on their
    // own.
    const Case cases[] = {
        {"transition to a missing state", [](json& j) { j["transitions"][1]["to"] = "Open"; },
         "anim/chest.json: transitions[1].to: unknown state \"Open\""},
        {"transition from a missing state", [](json& j) { j["transitions"][1]["from"] = "Closed"; },
         "anim/chest.json: transitions[1].from: unknown state \"Closed\""},
        {"unknown parameter in a condition",
         [](json& j) { j["transitions"][0]["conditions"][0]["parameter"] = "Open"; },
         "anim/chest.json: transitions[0].conditions[0].parameter: unknown parameter \"Open\""},
        {"unknown animated property",
         [](json& j) {
             // The nested braces make an object with one property, while json::array keeps the
             // inner pair a list, here a single key at time 0 with value 1.
             j["clips"]["hide"]["curves"] = {{"scale.w", json::array({json::array({0, 1})})}};
         },
         "anim/chest.json: clips[\"hide\"].curves[\"scale.w\"]: unknown property"},
        {"unknown sprite", [](json& j) { j["clips"]["idle"]["frames"][1] = "chest/lid"; },
         "anim/chest.json: clips[\"idle\"].frames[1]: unknown sprite \"chest/lid\""},
        {"state playing a missing clip", [](json& j) { j["states"][1]["clip"] = "open"; },
         "anim/chest.json: states[1].clip: unknown clip \"open\""},
        {"missing default state", [](json& j) { j["defaultState"] = "Opened"; },
         "anim/chest.json: defaultState: unknown state \"Opened\""},
        {"greater on a bool",
         [](json& j) {
             // This transition has an exit time and no conditions in the base, so the whole list
             // is supplied here.
             j["transitions"][1]["conditions"] =
                 json::parse(R"([{"parameter": "Is Open", "mode": "greater", "threshold": 1}])");
         },
         "anim/chest.json: transitions[1].conditions[0].mode: \"greater\" does not apply to the bool parameter \"Is "
         "Open\""},
        {"false on a trigger", [](json& j) { j["transitions"][0]["conditions"][0]["mode"] = "false"; },
         "transitions[0].conditions[0].mode: \"false\" does not apply to the trigger parameter \"Hide\""},
        {"float condition without a mode",
         [](json& j) { j["transitions"][1]["conditions"] = json::parse(R"([{"parameter": "Speed"}])"); },
         "transitions[1].conditions[0].mode: is missing"},
        {"float condition without a threshold",
         [](json& j) {
             // The mode is given this time, so the check gets past it and reaches the missing
             // threshold.
             j["transitions"][1]["conditions"] = json::parse(R"([{"parameter": "Speed", "mode": "less"}])");
         },
         "transitions[1].conditions[0].threshold: is missing"},
        {"a transition that would always fire", [](json& j) { j["transitions"][1].erase("exitTime"); },
         "anim/chest.json: transitions[1]: has neither conditions nor an exit time"},
        {"speed parameter of the wrong type", [](json& j) { j["states"][0]["speedParameter"] = "Is Open"; },
         "states[0].speedParameter: \"Is Open\" is not a float parameter"},
        {"two states of one name", [](json& j) { j["states"][1]["name"] = "Idle"; },
         "anim/chest.json: states[1]: state \"Idle\" is defined twice"},
        {"two parameters of one name", [](json& j) { j["parameters"][2]["name"] = "Hide"; },
         "anim/chest.json: parameters[2]: parameter \"Hide\" is defined twice"},
        {"the reserved state name", [](json& j) { j["states"][1]["name"] = "Any State"; },
         "states[1].name: \"Any State\" is reserved"},
        {"an unknown parameter type", [](json& j) { j["parameters"][0]["type"] = "double"; },
         "parameters[0].type: \"double\" is not a parameter type"},
        {"an event past the end", [](json& j) { j["clips"]["hide"]["events"][0]["time"] = 0.75; },
         "clips[\"hide\"].events: event \"OnHidden\" at 0.750000 s is past the clip's length"},
        {"an event with no operation", [](json& j) { j["clips"]["hide"]["events"][0]["function"] = ""; },
         "clips[\"hide\"].events[0].function: must not be empty"},
        {"a mistyped field", [](json& j) { j["transitions"][1]["exitTme"] = 1; },
         "anim/chest.json: transitions[1].exitTme: unknown field"},
        {"a number given as text", [](json& j) { j["states"][0]["speed"] = "fast"; },
         "anim/chest.json: states[0].speed: must be a number"},
        {"a number no float can hold", [](json& j) { j["states"][0]["speed"] = 1e300; },
         "anim/chest.json: states[0].speed: is out of range"},
        {"a whole number no int can hold",
         [](json& j) {
             // The value is 2 to the power 32, one step beyond what even an unsigned 32-bit number
             // holds. Replacing the parameter also removes Speed, which a state refers to; the
             // expected message shows that parameters are read before states.
             j["parameters"][0] = json::parse(R"({"name": "Count", "type": "int", "default": 4294967296})");
         },
         "anim/chest.json: parameters[0].default: is out of range"},
        {"no states", [](json& j) { j["states"] = json::array(); },
         "anim/chest.json: states: must be a list of at least one state"},
        // Limits that keep frame indices and loop counts within an int.
        {"a frame rate beyond 1000", [](json& j) { j["clips"]["idle"]["frameRate"] = 1e30; },
         "anim/chest.json: clips[\"idle\"].frameRate: must be above 0 and at most 1000"},
        {"a length beyond an hour", [](json& j) { j["clips"]["hide"]["length"] = 1e10; },
         "anim/chest.json: clips[\"hide\"].length: must be at most 3600 s"},
        {"frames lasting beyond an hour", [](json& j) { j["clips"]["idle"]["frameRate"] = 1e-4; },
         "anim/chest.json: clips[\"idle\"]: its frames, curves and events last longer than 3600 s"},
        {"a state speed beyond 1000", [](json& j) { j["states"][1]["speed"] = 3e38; },
         "anim/chest.json: states[1].speed: must be from -1000 to 1000"},
        {"a state speed beyond float range", [](json& j) { j["states"][1]["speed"] = -1e39; },
         "anim/chest.json: states[1].speed: is out of range"},
        {"a state speed beyond 1000", [](json& j) { j["states"][1]["speed"] = -1e4; },
         "anim/chest.json: states[1].speed: must be from -1000 to 1000"},
        {"a float default beyond a million", [](json& j) { j["parameters"][0]["default"] = 3e38; },
         "anim/chest.json: parameters[0].default: must be from -1000000 to 1000000"},
        {"a bad curve inside a clip",
         [](json& j) {
             // The keys run backwards, from time 1 to time 0. The curve's own error has to carry
             // the path of the clip and the property in front of the key index.
             j["clips"]["hide"]["curves"] = {{"color.a", json::array({json::array({1, 0}), json::array({0, 1})})}};
         },
         "clips[\"hide\"].curves[\"color.a\"][1]: keys must be in increasing time order"},
    };
    for (const Case& c : cases) {
        // The description is printed on failure, since the message alone may not tell which row it
        // was.
        EXPECT_THAT(ErrorOf(c.breakIt), ::testing::HasSubstr(c.expected)) << c.what;
    }
}

TEST(AnimatorLoadTest, TheLimitsThemselvesLoad)
{
    // The limits are inclusive, and negative speeds are allowed down to the same size as positive
    // ones. All the values are set in one load, so a limit that became exclusive would show as the
    // error text of the entry concerned.
    EXPECT_EQ(ErrorOf([](json& j) {
                  j["clips"]["idle"]["frameRate"] = 1000;
                  j["clips"]["hide"]["length"] = 3600;
                  j["states"][0]["speed"] = -1000;
                  j["states"][1]["speed"] = 1000;
                  j["parameters"][0]["default"] = -1e6;
              }),
              "(loaded)");
}

TEST(AnimatorLoadTest, FilesThatCannotBeReadAreLoadErrors)
{
    const std::string dir = ::testing::TempDir();
    const std::string broken = dir + "/broken_animator.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(broken) << "{\"states\": [";
    const std::string deep = dir + "/deep_animator.json";
    // A hundred brackets opened and closed again are valid JSON, so only the limit on depth can
    // refuse this file.
    std::ofstream(deep) << std::string(100, '[') << std::string(100, ']');
    struct Case {
        std::string path;
        std::string expected;
    };
    // The message starts with the path as it was passed in, so these cases build their expected
    // text from the same strings.
    const Case cases[] = {
        {dir + "/missing_animator.json", dir + "/missing_animator.json: cannot be opened"},
        {broken, broken + ": not valid JSON"},
        {deep, deep + ": nested deeper than 32 levels"},
    };
    for (const Case& c : cases) {
        try {
            AnimatorController::LoadFile(c.path);
            // Reached only when no error was thrown; without it a file that loads by mistake would
            // pass unnoticed.
            ADD_FAILURE() << c.path << " loaded";
        } catch (const Engine::Core::LoadError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.expected));
        }
    }
}

TEST(AnimatorLoadTest, SharedControllersAreLoadedOncePerFile)
{
    AnimTest::AddFixtureSprites();
    // The cache belongs to the process, so it is emptied first in case another test has filled it.
    AnimatorController::ClearShared();
    const auto a = AnimatorController::Shared(AnimTest::FixturePath("test_animator.json"));
    const auto b = AnimatorController::Shared(AnimTest::FixturePath("test_animator.json"));
    // The pointers are compared, not the contents: two equal copies would not do.
    EXPECT_EQ(a.get(), b.get());
    AnimatorController::ClearShared();
    // The old controller is still held by a, so its address cannot be reused and a different
    // pointer really means a new load.
    EXPECT_NE(AnimatorController::Shared(AnimTest::FixturePath("test_animator.json")).get(), a.get());
    AnimatorController::ClearShared();
}
