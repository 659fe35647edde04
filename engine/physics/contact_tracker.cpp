/*
 * Compares the pairs touching after this step with those of the step before and turns the
 * difference into callbacks. Deliver sends exits for pairs that vanished, then enters for new
 * ones, then stays for the rest, serving side a before side b within a pair. Callbacks run in the
 * middle of this and may destroy or disable things, so participants are held as refs and checked
 * again just before each call.
 */
#include "engine/physics/contact_tracker.h"

#include <set>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/core/hook_dispatch.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

enum class Phase { Enter, Stay, Exit };

using PairKey = std::tuple<uint64_t, uint64_t, bool>;

// Tickets stand for memberships, so a collider that left and rejoined physics forms a new pair and
// gets an enter. The trigger flag is part of the key too: switching it ends the old pair and
// begins one of the other kind.
PairKey KeyOf(const ContactPair& touch) {
    return {touch.a.ticket, touch.b.ticket, touch.trigger};
}

bool Receives(const Behaviour& behaviour) {
    return behaviour.IsActiveAndEnabled() && !behaviour.IsDestroyPending() &&
           !behaviour.gameObject().IsDestroyPending();
}

// The behaviours a side's callbacks go to: the collider's object's, then its
// body's object's when that is another object.
std::vector<Ref<Behaviour>> Recipients(const ContactSide& side) {
    // The list is gathered before any callback runs, so behaviours added by a callback wait for a
    // later delivery.
    std::vector<Ref<Behaviour>> recipients;
    Collider* collider = side.collider.Get();
    if (!collider) return recipients;
    auto addFrom = [&recipients](const GameObject& object) {
        for (Behaviour* behaviour : object.GetComponents<Behaviour>()) {
            recipients.emplace_back(behaviour);
        }
    };
    addFrom(collider->gameObject());
    Rigidbody* body = side.body.Get();
    // Without the object comparison, a body on the collider's own object would have its behaviours
    // called twice.
    if (body && &body->gameObject() != &collider->gameObject()) addFrom(body->gameObject());
    return recipients;
}

Collision CollisionFor(const ContactPair& touch, bool forA, Phase phase) {
    const ContactSide& self = forA ? touch.a : touch.b;
    const ContactSide& other = forA ? touch.b : touch.a;
    Collision collision;
    collision.collider = other.collider;
    collision.rigidbody = other.body;
    // If a falls at (0, -3, 0) onto static b, a is told (0, -3, 0) and b is told (0, 3, 0).
    collision.relativeVelocity = self.velocity - other.velocity;
    if (phase == Phase::Exit) return collision;
    for (const ContactSample& sample : touch.samples) {
        // Samples store the normal pointing from b towards a, so it is negated when b is the
        // receiver.
        collision.contacts.push_back({sample.point, forA ? sample.normal : -sample.normal,
                                      sample.separation, self.collider, other.collider});
    }
    return collision;
}

void DeliverSide(const ContactPair& touch, bool forA, Phase phase) {
    const ContactSide& self = forA ? touch.a : touch.b;
    const ContactSide& other = forA ? touch.b : touch.a;
    const std::vector<Ref<Behaviour>> recipients = Recipients(self);
    if (recipients.empty()) return;
    if (touch.trigger) {
        for (const Ref<Behaviour>& ref : recipients) {
            Behaviour* behaviour = ref.Get();
            Collider* otherCollider = other.collider.Get();
            // Refs are resolved anew for each recipient because the previous callback may have
            // destroyed the behaviour or the other collider.
            if (!behaviour || !otherCollider || !Receives(*behaviour)) continue;
            switch (phase) {
                case Phase::Enter:
                    HookDispatch::TriggerEnter(*behaviour, *otherCollider);
                    break;
                case Phase::Stay:
                    HookDispatch::TriggerStay(*behaviour, *otherCollider);
                    break;
                case Phase::Exit:
                    HookDispatch::TriggerExit(*behaviour, *otherCollider);
                    break;
            }
        }
        return;
    }
    const Collision collision = CollisionFor(touch, forA, phase);
    for (const Ref<Behaviour>& ref : recipients) {
        Behaviour* behaviour = ref.Get();
        if (!behaviour || !other.collider.Get() || !Receives(*behaviour)) continue;
        switch (phase) {
            case Phase::Enter:
                HookDispatch::CollisionEnter(*behaviour, collision);
                break;
            case Phase::Stay:
                HookDispatch::CollisionStay(*behaviour, collision);
                break;
            case Phase::Exit:
                HookDispatch::CollisionExit(*behaviour, collision);
                break;
        }
    }
}

}  // namespace

void ContactTracker::Deliver(std::vector<ContactPair> touching, const MemberTest& isMember) {
    std::set<PairKey> before;
    // These keys must be taken before _touching is moved away below.
    for (const ContactPair& touch : _touching) before.insert(KeyOf(touch));
    std::set<PairKey> now;
    for (const ContactPair& touch : touching) now.insert(KeyOf(touch));

    const std::vector<ContactPair> previous = std::move(_touching);
    // The new state is stored before any callback runs, so it is already in place if one leads
    // back here.
    _touching = std::move(touching);

    // Callbacks may take colliders out of physics; such pairs go silent at
    // once.
    auto deliver = [&isMember](const ContactPair& touch, Phase phase) {
        for (const bool forA : {true, false}) {
            // Both sides are tested before each direction, so a's callback can still silence b's.
            if (isMember(touch.a) && isMember(touch.b)) DeliverSide(touch, forA, phase);
        }
    };
    for (const ContactPair& touch : previous) {
        if (!now.contains(KeyOf(touch))) deliver(touch, Phase::Exit);
    }
    // The loops walk a copy, which stays valid even if a callback causes _touching to be replaced.
    const std::vector<ContactPair> current = _touching;
    for (const ContactPair& touch : current) {
        if (!before.contains(KeyOf(touch))) deliver(touch, Phase::Enter);
    }
    for (const ContactPair& touch : current) {
        if (before.contains(KeyOf(touch))) deliver(touch, Phase::Stay);
    }
}

}  // namespace engine
