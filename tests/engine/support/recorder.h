#pragma once
// Test behaviours that write each hook they receive into the journal in force
// (a JournalScope) as "<label>.<Hook>"; the label defaults to the object's name.
// Recorder is a reflected type, so clones carry it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace engine::testsupport {

using Journal = std::vector<std::string>;

// Makes `journal` the one recorders write to while the scope lives.
class JournalScope {
public:
    explicit JournalScope(Journal& journal);
    ~JournalScope();

private:
    Journal* _previous;
};

class Recorder : public Behaviour {
    ENGINE_TYPE(Recorder, Behaviour)
public:
    std::string label;
    int order = 0;
    bool recordFrames = true;
    std::function<void(Recorder&, const std::string& hook)> onHook;

    int ExecutionOrder() const override { return order; }

    static Journal* Sink();

protected:
    void OnCreate() override { Note("Create"); }
    void OnActivate() override { Note("Activate"); }
    void OnStart() override { Note("Start"); }
    void OnPhysicsStep() override {
        if (recordFrames) Note("Physics");
    }
    void OnUpdate() override {
        if (recordFrames) Note("Update");
    }
    void OnLateUpdate() override {
        if (recordFrames) Note("Late");
    }
    void OnDeactivate() override { Note("Deactivate"); }
    void OnDestroy() override { Note("Destroy"); }

private:
    friend class JournalScope;
    void Note(const std::string& hook);
    static Journal*& SinkSlot();
};

// Adds a Recorder to `object`; its fields are set before any hook runs.
inline Recorder& Record(GameObject& object, int order = 0, std::string label = {},
                        bool recordFrames = true) {
    return object.AddComponent<Recorder>([&](Recorder& r) {
        r.order = order;
        r.label = std::move(label);
        r.recordFrames = recordFrames;
    });
}

}  // namespace engine::testsupport
