#pragma once
// GraphDbg: a process-wide recorder of named series of float samples, for
// drawing tuning graphs. Nothing in the game calls it.
//
// Log(name, value, limit, fitX): finds the named series (adding an empty one
// at the end of the table), sets its arguments to (limit, fitX), adds the
// value to the running sum and appends it; then, when limit >= 1, drops the
// oldest samples until `limit` remain, taking them off the sum (a series with
// no sample left sums to 0). A limit below 1 keeps every sample. fitX is a
// drawing hint, stored only.
//
// Queries take an optional series name; without one they read the table's
// first series (the oldest added). A missing table or series gives 0, an
// empty list or the default arguments (kLogLimitDefault, kFixXDefault).
//
// As a component: when it starts it drops the whole table.
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/type_builder.h"
#include "engine/math/vec3.h"

class GraphDbg : public engine::Behaviour {
    ENGINE_TYPE(GraphDbg, engine::Behaviour)
public:
    static constexpr int kLogLimitDefault = 2000;
    static constexpr bool kFixXDefault = false;
    static constexpr const char* kDefaultGraphName = "DefaultGraphDbg";

    struct GraphArguments {
        ENGINE_RECORD(GraphArguments)
        int LogLimit = kLogLimitDefault;  // the most samples kept; below 1, no limit
        bool FitX = kFixXDefault;
        bool operator==(const GraphArguments&) const = default;
    };

    struct GraphData {
        GraphArguments Arguments;
        std::list<float> Samples;  // oldest first
        float TotalSum = 0;        // of the samples kept
    };

    // Into the default series, with the default arguments.
    static void Log(float value);
    static void Log(std::string_view graphName, float value, int logLimit, bool isFitX);

    // TotalSum / the number of samples; 0 without samples.
    static float AverageValue(std::optional<std::string_view> graphName = std::nullopt);
    static int SamplesAmount(std::optional<std::string_view> graphName = std::nullopt);
    // For samples s0..s(n-1): the end points of the n - 1 segments from
    // (k - 1, s(k-1), 0) to (k, s(k), 0), k = 1..n-1 (2n - 2 points).
    static std::vector<engine::Vec3> GraphToSegments(
        std::optional<std::string_view> graphName = std::nullopt);
    static GraphArguments GetGraphArguments(
        std::optional<std::string_view> graphName = std::nullopt);
    // The series, or none.
    static const GraphData* Find(std::optional<std::string_view> graphName = std::nullopt);

    // Drops the table (the next Log makes a new one).
    static void Clear() { _graphs.reset(); }
    static bool HasTable() { return _graphs.has_value(); }

protected:
    void OnStart() override { Clear(); }

private:
    using Table = std::vector<std::pair<std::string, GraphData>>;  // in the order added

    static inline std::optional<Table> _graphs;
};
