/*
 * Drives the dispatcher with pointer events and compares the touch callbacks it makes with an
 * expected log. The fixture builds a camera and two overlapping pieces, whose Recorder components
 * write to the shared s_log. Frame turns a world point into screen pixels, queues one event and
 * runs the world, and the callbacks arrive during that run. Tests that need several events in one
 * frame push them to Input themselves. Input and the log outlive a single test, so the fixture
 * resets them.
 */
#include "engine/input/Collider.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

std::vector<std::string> s_log;

class Recorder : public Component {
public:
    void OnTouchDown() override { Note("down"); }
    void OnTouchEnter() override { Note("enter"); }
    void OnTouchExit() override { Note("exit"); }
    void OnTouchUp() override { Note("up"); }

private:
    void Note(const char* what) { s_log.push_back(Owner().Name() + " " + what); }
};

// The camera shows 100 screen pixels a world unit with the world's origin at (540, 960). A and B are boxes two
// units wide that overlap between x 0 and 1; B is nearer.
class PointerDispatcherTest : public testing::Test {
protected:
    // The dispatcher is built from the world, so m_world must stay declared before it: members are
    // constructed in order of declaration and destroyed in reverse.
    PointerDispatcherTest() : m_dispatcher(m_world)
    {
        Input::Reset();
        s_log.clear();
        Object::Create("Camera").AddComponent<Camera>();
        m_a = &Piece("A", {0, 0, 0});
        m_b = &Piece("B", {1, 0, -1});
    }
    ~PointerDispatcherTest() override { Input::Reset(); }

    Object& Piece(const char* name, Vec3 position)
    {
        Object& object = Object::Create(name);
        object.SetLocalPosition(position);
        object.AddComponent<Collider>().SetBox({2, 2});
        object.AddComponent<Recorder>();
        // This second recorder is switched off and must stay silent; if it were called too, its
        // lines would show up twice in the log.
        object.AddComponent<Recorder>().SetEnabled(false);
        return object;
    }

    // One frame with a pointer event at a world point.
    void Frame(PointerEvent::Kind kind, float x, float y = 0)
    {
        // Screen y grows downwards, hence the minus: world (0.5, 0) is pixel (590, 960), and world
        // y 1 is pixel y 860.
        Input::Push({kind, {540 + 100 * x, 960 - 100 * y}, 0});
        m_world.Frame(1 / 60.0f);
    }

    World m_world;
    PointerDispatcher m_dispatcher;
    Object* m_a;
    Object* m_b;
};

using Kind = PointerEvent::Kind;

TEST_F(PointerDispatcherTest, PressMoveAndReleaseOverTwoColliders)
{
    Frame(Kind::Down, 0.5f); // on both: B is nearer
    EXPECT_EQ(m_dispatcher.PressedObject(), m_b);
    Frame(Kind::Move, 0.6f); // still over B
    Frame(Kind::Move, -0.5f);
    Frame(Kind::Move, 5);
    Frame(Kind::Move, 1.5f);
    // The release goes to B, which took the press, although the pointer is now over A; the release
    // itself adds no enter or exit.
    Frame(Kind::Up, -0.5f);
    EXPECT_EQ(m_dispatcher.PressedObject(), nullptr);
    EXPECT_FALSE(Input::IsPointerDown());
    EXPECT_EQ(s_log, (std::vector<std::string>{"B down", "B exit", "A enter", "A exit", "B enter", "B up"}));

    s_log.clear();
    Frame(Kind::Move, 0.5f); // no press held: nothing
    Frame(Kind::Down, 5);
    Frame(Kind::Move, -0.5f);
    Frame(Kind::Up, -0.5f);
    EXPECT_EQ(s_log, (std::vector<std::string>{"A enter"})) << "a press on nothing releases on nothing";
}

TEST_F(PointerDispatcherTest, TheTopmostColliderWins)
{
    // Depth decides first, so B at -1 beats A's higher order. Order in layer counts only at equal
    // depth, and creation order only when both are equal.
    const struct {
        const char* name;
        float bDepth;
        int aOrder;
        int bOrder;
        const char* winner;
    } cases[] = {
        {"nearer", -1, 5, 0, "B"},
        {"farther", 1, 0, 5, "A"},
        {"same depth, higher order", 0, 5, 0, "A"},
        {"same depth and order, made later", 0, 0, 0, "B"},
    };
    m_a->AddComponent<SpriteRenderer>();
    m_b->AddComponent<SpriteRenderer>();
    for (const auto& [name, bDepth, aOrder, bOrder, winner] : cases) {
        m_b->SetLocalPosition({1, 0, bDepth});
        m_a->GetComponent<SpriteRenderer>()->SetOrderInLayer(aOrder);
        m_b->GetComponent<SpriteRenderer>()->SetOrderInLayer(bOrder);
        // Pixel 590 is world x 0.5, where both boxes lie, so the ranking alone picks the winner.
        Collider* hit = m_dispatcher.HitTest({590, 960});
        ASSERT_NE(hit, nullptr) << name;
        EXPECT_EQ(hit->Owner().Name(), winner) << name;
    }

    // A disabled collider is passed over and the one behind it is found; an inactive object's
    // collider is passed over as well.
    m_b->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(&m_dispatcher.HitTest({590, 960})->Owner(), m_a);
    m_a->SetActive(false);
    EXPECT_EQ(m_dispatcher.HitTest({590, 960}), nullptr);
}

TEST_F(PointerDispatcherTest, TheCanvasClaimsItsPresses)
{
    std::vector<Kind> claimed;
    bool overPopup = true;
    // The answer given on Down settles who owns the whole press. Later answers do not change it,
    // which is why the claim is still shown the Up after overPopup turns false.
    m_dispatcher.SetClaim([&](const PointerEvent& event) {
        claimed.push_back(event.kind);
        return overPopup;
    });

    Frame(Kind::Down, 0.5f);
    EXPECT_TRUE(m_dispatcher.IsClaimed());
    Frame(Kind::Move, -0.5f);
    overPopup = false; // the popup closed while the press was held: the press is still the canvas's
    Frame(Kind::Up, -0.5f);
    EXPECT_TRUE(s_log.empty());
    EXPECT_EQ(claimed, (std::vector<Kind>{Kind::Down, Kind::Move, Kind::Up}));

    claimed.clear();
    Frame(Kind::Down, -0.5f);
    Frame(Kind::Move, 0.5f);
    Frame(Kind::Up, 0.5f);
    EXPECT_EQ(claimed, (std::vector<Kind>{Kind::Down})) << "the world's press is not shown to the canvas";
    // A press that the claim refuses reaches the world as usual: A gets the release even though it
    // ends over B.
    EXPECT_EQ(s_log, (std::vector<std::string>{"A down", "A exit", "B enter", "A up"}));
}

TEST_F(PointerDispatcherTest, PressesOutliveWhatTheyPressed)
{
    Frame(Kind::Down, -0.5f);
    // A is gone before the pointer moves on, so it gets neither an exit nor an up, while B still
    // gets its enter. The rest of the test presses at 1.5, where only B lies.
    m_a->Destroy();
    m_world.Frame(1 / 60.0f);
    Frame(Kind::Move, 0.5f);
    Frame(Kind::Up, 0.5f);
    EXPECT_EQ(s_log, (std::vector<std::string>{"A down", "B enter"}));

    // A cancelled press ends like a release; a second press without a release first ends the one before.
    s_log.clear();
    Frame(Kind::Down, 1.5f);
    Frame(Kind::Cancel, 1.5f);
    Frame(Kind::Down, 1.5f);
    Frame(Kind::Down, 1.5f);
    EXPECT_EQ(s_log, (std::vector<std::string>{"B down", "B up", "B down", "B up", "B down"}));
}

TEST_F(PointerDispatcherTest, SingleTouchIgnoresASecondFinger)
{
    // All three events are handled in one frame. The second finger lands on A at world x -0.5, yet
    // leaves no line in the log.
    Input::Push({Kind::Down, {590, 960}, 0});
    Input::Push({Kind::Down, {490, 960}, 1});
    Input::Push({Kind::Up, {490, 960}, 1});
    m_world.Frame(1 / 60.0f);
    EXPECT_EQ(s_log, (std::vector<std::string>{"B down"}));

    Input::SetSingleTouch(false);
    Input::Push({Kind::Down, {490, 960}, 1});
    Input::Push({Kind::Up, {490, 960}, 1});
    m_world.Frame(1 / 60.0f);
    // The setting is static and shared with other tests, so it is put back before the checks.
    Input::SetSingleTouch(true);
    EXPECT_EQ(s_log, (std::vector<std::string>{"B down", "A down", "A up"}));
    // Presses are kept per pointer id: finger 1 came and went on A while finger 0 still holds B.
    EXPECT_EQ(m_dispatcher.PressedObject(0), m_b);
}

} // namespace
} // namespace Engine
