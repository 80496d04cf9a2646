#pragma once
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, Euler rotation (degrees) and scale relative to the parent; ordered children.
// The world placement is 2-D: rotation about z, scale in x and y; z positions add up.
class Transform : public Component {
public:
    Transform() = default;
    bool IsBehaviour() const override { return false; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);  // the same scale again changes nothing

    Vec3 position() const;
    void SetPosition(Vec3 p);
    // World rotation about z in degrees.
    float rotationZ() const;
    void SetRotationZ(float degrees);
    Vec3 eulerAngles() const { auto e = localEuler_; e.z = rotationZ(); return e; }
    void SetEulerAngles(Vec3 e);
    Vec3 lossyScale() const;

    // Direction of the local +y and +x axes in world space (unit length).
    Vec3 up() const;
    Vec3 right() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;
    Vec3 InverseTransformDirection(Vec3 world) const;
    void Translate(Vec3 delta, bool worldSpace = false);
    void Rotate(float degreesZ) { auto e = localEuler_; e.z += degreesZ; SetLocalEulerAngles(e); }

    const Affine2& localToWorld() const;
    Affine2 worldToLocal() const { return localToWorld().Inverse(); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents; by default the world placement stays, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    // Kept in block-pool memory: a child list built and dropped with its object reuses the room of the last.
    using ChildList = std::vector<Transform*, BlockPoolAllocator<Transform*>>;
    const ChildList& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Find(const std::string& path) const;  // "a/b/c" by child names
    bool IsChildOf(const Transform* other) const;
    Transform* root() const;

    // Bumped whenever the world placement of this transform may have changed.
    std::uint64_t version() const { return version_; }

protected:
    void MarkDirty();
    virtual void OnTransformChanged() {}

private:
    friend class GameObject;
    friend class World;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1.f, 1.f, 1.f};
    Transform* parent_ = nullptr;
    ChildList children_;
    mutable Affine2 world_{};
    mutable float worldZ_ = 0.f;
    mutable float worldRot_ = 0.f;
    mutable Vec2 worldScale_{1.f, 1.f};
    mutable bool dirty_ = true;
    std::uint64_t version_ = 1;
    void Recompute() const;
};

}  // namespace engine
