// The texts the tasks give the graph tools, built from their parameters.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/bt/graph_asset.h"
#include "tests/foundation/bt_tasks/task_scene.h"

namespace Pellbrook::BTCustomTasks::tasktest {
namespace {

// Parameters bound to a variable appear as $name and constants as their value. The list pins the
// count and the order of the tasks as well as the texts, so adding, removing or moving a task in
// the graph means changing it here.
TEST(TaskSummaries, NameTheirParametersAsTheGraphGivesThem) {
    TaskScene scene;
    const engine::bt::GraphAsset* graph =
        scene.test.world().System<engine::bt::GraphStore>().Load("graphs/summaries");
    // The graph is dereferenced next, so a failed load has to end the test; the log texts then say
    // why it did not load.
    ASSERT_NE(graph, nullptr) << ::testing::PrintToString(scene.test.log().Texts());
    std::vector<std::string> summaries;
    // The texts are gathered as strings, so the comparison below needs nothing from the instance.
    graph->Instantiate()->VisitTasks(
        [&](engine::bt::Task& task) { summaries.push_back(task.Summary()); });
    EXPECT_THAT(
        summaries,
        ::testing::ElementsAre(
            "Flee(Advance) from $chaser", "Flee(Random) for 5", "Flee(Simple) from $chaser",
            "Keep looking at $target\nfor 2 seconds.", "Keep looking at $target.",
            "Keep looking at $target\nfor $time seconds.", "LookAt $target within 0.5",
            "LookAt (1, 0, 2) within $time", "LookSideways", "GetNavmeshAgentSpeed",
            "Wait randomly between 1 to $time sec.", "Warp to $target", "Warp to (1, 0, 2)",
            "Check path validity", "Check path validity for $target",
            "Check path validity for (1, 0, 2)", "Can See Any $targets from ViewCone",
            "Can See $target from ViewCone", "$targets count >= 2", "$points count < $others"));
}

}  // namespace
}  // namespace Pellbrook::BTCustomTasks::tasktest
