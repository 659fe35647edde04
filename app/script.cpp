/*
 * Reads a play script from a JSON file and checks it before anything is played. LoadScript parses
 * the file, takes the expectation, then hands the elements of "steps" one by one to a StepReader,
 * which fills a ScriptStep. The first problem ends the load: its text goes into the caller's error
 * string and nullopt travels back up, so a partly read script does not get out. Describe goes the
 * other way and turns a step into a short line for the run's output.
 */
#include "app/script.h"

#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace corvale::app {
namespace {

using Json = nlohmann::json;

// Splits "a|b|c" into its alternatives; empty ones are dropped.
std::vector<std::string> Alternatives(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The bound includes the size itself because a trailing bar puts start there. For "a|" the
    // second pass has start 2, find gives npos, the part is empty and dropped, and the loop ends.
    // An empty text takes one such pass and gives an empty list.
    while (start <= text.size()) {
        const size_t bar = text.find('|', start);
        const std::string part =
            text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (!part.empty()) parts.push_back(part);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return parts;
}

// Checks one element of "steps" and converts it. The reader keeps a reference to the JSON, so the
// parsed document must outlive it. Lookups on a const JSON object do not add an absent key and
// must not be made for one, which is why contains comes before them.
class StepReader {
public:
    StepReader(const Json& json, std::string where) : _json(json), _where(std::move(where)) {}

    // Works on a local step and returns it after the last check. Keys that are absent leave the
    // ScriptStep defaults in place.
    std::optional<ScriptStep> Read(std::string& error) {
        ScriptStep step;
        if (!_json.is_object()) return Fail(error, "a step is an object");
        if (!ReadAfter(step, error)) return std::nullopt;
        if (!Number("delay", step.delay, error) || !Number("timeout", step.timeout, error)) {
            return std::nullopt;
        }
        if (_json.contains("optional")) {
            if (!_json["optional"].is_boolean())
                return Fail(error, "\"optional\" is true or false");
            step.optional = _json["optional"].get<bool>();
        }
        int inputs = 0;
        // contains adds 0 or 1 per key, so a step with both "tap" and "press" counts 2 and one
        // without an input counts 0; both are refused. This lets the last branch below take press
        // for granted.
        for (const char* key : {"tap", "drag", "stick", "press"}) inputs += _json.contains(key);
        if (inputs != 1)
            return Fail(error, "a step puts down one input: tap, drag, stick or press");
        if (_json.contains("tap")) {
            step.input = ScriptStep::Input::Tap;
            if (!_json["tap"].is_string()) return Fail(error, "\"tap\" names an object path");
            step.targets = Alternatives(_json["tap"].get<std::string>());
            // A text such as "|" is a valid string but leaves no alternatives once the empty parts
            // are dropped.
            if (step.targets.empty()) return Fail(error, "\"tap\" names no object");
        } else if (_json.contains("drag")) {
            step.input = ScriptStep::Input::Drag;
            const Json& drag = _json["drag"];
            if (!Point(drag, "from", step.from) || !Point(drag, "to", step.to) ||
                !Seconds(drag, step.seconds)) {
                return Fail(error, R"("drag" is {"from": [x, y], "to": [x, y], "seconds": s})");
            }
        } else if (_json.contains("stick")) {
            step.input = ScriptStep::Input::Stick;
            const Json& stick = _json["stick"];
            // The order matters: the keys are known to exist before their types are looked at, and
            // Seconds runs last.
            if (!stick.is_object() || !stick.contains("x") || !stick.contains("y") ||
                !stick["x"].is_number() || !stick["y"].is_number() ||
                !Seconds(stick, step.seconds)) {
                return Fail(error, R"("stick" is {"x": -1..1, "y": -1..1, "seconds": s})");
            }
            step.stick = {stick["x"].get<float>(), stick["y"].get<float>()};
            // The bounds are inclusive, so a full push of 1 or -1 passes and 1.5 is refused.
            if (std::abs(step.stick.x) > 1 || std::abs(step.stick.y) > 1) {
                return Fail(error, "the stick's axes lie in -1..1");
            }
        } else {
            step.input = ScriptStep::Input::Press;
            if (!_json["press"].is_string() || _json["press"].get<std::string>().empty()) {
                return Fail(error, "\"press\" names a button");
            }
            step.button = _json["press"].get<std::string>();
        }
        return step;
    }

private:
    // Returns nullopt so that Read can fail in one statement. The helpers that return bool call it
    // for the message and return false themselves.
    std::nullopt_t Fail(std::string& error, std::string_view message) const {
        error = fmt::format("{}: {}", _where, message);
        return std::nullopt;
    }

    // Absent and "previous" both leave step.after at its default, Previous.
    bool ReadAfter(ScriptStep& step, std::string& error) const {
        if (!_json.contains("after")) return true;
        if (!_json["after"].is_string()) return Fail(error, "\"after\" is a text"), false;
        const std::string after = _json["after"].get<std::string>();
        if (after == "previous") return true;
        // "state:" is six characters long, so the size test demands a name after it:
        // "state:LevelStarted" leaves "LevelStarted". The name is not compared with the known
        // states here.
        if (after.starts_with("state:") && after.size() > 6) {
            step.after = ScriptStep::After::State;
            step.state = after.substr(6);
            return true;
        }
        if (after.starts_with("visible:")) {
            step.after = ScriptStep::After::Visible;
            step.paths = Alternatives(after.substr(8));
            // "visible:" without a usable path falls through to the failure below.
            if (!step.paths.empty()) return true;
        }
        Fail(error, R"("after" is "previous", "state:<level state>" or "visible:<path>|<path>")");
        return false;
    }

    // An absent key counts as success and leaves `out` at its default; a present one must be a
    // number that is not negative.
    bool Number(const char* key, double& out, std::string& error) const {
        if (!_json.contains(key)) return true;
        const Json& value = _json[key];
        if (!value.is_number() || value.get<double>() < 0) {
            Fail(error, fmt::format("\"{}\" is a number of seconds, 0 or more", key));
            return false;
        }
        out = value.get<double>();
        return true;
    }

    // Wants an array of exactly two numbers and leaves `out` alone otherwise. The caller reports
    // the failure, since one message covers the whole drag.
    static bool Point(const Json& json, const char* key, engine::Vec2& out) {
        if (!json.is_object() || !json.contains(key)) return false;
        const Json& point = json[key];
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() ||
            !point[1].is_number()) {
            return false;
        }
        out = {point[0].get<float>(), point[1].get<float>()};
        return true;
    }

    // Unlike delay and timeout, a duration is required and must be above zero: StepPlayer divides
    // a drag's elapsed time by it.
    static bool Seconds(const Json& json, double& out) {
        if (!json.is_object() || !json.contains("seconds") || !json["seconds"].is_number()) {
            return false;
        }
        out = json["seconds"].get<double>();
        return out > 0;
    }

    const Json& _json;
    std::string _where;
};

}  // namespace

// A tap lists its alternatives joined by "|". Drag points are rounded to whole numbers, so (10.4,
// 20) is shown as (10, 20), and durations to two decimals.
std::string ScriptStep::Describe() const {
    switch (input) {
        case Input::Tap:
            return fmt::format("tap {}", fmt::join(targets, "|"));
        case Input::Drag:
            return fmt::format("drag ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}) over {:.2f} s", from.x,
                               from.y, to.x, to.y, seconds);
        case Input::Stick:
            return fmt::format("stick ({:.2f}, {:.2f}) for {:.2f} s", stick.x, stick.y, seconds);
        case Input::Press:
            return fmt::format("press {}", button);
    }
    return {};
}

std::optional<Script> LoadScript(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = fmt::format("cannot read the script '{}'", file.string());
        return std::nullopt;
    }
    // The last argument turns parse exceptions off; malformed text gives a discarded value
    // instead, which the check below turns into an error.
    const Json json = Json::parse(in, nullptr, false);
    const std::string name = file.filename().string();
    if (json.is_discarded() || !json.is_object()) {
        error = fmt::format("{}: not a JSON object", name);
        return std::nullopt;
    }
    Script script;
    if (!json.contains("expect") || !json["expect"].is_object() ||
        !json["expect"].contains("outcome") || !json["expect"]["outcome"].is_string()) {
        // The doubled braces are fmt's escape for single ones; the first pair is the placeholder
        // for the file name.
        error = fmt::format(R"({}: "expect" is {{"outcome": "success" or "failure"}})", name);
        return std::nullopt;
    }
    const Json& expect = json["expect"];
    const std::string outcome = expect["outcome"].get<std::string>();
    if (outcome != "success" && outcome != "failure") {
        error = fmt::format("{}: the outcome '{}' is neither success nor failure", name, outcome);
        return std::nullopt;
    }
    script.expectSuccess = outcome == "success";
    // Optional: without it expectReload stays false and a reload is not checked.
    if (expect.contains("reloaded")) {
        if (!expect["reloaded"].is_boolean()) {
            error = fmt::format("{}: \"reloaded\" is true or false", name);
            return std::nullopt;
        }
        script.expectReload = expect["reloaded"].get<bool>();
    }
    if (!json.contains("steps") || !json["steps"].is_array()) {
        error = fmt::format("{}: \"steps\" is an array", name);
        return std::nullopt;
    }
    for (size_t i = 0; i < json["steps"].size(); ++i) {
        // Messages number the steps from 1, so index 0 is reported as step 1. The reader refers
        // into `json`, which lives until this function returns.
        StepReader reader(json["steps"][i], fmt::format("{}: step {}", name, i + 1));
        auto step = reader.Read(error);
        if (!step) return std::nullopt;
        script.steps.push_back(std::move(*step));
    }
    return script;
}

}  // namespace corvale::app
