/*
 * Registers the type with the engine and adds no behaviour to it.
 */
#include "foundation/utilities/interest_point.h"

namespace Pellbrook::Utilities {

ENGINE_DEFINE_TYPE(InterestPoint, "InterestPoint") {}

}  // namespace Pellbrook::Utilities
