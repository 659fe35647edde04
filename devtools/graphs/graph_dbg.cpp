/*
 * Keeps named float series in one process-wide table and answers queries about them. Log creates
 * and trims the series, while the queries look them up through Find, so a missing series is
 * handled alike in each. A pointer from Find must not be held across a Log that adds a series or
 * across Clear, since either can move or drop the data behind it.
 */
#include "devtools/graphs/graph_dbg.h"

#include <algorithm>

const GraphDbg::GraphData* GraphDbg::Find(std::optional<std::string_view> graphName) {
    if (!_graphs || _graphs->empty()) return nullptr;
    if (!graphName) return &_graphs->front().second;
    auto it = std::find_if(_graphs->begin(), _graphs->end(),
                           [&](const auto& entry) { return entry.first == *graphName; });
    return it == _graphs->end() ? nullptr : &it->second;
}

void GraphDbg::Log(float value) {
    Log(kDefaultGraphName, value, kLogLimitDefault, kFixXDefault);
}

void GraphDbg::Log(std::string_view graphName, float value, int logLimit, bool isFitX) {
    if (!_graphs) _graphs.emplace();
    auto it = std::find_if(_graphs->begin(), _graphs->end(),
                           [&](const auto& entry) { return entry.first == graphName; });
    if (it == _graphs->end()) {
        _graphs->emplace_back(std::string(graphName), GraphData{});
        it = std::prev(_graphs->end());
    }
    GraphData& graph = it->second;
    // The latest call's limit rules the whole series: a call with limit 3 after many with 100
    // trims it to 3 samples at once.
    graph.Arguments = GraphArguments{logLimit, isFitX};
    graph.TotalSum += value;
    graph.Samples.push_back(value);
    // A negative limit must not reach the loop, whose size test would stay true even with the list
    // empty.
    if (logLimit < 1) return;
    while (static_cast<int>(graph.Samples.size()) > logLimit) {
        graph.TotalSum -= graph.Samples.front();
        graph.Samples.pop_front();
    }
    if (graph.Samples.empty()) graph.TotalSum = 0;
}

float GraphDbg::AverageValue(std::optional<std::string_view> graphName) {
    const GraphData* graph = Find(graphName);
    if (!graph || graph->Samples.empty()) return 0;
    return graph->TotalSum / static_cast<float>(graph->Samples.size());
}

int GraphDbg::SamplesAmount(std::optional<std::string_view> graphName) {
    const GraphData* graph = Find(graphName);
    return graph ? static_cast<int>(graph->Samples.size()) : 0;
}

std::vector<engine::Vec3> GraphDbg::GraphToSegments(std::optional<std::string_view> graphName) {
    std::vector<engine::Vec3> points;
    const GraphData* graph = Find(graphName);
    if (!graph || graph->Samples.size() < 2) return points;
    // Inner samples end one segment and start the next, so they appear twice: 5, 7, 6 give (0,5)
    // (1,7) (1,7) (2,6), 2 x 3 - 2 = 4 points. The check above keeps this unsigned subtraction
    // from wrapping.
    points.reserve(2 * graph->Samples.size() - 2);
    auto previous = graph->Samples.begin();
    float k = 1;
    for (auto it = std::next(previous); it != graph->Samples.end(); ++it, ++previous, ++k) {
        points.push_back({k - 1, *previous, 0});
        points.push_back({k, *it, 0});
    }
    return points;
}

GraphDbg::GraphArguments GraphDbg::GetGraphArguments(std::optional<std::string_view> graphName) {
    const GraphData* graph = Find(graphName);
    return graph ? graph->Arguments : GraphArguments{};
}

ENGINE_DEFINE_TYPE(GraphDbg::GraphArguments, "GraphDbg.GraphArguments") {
    type.Field("LogLimit", &GraphDbg::GraphArguments::LogLimit);
    type.Field("FitX", &GraphDbg::GraphArguments::FitX);
}

ENGINE_DEFINE_TYPE(GraphDbg, "GraphDbg") {}
