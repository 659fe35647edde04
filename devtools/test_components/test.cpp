/*
 * Logs, for a fixed range of levels, whether a seeded roll passes a chance that grows with the
 * level. A fresh generator for each level makes its result independent of the others.
 */
#include "devtools/test_components/test.h"

#include <algorithm>

#include "engine/log/log.h"
#include "foundation/utilities/seeded_random.h"

std::string Test::TestButton() {
    std::string line;
    for (int i = kFirstLevel; i <= kLastLevel; ++i) {
        Pellbrook::Utilities::SeededRandom random(i + m_BaseSeed);
        const int r = random.Next(0, 100);
        // Level 75 gives 0.5 x 0.5 = 0.25, so r up to 25 passes; from level 100 on the chance
        // stays at 0.5.
        const float chance = 0.5f * std::clamp(static_cast<float>(i - 50) / 50.0f, 0.0f, 1.0f);
        line += static_cast<float>(r) / 100.0f <= chance ? "1;" : "0;";
    }
    engine::Log::Info("{}", line);
    return line;
}

ENGINE_DEFINE_TYPE(Test, "Test") {
    type.Field("m_BaseSeed", &Test::m_BaseSeed);
    type.Method("TestButton", &Test::TestButton);
}
