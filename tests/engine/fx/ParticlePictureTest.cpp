/*
 * Draws a burst made of two particle systems into an image in memory and judges the picture by
 * counting pixels. Both systems are set up while hidden, shown, run for a fifth of a second and
 * then rasterised one after the other into the same image. The checks are loose shares of the
 * area, so they describe how the burst looks and do not pin down single pixels. Random numbers are
 * seeded before the systems emit, which keeps the picture the same from run to run.
 */
#include "engine/fx/ParticleRandom.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "support/engine/EffectScene.h"
#include "support/engine/SoftRaster.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

constexpr int PICTURE = 540;

// Returns the system with its object still hidden. The caller finishes the settings and then shows
// the object, which starts the burst. With the rate at 0 the burst at time 0 is the whole
// emission, so count is the number of particles.
ParticleSystem& MakeBurst(const char* name, const Sprite& dot, int count)
{
    Object& object = Object::Create(name);
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    system.SetParticleSprite(&dot);
    system.Main().looping = false;
    system.Main().duration = 0.5f;
    system.Shape().kind = ParticleShapeKind::Circle;
    system.Shape().radius = 0.3f;
    system.Emission().rateOverTime = 0;
    system.Emission().bursts = {{0, count}};
    return system;
}

bool IsBackground(const Image& image, int x, int y, Color background)
{
    // Rows follow one another with four bytes a pixel: in a picture 540 wide, x 2 and y 1 lie at
    // (540 + 2) * 4 = 2168. x and y must lie inside the image. The alpha byte is not compared.
    const uint8_t* pixel = &image.pixels[static_cast<size_t>((y * image.width + x) * 4)];
    return pixel[0] == Vertex::Channel(background.r) && pixel[1] == Vertex::Channel(background.g) &&
           pixel[2] == Vertex::Channel(background.b);
}

} // namespace

// A strawberry's burst: juice thrown out and falling, and a flash of sparkles over it.
TEST(ParticlePicture, ABurstThrowsJuiceAroundThePiece)
{
    EngineTest::EffectScene scene;
    SeedParticleRandom(3);
    const EngineTest::ImageTexture dotTexture = EngineTest::ImageTexture::SoftDot(32);
    const Sprite dot{.name = "dot", .texture = &dotTexture, .uv = {{0, 0}, {1, 1}}, .size = {32, 32}};

    ParticleSystem& juice = MakeBurst("Juice", dot, 60);
    juice.Main().startLifetime = ParticleValue::Between(0.5f, 0.8f);
    juice.Main().startSpeed = ParticleValue::Between(2, 5);
    juice.Main().startSize = ParticleValue::Between(0.2f, 0.45f);
    juice.Main().startColor = ParticleColor::Between(Color{0.95f, 0.25f, 0.3f, 1}, Color{0.8f, 0.1f, 0.2f, 1});
    juice.Main().gravity = 8;
    juice.SizeOverLifetime() = Curve::Linear(1, 0.4f);
    // Opaque for the first 0.7 of the life. When the picture is taken a drop has lived at most 0.2
    // of 0.5 s, so the juice has not begun to fade.
    juice.ColorOverLifetime() = Gradient({{0, Color::WHITE}, {1, Color::WHITE}}, {{0, 1}, {0.7f, 1}, {1, 0}});
    juice.Owner().SetActive(true);

    ParticleSystem& sparkles = MakeBurst("Sparkles", dot, 30);
    sparkles.SetBlend(BlendMode::Additive);
    sparkles.Main().startLifetime = ParticleValue::Between(0.3f, 0.5f);
    sparkles.Main().startSpeed = ParticleValue::Between(1, 3);
    sparkles.Main().startSize = ParticleValue::Between(0.08f, 0.2f);
    sparkles.Main().startColor = Color{1, 0.95f, 0.7f, 1};
    sparkles.ColorOverLifetime() = Gradient::Between(Color::WHITE, Color::WHITE.WithAlpha(0));
    sparkles.Owner().SetActive(true);

    // 0.2 s, shorter than the shortest life of either system, 0.3 s, so no particle has died yet.
    scene.Frames(12, 1.0f / 60);

    const Color background{0.13f, 0.16f, 0.22f, 1};
    Image image = EngineTest::BlankImage(PICTURE, PICTURE, background);
    // The piece sits at the middle of the screen; the picture is the square around it.
    const Vec2 offset = Vec2(PICTURE / 2.0f) - scene.ToScreen({0, 0});
    // The order matters: the sparkles add their light to what is already there, so the juice has
    // to be in the image first.
    EngineTest::Rasterise(scene.Draw(juice), image, offset);
    EngineTest::Rasterise(scene.Draw(sparkles), image, offset);
    EngineTest::SavePictureIfAsked(image, "particle-burst");

    int covered = 0, left = 0, bright = 0, red = 0;
    for (int y = 0; y < PICTURE; ++y) {
        for (int x = 0; x < PICTURE; ++x) {
            if (IsBackground(image, x, y, background))
                continue;
            ++covered;
            left += x < PICTURE / 2 ? 1 : 0;
            const uint8_t* pixel = &image.pixels[static_cast<size_t>((y * PICTURE + x) * 4)];
            if (std::max({pixel[0], pixel[1], pixel[2]}) < 128)
                continue; // the soft rim of a drop, mostly background
            ++bright;
            // Red must lead both other channels by more than 40. Juice at about 242, 64, 77
            // passes; a bare sparkle at 255, 242, 179 does not, since its green is too close.
            red += pixel[0] > pixel[1] + 40 && pixel[0] > pixel[2] + 40 ? 1 : 0;
        }
    }
    const int area = PICTURE * PICTURE;
    // Of 291600 pixels, more than 5832 and fewer than 145800 must differ from the background.
    EXPECT_GT(covered, area / 50) << "the burst is seen";
    EXPECT_LT(covered, area / 2) << "and does not fill the picture";
    EXPECT_GT(bright, area / 200);
    EXPECT_GT(red, bright * 2 / 3) << "most of it is juice";
    // Between 0.3 and 0.7 of the covered pixels may lie in the left half, which leaves room for
    // chance but not for a burst to one side.
    EXPECT_NEAR(static_cast<float>(left) / static_cast<float>(covered), 0.5f, 0.2f) << "thrown all around";
    for (const auto& [x, y] : {std::pair{0, 0}, {PICTURE - 1, 0}, {0, PICTURE - 1}, {PICTURE - 1, PICTURE - 1}})
        EXPECT_TRUE(IsBackground(image, x, y, background)) << x << "," << y;
}
