#pragma once
// AndroidSimulator: a simulated Android runtime behind OsBridge(), holding the
// few classes and objects the game reaches:
//   class "engine.player.Player"        static object "currentActivity"
//   the activity                        getSystemService(string) -> the vibrator
//                                       for "vibrator", null for other names
//   the vibrator (android.os.Vibrator)  hasVibrator() -> bool, cancel(),
//                                       vibrate(long), vibrate(long[], int),
//                                       vibrate(VibrationEffect) from API 26
//   class "android.os.Build$VERSION"    static int "SDK_INT" = the API level
//   class "android.os.VibrationEffect"  from API 26 only: static int
//                                       "DEFAULT_AMPLITUDE" (-1),
//                                       createOneShot(long, int),
//                                       createWaveform(long[], int),
//                                       createWaveform(long[], int[], int)
// Arguments are checked as the OS checks them (a positive one-shot duration,
// amplitude -1 or 1..255, a repeat index inside the pattern, ...); a bad one
// raises an OsException. Without a vibrator, vibrate and cancel do nothing.
//
// Scripted: the API level, whether the device has a vibrator, and failures by
// name: a class name (FindClass), a static field or a method name; each fails
// `count` times (every time when negative) with an OsException.
//
// Every class, field and object reached is a new handle (unique across all
// runtimes of the process) that must be released. Every call is recorded
// under "os"; every vibration the device performs is kept as a Vibration.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/services/call_log.h"
#include "engine/services/os_bridge.h"
#include "engine/services/service_clock.h"

namespace engine::services {

struct OsFailure {
    int count = -1;  // failures left; negative: every call fails
    std::string message;
};

struct OsConfig {
    int apiLevel = 30;
    bool hasVibrator = true;
    std::map<std::string, OsFailure, std::less<>> failures;
};

struct Vibration {
    enum class Kind { Duration, Pattern, OneShotEffect, WaveformEffect };
    Kind kind = Kind::Duration;
    std::vector<int64_t> timings;     // one entry for a duration or a one-shot
    int repeat = -1;                  // patterns and waveforms
    int amplitude = -1;               // one-shots
    std::vector<int32_t> amplitudes;  // waveforms given per-segment amplitudes
    double realTime = 0;
    bool operator==(const Vibration&) const = default;
};
std::string_view VibrationKindName(Vibration::Kind kind);

class AndroidSimulator final : public OsBridgeService {
public:
    static constexpr std::string_view kService = "os";
    static constexpr std::string_view kPlayerClass = "engine.player.Player";
    static constexpr std::string_view kVersionClass = "android.os.Build$VERSION";
    static constexpr std::string_view kEffectClass = "android.os.VibrationEffect";
    static constexpr std::string_view kVibratorClass = "android.os.Vibrator";
    static constexpr std::string_view kActivityClass = "engine.player.Activity";
    static constexpr int kFirstEffectApiLevel = 26;

    AndroidSimulator(OsConfig config, const ServiceClock& clock, CallLog& log);

    // Scripting.
    OsConfig& config() { return _config; }
    void Fail(std::string name, int count = -1, std::string message = {});

    // State for tests.
    const std::vector<Vibration>& Vibrations() const { return _vibrations; }
    int CancelCount() const { return _cancelCount; }
    int LiveHandleCount() const { return static_cast<int>(_handles.size()); }
    bool IsLive(int64_t handle) const { return _handles.count(handle) != 0; }

    int64_t FindClass(std::string_view className) override;
    ServiceArg GetStatic(int64_t classHandle, std::string_view field) override;
    ServiceArg CallStatic(int64_t classHandle, std::string_view method,
                          const std::vector<ServiceArg>& args) override;
    ServiceArg Call(int64_t objectHandle, std::string_view method,
                    const std::vector<ServiceArg>& args) override;
    void Release(int64_t handle) override;

private:
    enum class EntryType { Class, Activity, Vibrator, Effect };
    struct Entry {
        EntryType type = EntryType::Class;
        std::string className;  // the class, or the object's class
        Vibration effect;       // an effect's vibration
    };

    int64_t Add(Entry entry);
    const Entry& Resolve(int64_t handle, std::string_view member) const;
    // Throws the scripted failure of `name`, if any is left.
    void MaybeFail(std::string_view name);
    ServiceArg StaticMember(const Entry& type, std::string_view member,
                            const std::vector<ServiceArg>* args);
    ServiceArg ObjectMethod(const Entry& object, std::string_view method,
                            const std::vector<ServiceArg>& args);
    ServiceArg CreateEffect(std::string_view method, const std::vector<ServiceArg>& args);
    void Vibrate(Vibration vibration);

    OsConfig _config;
    const ServiceClock& _clock;
    CallLog& _log;
    std::map<int64_t, Entry> _handles;
    std::vector<Vibration> _vibrations;
    int _cancelCount = 0;
};

}  // namespace engine::services
