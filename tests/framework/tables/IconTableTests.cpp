#include "engine/render/Atlas.h"
#include "engine/scene/Object.h"
#include "framework/tables/IconTable.h"
#include "support/engine/PlatformTwins.h"
#include "support/engine/TestWorld.h"
#include "support/engine/render/FakeRenderDevice.h"
#include "support/engine/render/PagePng.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace ZorvFrame {
namespace {

// Two atlases: the general icons and the shop's.
struct Fixture {
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TemporaryFolder folder;
    Engine::Testing::FakeRenderDevice device;
    Engine::Testing::TestWorld world;
    IconTable* icons = nullptr;

    Fixture()
    {
        std::filesystem::create_directories(folder / "Atlas");
        Write("icons", R"({"scale": 1, "pages": ["icons-0.png"], "sprites": {
            "coin": {"page": 0, "rect": [0, 0, 50, 50]}, "heart": {"page": 0, "rect": [50, 0, 50, 50]}}})");
        Write("shop", R"({"scale": 1, "pages": ["shop-0.png"], "sprites": {
            "coin": {"page": 0, "rect": [100, 0, 100, 100]}}})");
        Engine::Sprites::SetFolder(folder.Path());
        icons = &Engine::Object::Create("icons").AddComponent<IconTable>();
        icons->SetAtlasInfos({{IconTable::Category::Icon, "icons"}, {IconTable::Category::Shop, "shop"}});
    }
    ~Fixture() { Engine::Sprites::UnloadAll(); }

    void Write(const std::string& name, const std::string& json)
    {
        std::ofstream(folder / "Atlas" / (name + ".json")) << json;
        std::ofstream(folder / "Atlas" / (name + "-0.png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(Engine::Testing::PAGE_PNG.data()), Engine::Testing::PAGE_PNG.size());
    }
};

TEST(IconTable, LooksIconsUpByLowerCaseNameOncePerCategory)
{
    Fixture f;
    const Engine::Sprite* coin = f.icons->GetIcon("Coin", IconTable::Category::Icon);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin, Engine::Sprites::Find("icons/coin"));
    EXPECT_EQ(f.icons->GetIcon("coin", IconTable::Category::Icon), coin);
    EXPECT_EQ(f.icons->GetIcon("COIN", IconTable::Category::Icon), coin);

    const Engine::Sprite* shopCoin = f.icons->GetIcon("coin", IconTable::Category::Shop);
    EXPECT_EQ(shopCoin, Engine::Sprites::Find("shop/coin"));
    EXPECT_NE(shopCoin, coin);

    // No atlas for the category: none. No such icon: the plain square, remembered like any other.
    EXPECT_EQ(f.icons->GetIcon("coin", IconTable::Category::Ship), nullptr);
    const Engine::Sprite* missing = f.icons->GetIcon("Crown", IconTable::Category::Icon);
    EXPECT_EQ(missing, &f.icons->DefaultSprite());
    EXPECT_EQ(missing->texture, nullptr);
    EXPECT_EQ(missing->size, Engine::Vec2(2, 2));
    EXPECT_EQ(missing->pivot, Engine::Vec2(1, 1));
    EXPECT_EQ(f.icons->GetIcon("crown", IconTable::Category::Icon), missing);
    // A remembered miss does not ask the atlas again, so it is not loaded back.
    Engine::Sprites::Unload("icons");
    EXPECT_EQ(f.icons->GetIcon("CROWN", IconTable::Category::Icon), missing);
    EXPECT_FALSE(Engine::Sprites::IsLoaded("icons"));

    EXPECT_THROW(f.icons->Initialize(), std::logic_error);
}

} // namespace
} // namespace ZorvFrame
