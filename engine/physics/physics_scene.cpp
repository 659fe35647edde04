/*
 * Mirrors the engine's colliders and rigid bodies into a Bullet world, steps that world and
 * answers ray, sweep and overlap queries from it. Colliders and bodies are only noted as they come
 * and go; Sync later builds, moves or drops their Bullet objects, with colliders handled before
 * the bodies that hold them. A step runs a full Sync, feeds velocities and forces in, simulates
 * and writes poses back, while a query runs a light Sync that mainly follows transform changes.
 * User pointers on Bullet objects and shapes lead back to the slots, which filters, callbacks and
 * contact reports all rely on.
 */
#include "engine/physics/physics_scene.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// What a Bullet collision object's user pointer is.
constexpr int kColliderOwner = 1;
constexpr int kBodyOwner = 2;

// Given to standalone colliders and bodies alike. Bullet by default multiplies the two frictions
// of a contact, so a pair of these works with 0.5 * 0.5 = 0.25.
constexpr float kFriction = 0.5f;
// Child poses closer than this to their compound's are left as they are.
constexpr float kPoseTolerance = 1e-6f;

// The user index must be checked before the cast, because the same void pointer holds a BodySlot
// on compound bodies. An object without either mark, such as the probe of OverlapSphere, gives
// null.
const ColliderSlot* ColliderOf(const btCollisionObject& object) {
    return object.getUserIndex() == kColliderOwner
               ? static_cast<const ColliderSlot*>(object.getUserPointer())
               : nullptr;
}

const BodySlot* BodyOf(const btCollisionObject& object) {
    return object.getUserIndex() == kBodyOwner
               ? static_cast<const BodySlot*>(object.getUserPointer())
               : nullptr;
}

// The collider behind one part of a Bullet object: itself, or the compound
// child with that index.
const ColliderSlot* PartOf(const btCollisionObject& object, int childIndex) {
    // A collider with its own object is the answer whatever the index says; for a mesh the index
    // is a triangle number and must not be used as a child number.
    if (const ColliderSlot* slot = ColliderOf(object)) return slot;
    const BodySlot* body = BodyOf(object);
    // The index is a position in the compound, which matches body->children because Rebuild adds
    // the shapes in that order. Callers pass -1 when Bullet gave no shape info, and that ends here
    // as null.
    if (!body || childIndex < 0 || static_cast<size_t>(childIndex) >= body->children.size()) {
        return nullptr;
    }
    return body->children[static_cast<size_t>(childIndex)];
}

// Identifies a transform's place and values up its chain of parents: any
// change of a local value (re-parenting included) gives another stamp.
uint64_t ChainStamp(const Transform& transform) {
    constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t stamp = 1469598103934665603ull;
    // Address and version of each ancestor are mixed in one after the other, with a multiplication
    // between, so the order of the chain counts as well. The product wraps, which is well defined
    // for unsigned values. Callers only compare stamps for equality.
    for (const Transform* t = &transform; t; t = t->Parent()) {
        stamp = (stamp ^ reinterpret_cast<uintptr_t>(t)) * kPrime;
        stamp = (stamp ^ t->Version()) * kPrime;
    }
    return stamp;
}

// Destruction can be pending on the component or on its whole game object while the reference
// still resolves, so all three conditions are tested.
template <typename T>
bool Alive(const Ref<T>& ref) {
    const T* live = ref.Get();
    return live && !live->IsDestroyPending() && !live->gameObject().IsDestroyPending();
}

ShapePose BodyPose(const Rigidbody& body) {
    const Transform& t = body.transform();
    return {t.Position(), t.Rotation()};
}

// Expresses the child's pose in the parent's frame. With an unrotated parent at (1,0,0) and a
// child at (3,0,0) the result is (2,0,0). Scale has no part here, as it is already built into the
// collider's shape.
ShapePose Relative(const ShapePose& parent, const ShapePose& child) {
    const Quat inverse = Quat::Inverse(parent.rotation);
    return {inverse * (child.position - parent.position), (inverse * child.rotation).Normalized()};
}

// Both arguments are bit sets of layers. With a = 9 (layers 0 and 3) the rows of layers 0 and 3
// are read, and one of them sharing a bit with b is enough.
bool LayersMeet(const LayerMatrix& matrix, uint32_t a, uint32_t b) {
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
        if (((a >> layer) & 1u) && (matrix.CollidingWith(layer).value & b)) return true;
    }
    return false;
}

// One side of a broadphase pair, as the pair rules see it.
struct Party {
    // Null for a collider that belongs to no live body.
    const BodySlot* body = nullptr;
    bool trigger = false;
    // Stays false for a trigger attached to a dynamic body, since the trigger has a Bullet object
    // of its own; its trigger flag lets the pair through instead.
    bool dynamicBody = false;
    // A bit set rather than one layer, because a compound can hold colliders of several layers.
    uint32_t layers = 0;
};

std::optional<Party> PartyOf(const btCollisionObject& object) {
    if (const ColliderSlot* slot = ColliderOf(object)) {
        return Party{slot->owner, slot->trigger, false, 1u << slot->layer};
    }
    if (const BodySlot* body = BodyOf(object)) {
        return Party{body, false, !body->kinematic, body->layers};
    }
    return std::nullopt;
}

// The pair rules of physics_world.h, for whole Bullet objects.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const LayerMatrix& layers) : _layers(layers) {}

    // With this callback set, Bullet asks it instead of comparing its own collision groups. In
    // turn it refuses unknown objects, two parts of one body, pairs without any body, and pairs
    // with neither a trigger nor a dynamic body. A kinematic body against a static wall is refused
    // by the last of these, while the same body against a static trigger passes on to the layers.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override {
        const auto a = PartyOf(*static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const auto b = PartyOf(*static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        if (!a || !b) return false;
        if (a->body && a->body == b->body) return false;
        if (!a->body && !b->body) return false;
        if (!a->trigger && !b->trigger && !a->dynamicBody && !b->dynamicBody) return false;
        // For a compound this is only a coarse test: one child on a meeting layer admits the whole
        // body. ChildShapesMeet then sorts out the single children.
        return LayersMeet(_layers, a->layers, b->layers);
    }

private:
    const LayerMatrix& _layers;
};

// The layer rule for single colliders inside compounds. Shapes without a slot
// (query shapes) always pass.
bool ChildShapesMeet(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    // Attach stores the slot as the user pointer of each shape it builds, so that the layers can
    // be found without knowing the collision object.
    const auto* a = static_cast<const ColliderSlot*>(shape0->getUserPointer());
    const auto* b = static_cast<const ColliderSlot*>(shape1->getUserPointer());
    if (!a || !b) return true;
    // Bullet takes a plain function pointer here, with no room for context, so the matrix has to
    // be reached through the slot.
    return a->layers->Collide(a->layer, b->layer);
}

}  // namespace

// Tested per collider, after the coarse Admits. The Alive test matters because a light Sync
// returns early for an unmoved collider, so one whose destruction is pending can still have its
// object in Bullet. Layer and trigger flag are the values recorded when the slot was last
// attached.
bool QueryFilter::Accepts(const ColliderSlot& slot) const {
    return slot.Solid() && mask.Contains(slot.layer) && (triggers || !slot.trigger) &&
           Alive(slot.collider);
}

namespace {

// Runs before the shapes are tested. A body passes when any of its children is on a layer of the
// mask; the hit child is then checked on its own by Accepts.
bool Admits(const QueryFilter& filter, const btBroadphaseProxy& proxy) {
    const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
    if (const ColliderSlot* slot = ColliderOf(object)) return filter.Accepts(*slot);
    if (const BodySlot* body = BodyOf(object)) return (body->layers & filter.mask.value) != 0;
    return false;
}

// Bullet hands over normals in either space and says which. A zero normal is returned as it is,
// which avoids dividing by zero.
Vec3 WorldNormal(const btCollisionObject& object, const btVector3& normal, bool inWorldSpace) {
    const btVector3 world = inWorldSpace ? normal : object.getWorldTransform().getBasis() * normal;
    const Vec3 n = FromBullet(world);
    const float length = n.Length();
    return length > 0 ? n / length : n;
}

struct QueryHit {
    const ColliderSlot* slot = nullptr;
    // Share of the length given to Bullet, which Reach may have made shorter than the caller's
    // maxDistance. Multiply it by that reach to get a distance.
    float fraction = 0;
    Vec3 normal;
};

class RayCallback final : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const QueryFilter& filter, bool all) : _filter(filter), _all(all) {
        // Makes Bullet skip triangles seen from behind, so a ray leaving through a mesh's back
        // faces reports nothing there.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Admits(_filter, *proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        const btCollisionObject& object = *result.m_collisionObject;
        // Bullet puts the child number of a compound into m_triangleIndex. This stays unambiguous
        // because Attach refuses solid meshes on bodies, so a compound has no triangles of its own
        // to number.
        const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderSlot* slot = PartOf(object, part);
        // Handing back the unchanged fraction leaves the ray at its present length, so a refused
        // collider does not hide those behind it.
        if (!slot || !_filter.Accepts(*slot)) return m_closestHitFraction;
        const QueryHit hit{slot, result.m_hitFraction,
                           WorldNormal(object, result.m_hitNormalLocal, normalInWorldSpace)};
        // When collecting all hits the ray must not be shortened, or Bullet would drop whatever
        // lies farther away. A mesh may report several triangles; Ray keeps the nearest one per
        // collider.
        if (_all) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        if (hits.empty() || hit.fraction < hits.front().fraction) hits.assign(1, hit);
        // Shortens the ray to this hit, so that Bullet can skip what lies beyond it.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = &object;
        return m_closestHitFraction;
    }

    std::vector<QueryHit> hits;

private:
    QueryFilter _filter;
    bool _all;
};

class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    explicit SweepCallback(const QueryFilter& filter) : _filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Admits(_filter, *proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        const btCollisionObject& object = *result.m_hitCollisionObject;
        const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderSlot* slot = PartOf(object, part);
        // A fraction of 0 is a collider the sphere overlaps at its start.
        if (!slot || !_filter.Accepts(*slot) || result.m_hitFraction <= 0) {
            return m_closestHitFraction;
        }
        if (!hit || result.m_hitFraction < hit->fraction) {
            hit = QueryHit{slot, result.m_hitFraction,
                           WorldNormal(object, result.m_hitNormalLocal, normalInWorldSpace)};
            // In spite of the member's name, Bullet delivers this point in world space, so it
            // needs no transform.
            point = FromBullet(result.m_hitPointLocal);
        }
        m_closestHitFraction = result.m_hitFraction;
        return m_closestHitFraction;
    }

    std::optional<QueryHit> hit;
    Vec3 point;

private:
    QueryFilter _filter;
};

class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const QueryFilter& filter, const btCollisionObject& probe)
        : _filter(filter), _probe(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Admits(_filter, *proxy); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0,
                             int /*partId0*/, int index0, const btCollisionObjectWrapper* wrap1,
                             int /*partId1*/, int index1) override {
        // Bullet may order the pair either way round, so the probe is recognised by its address
        // before the other side is read.
        const bool probeFirst = wrap0->getCollisionObject() == &_probe;
        const btCollisionObjectWrapper* other = probeFirst ? wrap1 : wrap0;
        // A compound child comes with its own shape; a mesh with a triangle.
        const auto* slot =
            static_cast<const ColliderSlot*>(other->getCollisionShape()->getUserPointer());
        if (!slot) slot = PartOf(*other->getCollisionObject(), probeFirst ? index1 : index0);
        // Contact points can also be reported across a small gap. Only a distance of 0 or less
        // counts, which includes mere touching. Several points on one collider collapse into one
        // entry of the set.
        if (slot && point.getDistance() <= 0 && _filter.Accepts(*slot)) found.insert(slot);
        return 0;
    }

    std::set<const ColliderSlot*> found;

private:
    QueryFilter _filter;
    const btCollisionObject& _probe;
};

RaycastHit ToHit(const ColliderSlot& slot, Vec3 origin, Vec3 unit, float distance, Vec3 normal) {
    RaycastHit hit;
    hit.distance = distance;
    // Holds for a ray only if unit has length 1. For a sphere sweep this is the sphere's centre at
    // contact, so SphereCast overwrites it.
    hit.point = origin + unit * distance;
    hit.normal = normal;
    hit.collider = slot.collider;
    return hit;
}

// Gives a zero vector for directions that are zero, tiny, infinite or NaN, which the queries take
// as "finds nothing". For example (0,3,4) has length 5 and becomes (0,0.6,0.8).
Vec3 Unit(Vec3 v) {
    const float length = v.Length();
    return length > 1e-12f && std::isfinite(length) ? v / length : Vec3::Zero();
}

// One factor per axis, 0 when frozen and 1 when free, to be multiplied in component by component.
// Freezing only y gives (1,0,1).
Vec3 AxisFactors(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                 RigidbodyConstraints z) {
    auto free = [constraints](RigidbodyConstraints flag) {
        return HasConstraints(constraints, flag) ? 0.0f : 1.0f;
    };
    return {free(x), free(y), free(z)};
}

}  // namespace

// Construction ------------------------------------------------------------

PhysicsScene::PhysicsScene(const LayerMatrix& layers)
    : _layers(layers),
      _gravity(PhysicsWorld::kDefaultGravity),
      _filter(std::make_unique<PairFilter>(layers)),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _dynamics(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                          _solver.get(), _configuration.get())) {
    // Set before any object is added, because pairs are filtered when they are formed and not
    // looked at again on later steps.
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    // Gravity is set on each body every step (it may be off per body).
    _dynamics->setGravity(btVector3(0, 0, 0));
    // Overlaps are always pushed apart by position correction, never by
    // velocity, so bodies at rest read a still velocity.
    _dynamics->getSolverInfo().m_splitImpulse = true;
    // Bullet falls back to correction through velocity when a contact's distance, negative in a
    // penetration, is above this threshold. With the largest value no contact gets there.
    _dynamics->getSolverInfo().m_splitImpulsePenetrationThreshold = BT_LARGE_FLOAT;
    // The share of a penetration that position correction aims to remove in one step.
    _dynamics->getSolverInfo().m_erp2 = 0.8f;
    // The same rule for every world: it reads the layers through the slots.
    gCompoundChildShapePairCallback = &ChildShapesMeet;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMeet;
}

PhysicsScene::~PhysicsScene() {
    // The Bullet world holds raw pointers to these objects, so they are taken out before the slots
    // that own them go. Bodies go first, as their compounds still point at the shapes of the
    // colliders.
    for (auto& [serial, body] : _bodies) RemoveRigid(*body);
    for (auto& [serial, slot] : _colliders) {
        if (slot->object) _dynamics->removeCollisionObject(slot->object.get());
    }
}

// Membership --------------------------------------------------------------

void PhysicsScene::Add(Collider& collider) {
    auto& slot = _colliders[collider.CreationSerial()];
    // A slot can still be there when a collider is removed and added again before the next Sync;
    // it is then reused, Bullet object included.
    if (!slot) {
        slot = std::make_unique<ColliderSlot>();
        slot->serial = collider.CreationSerial();
        slot->layers = &_layers;
        _colliderSetChanged = true;
    }
    slot->collider = Ref<Collider>(&collider);
    slot->transform = &collider.transform();
    // A fresh number for each Add, with 0 kept for "removed". Contacts recorded under an earlier
    // membership no longer match it, see IsMember.
    slot->ticket = ++_nextTicket;
}

void PhysicsScene::Remove(Collider& collider) {
    auto it = _colliders.find(collider.CreationSerial());
    if (it == _colliders.end()) return;
    // Only marks the slot. The next Sync detaches it from Bullet and its body and then erases it,
    // so no Bullet object is left with a pointer to a dead slot.
    it->second->ticket = 0;
    _collidersLeft = true;
}

void PhysicsScene::Add(Rigidbody& body) {
    auto& slot = _bodies[body.CreationSerial()];
    if (!slot) {
        slot = std::make_unique<BodySlot>();
        slot->serial = body.CreationSerial();
    }
    slot->body = Ref<Rigidbody>(&body);
    slot->member = true;
}

void PhysicsScene::Remove(Rigidbody& body) {
    auto it = _bodies.find(body.CreationSerial());
    // The slot has to outlive this call, because colliders may still name it as their owner until
    // Sync has regrouped them.
    if (it != _bodies.end()) it->second->member = false;
}

BodySlot* PhysicsScene::LiveBodyFor(const Rigidbody* body) const {
    if (!body) return nullptr;
    auto it = _bodies.find(body->CreationSerial());
    // The live flag is refreshed at the start of Sync, so this is valid for colliders only after
    // that pass. A collider whose body is not live gets null and is handled as one without a body.
    return it != _bodies.end() && it->second->live ? it->second.get() : nullptr;
}

bool PhysicsScene::IsMember(const ContactSide& side) const {
    auto it = _colliders.find(side.serial);
    // The serial alone would also match a collider that left and came back. If a contact noted
    // ticket 7 and the collider was added again as 12, the old contact no longer counts.
    return it != _colliders.end() && side.ticket != 0 && it->second->ticket == side.ticket &&
           Alive(it->second->collider);
}

// Sync ---------------------------------------------------------------------

void PhysicsScene::Sync(bool full) {
    // The passes depend on their order: liveness and pending moves, then colliders, then bodies,
    // then erasing. Colliders mark their bodies dirty, and the body pass rebuilds those within the
    // same Sync.
    for (auto& [serial, body] : _bodies) {
        const bool live = body->member && Alive(body->body);
        if (live != body->live) {
            body->live = live;
            // Any body coming alive or going makes each collider look up its owner again, since
            // SyncCollider compares this number with its own.
            ++_bodyGeneration;
        }
        // Pending moves go first: colliders on and below the body follow them.
        Rigidbody* rigidbody = body->body.Get();
        // The reference may be empty when the body is not live, so this test precedes any use of
        // the pointer. In a query's Sync the requested moves stay pending for the next step.
        if (!full || !live) continue;
        if (rigidbody->_movePosition) rigidbody->transform().SetPosition(*rigidbody->_movePosition);
        if (rigidbody->_moveRotation) rigidbody->transform().SetRotation(*rigidbody->_moveRotation);
        rigidbody->_movePosition.reset();
        rigidbody->_moveRotation.reset();
    }
    if (_colliderSetChanged) ListColliders();
    for (ColliderSlot* slot : _colliderOrder) SyncCollider(*slot, full);
    for (auto it = _bodies.begin(); it != _bodies.end();) {
        BodySlot& body = *it->second;
        if (body.live) {
            // A switch between kinematic and dynamic needs a new Bullet body. It is looked at in a
            // full Sync only, like the colliders' own fields.
            if (full && body.body->m_IsKinematic != body.kinematic) body.dirty = true;
            SyncBody(body);
        } else {
            RemoveRigid(body);
            // A body that is still a member but not alive keeps its slot without a Bullet body.
            // One that has left is erased, which is possible here because the collider pass has
            // already cleared every owner pointer to it.
            if (!body.member) {
                it = _bodies.erase(it);
                continue;
            }
        }
        ++it;
    }
    if (_collidersLeft) {
        // These slots were detached in the collider pass above. The list is rebuilt straight
        // after, since it holds raw pointers to them.
        std::erase_if(_colliders, [](const auto& entry) { return entry.second->ticket == 0; });
        _collidersLeft = false;
        ListColliders();
    }
    // Shapes of detached children must last until here: the old compounds pointed at them until
    // the body pass replaced or removed those compounds.
    _retired.clear();
    _refilter = false;
}

void PhysicsScene::ListColliders() {
    _colliderOrder.clear();
    for (auto& [serial, slot] : _colliders) _colliderOrder.push_back(slot.get());
    _colliderSetChanged = false;
}

void PhysicsScene::SyncCollider(ColliderSlot& slot, bool full) {
    // Comes first because the transform is a raw pointer, not to be read once the collider has
    // left.
    if (slot.ticket == 0) {
        Detach(slot);
        return;
    }
    const uint64_t stamp = ChainStamp(*slot.transform);
    const bool moved = stamp != slot.stamp;
    const bool regrouped = slot.bodyGeneration != _bodyGeneration;
    // The quick way out for queries. A full Sync goes on even for an unmoved collider, to notice
    // changed fields such as size, trigger flag or layer.
    if (!full && !moved && !regrouped && slot.built && !_refilter) return;
    if (!Alive(slot.collider)) {
        Detach(slot);
        return;
    }
    const Collider& collider = *slot.collider.Get();
    const Transform& transform = *slot.transform;

    BodySlot* owner = slot.owner;
    // Scale and owner depend on the transform chain and on which bodies are live, so without a
    // change in either the stored values still hold.
    if (moved || regrouped || !slot.built) {
        slot.stamp = stamp;
        slot.bodyGeneration = _bodyGeneration;
        slot.scale = transform.LossyScale();
        owner = LiveBodyFor(collider.AttachedRigidbody());
    }
    ColliderShape shape = collider.Shape(slot.scale);
    const bool trigger = collider.m_IsTrigger;
    const int layer = collider.Layer();
    // Anything built into the Bullet object or its pairs calls for a rebuild, while a mere move is
    // handled below. On _refilter everything is added anew, which makes the broadphase ask
    // PairFilter again.
    if (!slot.built || _refilter || owner != slot.owner || trigger != slot.trigger ||
        layer != slot.layer || !(shape == slot.shape)) {
        // Must run before the owner is overwritten, as it uses the old owner to take the slot out
        // of that body's children.
        Detach(slot);
        slot.owner = owner;
        slot.trigger = trigger;
        slot.layer = layer;
        slot.shape = std::move(shape);
        Attach(slot, collider);
        return;
    }
    if (!moved) return;
    if (slot.object) {
        Place(*slot.object, collider.PoseFor(slot.scale));
    } else if (slot.child) {
        // The body works out the relative poses later in the same Sync. If body and child moved
        // together these come out the same and nothing is touched. A refused collider has neither
        // object nor child flag and falls through.
        slot.owner->posesDirty = true;
    }
}

void PhysicsScene::Attach(ColliderSlot& slot, const Collider& collider) {
    // Set even when the collider is refused below, so the mesh is not checked again on each Sync
    // but only after something about the slot has changed.
    slot.built = true;
    auto refuse = [&slot, &collider](const std::string& problem) {
        if (!slot.warned) {
            Log::Warning("MeshCollider on '{}' takes no part in physics: {}", collider.Name(),
                         problem);
        }
        slot.warned = true;
    };
    if (slot.shape.kind == ShapeKind::Mesh) {
        const std::string problem = CheckTriangleMesh(*slot.shape.mesh);
        if (!problem.empty()) return refuse(problem);
        // A trigger mesh on a body is allowed, because it gets an object of its own instead of
        // joining the compound.
        if (!slot.trigger && slot.owner) {
            return refuse("a solid mesh cannot move with the rigid body on '" +
                          slot.owner->body->Name() + "'");
        }
    }
    slot.bullet = BuildBulletShape(slot.shape);
    slot.bullet.shape->setUserPointer(&slot);
    // Solid colliders of a body become children of its compound. All others, meaning triggers and
    // colliders without a body, get a collision object of their own.
    if (!slot.trigger && slot.owner) {
        slot.child = true;
        slot.owner->children.push_back(&slot);
        slot.owner->dirty = true;
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(slot.bullet.shape.get());
    // A trigger on a body is kinematic because it moves with that body; SyncCollider places it
    // whenever its transform chain changes.
    int flags =
        slot.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Contacts are still found and show up in Touching, but the solver does not push anything
    // apart.
    if (slot.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Bullet skips pairs in which both sides sleep, so keeping objects awake keeps resting
    // contacts reported.
    object->setActivationState(DISABLE_DEACTIVATION);
    object->setFriction(kFriction);
    // Mark, pointer and pose are set before the object is added: adding computes its bounds and
    // may already ask PairFilter about it.
    object->setUserIndex(kColliderOwner);
    object->setUserPointer(&slot);
    object->setWorldTransform(ToBullet(collider.PoseFor(slot.scale)));
    _dynamics->addCollisionObject(object.get());
    slot.object = std::move(object);
}

// Can be called on a slot that is already detached. A standalone object is destroyed before its
// shape is released further down, because it points at that shape.
void PhysicsScene::Detach(ColliderSlot& slot) {
    if (slot.object) {
        _dynamics->removeCollisionObject(slot.object.get());
        slot.object.reset();
    }
    if (slot.child) {
        std::erase(slot.owner->children, &slot);
        slot.owner->dirty = true;
        // The compound still holds the shape until its body is rebuilt.
        _retired.push_back(std::move(slot.bullet));
        slot.child = false;
    }
    slot.bullet = {};
    slot.childIndex = -1;
    slot.owner = nullptr;
    slot.built = false;
}

void PhysicsScene::SyncBody(BodySlot& body) {
    Rigidbody& rigidbody = *body.body.Get();
    // A rebuild takes in child poses, body pose and stamp as well, so nothing below is needed
    // after it.
    if (body.dirty || _refilter) {
        Rebuild(body, rigidbody);
        return;
    }
    // Done ahead of the stamp test, because a child can move while the body itself stays put.
    if (body.posesDirty) UpdateChildPoses(body, rigidbody);
    const uint64_t stamp = ChainStamp(rigidbody.transform());
    // WriteBack stores the stamp of the pose it wrote, so the simulation's own result is not taken
    // for a move from outside.
    if (stamp == body.stamp) return;
    body.stamp = stamp;
    const btTransform pose = ToBullet(BodyPose(rigidbody));
    body.rigid->setWorldTransform(pose);
    // A kinematic body keeps its last step's pose there: Bullet derives its
    // velocity from the two.
    if (!body.kinematic) body.rigid->setInterpolationWorldTransform(pose);
    _dynamics->updateSingleAabb(body.rigid.get());
}

void PhysicsScene::Rebuild(BodySlot& body, Rigidbody& rigidbody) {
    // Nothing is carried over from the old Bullet body. Velocities, axis factors and gravity are
    // set again by PrepareStep from the Rigidbody.
    RemoveRigid(body);
    body.kinematic = rigidbody.m_IsKinematic;
    // Makes child numbers follow creation order, whatever order the colliders were attached in.
    // PartOf depends on list and compound having the same order.
    std::sort(body.children.begin(), body.children.end(),
              [](const ColliderSlot* a, const ColliderSlot* b) { return a->serial < b->serial; });
    const ShapePose pose = BodyPose(rigidbody);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.children.size()));
    body.layers = 0;
    for (size_t i = 0; i < body.children.size(); ++i) {
        ColliderSlot& child = *body.children[i];
        child.childIndex = static_cast<int>(i);
        const ShapePose local = Relative(pose, child.collider->PoseFor(child.scale));
        compound->addChildShape(ToBullet(local), child.bullet.shape.get());
        // Collects the children's layers for the coarse tests, so children on layers 0 and 3 give
        // 1 + 8 = 9.
        body.layers |= 1u << child.layer;
    }
    body.mass = rigidbody.Mass();
    const btScalar mass = body.kinematic ? 0 : body.mass;
    btVector3 inertia(0, 0, 0);
    // Bullet takes a compound's inertia from the box around its children. Without colliders there
    // is none, and the zero inertia left in place means that torque does not turn the body.
    if (!body.kinematic && !body.children.empty()) compound->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
    info.m_startWorldTransform = ToBullet(pose);
    info.m_friction = kFriction;
    info.m_restitution = 0;
    auto rigid = std::make_unique<btRigidBody>(info);
    if (body.kinematic) {
        // Bullet marks a massless body static; a kinematic one must not be,
        // or it would get no velocity from its moves.
        rigid->setCollisionFlags(
            (rigid->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
            btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // Needed before addRigidBody, which would otherwise give the body the world's gravity in place
    // of its own.
    rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid->setUserIndex(kBodyOwner);
    rigid->setUserPointer(&body);
    _dynamics->addRigidBody(rigid.get());
    rigid->setActivationState(DISABLE_DEACTIVATION);
    body.compound = std::move(compound);
    body.rigid = std::move(rigid);
    body.dirty = false;
    body.posesDirty = false;
    body.stamp = ChainStamp(rigidbody.transform());
}

void PhysicsScene::UpdateChildPoses(BodySlot& body, const Rigidbody& rigidbody) {
    body.posesDirty = false;
    const ShapePose pose = BodyPose(rigidbody);
    bool changed = false;
    for (size_t i = 0; i < body.children.size(); ++i) {
        const ColliderSlot& child = *body.children[i];
        const ShapePose local = Relative(pose, child.collider->PoseFor(child.scale));
        const btTransform& current = body.compound->getChildTransform(static_cast<int>(i));
        // q and -q are the same rotation, so the absolute dot product is compared with 1. The
        // tolerance absorbs rounding when a body moves with its children, which would otherwise
        // update the compound after every step.
        const bool same =
            (FromBullet(current.getOrigin()) - local.position).Length() <= kPoseTolerance &&
            std::abs(std::abs(Quat::Dot(FromBullet(current.getRotation()), local.rotation)) - 1) <=
                kPoseTolerance;
        if (same) continue;
        // Passing false puts off the compound's bounds, which are then recomputed once after the
        // loop rather than per child.
        body.compound->updateChildTransform(static_cast<int>(i), ToBullet(local), false);
        changed = true;
    }
    if (!changed) return;
    body.compound->recalculateLocalAabb();
    _dynamics->updateSingleAabb(body.rigid.get());
}

void PhysicsScene::RemoveRigid(BodySlot& body) {
    // The world lets go first, then the body, then the compound the body points at. The dirty flag
    // makes the next SyncBody build a new one should the body be live again.
    if (body.rigid) _dynamics->removeRigidBody(body.rigid.get());
    body.rigid.reset();
    body.compound.reset();
    body.dirty = true;
}

void PhysicsScene::Place(btCollisionObject& object, const ShapePose& pose) {
    object.setWorldTransform(ToBullet(pose));
    // Queries may come before the next step, so the broadphase has to learn the new bounds now.
    _dynamics->updateSingleAabb(&object);
}

// Stepping ----------------------------------------------------------------

void PhysicsScene::Step(float step) {
    // A full Sync must precede PrepareStep, which relies on every live body having a Bullet body.
    Sync(true);
    PrepareStep(step);
    // With 0 substeps Bullet advances once by exactly this time, instead of saving up time for
    // fixed steps of its own.
    _dynamics->stepSimulation(step, 0);
    WriteBack();
}

void PhysicsScene::PrepareStep(float step) {
    for (auto& [serial, body] : _bodies) {
        if (!body->live) continue;
        Rigidbody& rigidbody = *body->body.Get();
        btRigidBody& rigid = *body->rigid;
        const Vec3 impulse = rigidbody._impulse;
        const Vec3 force = rigidbody._force;
        // Cleared for kinematic bodies too, so that pushes made meanwhile do not take effect at
        // once when the body turns dynamic.
        rigidbody._impulse = Vec3::Zero();
        rigidbody._force = Vec3::Zero();
        if (body->kinematic) continue;
        // A new mass needs no rebuild: the inertia is taken afresh from the compound and then
        // brought into world space by updateInertiaTensor.
        if (rigidbody.Mass() != body->mass) {
            body->mass = rigidbody.Mass();
            btVector3 inertia(0, 0, 0);
            if (!body->children.empty()) body->compound->calculateLocalInertia(body->mass, inertia);
            rigid.setMassProps(body->mass, inertia);
            rigid.updateInertiaTensor();
        }
        using C = RigidbodyConstraints;
        const RigidbodyConstraints constraints = rigidbody.m_Constraints;
        const Vec3 linear =
            AxisFactors(constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
        const Vec3 angular =
            AxisFactors(constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
        rigid.setLinearFactor(ToBullet(linear));
        rigid.setAngularFactor(ToBullet(angular));
        // This form cannot reverse a velocity, however large the drag; negative drag counts as 0.
        // Drag 2 at a step of 0.02 gives 1 / 1.04, about 0.96.
        const float drag = 1.0f / (1.0f + std::max(rigidbody.m_Drag, 0.0f) * step);
        const float angularDrag = 1.0f / (1.0f + std::max(rigidbody.m_AngularDrag, 0.0f) * step);
        // Drag applies to the old velocity only, not to the new impulse. Speed 10 with the factor
        // above becomes about 9.6, and an impulse of 4 on mass 2 adds 2, giving about 11.6. Frozen
        // axes are zeroed last.
        const Vec3 velocity = Scale(rigidbody._velocity * drag + impulse / body->mass, linear);
        const Vec3 angularVelocity = Scale(rigidbody._angularVelocity * angularDrag, angular);
        rigid.setLinearVelocity(ToBullet(velocity));
        rigid.setAngularVelocity(ToBullet(angularVelocity));
        // Bullet expects an acceleration here, so bodies of different mass fall alike.
        rigid.setGravity(ToBullet(rigidbody.m_UseGravity ? _gravity : Vec3::Zero()));
        rigid.applyCentralForce(ToBullet(force));
        // The velocity going into the step, before gravity and contacts act on it. Touching
        // reports this one, so contacts show how fast the sides came together.
        body->stepVelocity = velocity;
    }
}

void PhysicsScene::WriteBack() {
    for (auto& [serial, body] : _bodies) {
        if (!body->live) continue;
        btRigidBody& rigid = *body->rigid;
        if (body->kinematic) {
            // Bullet gave it the velocity of its move over this step.
            body->stepVelocity = FromBullet(rigid.getLinearVelocity());
            continue;
        }
        Rigidbody& rigidbody = *body->body.Get();
        Transform& transform = rigidbody.transform();
        const btTransform& pose = rigid.getWorldTransform();
        // Position alone is written when rotation is frozen, which keeps the transform's own
        // rotation free of rounding from the trip through Bullet.
        if (HasConstraints(rigidbody.m_Constraints, RigidbodyConstraints::FreezeRotation)) {
            transform.SetPosition(FromBullet(pose.getOrigin()));
        } else {
            transform.SetPositionAndRotation(FromBullet(pose.getOrigin()),
                                             FromBullet(pose.getRotation()));
        }
        rigidbody._velocity = FromBullet(rigid.getLinearVelocity());
        rigidbody._angularVelocity = FromBullet(rigid.getAngularVelocity());
        body->stamp = ChainStamp(transform);
        // Queries before the next step see the body where it now is.
        _dynamics->updateSingleAabb(&rigid);
    }
}

// Contacts ----------------------------------------------------------------

std::vector<ContactPair> PhysicsScene::Touching() const {
    auto sideOf = [](const ColliderSlot& slot) {
        ContactSide side;
        side.collider = slot.collider;
        side.serial = slot.serial;
        side.ticket = slot.ticket;
        if (slot.owner) {
            side.body = slot.owner->body;
            side.velocity = slot.owner->stepVelocity;
        }
        return side;
    };
    // Ordered by the two creation serials, so the result does not depend on the order of Bullet's
    // manifolds. Points from several manifolds gather under one key.
    std::map<std::tuple<uint64_t, uint64_t, bool>, ContactPair> pairs;
    const int manifolds = _dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *_dispatcher->getManifoldByIndexInternal(m);
        for (int i = 0; i < manifold.getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold.getContactPoint(i);
            const ColliderSlot* first = PartOf(*manifold.getBody0(), point.m_index0);
            const ColliderSlot* second = PartOf(*manifold.getBody1(), point.m_index1);
            // First and second can only be matched up through slots, so a contact with a part that
            // has none is passed over.
            if (!first || !second || first == second) continue;
            const bool trigger = first->trigger || second->trigger;
            // Bullet keeps points whose surfaces are slightly apart. Triggers need real overlap or
            // touch, while solid pairs still count within kContactOffset.
            if (point.getDistance() > (trigger ? 0.0f : PhysicsWorld::kContactOffset)) continue;
            const bool swapped = second->serial < first->serial;
            const ColliderSlot& a = swapped ? *second : *first;
            const ColliderSlot& b = swapped ? *first : *second;
            auto [entry, added] = pairs.try_emplace({a.serial, b.serial, trigger});
            ContactPair& touch = entry->second;
            if (added) {
                touch.a = sideOf(a);
                touch.b = sideOf(b);
                touch.trigger = trigger;
            }
            // A trigger pair is listed without samples; its entry alone says that the two overlap.
            if (trigger) continue;
            // Bullet's normal points out of the manifold's second body.
            const Vec3 normal = FromBullet(point.m_normalWorldOnB);
            // The sample point lies halfway between the two surfaces. The normal is turned where
            // needed so that it points from b towards a: for a box a resting on a floor b it
            // points up.
            touch.samples.push_back({(FromBullet(point.getPositionWorldOnA()) +
                                      FromBullet(point.getPositionWorldOnB())) *
                                         0.5f,
                                     swapped ? -normal : normal, point.getDistance()});
        }
    }
    std::vector<ContactPair> touching;
    touching.reserve(pairs.size());
    for (auto& [key, touch] : pairs) touching.push_back(std::move(touch));
    return touching;
}

// Queries -----------------------------------------------------------------

float PhysicsScene::Reach(Vec3 origin, Vec3 direction, float maxDistance, float margin) const {
    // Clips the ray to the bounds of everything in the broadphase, one axis at a time. This gives
    // Bullet a finite end point even for an infinite maxDistance, where infinity times a zero
    // component would be NaN.
    btVector3 low, high;
    _broadphase->getBroadphaseAabb(low, high);
    // For a sweep the margin is the radius, as a sphere can touch the bounds while its centre is
    // still outside. The extra 1 leaves some slack around them.
    const Vec3 grow{margin + 1.0f, margin + 1.0f, margin + 1.0f};
    const Vec3 lo = FromBullet(low) - grow;
    const Vec3 hi = FromBullet(high) + grow;
    float near = 0.0f;
    float far = maxDistance;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float l[3] = {lo.x, lo.y, lo.z};
    const float h[3] = {hi.x, hi.y, hi.z};
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of planes cannot be divided by its direction; it either lies
        // between them all the way or misses.
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < l[axis] || o[axis] > h[axis]) return 0;
            continue;
        }
        const float t1 = (l[axis] - o[axis]) / d[axis];
        const float t2 = (h[axis] - o[axis]) / d[axis];
        // From x = -10 along +x, bounds of -2 to 3 grow to -3 to 4 and give 7 and 14. With no
        // limit and the other axes inside, the reach is 14, the far side, since the ray still
        // starts at its origin.
        near = std::max(near, std::min(t1, t2));
        far = std::min(far, std::max(t1, t2));
    }
    // Bounds missed or wholly behind the origin give 0, which callers take as no hit.
    return far >= near ? far : 0.0f;
}

std::vector<RaycastHit> PhysicsScene::Ray(Vec3 origin, Vec3 direction, float maxDistance,
                                          const QueryFilter& filter, bool all) {
    const Vec3 unit = Unit(direction);
    // Written as a negated comparison so that a NaN distance is turned away as well.
    if (unit == Vec3::Zero() || !(maxDistance > 0)) return {};
    Sync(false);
    const float reach = Reach(origin, unit, maxDistance, 0);
    if (reach <= 0) return {};
    RayCallback callback(filter, all);
    _dynamics->rayTest(ToBullet(origin), ToBullet(origin + unit * reach), callback);

    std::vector<QueryHit> hits = std::move(callback.hits);
    // Bullet reports hits in the order of its tree. Sorting first means that the hit kept for each
    // collider below is its nearest.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const QueryHit& a, const QueryHit& b) { return a.fraction < b.fraction; });
    std::set<const ColliderSlot*> seen;
    std::vector<RaycastHit> results;
    for (const QueryHit& hit : hits) {
        if (!seen.insert(hit.slot).second) continue;
        // The fraction refers to the shortened ray: 0.5 with a reach of 14 is a distance of 7.
        results.push_back(ToHit(*hit.slot, origin, unit, hit.fraction * reach, hit.normal));
    }
    return results;
}

std::optional<RaycastHit> PhysicsScene::SphereCast(Vec3 origin, float radius, Vec3 direction,
                                                   float maxDistance, const QueryFilter& filter) {
    const Vec3 unit = Unit(direction);
    if (unit == Vec3::Zero() || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
    Sync(false);
    const float reach = Reach(origin, unit, maxDistance, radius);
    if (reach <= 0) return std::nullopt;
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + unit * reach));
    SweepCallback callback(filter);
    _dynamics->convexSweepTest(&sphere, from, to, callback);
    if (!callback.hit) return std::nullopt;
    RaycastHit hit = ToHit(*callback.hit->slot, origin, unit, callback.hit->fraction * reach,
                           callback.hit->normal);
    // Puts the contact point on the surface in place of the sphere's centre; distance remains the
    // way the centre travelled.
    hit.point = callback.point;
    return hit;
}

std::vector<Collider*> PhysicsScene::OverlapSphere(Vec3 center, float radius,
                                                   const QueryFilter& filter) {
    if (!(radius > 0)) return {};
    Sync(false);
    btSphereShape sphere(radius);
    // The probe is not added to the world, so nothing has to be removed afterwards. Its shape has
    // no slot, which lets it pass ChildShapesMeet whatever the layer matrix says.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    OverlapCallback callback(filter, probe);
    _dynamics->contactTest(&probe, callback);
    std::vector<const ColliderSlot*> slots(callback.found.begin(), callback.found.end());
    // The set is ordered by address, which can differ between runs, so creation order is restored
    // here.
    std::sort(slots.begin(), slots.end(),
              [](const ColliderSlot* a, const ColliderSlot* b) { return a->serial < b->serial; });
    std::vector<Collider*> colliders;
    for (const ColliderSlot* slot : slots) colliders.push_back(slot->collider.Get());
    return colliders;
}

}  // namespace engine
