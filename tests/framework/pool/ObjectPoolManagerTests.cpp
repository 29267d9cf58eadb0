/*
 * Checks the object pool and the effect players that give their own objects back to it. Objects
 * are taken and returned through static calls, and the first request creates the manager. A
 * returned object is deactivated and kept for the next request for the same template, so the tests
 * compare pointers, names and counts to tell a reused instance from a new one. The player tests
 * also move simulated time on to see when an effect ends.
 */
#include "engine/fx/ParticleSystem.h"
#include "framework/pool/EffectPlayers.h"
#include "framework/pool/ObjectPoolManager.h"
#include "framework/pool/VfxPlayer.h"
#include "support/engine/PlatformTwins.h"
#include "support/engine/TestWorld.h"
#include "support/framework/LogLines.h"

#include <gtest/gtest.h>

namespace ZorvFrame {
namespace {

using Engine::Object;
using Engine::Vec3;

struct Fixture {
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    // An instance is built by running the function on its root. The template's address is what the
    // tests use both to take instances and to look up their cache.
    Engine::CodeTemplate piece{"Piece", [](Object& root) { Object::Create("Body", &root); }};
};

TEST(ObjectPool, TheManagerIsMadeOnFirstUse)
{
    Fixture f;
    Object& plain = Object::Create("plain");
    ObjectPoolManager::DestroyWithPool(&plain); // no manager yet: nothing happens
    EXPECT_FALSE(plain.IsDestroying());
    // Giving something back does not count as first use, so there is still no manager.
    EXPECT_FALSE(ObjectPoolManager::IsValidInstance());

    Object* instance = ObjectPoolManager::InstantiateWithPool(&f.piece);
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(f.world->FindRoot(ObjectPoolManager::OBJECT_NAME), nullptr);
    EXPECT_EQ(ObjectPoolManager::InstantiateWithPool(nullptr), nullptr);
}

TEST(ObjectPool, InstancesAreNamedInCreationOrderAndReusedLastInFirstOut)
{
    Fixture f;
    Object* first = ObjectPoolManager::InstantiateWithPool(&f.piece);
    Object* second = ObjectPoolManager::InstantiateWithPool(&f.piece);
    EXPECT_EQ(first->Name(), "Piece_0");
    EXPECT_EQ(second->Name(), "Piece_1");
    ASSERT_NE(first->Find("Body"), nullptr);

    // Any scale other than 1 will do here; it makes the reset on giving back visible.
    first->SetLocalScale(3);
    ObjectPoolManager::DestroyWithPool(first);
    EXPECT_FALSE(first->ActiveSelf());
    Object* again = ObjectPoolManager::InstantiateWithPool(&f.piece, Vec3(4, 5, 0), 90);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->ActiveInHierarchy());
    EXPECT_EQ(again->Position(), Vec3(4, 5, 0));
    EXPECT_FLOAT_EQ(again->Rotation(), 90);
    EXPECT_EQ(again->LocalScale(), Vec3(1)) << "giving back resets the scale";
    // Both count as used: the second was never given back, and the first was taken again.
    EXPECT_EQ(ObjectPoolManager::Instance()->FindCache(&f.piece)->UsedCount(), 2u);
}

TEST(ObjectPool, AnObjectThePoolDidNotHandOutIsReportedAndDestroyed)
{
    Fixture f;
    // Needed here, because without a manager the return does nothing, as the first test shows.
    ObjectPoolManager::CreateInstance();
    Object& stranger = Object::Create("Stranger");
    // The reference must not be used once the object is destroyed, so the test asks this handle
    // instead.
    const Engine::Handle<Object> handle(stranger);
    ObjectPoolManager::DestroyWithPool(&stranger);
    f.world.Frame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(Testing::Messages(f.twins.Console()).back(), "Not managed object - Stranger");
}

TEST(ObjectPool, AnInstanceGivenBackTwiceIsNeverHandedOutAgain)
{
    Fixture f;
    Object* instance = ObjectPoolManager::InstantiateWithPool(&f.piece);
    ObjectPoolManager::DestroyWithPool(instance);
    ObjectPoolManager::DestroyWithPool(instance);
    f.world.Frame();
    Object* next = ObjectPoolManager::InstantiateWithPool(&f.piece);
    ASSERT_NE(next, nullptr);
    // The name shows that a new instance was made. Piece_0 would mean that the object returned
    // twice was still waiting in the pool.
    EXPECT_EQ(next->Name(), "Piece_1");
}

TEST(ObjectPool, PreInstantiatedTemplatesStartWithOneIdleInstance)
{
    Fixture f;
    Object& root = Object::Create("scene");
    // Here the manager is an ordinary component set up by hand. The list of templates is set
    // before OnInitialize, and after that call one instance is idle and none is in use.
    ObjectPoolManager& manager = root.AddComponent<ObjectPoolManager>();
    manager.SetPreInstantiates({&f.piece});
    manager.OnInitialize();
    const ObjectCache* cache = manager.FindCache(&f.piece);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->AvailableCount(), 1u);
    EXPECT_EQ(cache->UsedCount(), 0u);
}

} // namespace
} // namespace ZorvFrame

namespace ZorvFrame {
namespace {

TEST(VfxPlayer, GivesItsObjectBackWhenItsLifetimeIsOver)
{
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    Engine::CodeTemplate spark{"Spark", [](Object& root) { root.AddComponent<VfxPlayer>().SetDuration(0.5f); }};

    VfxPlayer* player = ObjectPoolManager::InstantiateVfx(&spark, Vec3(1, 2, 0), 2);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Owner().LocalScale(), Vec3(2));
    // Just short of the 0.5 s lifetime; the next 0.1 s brings it to 0.55 s and the object goes
    // back.
    world.Play(0.45f);
    EXPECT_TRUE(player->Owner().ActiveSelf());
    world.Play(0.1f);
    EXPECT_FALSE(player->Owner().ActiveSelf());

    // Taken again, it has its whole lifetime once more.
    VfxPlayer* again = ObjectPoolManager::InstantiateVfx(&spark, Vec3(0), 1);
    EXPECT_EQ(again, player);
    // If the clock had gone on from the first use, the effect would be over by now; 0.3 s into a
    // new lifetime it still runs.
    world.Play(0.3f);
    EXPECT_TRUE(again->Owner().ActiveSelf());
    // Ends the effect 0.2 s early, and the object is inactive at once, without another frame.
    again->Stop();
    EXPECT_FALSE(again->Owner().ActiveSelf());
}

} // namespace
} // namespace ZorvFrame

namespace ZorvFrame {
namespace {

TEST(ParticleSystemPlayer, LivesAsLongAsItsLongestSystem)
{
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    // The player is set to 0.5 s, but the particle system on its child lasts 1.2 s, so the two
    // possible ends are far apart.
    Engine::CodeTemplate juice{"Juice", [](Object& root) {
                                   auto& system = Object::Create("drops", &root).AddComponent<Engine::ParticleSystem>();
                                   system.Main().duration = 1.2f;
                                   system.Main().looping = false;
                                   root.AddComponent<ParticleSystemPlayer>().SetDuration(0.5f);
                               }};
    auto* player = ObjectPoolManager::InstantiateVfx<ParticleSystemPlayer>(&juice, Vec3(0));
    ASSERT_NE(player, nullptr);
    player->PlayWithColor({1, 0, 0, 1});
    // At 1.1 s the player's own 0.5 s are long over, so it is the 1.2 s of the system that keep
    // the object active. At 1.3 s both have passed.
    world.Play(1.1f);
    EXPECT_TRUE(player->Owner().ActiveSelf());
    world.Play(0.2f);
    EXPECT_FALSE(player->Owner().ActiveSelf());
}

} // namespace
} // namespace ZorvFrame
