/*
 * Writes two small atlases into a temporary folder and checks how the icon table finds sprites in
 * them by category and name. The order of the setup matters: the files come first, then the sprite
 * folder is pointed at them, then the table is told which atlas serves which category. The tests
 * compare sprite addresses, which shows whether two lookups end at the same sprite.
 */
#include "engine/render/Atlas.h"
#include "engine/scene/Object.h"
#include "framework/tables/IconTable.h"
#include "support/engine/PlatformTwins.h"
#include "support/engine/TestWorld.h"
#include "support/engine/render/FakeRenderDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace ZorvFrame {
namespace {

// A 200 x 100 page, black, one bit a pixel.
constexpr std::array<uint8_t, 82> PAGE_PNG = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0xc8, 0x00, 0x00, 0x00, 0x64, 0x01, 0x00, 0x00, 0x00, 0x00, 0xeb, 0xfd, 0x42, 0xa6, 0x00,
    0x00, 0x00, 0x19, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0xed, 0xc1, 0x81, 0x00, 0x00, 0x00, 0x00, 0xc3,
    0xa0, 0xf9, 0x53, 0x1f, 0xe0, 0x0a, 0x55, 0x01, 0x00, 0xc0, 0x1b, 0x0a, 0x28, 0x00, 0x01, 0xe7, 0x86,
    0x3b, 0x29, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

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
        // Both atlases have a "coin", so a lookup that ignored the category would return the wrong
        // sprite.
        Write("icons", R"({"scale": 1, "pages": ["icons-0.png"], "sprites": {
            "coin": {"page": 0, "rect": [0, 0, 50, 50]}, "heart": {"page": 0, "rect": [50, 0, 50, 50]}}})");
        Write("shop", R"({"scale": 1, "pages": ["shop-0.png"], "sprites": {
            "coin": {"page": 0, "rect": [100, 0, 100, 100]}}})");
        Engine::Sprites::SetFolder(folder.Path());
        icons = &Engine::Object::Create("icons").AddComponent<IconTable>();
        // The Ship category is left without an atlas, which the test uses for a lookup that gives
        // null.
        icons->SetAtlasInfos({{IconTable::Category::Icon, "icons"}, {IconTable::Category::Shop, "shop"}});
    }
    // Sprites are reached through static calls and would otherwise stay loaded after the test. A
    // destructor's body runs before the members are destroyed, so the device and the world still
    // exist here.
    ~Fixture() { Engine::Sprites::UnloadAll(); }

    // Writes the description and its page image. Each stream is a temporary that closes at the end
    // of its statement, so both files are complete before anything reads them. Binary mode keeps
    // the image bytes from being changed as line ends.
    void Write(const std::string& name, const std::string& json)
    {
        std::ofstream(folder / "Atlas" / (name + ".json")) << json;
        std::ofstream(folder / "Atlas" / (name + "-0.png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(PAGE_PNG.data()), PAGE_PNG.size());
    }
};

TEST(IconTable, LooksIconsUpByLowerCaseNameOncePerCategory)
{
    Fixture f;
    const Engine::Sprite* coin = f.icons->GetIcon("Coin", IconTable::Category::Icon);
    ASSERT_NE(coin, nullptr);
    // The table hands out the very sprite that the atlas holds, not a copy.
    EXPECT_EQ(coin, Engine::Sprites::Find("icons/coin"));
    EXPECT_EQ(f.icons->GetIcon("coin", IconTable::Category::Icon), coin);
    EXPECT_EQ(f.icons->GetIcon("COIN", IconTable::Category::Icon), coin);

    const Engine::Sprite* shopCoin = f.icons->GetIcon("coin", IconTable::Category::Shop);
    EXPECT_EQ(shopCoin, Engine::Sprites::Find("shop/coin"));
    EXPECT_NE(shopCoin, coin);

    // No atlas for the category: none. No such icon: the plain square, remembered like any other.
    EXPECT_EQ(f.icons->GetIcon("coin", IconTable::Category::Ship), nullptr);
    // Asked for with a capital first and in lower case below; both give the same default sprite.
    const Engine::Sprite* missing = f.icons->GetIcon("Crown", IconTable::Category::Icon);
    EXPECT_EQ(missing, &f.icons->DefaultSprite());
    EXPECT_EQ(missing->texture, nullptr);
    EXPECT_EQ(missing->size, Engine::Vec2(2, 2));
    EXPECT_EQ(missing->pivot, Engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(f.icons->GetIcon("crown", IconTable::Category::Icon), missing);

    // After the lookups above, calling Initialize by hand is refused with an exception.
    EXPECT_THROW(f.icons->Initialize(), std::logic_error);
}

} // namespace
} // namespace ZorvFrame
