#pragma once
// Services: every outside service of the game, set up from one ServicesConfig:
// the preferences store, the publisher SDK, the analytics SDK, the OS bridge's
// Android runtime and the device, with their shared real-time clock and the
// call log that records every call to any of them in order.
//
// One set is current for the process. ScopedServices installs one for a scope
// (a test, or the program's main) and puts the previous back at its end. With
// none installed, calls reach a default set (default configuration,
// preferences in memory) that lives for the whole process, so code outside
// any scope never fails; tests install their own to script and read.
//
// Game code reaches the current set through Publisher(), Analytics(),
// OsBridge() (with OsClass / OsObject), Device() and Prefs.
//
// Real time: the services' clock advances only by Advance(). A world drives it
// once it has a ServicesDriver: Attach(world) adds one, and so does every
// Publisher() call made while a world is current, so a test world that talks
// to the publisher drives it without asking. Tests without a world call
// Advance() themselves.
//
// The program's options map to one line each:
//   --data-dir D          config.prefs.folder = D;  (else DefaultDataFolder())
//   --remote-config FILE  if (auto e = config.publisher.LoadRemoteConfig(FILE)) <report *e>;
//   --device NAME         if (auto e = config.device.SelectProfile(NAME)) <report *e>;
//   --trace-services      scope->PrintTrace(stdout);  (at the end of the run)
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/analytics_simulator.h"
#include "engine/services/android_simulator.h"
#include "engine/services/call_log.h"
#include "engine/services/device_simulator.h"
#include "engine/services/preferences.h"
#include "engine/services/publisher_simulator.h"
#include "engine/services/service_clock.h"
#include "engine/services/services_config.h"

namespace engine {
class World;
}

namespace engine::services {

class Services {
public:
    explicit Services(ServicesConfig config = {});
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The installed set, else the process-wide default set.
    static Services& Current();
    // Lets `world` drive the current services' real time (idempotent).
    static void Attach(World& world);

    ServiceClock& clock() { return _clock; }
    CallLog& calls() { return _calls; }
    const CallLog& calls() const { return _calls; }
    Preferences& prefs() { return *_prefs; }
    PublisherSimulator& publisher() { return _publisher; }
    AnalyticsSimulator& analytics() { return _analytics; }
    AndroidSimulator& os() { return _os; }
    DeviceSimulator& device() { return _device; }

    // Moves real time on and runs the answers that fall due.
    void Advance(double realSeconds) { _clock.Advance(realSeconds); }

    // Every recorded call of every service, in order, one line each (see
    // CallLog::TraceLines), after a heading line with the count.
    std::string TraceText() const;
    void PrintTrace(std::FILE* out) const;

private:
    ServiceClock _clock;
    CallLog _calls;
    std::unique_ptr<Preferences> _prefs;
    PublisherSimulator _publisher;
    AnalyticsSimulator _analytics;
    AndroidSimulator _os;
    DeviceSimulator _device;
};

// Installs a new set of services for its lifetime.
class ScopedServices {
public:
    explicit ScopedServices(ServicesConfig config = {});
    // Also lets `world` drive the set's real time.
    ScopedServices(ServicesConfig config, World& world);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

    Services& operator*() { return *_services; }
    Services* operator->() { return _services.get(); }

private:
    std::unique_ptr<Services> _services;
    Services* _previous;
};

}  // namespace engine::services
