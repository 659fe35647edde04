#include "core/environment/alert_point.h"

namespace Corvale::Environment {

std::vector<engine::Ref<AlertPoint>>& AlertPoint::AlertPoints() {
    static std::vector<engine::Ref<AlertPoint>> points;
    return points;
}

void AlertPoint::OnStart() { AlertPoints().emplace_back(this); }

}  // namespace Corvale::Environment

ENGINE_DEFINE_TYPE(Corvale::Environment::AlertPoint, "AlertPoint") {}
