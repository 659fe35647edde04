/*
 * Builds a set of services and decides which set a caller reaches: the one g_installed points to,
 * otherwise a fallback made on first use. The free functions at the end look the set up anew on
 * each call. Scopes form a chain through _previous, so they must end in the reverse order of their
 * creation.
 */
#include "engine/services/services.h"

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/services/services_driver.h"

namespace engine::services {
namespace {

Services* g_installed = nullptr;

std::unique_ptr<Preferences> OpenPreferences(const PrefsConfig& config) {
    return config.folder ? Preferences::OpenFolder(*config.folder) : Preferences::InMemory();
}

}  // namespace

// Members are built in the order the class declares them, so _clock and _calls must stay declared
// before the services that take them here.
Services::Services(ServicesConfig config)
    : _calls(_clock),
      _prefs(OpenPreferences(config.prefs)),
      _publisher(std::move(config.publisher), _clock, _calls),
      _analytics(_calls),
      _os(std::move(config.os), _clock, _calls),
      _device(std::move(config.device), _calls) {}

Services::~Services() = default;

Services& Services::Current() {
    if (g_installed) return *g_installed;
    // Never destroyed: handles and static holders may reach it at exit.
    static Services* const fallback = new Services();
    return *fallback;
}

void Services::Attach(World& world) {
    if (!world.FindSystem<ServicesDriver>()) world.System<ServicesDriver>();
}

std::string Services::TraceText() const {
    std::string text = fmt::format("services trace: {} calls\n", _calls.Records().size());
    for (const std::string& line : _calls.TraceLines()) text += line + "\n";
    return text;
}

void Services::PrintTrace(std::FILE* out) const {
    std::fputs(TraceText().c_str(), out);
}

// The new set is complete before g_installed changes; if building it throws, the earlier set stays
// installed.
ScopedServices::ScopedServices(ServicesConfig config)
    : _services(std::make_unique<Services>(std::move(config))), _previous(g_installed) {
    g_installed = _services.get();
}

ScopedServices::ScopedServices(ServicesConfig config, World& world)
    : ScopedServices(std::move(config)) {
    Services::Attach(world);
}

ScopedServices::~ScopedServices() {
    // The pointer moves back before _services is destroyed, which happens after this body, so
    // Current() does not hand out a set that is being torn down.
    g_installed = _previous;
}

}  // namespace engine::services

namespace engine {

PublisherService& Publisher() {
    services::Services& current = services::Services::Current();
    if (World* world = World::Current()) services::Services::Attach(*world);
    return current.publisher();
}

AnalyticsService& Analytics() {
    return services::Services::Current().analytics();
}

OsBridgeService& OsBridge() {
    return services::Services::Current().os();
}

DeviceService& Device() {
    return services::Services::Current().device();
}

}  // namespace engine
