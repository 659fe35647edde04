/*
 * Scripted tasks write their hook calls to the journal in force, then end, fail or throw as their
 * fields say, so a test can compare the journal with an exact order of events. GraphRun joins them
 * to a world: Graph() parses a document and names it to the owner, Start() starts it, and Run()
 * advances frames and separates them with "|". The type definitions at the end give the names that
 * graph documents use for these types and their fields.
 */
#include "tests/engine/bt/bt_fixture.h"

#include <stdexcept>

#include "engine/bt/graph_asset.h"

namespace engine::bttest {

using testsupport::Recorder;

void Script::Note(const std::string& hook) {
    // The note is written before the throw, so a hook that fails still shows in the journal.
    if (Journal* journal = Recorder::Sink()) journal->push_back(label + "." + hook);
    if (throwIn == hook) throw std::runtime_error(label + " broke in " + hook);
}

void Script::MaybeEnd() {
    if (frames < 0 || _updates < frames) return;
    // With results {1, 0}, runs 0, 1 and 2 read entries 0, 1 and 1. For an empty list the size
    // wraps to a huge number, but the empty() test below ends the run with success before the
    // index is used.
    const size_t index = std::min(static_cast<size_t>(_runs), results.size() - 1);
    ++_runs;
    EndAction(results.empty() || results[index] != 0);
}

void Script::OnExecute() {
    // Only the update count starts again with each run; _runs carries on, so a later run reads the
    // next result.
    _updates = 0;
    Note("execute");
    MaybeEnd();
}

void Script::OnUpdate() {
    ++_updates;
    Note("update");
    MaybeEnd();
}

void Script::OnStop(bool interrupted) {
    Note(interrupted ? "interrupted" : "stop");
}

void Script::OnPause() {
    if (!notePause) return ActionTask::OnPause();
    Note("pause");
}

void Script::OnResume() {
    Note("resume");
}

bool Flag::OnCheck() {
    if (Journal* journal = Recorder::Sink()) journal->push_back(label + ".check");
    if (throws) throw std::runtime_error(label + " cannot tell");
    // Picks the entry as Script does, but an empty list answers false here.
    const size_t index = std::min(static_cast<size_t>(_checks), results.size() - 1);
    ++_checks;
    return !results.empty() && results[index] != 0;
}

namespace {

template <typename T>
std::string Describe(const std::string& name, const bt::BBParameter<T>& p) {
    std::string value;
    // A read that throws becomes the text of the value, so the probe still notes its other
    // parameters.
    try {
        value = bt::detail::ValueText(FieldTraits<T>::ToValue(p.Value()));
    } catch (const std::exception& error) {
        value = std::string("error ") + error.what();
    }
    return name + ": unset=" + std::to_string(p.IsUnset()) +
           " bound=" + std::to_string(p.IsBound()) + " has=" + std::to_string(p.HasValue()) +
           " none=" + std::to_string(p.IsNone()) + " value=" + value;
}

}  // namespace

void Probe::OnExecute() {
    if (Journal* journal = Recorder::Sink()) {
        journal->push_back(Describe("object", object));
        journal->push_back(Describe("number", number));
        journal->push_back(Describe("preset", preset));
    }
    EndAction(true);
}

void UseStats::OnExecute() {
    if (Journal* journal = Recorder::Sink()) journal->push_back(agent().Name() + ".acted");
    EndAction(true);
}

std::string FixtureRoot() {
    return std::string(CORVALE_SOURCE_DIR) + "/tests/engine/bt/content";
}

GraphRun::GraphRun(double realDelta) : test(realDelta) {
    npc = &test.Create("Npc");
    owner = &npc->AddComponent<bt::GraphOwner>();
}

GraphRun& GraphRun::Graph(const Json& document, const std::string& path) {
    test.world().System<bt::GraphStore>().Parse(path, document);
    owner->m_Graph = path;
    return *this;
}

int GraphRun::Run(int frames) {
    for (int frame = 1; frame <= frames; ++frame) {
        test.Frame();
        journal.push_back("|");
        // Tested after the frame, so an owner that has already stopped still costs one frame and
        // gives 1. A return equal to `frames` can mean either that it stopped in the last frame or
        // that it is still running.
        if (!owner->IsRunning()) return frame;
    }
    return frames;
}

}  // namespace engine::bttest

ENGINE_DEFINE_TYPE(engine::bttest::Script, "Script") {
    using engine::bttest::Script;
    type.Field("label", &Script::label);
    type.Field("frames", &Script::frames);
    type.Field("results", &Script::results);
    type.Field("throwIn", &Script::throwIn);
    type.Field("notePause", &Script::notePause);
}

ENGINE_DEFINE_TYPE(engine::bttest::Flag, "Flag") {
    using engine::bttest::Flag;
    type.Field("label", &Flag::label);
    type.Field("results", &Flag::results);
    type.Field("throws", &Flag::throws);
}

ENGINE_DEFINE_TYPE(engine::bttest::Probe, "Probe") {
    using engine::bttest::Probe;
    type.Field("object", &Probe::object);
    type.Field("number", &Probe::number);
    type.Field("preset", &Probe::preset);
}

ENGINE_DEFINE_TYPE(engine::bttest::Stats, "Stats") {
    using engine::bttest::Stats;
    type.Field("m_FleeDistance", &Stats::m_FleeDistance);
    type.Field("m_Hits", &Stats::m_Hits);
    type.Field("m_Dead", &Stats::m_Dead);
    type.Property("doubled", &Stats::Doubled);
}

ENGINE_DEFINE_TYPE(engine::bttest::UseStats, "UseStats") {}
