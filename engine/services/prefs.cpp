/*
 * Forwards each static call to the preferences store of the services current at that moment,
 * keeping no state of its own.
 */
#include "engine/services/prefs.h"

#include "engine/services/services.h"

namespace engine {
namespace {

// Looked up anew on each call, so after the current services change, the next call reaches the new
// store.
services::Preferences& Store() {
    return services::Services::Current().prefs();
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) {
    // The store's answer, whether the write was committed, is dropped here.
    Store().SetInt(key, value);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
void Prefs::Save() {
    Store().Save();
}

}  // namespace engine
