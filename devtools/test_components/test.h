#pragma once
// Test: a hand-placed check of a level-seeded chance. TestButton (wired to an
// editor button) writes, for each level number i from 70 to 119, "1;" when a
// SeededRandom seeded with i + m_BaseSeed draws r in 0..99 with
// r / 100 <= 0.5 x clamp((i - 50) / 50, 0, 1), else "0;", and logs the whole
// line. The ranged-NPC promotion of the NPC spawn points seeds with the level
// number + 8, so m_BaseSeed 8 shows which of these levels promote an NPC.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/type_builder.h"

class Test : public engine::Behaviour {
    ENGINE_TYPE(Test, engine::Behaviour)
public:
    static constexpr int kFirstLevel = 70;
    static constexpr int kLastLevel = 119;

    int m_BaseSeed = 0;

    // Logs and returns the line.
    std::string TestButton();
};
