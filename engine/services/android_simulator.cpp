/*
 * Plays the operating system's side of a bridge that knows objects only by number. An entry point
 * builds its log record, resolves the handle if it takes one, spends a scripted failure if one is
 * due, and then picks the answer by entry type, member name and argument kinds. Helpers report
 * trouble by throwing BridgeError; the entry point logs it and throws it on to the caller. The
 * handle table owns the entries until Release, while performed vibrations are kept apart as
 * copies.
 */
#include "engine/services/android_simulator.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>

namespace engine::services {
namespace {

// Handles are unique across every runtime of the process, so a handle kept
// from an earlier runtime never names an object of the current one.
std::atomic<int64_t> g_nextHandle{1};

// Joins the argument kinds with commas for the message of NoMethod; an empty list gives empty
// parentheses there.
std::string Signature(const std::vector<ServiceArg>& args) {
    std::string text;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) text += ",";
        text += ArgKindName(args[i].Kind());
    }
    return text;
}

// Overloads are chosen by exact kinds and exact count. The four-iterator form of std::equal also
// compares the lengths, so a surplus or absent argument is a mismatch and not a read past the end.
// Nothing is converted: an Int where a Long is listed does not match.
bool Matches(const std::vector<ServiceArg>& args, std::initializer_list<ArgKind> kinds) {
    return std::equal(args.begin(), args.end(), kinds.begin(), kinds.end(),
                      [](const ServiceArg& arg, ArgKind kind) { return arg.Kind() == kind; });
}

[[noreturn]] void Throw(BridgeErrorKind kind, std::string message) {
    throw BridgeError(kind, message);
}

// Being noreturn lets functions with a result, such as StaticMember and ObjectMethod, end in this
// call without a return statement.
[[noreturn]] void NoMethod(std::string_view className, std::string_view method,
                           const std::vector<ServiceArg>& args) {
    Throw(BridgeErrorKind::NotFound,
          fmt::format("{} has no method {}({})", className, method, Signature(args)));
}

// Shared by pattern vibrations and both waveform overloads. It throws at the first broken rule, in
// the order empty, negative timing, repeat index, so a caller may use the pattern freely once this
// returns.
void CheckPattern(std::string_view method, const std::vector<int64_t>& timings, int repeat) {
    if (timings.empty()) {
        Throw(BridgeErrorKind::OsException, fmt::format("{}: the pattern is empty", method));
    }
    if (std::any_of(timings.begin(), timings.end(), [](int64_t t) { return t < 0; })) {
        Throw(BridgeErrorKind::OsException,
              fmt::format("{}: the pattern has a negative timing", method));
    }
    // The size is cast to int because comparing -1 with an unsigned size would turn it into a huge
    // number and refuse it. With 4 timings, -1 to 3 are accepted and 4 is refused.
    if (repeat < -1 || repeat >= static_cast<int>(timings.size())) {
        Throw(BridgeErrorKind::OsException,
              fmt::format("{}: repeat index {} is outside the pattern of {}", method, repeat,
                          timings.size()));
    }
}

}  // namespace

std::string_view VibrationKindName(Vibration::Kind kind) {
    switch (kind) {
        case Vibration::Kind::Duration:
            return "Duration";
        case Vibration::Kind::Pattern:
            return "Pattern";
        case Vibration::Kind::OneShotEffect:
            return "OneShotEffect";
        case Vibration::Kind::WaveformEffect:
            return "WaveformEffect";
    }
    return "?";
}

AndroidSimulator::AndroidSimulator(OsConfig config, const ServiceClock& clock, CallLog& log)
    : _config(std::move(config)), _clock(clock), _log(log) {}

// A second script for the same name replaces the first, count included. With a count of 2 the next
// two uses fail and the third goes through; a count of 0 switches the failure off.
void AndroidSimulator::Fail(std::string name, int count, std::string message) {
    _config.failures[std::move(name)] = {count, std::move(message)};
}

int64_t AndroidSimulator::Add(Entry entry) {
    // fetch_add returns the value before the increment, so the first handle is 1 and 0 is never
    // given out, which leaves it free to mean null.
    const int64_t handle = g_nextHandle.fetch_add(1);
    _handles.emplace(handle, std::move(entry));
    return handle;
}

// The reference points into a std::map, so it stays valid while Add inserts other entries, as
// StaticMember and ObjectMethod do while holding one. It dies only when its own entry is erased.
// `member` serves the error message alone.
const AndroidSimulator::Entry& AndroidSimulator::Resolve(int64_t handle,
                                                         std::string_view member) const {
    // Null is told apart from a released or unknown handle, because it is also a regular answer of
    // getSystemService.
    if (handle == 0) {
        Throw(BridgeErrorKind::BadHandle, fmt::format("'{}' asked of a null object", member));
    }
    auto it = _handles.find(handle);
    if (it == _handles.end()) {
        Throw(BridgeErrorKind::BadHandle,
              fmt::format("'{}' asked of @{}, which is not a live handle", member, handle));
    }
    return it->second;
}

// Classes, fields and methods share one table keyed by bare name, so a script for "vibrate" or
// "createWaveform" covers all overloads of that method and they draw on the same count.
void AndroidSimulator::MaybeFail(std::string_view name) {
    auto it = _config.failures.find(name);
    if (it == _config.failures.end() || it->second.count == 0) return;
    // Only positive counts run down, and they stop at 0, where the check above lets the call pass.
    // A negative count is left as it is and so fails without end.
    if (it->second.count > 0) --it->second.count;
    Throw(BridgeErrorKind::OsException, it->second.message.empty()
                                            ? fmt::format("simulated failure of '{}'", name)
                                            : it->second.message);
}

// The scripted failure comes before the lookup, so a script also works on a class that would not
// be found. Asking twice for one class gives two handles, each to be released by itself.
int64_t AndroidSimulator::FindClass(std::string_view className) {
    const std::vector<ServiceArg> record{className};
    try {
        MaybeFail(className);
        // The effect class depends on the API level: at 25 the search ends in NotFound, at 26 it
        // succeeds. The level is read from the config at each call, so a test may change it in
        // between.
        const bool known = className == kPlayerClass || className == kVersionClass ||
                           (className == kEffectClass && _config.apiLevel >= kFirstEffectApiLevel);
        if (!known) {
            Throw(BridgeErrorKind::NotFound,
                  fmt::format("no class {} at API level {}", className, _config.apiLevel));
        }
        const int64_t handle = Add({EntryType::Class, std::string(className), {}});
        _log.Record(kService, "FindClass", record, ServiceArg::Object(handle));
        return handle;
    } catch (const BridgeError& error) {
        // Logging here and rethrowing gives a failed call one failure record in place of a success
        // record, and the caller still sees the original exception.
        _log.RecordFailure(kService, "FindClass", record, error.what());
        throw;
    }
}

ServiceArg AndroidSimulator::GetStatic(int64_t classHandle, std::string_view field) {
    const std::vector<ServiceArg> record{ServiceArg::Object(classHandle), field};
    try {
        // Resolved before MaybeFail, so a call on a dead or null handle does not use up a scripted
        // failure.
        const Entry& type = Resolve(classHandle, field);
        MaybeFail(field);
        // The null argument list is what marks this as a field read.
        ServiceArg answer = StaticMember(type, field, nullptr);
        _log.Record(kService, "GetStatic", record, answer);
        return answer;
    } catch (const BridgeError& error) {
        _log.RecordFailure(kService, "GetStatic", record, error.what());
        throw;
    }
}

ServiceArg AndroidSimulator::CallStatic(int64_t classHandle, std::string_view method,
                                        const std::vector<ServiceArg>& args) {
    std::vector<ServiceArg> record{ServiceArg::Object(classHandle), method};
    // The log shows the handle, the member name and then the arguments in one flat list, so the
    // caller's own arguments start at index 2.
    record.insert(record.end(), args.begin(), args.end());
    try {
        const Entry& type = Resolve(classHandle, method);
        MaybeFail(method);
        // The address is non-null even for an empty list, so a static method called without
        // arguments is not taken for a field.
        ServiceArg answer = StaticMember(type, method, &args);
        _log.Record(kService, "CallStatic", record, answer);
        return answer;
    } catch (const BridgeError& error) {
        _log.RecordFailure(kService, "CallStatic", record, error.what());
        throw;
    }
}

// Follows the same steps as CallStatic but dispatches to ObjectMethod, which refuses class handles
// just as StaticMember refuses object handles.
ServiceArg AndroidSimulator::Call(int64_t objectHandle, std::string_view method,
                                  const std::vector<ServiceArg>& args) {
    std::vector<ServiceArg> record{ServiceArg::Object(objectHandle), method};
    record.insert(record.end(), args.begin(), args.end());
    try {
        const Entry& object = Resolve(objectHandle, method);
        MaybeFail(method);
        ServiceArg answer = ObjectMethod(object, method, args);
        _log.Record(kService, "Call", record, answer);
        return answer;
    } catch (const BridgeError& error) {
        _log.RecordFailure(kService, "Call", record, error.what());
        throw;
    }
}

// Never throws for a dead handle: a second release, or a release of 0, erases nothing and is
// logged with the answer "not live". Only this one entry goes; objects reached through it keep
// their own handles and must be released too.
void AndroidSimulator::Release(int64_t handle) {
    const bool live = _handles.erase(handle) != 0;
    _log.Record(kService, "Release", {ServiceArg::Object(handle)},
                live ? ServiceArg() : ServiceArg("not live"));
}

// `args` decides the meaning: null reads a static field, non-null calls a static method. The kind
// of entry is checked first, as a live handle may belong to an activity, a vibrator or an effect.
ServiceArg AndroidSimulator::StaticMember(const Entry& type, std::string_view member,
                                          const std::vector<ServiceArg>* args) {
    if (type.type != EntryType::Class) {
        Throw(BridgeErrorKind::NotFound,
              fmt::format("'{}' asked of an object of {} as of a class", member, type.className));
    }
    if (!args) {
        if (type.className == kPlayerClass && member == "currentActivity") {
            return ServiceArg::Object(Add({EntryType::Activity, std::string(kActivityClass), {}}));
        }
        if (type.className == kVersionClass && member == "SDK_INT") {
            return ServiceArg(static_cast<int32_t>(_config.apiLevel));
        }
        if (type.className == kEffectClass && member == "DEFAULT_AMPLITUDE") {
            return ServiceArg(int32_t{-1});
        }
        Throw(BridgeErrorKind::NotFound,
              fmt::format("{} has no static field {}", type.className, member));
    }
    if (type.className == kEffectClass) return CreateEffect(member, *args);
    NoMethod(type.className, member, *args);
}

// Builds the Vibration first and adds the handle last, so a refused argument leaves no entry
// behind. The effect is only stored here; nothing vibrates until it is passed to vibrate.
ServiceArg AndroidSimulator::CreateEffect(std::string_view method,
                                          const std::vector<ServiceArg>& args) {
    Vibration effect;
    if (method == "createOneShot" && Matches(args, {ArgKind::Long, ArgKind::Int})) {
        effect.kind = Vibration::Kind::OneShotEffect;
        effect.timings = {args[0].AsLong()};
        effect.amplitude = args[1].AsInt();
        if (effect.timings[0] <= 0) {
            Throw(BridgeErrorKind::OsException,
                  fmt::format("createOneShot: the duration must be above 0, not {}",
                              effect.timings[0]));
        }
        // -1 is tested apart because it lies outside 1 to 255 yet is the default amplitude. 0 is
        // refused here, though a waveform may hold it.
        if (effect.amplitude != -1 && (effect.amplitude < 1 || effect.amplitude > 255)) {
            Throw(BridgeErrorKind::OsException,
                  fmt::format("createOneShot: the amplitude must be -1 or 1 to 255, not {}",
                              effect.amplitude));
        }
    } else if (method == "createWaveform" && Matches(args, {ArgKind::LongArray, ArgKind::Int})) {
        effect.kind = Vibration::Kind::WaveformEffect;
        effect.timings = args[0].AsLongArray();
        effect.repeat = args[1].AsInt();
        CheckPattern(method, effect.timings, effect.repeat);
    } else if (method == "createWaveform" &&
               Matches(args, {ArgKind::LongArray, ArgKind::IntArray, ArgKind::Int})) {
        effect.kind = Vibration::Kind::WaveformEffect;
        effect.timings = args[0].AsLongArray();
        effect.amplitudes = args[1].AsIntArray();
        effect.repeat = args[2].AsInt();
        CheckPattern(method, effect.timings, effect.repeat);
        // Each amplitude belongs to the timing at the same index, so 3 timings need exactly 3
        // amplitudes.
        if (effect.amplitudes.size() != effect.timings.size()) {
            Throw(BridgeErrorKind::OsException,
                  fmt::format("createWaveform: {} amplitudes for {} timings",
                              effect.amplitudes.size(), effect.timings.size()));
        }
        if (std::any_of(effect.amplitudes.begin(), effect.amplitudes.end(),
                        [](int32_t a) { return a < -1 || a > 255; })) {
            Throw(BridgeErrorKind::OsException,
                  "createWaveform: an amplitude is outside -1 to 255");
        }
    } else {
        NoMethod(kEffectClass, method, args);
    }
    // Covers both waveform overloads: {0, 0} is refused, {0, 100} passes. CheckPattern has already
    // refused an empty list, for which all_of would be true.
    if (method == "createWaveform" && std::all_of(effect.timings.begin(), effect.timings.end(),
                                                  [](int64_t t) { return t == 0; })) {
        Throw(BridgeErrorKind::OsException, "createWaveform: every timing is 0");
    }
    return ServiceArg::Object(Add({EntryType::Effect, std::string(kEffectClass), effect}));
}

// A `break` means that the object has no such method for these arguments and leads to NoMethod at
// the end. Returning {} gives an answer of None, which the log prints without an arrow.
ServiceArg AndroidSimulator::ObjectMethod(const Entry& object, std::string_view method,
                                          const std::vector<ServiceArg>& args) {
    switch (object.type) {
        case EntryType::Class:
            Throw(
                BridgeErrorKind::NotFound,
                fmt::format("{} is a class; call {} as a static method", object.className, method));
        case EntryType::Activity:
            if (method == "getSystemService" && Matches(args, {ArgKind::Text})) {
                // An unknown service is no error: the answer is handle 0 and no entry is added.
                // The caller must test for it, since a later Call on 0 fails in Resolve with
                // BadHandle.
                if (args[0].AsText() != "vibrator") return ServiceArg::Object(0);
                return ServiceArg::Object(
                    Add({EntryType::Vibrator, std::string(kVibratorClass), {}}));
            }
            break;
        case EntryType::Vibrator:
            if (method == "hasVibrator" && args.empty()) return ServiceArg(_config.hasVibrator);
            if (method == "cancel" && args.empty()) {
                // Without a vibrator the count stays put, but the call still succeeds and is
                // logged.
                if (_config.hasVibrator) ++_cancelCount;
                return {};
            }
            if (method == "vibrate" && Matches(args, {ArgKind::Long})) {
                Vibration vibration;
                vibration.kind = Vibration::Kind::Duration;
                vibration.timings = {args[0].AsLong()};
                Vibrate(std::move(vibration));
                return {};
            }
            if (method == "vibrate" && Matches(args, {ArgKind::LongArray, ArgKind::Int})) {
                Vibration vibration;
                vibration.kind = Vibration::Kind::Pattern;
                vibration.timings = args[0].AsLongArray();
                vibration.repeat = args[1].AsInt();
                // Checked before Vibrate looks for the hardware, so a bad pattern fails on a
                // device without a vibrator as well.
                CheckPattern(method, vibration.timings, vibration.repeat);
                Vibrate(std::move(vibration));
                return {};
            }
            // Below API level 26 this overload falls through to NoMethod, so the caller gets
            // NotFound, as for a method that does not exist.
            if (method == "vibrate" && Matches(args, {ArgKind::Object}) &&
                _config.apiLevel >= kFirstEffectApiLevel) {
                // The argument is a handle too and must still be live. By now MaybeFail has run,
                // so a dead effect can cost a scripted failure of "vibrate".
                const Entry& effect = Resolve(args[0].AsObject(), method);
                if (effect.type != EntryType::Effect) {
                    Throw(BridgeErrorKind::OsException,
                          fmt::format("vibrate: the argument is a {}, not a vibration effect",
                                      effect.className));
                }
                // Passed by value: the stored effect stays unstamped and can be played again, and
                // the recorded vibration outlives the release of its handle.
                Vibrate(effect.effect);
                return {};
            }
            break;
        case EntryType::Effect:
            break;
    }
    NoMethod(object.className, method, args);
}

// The time is set here and not by the callers, so each performed vibration carries the moment it
// started, even when one effect is played several times.
void AndroidSimulator::Vibrate(Vibration vibration) {
    if (!_config.hasVibrator) return;
    vibration.realTime = _clock.Now();
    _vibrations.push_back(std::move(vibration));
}

}  // namespace engine::services
