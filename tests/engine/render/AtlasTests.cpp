/*
 * Tests loading a sprite atlas from its JSON description and page images, both directly and
 * through the shared sprite cache. Each test gets its own folder with one valid atlas, and a fake
 * device records page loads so that they can be counted. Cached sprites are named atlas/sprite:
 * the first lookup loads the atlas, which stays until it is unloaded.
 */
#include "engine/render/Atlas.h"
#include "support/engine/render/FakeRenderDevice.h"
#include "support/engine/render/PagePng.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>

namespace Engine {
namespace {

// Rects give x, y, width and height in page pixels. Red has size, pivot and border, while blue
// leaves them out to show the defaults.
constexpr const char* PIECES_JSON = R"({
  "scale": 2.0,
  "pages": ["pieces-0.png"],
  "sprites": {
    "red": {"page": 0, "rect": [0, 0, 100, 50], "size": [50, 25], "pivot": [0.5, 0.1], "border": [4, 3, 2, 1]},
    "blue": {"page": 0, "rect": [100, 50, 100, 50]}
  }
})";

class AtlasTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The test name and process id keep tests that run at the same time out of each other's
        // folders.
        m_folder =
            std::filesystem::temp_directory_path() /
            fmt::format("atlas-test-{}-{}", testing::UnitTest::GetInstance()->current_test_info()->name(), getpid());
        std::filesystem::create_directories(m_folder / "Atlas");
        Write("pieces.json", PIECES_JSON);
        std::ofstream(m_folder / "Atlas" / "pieces-0.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(Engine::Testing::PAGE_PNG.data()), Engine::Testing::PAGE_PNG.size());
        Sprites::SetFolder(m_folder);
    }
    void TearDown() override
    {
        // The cache outlives the test, so it is emptied while the device member still exists and
        // before the files go.
        Sprites::UnloadAll();
        std::filesystem::remove_all(m_folder);
    }
    void Write(const std::string& file, const std::string& text) { std::ofstream(m_folder / "Atlas" / file) << text; }

    Testing::FakeRenderDevice m_device;
    std::filesystem::path m_folder;
};

TEST_F(AtlasTest, ReadsSpritesAndPages)
{
    const auto atlas = Atlas::Load(m_folder, "pieces");
    EXPECT_EQ(atlas->Name(), "pieces");
    EXPECT_FLOAT_EQ(atlas->Scale(), 2);
    ASSERT_EQ(atlas->PageCount(), 1u);
    EXPECT_EQ(atlas->Page(0).Width(), 200);
    EXPECT_EQ(atlas->Page(0).Height(), 100);
    EXPECT_EQ(atlas->SpriteCount(), 2u);

    const Sprite* red = atlas->Find("red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->name, "red");
    EXPECT_EQ(red->texture, &atlas->Page(0));
    // On the 200 by 100 page, 100 by 50 pixels from the corner is half of each side.
    EXPECT_EQ(red->uv, (Rect{{0, 0}, {0.5f, 0.5f}}));
    EXPECT_EQ(red->size, Vec2(50, 25));
    EXPECT_EQ(red->pivot, Vec2(0.5f, 0.1f));
    EXPECT_EQ(red->border, glm::vec4(4, 3, 2, 1));
    EXPECT_TRUE(red->IsSliced());

    // Without a size the page pixels are divided by the scale; without a pivot or border the defaults hold.
    const Sprite* blue = atlas->Find("blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->uv, (Rect{{0.5f, 0.5f}, {1, 1}}));
    EXPECT_EQ(blue->size, Vec2(50, 25));
    EXPECT_EQ(blue->pivot, Vec2(0.5f));
    EXPECT_FALSE(blue->IsSliced());

    EXPECT_EQ(atlas->Find("green"), nullptr);
}

TEST_F(AtlasTest, CacheLoadsOnFirstUseAndUnloads)
{
    EXPECT_FALSE(Sprites::IsLoaded("pieces"));
    const Sprite* red = Sprites::Find("pieces/red");
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(Sprites::IsLoaded("pieces"));
    // Equal addresses show that both calls return the same cached sprite.
    EXPECT_EQ(&Sprites::Get("pieces/blue"), Sprites::Find("pieces/blue"));
    EXPECT_EQ(m_device.Loaded().size(), 1u) << "one atlas, one page, read once";

    Sprites::Unload("pieces");
    EXPECT_FALSE(Sprites::IsLoaded("pieces"));
    EXPECT_EQ(Sprites::LoadedCount(), 0u);
    // Finding the sprite again reloads the atlas, which raises the count of page loads from 1 to
    // 2.
    EXPECT_NE(Sprites::Find("pieces/red"), nullptr);
    EXPECT_EQ(m_device.Loaded().size(), 2u);
}

TEST_F(AtlasTest, UnknownNamesAreErrorsThatNameThem)
{
    EXPECT_EQ(Sprites::Find("pieces/green"), nullptr);
    EXPECT_EQ(Sprites::Find("nowhere/red"), nullptr);
    // A name without a slash has no atlas part and gives null, like an unknown one.
    EXPECT_EQ(Sprites::Find("red"), nullptr);
    for (const char* name : {"pieces/green", "nowhere/red"}) {
        try {
            Sprites::Get(name);
            ADD_FAILURE() << name << " was found";
        } catch (const UnknownSprite& error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(Sprites::Load("nowhere"), UnknownSprite);
    EXPECT_FALSE(Sprites::IsLoaded("nowhere"));
}

TEST_F(AtlasTest, BrokenFilesNameTheFileAndSprite)
{
    // The first case names page 1 where only page 0 exists, and the rect in the second runs from
    // 150 to 250 on a page 200 pixels wide.
    const struct {
        const char* json;
        const char* named;
    } cases[] = {
        {R"({"pages": ["pieces-0.png"], "sprites": {"red": {"page": 1, "rect": [0, 0, 1, 1]}}})", "\"red\""},
        {R"({"pages": ["pieces-0.png"], "sprites": {"red": {"page": 0, "rect": [150, 0, 100, 10]}}})", "\"red\""},
        {R"({"pages": ["pieces-0.png"], "sprites": {"red": {"page": 0, "rect": [0, 0, 1]}}})", "\"red\""},
        {R"({"pages": ["missing.png"], "sprites": {}})", "missing.png"},
        {R"({"pages": ["pieces-0.png"], "sprites": )", "broken.json"},
    };
    for (const auto& [json, named] : cases) {
        Write("broken.json", json);
        try {
            Atlas::Load(m_folder, "broken");
            ADD_FAILURE() << json << " loaded";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("broken.json"), std::string::npos) << message;
            EXPECT_NE(message.find(named), std::string::npos) << message;
        }
    }
    // The truncated text from the last case is still on disk. Find returns null for unknown names
    // but throws for an atlas it cannot read.
    EXPECT_THROW(Sprites::Find("broken/red"), std::runtime_error);
}

} // namespace
} // namespace Engine
