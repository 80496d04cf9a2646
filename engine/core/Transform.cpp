/*
 * Keeps a local placement per node and derives the world placement lazily from the parent chain.
 * Setters store local values and call MarkDirty, which flags the subtree; world getters go through
 * Recompute, which refreshes the ancestors and caches the result. World-space setters convert to
 * local values through the parent, then use the local setters. Hierarchy edits relink the child or
 * root lists before telling World, which takes scene-order keys from the new neighbours.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// Recompute cleans the parent first, so a clean transform has clean ancestors and the walk can
// stop at a dirty child.
void Transform::MarkDirty() {
    if (dirty_) {
        ++version_;
        return;  // descendants of a dirty transform are dirty already
    }
    // Set before the hook, so an override that reads the placement gets fresh values.
    dirty_ = true;
    ++version_;
    OnTransformChanged();
    for (auto* c : children_)
        if (!c->dirty_) c->MarkDirty();
}

void Transform::Recompute() const {
    if (!dirty_) return;
    Affine2 local = Affine2::TRS(localPosition_.xy(), localEuler_.z, {localScale_.x, localScale_.y});
    if (parent_) {
        // Also refreshes the parent's worldZ_, worldRot_ and worldScale_, so it must come before
        // the direct reads below.
        const Affine2& pw = parent_->localToWorld();
        world_ = pw * local;
        worldZ_ = parent_->worldZ_ + localPosition_.z;
        // Angles add without wrapping: a parent at 270 and a local 180 give 450.
        worldRot_ = parent_->worldRot_ + localEuler_.z;
        worldScale_ = {parent_->worldScale_.x * localScale_.x, parent_->worldScale_.y * localScale_.y};
    } else {
        world_ = local;
        worldZ_ = localPosition_.z;
        worldRot_ = localEuler_.z;
        worldScale_ = {localScale_.x, localScale_.y};
    }
    dirty_ = false;
}

const Affine2& Transform::localToWorld() const {
    Recompute();
    return world_;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    if (s.x == localScale_.x && s.y == localScale_.y && s.z == localScale_.z) return;  // pooled objects are set to theirs again
    localScale_ = s;
    MarkDirty();
}

Vec3 Transform::position() const {
    Recompute();
    return {world_.tx, world_.ty, worldZ_};
}

void Transform::SetPosition(Vec3 p) {
    if (parent_) {
        // The inverse undoes the parent's shift, rotation and scale in x and y; z only adds up, so
        // it is subtracted.
        Vec2 l = parent_->localToWorld().Inverse().Apply(p.xy());
        SetLocalPosition({l.x, l.y, p.z - parent_->position().z});
    } else {
        SetLocalPosition(p);
    }
}

float Transform::rotationZ() const {
    Recompute();
    return worldRot_;
}

void Transform::SetRotationZ(float degrees) {
    auto e = localEuler_;
    // A parent at 30 and a wanted 90 give a local 60.
    e.z = parent_ ? degrees - parent_->rotationZ() : degrees;
    SetLocalEulerAngles(e);
}

void Transform::SetEulerAngles(Vec3 e) {
    Vec3 l = e;
    if (parent_) l.z = e.z - parent_->rotationZ();
    SetLocalEulerAngles(l);
}

Vec3 Transform::lossyScale() const {
    Recompute();
    return {worldScale_.x, worldScale_.y, localScale_.z};
}

Vec3 Transform::up() const {
    Vec2 v = Vec2::FromAngle(rotationZ() + 90.f);
    return {v.x, v.y, 0.f};
}

Vec3 Transform::right() const {
    Vec2 v = Vec2::FromAngle(rotationZ());
    return {v.x, v.y, 0.f};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec2 p = localToWorld().Apply(local.xy());
    // worldZ_ is current because localToWorld has just run; local.z is added unscaled.
    return {p.x, p.y, worldZ_ + local.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec2 p = localToWorld().Inverse().Apply(world.xy());
    return {p.x, p.y, world.z - worldZ_};
}

Vec3 Transform::TransformDirection(Vec3 local) const {
    // Rotation only, as directions ignore scale.
    Vec2 r = Vec2::FromAngle(rotationZ());
    // At 90 degrees r is (0, 1), so local (1, 0) becomes (0, 1).
    return {r.x * local.x - r.y * local.y, r.y * local.x + r.x * local.y, local.z};
}

Vec3 Transform::InverseTransformDirection(Vec3 world) const {
    Vec2 r = Vec2::FromAngle(-rotationZ());
    return {r.x * world.x - r.y * world.y, r.y * world.x + r.x * world.y, world.z};
}

void Transform::Translate(Vec3 delta, bool worldSpace) {
    if (worldSpace) SetPosition(position() + delta);
    else SetPosition(position() + TransformDirection(delta));
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[std::size_t(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        const ChildList* list = &parent_->children_;
        auto it = std::find(list->begin(), list->end(), this);
        return it == list->end() ? 0 : int(it - list->begin());
    }
    if (auto* sc = gameObject()->scene()) {
        auto& roots = sc->rootObjects();
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        return it == roots.end() ? 0 : int(it - roots.begin());
    }
    return 0;
}

namespace {
// The index counts after removal: moving a to 1 in [a, b, c] leaves [b, c], then gives [b, a, c].
// Clamping after the erase keeps the insert position valid.
template <class V, class T> void MoveTo(V& v, T item, int index) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it == v.end()) return;
    v.erase(it);
    index = std::clamp(index, 0, int(v.size()));
    v.insert(v.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (parent_) MoveTo(parent_->children_, this, index);
    else if (auto* sc = gameObject()->scene()) MoveTo(sc->roots_, gameObject(), index);
    World::HierarchyChanged(gameObject());
}

void Transform::SetAsLastSibling() {
    // One past the last place; with three siblings n is 3, which MoveTo clamps to 2 once the item
    // is out.
    int n = parent_ ? int(parent_->children_.size()) : (gameObject()->scene() ? int(gameObject()->scene()->roots_.size()) : 0);
    SetSiblingIndex(n);
}

// Takes the first live child with a matching name at each level and never backtracks to a later
// namesake. Inactive children match too; a missing part gives null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    std::size_t start = 0;
    while (cur && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (auto* c : cur->children_)
            if (!c->gameObject()->IsDestroyed() && c->gameObject()->name() == part) { next = c; break; }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

// Counts a transform as its own child, so SetParent also refuses parenting to itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    GameObject* go = gameObject();
    // The world placement is read while the old parent is still linked; afterwards it could not be
    // derived.
    Vec3 wp = position();
    float wr = rotationZ();
    Vec3 ws = lossyScale();

    if (parent_) {
        auto& ch = parent_->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), this), ch.end());
    } else {
        World::DetachRoot(go);
    }
    Scene* oldScene = go->scene();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        // Linking under a parent leaves scene_ alone, so a change of scene must be passed to the
        // whole subtree.
        if (newParent->gameObject()->scene() != oldScene) World::MoveToScene(go, newParent->gameObject()->scene());
    } else {
        World::AttachRoot(go, oldScene ? oldScene : World::ActiveSceneForNewObjects());
    }
    dirty_ = false;  // force propagation below
    if (worldPositionStays) {
        if (newParent) {
            Vec2 l = newParent->localToWorld().Inverse().Apply(wp.xy());
            localPosition_ = {l.x, l.y, wp.z - newParent->position().z};
            localEuler_.z = wr - newParent->rotationZ();
            Vec3 ps = newParent->lossyScale();
            // A world scale of 6 under a parent scale of 2 gives 3; a zero parent axis gives 0
            // instead of a division by zero.
            localScale_ = {ps.x != 0.f ? ws.x / ps.x : 0.f, ps.y != 0.f ? ws.y / ps.y : 0.f, localScale_.z};
        } else {
            localPosition_ = wp;
            localEuler_.z = wr;
            localScale_ = {ws.x, ws.y, localScale_.z};
        }
    }
    MarkDirty();
    // Scene-order keys are renewed before RefreshActive, which may run OnEnable or OnDisable on
    // the subtree.
    World::HierarchyChanged(gameObject());
    World::RefreshActive(go);
}

}  // namespace engine
