/*
 * Forwards to the engine's shared generator, so a draw here also shifts what its other users get
 * next. The argument types pick the range rule: GetNextRandomNumber(0, 3) gives 0, 1 or 2, while
 * GetNextRandomNumber(0.0f, 3.0f) may give 3.
 */
#include "foundation/utilities/random_number.h"

#include "engine/random/random.h"

namespace Pellbrook::Utilities {

using engine::Random;

bool RandomNumber::CheckProbability(float val) {
    return val >= GetProbability();
}

float RandomNumber::GetProbability() {
    // Integer arguments select the overload that leaves out 100, so the largest result is 0.99.
    return static_cast<float>(Random::Range(0, 100)) / 100.0f;
}

int RandomNumber::GetRandomPositiveNegative() {
    return Random::Value() >= 0.5f ? 1 : -1;
}

int RandomNumber::GetNextRandomNumber(int max) {
    return Random::Range(0, max);
}

int RandomNumber::GetNextRandomNumber(int min, int max) {
    return Random::Range(min, max);
}

float RandomNumber::GetNextRandomNumber(float max) {
    return Random::Range(0.0f, max);
}

float RandomNumber::GetNextRandomNumber(float min, float max) {
    return Random::Range(min, max);
}

float RandomNumber::GetNextRandomNumber(engine::Vec2 range) {
    return Random::Range(range.x, range.y);
}

void RandomNumber::SetSeed(std::string_view /*seed*/) {}

}  // namespace Pellbrook::Utilities
