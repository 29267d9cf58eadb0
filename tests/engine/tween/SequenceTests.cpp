/*
 * Builds sequences out of tweens, intervals and callbacks, plays them on the virtual clock and
 * checks the target's properties at chosen times. The expected numbers follow from where each
 * child lands on the time line, which then loops, eases, nests, is killed or loses a target as a
 * whole. The tests share one world and one piece from the fixture, and time only moves when a test
 * plays it.
 */
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Members are built in order of declaration, so the world stands before the piece is created.
class SequenceTest : public ::testing::Test {
protected:
    TweenTestWorld world;
    Object& piece = Object::Create("piece");

    // Plays from the sequence's start to each time and checks a value there.
    template <class Read>
    void ExpectAlong(const std::initializer_list<std::pair<float, float>>& expected, Read read)
    {
        // The times count from the moment of the call and must rise, since each step plays just
        // the difference from the one before. The world is left at the last time, and callers go
        // on from there.
        float now = 0;
        for (const auto& [at, value] : expected) {
            world.Play(at - now);
            now = at;
            EXPECT_NEAR(read(), value, 2e-3f) << "at " << at;
        }
    }
};

} // namespace

TEST_F(SequenceTest, InsertsPlayAtTheirTimes)
{
    int called = 0;
    // The move fills 0 to 1 and the scale 0.5 to 1.5. The interval is added after the later of the
    // two ends, so the callback sits at 2, which is also the duration.
    Sequence sequence = Tween(piece)
                            .Sequence()
                            .Append(Tween(piece).LocalMoveX(1, 1).Ease(Ease::Linear))
                            .Insert(0.5f, Tween(piece).Scale(2, 1).Ease(Ease::Linear))
                            .AppendInterval(0.5f)
                            .AppendCallback([&called] { ++called; });
    EXPECT_FLOAT_EQ(sequence.Duration(), 2);
    ExpectAlong({{0.25f, 0.25f}, {0.75f, 0.75f}, {1.25f, 1}}, [this] { return piece.LocalPosition().x; });
    // At 1.25 the scale has run 0.75 of its second, from 1 towards 2.
    EXPECT_NEAR(piece.LocalScale().x, 1.75f, 2e-3f);
    world.Play(0.5f);
    EXPECT_EQ(piece.LocalScale(), Vec3(2));
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(sequence.IsActive());
    world.Play(0.3f);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(sequence.IsActive());
}

// A landing: a rebound and the way back on one property, the second taking its start where the first ended.
TEST_F(SequenceTest, OneValueHandsOverBetweenTweens)
{
    // Join starts together with the tween inserted just before it, at 0.2. Prepend then shifts the
    // whole line by its own 0.5, so y falls from 0.5 to 0.7 and climbs from 0.7 to 0.9.
    Tween(piece)
        .Sequence()
        .Insert(0, Tween(piece).LocalMoveY(-1, 0.2f).Ease(Ease::Linear))
        .Insert(0.2f, Tween(piece).LocalMoveY(0.5f, 0.2f).Ease(Ease::Linear))
        .Join(Tween(piece).ScaleX(1.5f, 0.2f).Ease(Ease::Linear))
        .Prepend(Tween(piece).LocalMoveX(2, 0.5f).Ease(Ease::Linear));
    // At 0.8 the second y tween is half way from -1 to 0.5, which is -0.25; had it taken its start
    // when it was built, it would begin at 0.
    ExpectAlong({{0.25f, 0}, {0.6f, -0.5f}, {0.8f, -0.25f}, {1, 0.5f}}, [this] { return piece.LocalPosition().y; });
    EXPECT_EQ(piece.LocalPosition().x, 2);
    EXPECT_EQ(piece.LocalScale().x, 1.5f);
}

TEST_F(SequenceTest, LoopsRestartOrComeBack)
{
    // A hop in place, again and again.
    piece.SetLocalPosition({3, 1, 0});
    // One round lasts 0.5 + 0.3 + 0.1 = 0.9 seconds, with the tops of the hops at 0.25 and 0.65.
    // The fourth round therefore peaks at 3 * 0.9 + 0.25.
    Sequence hop = Tween(piece)
                       .Sequence()
                       .Append(Tween(piece).LocalJump({3, 1, 0}, 0.1f, 1, 0.5f))
                       .Append(Tween(piece).LocalJump({3, 1, 0}, 0.05f, 1, 0.3f))
                       .AppendInterval(0.1f);
    hop.Loops(INFINITE_LOOPS);
    ExpectAlong({{0.25f, 1.1f}, {0.65f, 1.05f}, {0.85f, 1}, {3 * 0.9f + 0.25f, 1.1f}},
                [this] { return piece.LocalPosition().y; });
    hop.Kill();
    // Killing the sequence leaves none of its children counted on the piece.
    EXPECT_EQ(Tweens::Count(piece), 0);

    Object& other = Object::Create("other");
    Tween(other).Sequence().Append(Tween(other).LocalMoveX(1, 1).Ease(Ease::Linear)).Loops(2, LoopType::Yoyo);
    float now = 0;
    for (const auto& [at, x] : {std::pair{0.5f, 0.5f}, {1.25f, 0.75f}, {1.75f, 0.25f}, {2.5f, 0.0f}}) {
        world.Play(at - now);
        now = at;
        EXPECT_NEAR(other.LocalPosition().x, x, 2e-3f) << at;
    }
}

TEST_F(SequenceTest, AnEaseShapesTheWholeTimeLine)
{
    Tween(piece)
        .Sequence()
        .Append(Tween(piece).LocalMoveX(1, 0.5f).Ease(Ease::Linear))
        .Append(Tween(piece).LocalMoveX(2, 0.5f).Ease(Ease::Linear))
        .Ease(Ease::InQuad);
    // InQuad turns 0.5 into 0.25 of the line, half of the first move. It turns 0.75 into 0.5625,
    // an eighth of the way into the second, so x is 1.125.
    ExpectAlong({{0.5f, 0.5f}, {0.75f, 1.125f}}, [this] { return piece.LocalPosition().x; });
}

TEST_F(SequenceTest, KillAndCompleteReachTheChildren)
{
    for (const bool complete : {false, true}) {
        piece.SetLocalPosition({0, 0, 0});
        int childDone = 0;
        int sequenceDone = 0;
        int called = 0;
        Sequence sequence = Tween(piece)
                                .Sequence()
                                .Append(Tween(piece).LocalMoveX(1, 1).OnComplete([&childDone] { ++childDone; }))
                                .InsertCallback(1.5f, [&called] { ++called; })
                                .Append(Tween(piece).LocalMoveY(1, 1));
        sequence.OnComplete([&sequenceDone] { ++sequenceDone; });
        world.Play(0.5f);
        sequence.Kill(complete);
        EXPECT_FALSE(sequence.IsActive());
        // Playing on well past the end shows that a killed sequence calls nothing later and a
        // completed one calls nothing twice.
        world.Play(2);
        EXPECT_EQ(childDone, complete ? 1 : 0) << complete;
        EXPECT_EQ(called, complete ? 1 : 0) << complete;
        EXPECT_EQ(sequenceDone, complete ? 1 : 0) << complete;
        EXPECT_EQ(piece.LocalPosition().y, complete ? 1 : 0) << complete;
    }
}

TEST_F(SequenceTest, ASequenceGoesOnWithoutAChildWhoseTargetIsGone)
{
    Object& doomed = Object::Create("doomed");
    int done = 0;
    Tween(piece)
        .Sequence()
        .Append(Tween(doomed).LocalMoveX(1, 1))
        .Join(Tween(piece).LocalMoveX(1, 1).Ease(Ease::Linear))
        .OnComplete([&done] { ++done; });
    doomed.Destroy();
    world.Play(1.1f);
    EXPECT_EQ(piece.LocalPosition().x, 1);
    EXPECT_EQ(done, 1);

    // The sequence itself belongs to its owner.
    Object& owner = Object::Create("owner");
    // The child moves the piece, which lives on, but the sequence was made for the owner and goes
    // with it, without calling OnKill.
    TweenHandle owned = Tween(owner).Sequence().Append(Tween(piece).LocalMoveY(1, 1)).OnKill([&done] { ++done; });
    owner.Destroy();
    world.Play(0.2f);
    EXPECT_FALSE(owned.IsActive());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, SequencesNest)
{
    int loops = 0;
    Sequence inner =
        Tween(piece).Sequence().Append(Tween(piece).LocalMoveX(1, 0.5f).Ease(Ease::Linear)).AppendCallback([&loops] {
            ++loops;
        });
    Tween(piece)
        .Sequence()
        .Append(inner)
        .Append(Tween(piece).LocalMoveY(1, 0.5f).Ease(Ease::Linear))
        .Loops(2, LoopType::Restart);
    // The outer round lasts one second, so 1.25 is a quarter second into the second round and x is
    // half way again.
    ExpectAlong({{0.25f, 0.5f}, {0.75f, 1}, {1.25f, 0.5f}}, [this] { return piece.LocalPosition().x; });
    EXPECT_NEAR(piece.LocalPosition().y, 0, 1e-3f); // the second loop began from the start
    world.Play(1);
    EXPECT_EQ(piece.LocalPosition(), Vec3(1, 1, 0));
    // The callback inside the inner sequence runs once for each outer round.
    EXPECT_EQ(loops, 2);
}
