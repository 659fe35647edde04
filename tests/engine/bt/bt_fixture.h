#pragma once
// Task and component types the graph tests place, and a harness that runs
// one graph owner frame by frame while the tasks note their hooks.
#include <string>
#include <vector>

#include "engine/bt/graph_owner.h"
#include "engine/bt/task.h"
#include "engine/content/content.h"
#include "engine/testing/test_world.h"
#include "tests/engine/support/recorder.h"

namespace engine::bttest {

using testsupport::Journal;

// Notes "<label>.<hook>" in the journal in force: execute, update, stop (the
// run ended by itself), interrupted, pause, resume. Ends after `frames`
// updates (0: in execute; -1: never) with results[run] (1 success, 0
// failure; the last entry repeats). `throwIn` names a hook that throws.
// With `notePause` false it keeps the default pause (OnStop(true)).
class Script : public bt::ActionTask {
    ENGINE_TYPE(Script, bt::ActionTask)
public:
    std::string label = "A";
    int frames = 0;
    std::vector<int> results{1};
    std::string throwIn;
    bool notePause = true;

    std::string Summary() const override { return "Script " + label; }

protected:
    void OnExecute() override;
    void OnUpdate() override;
    void OnStop(bool interrupted) override;
    void OnPause() override;
    void OnResume() override;

private:
    void Note(const std::string& hook);
    void MaybeEnd();

    int _updates = 0;
    int _runs = 0;
};

// A condition that notes "<label>.check" and answers results[check] (1 or 0;
// the last entry repeats). `throws`: every check throws.
class Flag : public bt::ConditionTask {
    ENGINE_TYPE(Flag, bt::ConditionTask)
public:
    std::string label = "C";
    std::vector<int> results{1};
    bool throws = false;

    std::string Summary() const override { return "Flag " + label; }

protected:
    bool OnCheck() override;

private:
    int _checks = 0;
};

// Notes how its parameters read, at execute:
// "<name>: unset=0 bound=1 has=1 none=0 value=<text>".
class Probe : public bt::ActionTask {
    ENGINE_TYPE(Probe, bt::ActionTask)
public:
    bt::BBParameter<Ref<GameObject>> object;
    bt::BBParameter<float> number;
    bt::BBParameter<float> preset = 4.0f;

protected:
    void OnExecute() override;
};

// A component graphs bind to: fields and a read-only property.
class Stats : public Behaviour {
    ENGINE_TYPE(Stats, Behaviour)
public:
    float m_FleeDistance = 10;
    int m_Hits = 0;
    std::vector<Ref<GameObject>> m_Dead;

    float Doubled() const { return m_FleeDistance * 2; }
};

// An action whose agent is the owner's Stats; notes "<Stats' object>.acted".
class UseStats : public bt::ActionTaskFor<Stats> {
    ENGINE_TYPE(UseStats, bt::ActionTaskFor<Stats>)
protected:
    void OnExecute() override;
};

std::string FixtureRoot();

// One owner on one object in a test world with a 0.25 s frame.
struct GraphRun {
    explicit GraphRun(double realDelta = 0.25);

    // Parses `document` as `path` and points the owner at it.
    GraphRun& Graph(const Json& document, const std::string& path = "graphs/test");
    bool Start() { return owner->StartGraph(); }
    // Frames until the owner stops (or `frames` frames), noting "|" after each.
    int Run(int frames);
    bt::Blackboard& Board() { return *owner->GetBlackboard(); }

    ScopedContentRoot root{FixtureRoot()};
    testing::TestWorld test;
    Journal journal;
    testsupport::JournalScope scope{journal};
    GameObject* npc = nullptr;
    bt::GraphOwner* owner = nullptr;
};

}  // namespace engine::bttest
