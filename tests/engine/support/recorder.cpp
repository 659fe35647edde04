/*
 * Appends each hook to the journal in force, then runs the recorder's own callback, which happens
 * even without a journal. A JournalScope swaps the one shared sink and restores the previous
 * pointer, so scopes must end in reverse order of their creation.
 */
#include "tests/engine/support/recorder.h"

namespace engine::testsupport {

JournalScope::JournalScope(Journal& journal) : _previous(Recorder::SinkSlot()) {
    Recorder::SinkSlot() = &journal;
}

JournalScope::~JournalScope() {
    Recorder::SinkSlot() = _previous;
}

Journal*& Recorder::SinkSlot() {
    static Journal* sink = nullptr;
    return sink;
}

Journal* Recorder::Sink() {
    return SinkSlot();
}

void Recorder::Note(const std::string& hook) {
    if (Journal* journal = Sink())
        journal->push_back((label.empty() ? Name() : label) + "." + hook);
    if (onHook) onHook(*this, hook);
}

}  // namespace engine::testsupport

ENGINE_DEFINE_TYPE(engine::testsupport::Recorder, "Recorder") {
    using engine::testsupport::Recorder;
    type.Field("label", &Recorder::label);
    type.Field("order", &Recorder::order);
    type.Field("recordFrames", &Recorder::recordFrames);
}
