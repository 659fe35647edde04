#pragma once
// Reads one graph document (the format of graph_asset.h) into a graph asset;
// sub-graphs load through the store. Problems are logged as
// "<file>: <JSON path>: <problem>"; any problem gives nullptr.
#include <memory>
#include <string>

#include "engine/bt/graph_asset.h"
#include "engine/content/content.h"

namespace engine::bt {

std::unique_ptr<GraphAsset> LoadGraph(GraphStore& store, const std::string& path,
                                      const Json& document);

}  // namespace engine::bt
