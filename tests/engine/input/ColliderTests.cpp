/*
 * Checks that a collider's hit shape takes on its object's position, rotation and scale, with one
 * point just inside and one just outside for each case.
 */
#include "engine/input/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Collider, ShapesFollowTheTransform)
{
    World world;
    // Box sizes are full widths, so {2, 1} reaches 1 and 0.5 from the centre, and a turn of 90
    // degrees swaps the two. A circle uses only size.x, as its radius: (0.35, 0.35) is 0.495 away
    // and inside, (0.4, 0.4) is 0.566 away and outside. Stretched by 4 it becomes an ellipse, not
    // a bigger circle.
    const struct {
        const char* name;
        bool circle;
        Vec2 size;
        Vec3 position;
        float rotation;
        Vec3 scale;
        Vec2 inside, outside;
    } cases[] = {
        {"box", false, {2, 1}, {0, 0, 0}, 0, {1, 1, 1}, {0.9f, 0.4f}, {0.9f, 0.6f}},
        {"moved box", false, {2, 1}, {5, 5, 3}, 0, {1, 1, 1}, {5.9f, 5.4f}, {6.1f, 5.4f}},
        {"turned box", false, {2, 1}, {0, 0, 0}, 90, {1, 1, 1}, {0.4f, 0.9f}, {0.9f, 0.4f}},
        {"scaled box", false, {2, 1}, {0, 0, 0}, 0, {2, 2, 1}, {1.9f, 0.9f}, {2.1f, 0}},
        {"circle", true, {0.5f, 0}, {0, 0, 0}, 0, {1, 1, 1}, {0.35f, 0.35f}, {0.4f, 0.4f}},
        {"stretched circle", true, {0.5f, 0}, {0, 0, 0}, 0, {4, 1, 1}, {1.9f, 0}, {0, 0.6f}},
    };
    for (const auto& [name, circle, size, position, rotation, scale, inside, outside] : cases) {
        Object& object = Object::Create(name);
        object.SetLocalPosition(position);
        object.SetLocalRotation(rotation);
        object.SetLocalScale(scale);
        auto& collider = object.AddComponent<Collider>();
        if (circle)
            collider.SetCircle(size.x);
        else
            collider.SetBox(size);
        EXPECT_TRUE(collider.Contains(inside)) << name;
        EXPECT_FALSE(collider.Contains(outside)) << name;
    }
}

} // namespace
} // namespace Engine
