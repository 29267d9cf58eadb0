/*
 * Drives objects and components through a TestWorld and checks which hooks run, in which order and
 * in which frame. A Recorder component writes its hooks into a log owned by the test, so each
 * expected list is the exact sequence of calls. Creating, adding a component and switching
 * activity act inside the call, while destruction takes effect only at the end of the next frame,
 * so tests run a frame before they look for its results. The remaining tests cover handles,
 * transforms under a parent, lookup by path and sibling order, which need no log or only a
 * component to find.
 */
#include "engine/scene/Object.h"

#include "support/engine/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::TestWorld;

// Writes down each hook it meets, with its object's name.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& log) : m_log(log) {}

    void OnCreate() override { Note("create"); }
    void OnEnabled() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisabled() override { Note("disable"); }
    void OnDestroyed() override { Note("destroy"); }

private:
    // The object's name comes first, so entries such as "child:destroy" also show whose hook ran.
    void Note(const char* hook) { m_log.push_back(Name() + ":" + hook); }
    std::vector<std::string>& m_log;
};

TEST(Object, HooksRunInLifecycleOrder)
{
    std::vector<std::string> log; // outlives the world, whose end still calls the hooks
    TestWorld world;
    Object& a = Object::Create("a");
    a.AddComponent<Recorder>(log);
    // No frame has run yet: adding to an active object calls create and enable before AddComponent
    // returns.
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable"}));

    world.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable", "a:first", "a:frame", "a:late"}));

    log.clear();
    // Both switches write to the log at once, and the frame between them adds nothing because the
    // object is inactive. Destroy adds nothing either until the next frame.
    a.SetActive(false);
    world.Frame();
    a.SetActive(true);
    a.Destroy();
    EXPECT_EQ(log, (std::vector<std::string>{"a:disable", "a:enable"}));
    world.Frame();
    // A destroyed object still plays its whole last frame, then gets disable before destroy.
    // Create and first do not appear again after the reactivation.
    EXPECT_EQ(log, (std::vector<std::string>{"a:disable", "a:enable", "a:frame", "a:late", "a:disable", "a:destroy"}));
}

TEST(Object, InactiveObjectsWaitForCreation)
{
    std::vector<std::string> log; // outlives the world, whose end still calls the hooks
    TestWorld world;
    Object& parent = Object::Create("parent");
    // The parent is switched off before the child exists, so the child is inactive through its
    // parent alone and even its create hook is held back.
    parent.SetActive(false);
    Object& child = Object::Create("child", &parent);
    child.AddComponent<Recorder>(log);
    world.Frame();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    // Activating the parent reaches down to the child and runs both held hooks inside the call.
    EXPECT_EQ(log, (std::vector<std::string>{"child:create", "child:enable"}));
}

TEST(Object, HandlesReadEmptyOnceTheTargetIsGone)
{
    std::vector<std::string> log; // outlives the world, whose end still calls the hooks
    TestWorld world;
    Object& object = Object::Create("gone");
    Handle<Object> handle(object);
    Handle<Recorder> recorder(object.AddComponent<Recorder>(log));
    object.Destroy();
    EXPECT_TRUE(handle) << "destruction waits for the frame's end";
    world.Frame();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(recorder);

    // The slot is taken again by a new object, and the old handle still reads empty.
    Object& next = Object::Create("next");
    EXPECT_FALSE(handle);
    // A handle made from the new object does resolve, so the old one reads empty because of what
    // it was made for, not because the slot is unusable.
    EXPECT_EQ(Handle<Object>(next).Get(), &next);
}

TEST(Object, DestroyingAParentTakesItsChildren)
{
    std::vector<std::string> log; // outlives the world, whose end still calls the hooks
    TestWorld world;
    Object& parent = Object::Create("parent");
    Object& child = Object::Create("child", &parent);
    child.AddComponent<Recorder>(log);
    const Handle<Object> childHandle(child);
    parent.Destroy();
    world.Frame();
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(log.back(), "child:destroy");
}

TEST(Object, WorldTransformFollowsParents)
{
    TestWorld world;
    Object& parent = Object::Create("parent");
    parent.SetLocalPosition({10, 0, 1});
    parent.SetLocalRotation(90);
    parent.SetLocalScale(2);
    Object& child = Object::Create("child", &parent);
    // Scale comes first, then rotation, then the parent's position: (1, 0) doubles to (2, 0),
    // turns by 90 degrees to (0, 2) and moves to (10, 2). Depth is only added, 1 + 0.5 = 1.5, and
    // takes no part in the scaling.
    child.SetLocalPosition({1, 0, 0.5f});

    const Vec3 position = child.Position();
    EXPECT_NEAR(position.x, 10, 1e-5);
    EXPECT_NEAR(position.y, 2, 1e-5);
    EXPECT_NEAR(position.z, 1.5f, 1e-5);

    // Leaving the parent rewrites the local values to the old world ones: position (10, 2),
    // rotation 90, scale 2. The last step of this test starts from these.
    child.SetParent(nullptr);
    EXPECT_NEAR(child.Position().y, 2, 1e-5) << "a new parent keeps the world position";
    EXPECT_NEAR(child.LossyScale().x, 2, 1e-5);
    EXPECT_NEAR(child.Rotation(), 90, 1e-5);

    child.SetParent(&parent, false);
    // Local (10, 2) doubles to (20, 4), turns to (-4, 20) and moves by 10, which gives x = 6.
    EXPECT_NEAR(child.Position().x, 10 - 4, 1e-4) << "without keeping, the local values stay";
}

TEST(Object, FindsChildrenAndComponentsByPath)
{
    std::vector<std::string> log; // outlives the world, whose end still calls the hooks
    TestWorld world;
    Object& root = Object::Create("root");
    Object& body = Object::Create("Body", &root);
    Object& eyes = Object::Create("Eyes", &body);
    eyes.SetActive(false);
    eyes.AddComponent<Recorder>(log);

    EXPECT_EQ(root.Find("Body/Eyes"), &eyes);
    EXPECT_EQ(root.Find("Body/Nose"), nullptr);
    // Find walks through inactive objects, but the component search skips them unless it is passed
    // true.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Recorder>(true), nullptr);
}

TEST(Object, SiblingOrderCanBeChanged)
{
    TestWorld world;
    Object& root = Object::Create("root");
    Object& a = Object::Create("a", &root);
    Object& b = Object::Create("b", &root);
    Object& c = Object::Create("c", &root);
    // The order goes from a, b, c to b, c, a, and the first-sibling call below makes it c, b, a.
    a.SetAsLastSibling();
    EXPECT_EQ(&root.Child(0), &b);
    EXPECT_EQ(&root.Child(2), &a);
    c.SetAsFirstSibling();
    EXPECT_EQ(c.SiblingIndex(), 0);
}

} // namespace
} // namespace Engine
