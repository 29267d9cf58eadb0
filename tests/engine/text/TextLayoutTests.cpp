/*
 * Checks how text is shaped, wrapped, shrunk, aligned and drawn into a picture, and how the cache
 * keeps the results. TextLayout::Shape takes text, style, language tag and box and yields metrics,
 * and Rasterize turns that layout into RGBA pixels. TextCache sits on top and shapes a text only
 * when it does not hold that combination. The cache and the shape counter are shared by the whole
 * process, so the cache tests clear the one and compare differences of the other.
 */
#include "engine/text/TextCache.h"
#include "engine/text/TextLayout.h"
#include "support/engine/render/FakeRenderDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Engine {
namespace {

// No outline, so the measured sizes come from the letters alone. Wrapping and shrinking keep their
// defaults, and tests that would be disturbed by one turn it off.
TextStyle Plain(float size = 48)
{
    TextStyle style;
    style.size = size;
    style.outlineWidth = 0;
    return style;
}

TEST(TextLayout, EveryLanguageShapesWithoutAMissingGlyph)
{
    const struct {
        const char* tag;
        const char* nativeName;
        const char* sentence;
    } cases[] = {
        {"en", "English", "Level cleared! You earned 1,250 coins."},
        {"fr", "Français", "Niveau terminé ! Vous gagnez 1 250 pièces."},
        {"de", "Deutsch", "Level geschafft! Du erhältst 1.250 Münzen."},
        {"id", "Indonesian", "Level selesai! Kamu mendapat 1.250 koin."},
        {"it", "Italiano", "Livello superato! Hai guadagnato 1.250 monete."},
        {"ja", "日本語", "レベルクリア！コインを1,250枚ゲットしました。"},
        {"ko", "한국어", "레벨 클리어! 코인 1,250개를 얻었습니다."},
        {"pt", "Português", "Nível concluído! Você ganhou 1.250 moedas."},
        {"ru", "Русский", "Уровень пройден! Вы получили 1 250 монет."},
        {"es", "Español", "¡Nivel superado! Has ganado 1.250 monedas."},
        {"th", "ภาษาไทย", "ผ่านด่านแล้ว! คุณได้รับ 1,250 เหรียญ"},
        {"tr", "Türkçe", "Bölüm geçildi! 1.250 altın kazandın. İyi şanslar!"},
        {"vi", "Tiếng Việt", "Hoàn thành màn chơi! Bạn nhận được 1.250 đồng xu."},
        {"zh-Hans", "簡體字", "过关了！你获得了1,250枚金币。"},
        {"zh-Hant", "繁體字", "過關了！你獲得了1,250枚金幣。"},
    };
    for (const auto& [tag, nativeName, sentence] : cases) {
        for (const char* text : {nativeName, sentence}) {
            // The empty box sets no limit, so nothing here wraps or shrinks.
            const TextLayout layout = TextLayout::Shape(text, Plain(), tag, {});
            EXPECT_EQ(layout.Metrics().unknownGlyphs, 0) << tag << ": " << text;
            EXPECT_GT(layout.Metrics().textSize.x, 0) << tag;
        }
    }
    // A letter that no face has is counted, so the check above can fail.
    EXPECT_GT(TextLayout::Shape("\U000F0000", Plain(), "en", {}).Metrics().unknownGlyphs, 0);
}

// The same Han characters take the forms of the language they are shaped for.
TEST(TextLayout, HanCharactersTakeTheirLanguagesForms)
{
    // Shapes afresh on each call without going through the cache, so equal pictures mean equal
    // shaping.
    const auto picture = [](const char* tag) { return TextLayout::Shape("直骨", Plain(64), tag, {}).Rasterize(); };
    const Image japanese = picture("ja");
    const Image simplified = picture("zh-Hans");
    const Image traditional = picture("zh-Hant");
    // The same tag twice gives the same pixels, so the differences below come from the language.
    EXPECT_EQ(picture("ja").pixels, japanese.pixels);
    // Vectors of different length are unequal anyway. With equal sizes asserted first, the
    // comparisons below are about the letter forms.
    ASSERT_EQ(japanese.pixels.size(), simplified.pixels.size());
    ASSERT_EQ(simplified.pixels.size(), traditional.pixels.size());
    EXPECT_NE(japanese.pixels, simplified.pixels);
    EXPECT_NE(japanese.pixels, traditional.pixels);
    EXPECT_NE(simplified.pixels, traditional.pixels);
}

TEST(TextLayout, ThaiAndJapaneseWrapInsideANarrowBox)
{
    const struct {
        const char* tag;
        const char* text;
    } cases[] = {
        {"th", "ยอดเยี่ยมมาก ผ่านด่านแล้ว ไปเล่นด่านต่อไปกันเถอะ"},
        {"ja", "レベルクリア！おめでとうございます。次のレベルに進みましょう。"},
        {"en", "Take a booster along and clear the level"},
    };
    TextStyle style = Plain(40);
    // Without shrinking the size has to stay at 40, so only line breaks can bring the text inside
    // the box.
    style.shrinkToFit = false;
    for (const auto& [tag, text] : cases) {
        const TextLayout wide = TextLayout::Shape(text, style, tag, {});
        // A height of 0 is no limit, which is why three or more lines still count as fitting.
        // Japanese and Thai write words without spaces between them, so breaking at spaces is not
        // enough to stay within 300.
        const TextLayout narrow = TextLayout::Shape(text, style, tag, {300, 0});
        EXPECT_EQ(wide.Metrics().lines, 1) << tag;
        EXPECT_GE(narrow.Metrics().lines, 3) << tag;
        EXPECT_LE(narrow.Metrics().textSize.x, 300) << tag;
        EXPECT_TRUE(narrow.Metrics().fits) << tag;
        EXPECT_EQ(narrow.Metrics().size, 40) << tag;
    }
}

TEST(TextLayout, ALongTextShrinksToFitAndReportsWhenItCannot)
{
    const TextStyle style = [] {
        TextStyle shrinking = Plain(60);
        // On a single line, only a smaller size between 60 and 20 can make a text fit.
        shrinking.wrap = false;
        shrinking.minSize = 20;
        return shrinking;
    }();
    const TextLayout shortText = TextLayout::Shape("Play", style, "en", {400, 80});
    EXPECT_EQ(shortText.Metrics().size, 60);
    EXPECT_TRUE(shortText.Metrics().fits);

    const TextLayout longText = TextLayout::Shape("Take a booster along", style, "en", {400, 80});
    EXPECT_TRUE(longText.Metrics().fits);
    EXPECT_LT(longText.Metrics().size, 60);
    EXPECT_GE(longText.Metrics().size, 20);
    EXPECT_LE(longText.Metrics().textSize.x, 400);
    // Half a pixel larger would not have fitted.
    TextStyle larger = style;
    larger.size = longText.Metrics().size + 1;
    // Keeps the size as given. With shrinking on, the layout would go back down and fit.
    larger.shrinkToFit = false;
    EXPECT_FALSE(TextLayout::Shape("Take a booster along", larger, "en", {400, 80}).Metrics().fits);

    // At the smallest size it still does not fit: it is reported and drawn whole, never cut.
    const TextLayout tooLong =
        TextLayout::Shape("Take a booster along, and another, and one more", style, "en", {200, 80});
    EXPECT_FALSE(tooLong.Metrics().fits);
    // Shrinking stops exactly at the minimum and goes no lower to make the text fit.
    EXPECT_EQ(tooLong.Metrics().size, 20);
    EXPECT_GT(tooLong.Metrics().imageSize.x, 200);
    EXPECT_EQ(tooLong.Rasterize().width, static_cast<int>(tooLong.Metrics().imageSize.x));

    // Wrapping lines count against the box's height.
    TextStyle wrapping = style;
    wrapping.wrap = true;
    const TextLayout wrapped =
        TextLayout::Shape("Take a booster along and clear the level", wrapping, "en", {300, 150});
    // Lines and size are settled together here: the text may take several lines, but their total
    // height must stay within 150 or the size goes down.
    EXPECT_TRUE(wrapped.Metrics().fits);
    EXPECT_LE(wrapped.Metrics().textSize.y, 150);
    EXPECT_GE(wrapped.Metrics().lines, 2);
}

// Straight alpha, so a pixel inside a letter has the fill's own colour.
TEST(TextLayout, ThePictureIsStraightRgbaWithTheOutlineUnderTheFill)
{
    TextStyle style = Plain(64);
    style.color = {1, 0.5f, 0, 1};
    style.outlineColor = {0, 0, 1, 1};
    const TextLayout plain = TextLayout::Shape("I", style, "en", {});
    style.outlineWidth = 6;
    const TextLayout outlined = TextLayout::Shape("I", style, "en", {});

    const Image plainImage = plain.Rasterize();
    const Image image = outlined.Rasterize();
    // An outline of 6 on both sides adds about 12 pixels. The test asks for 10, which leaves room
    // for rounding at the edges.
    EXPECT_GE(image.width, plainImage.width + 10);
    EXPECT_GE(image.height, plainImage.height + 10);
    // The outline grows outwards, so the picture starts further left while the letter stays where
    // it was.
    EXPECT_LT(outlined.Metrics().imageOffset.x, plain.Metrics().imageOffset.x);
    // Asserted because the loop below reads four bytes at each step.
    ASSERT_EQ(image.pixels.size(), static_cast<size_t>(image.width * image.height * 4));

    int fill = 0, outline = 0, faint = 0;
    for (size_t at = 0; at < image.pixels.size(); at += 4) {
        const uint8_t* pixel = &image.pixels[at];
        // A green of 0.5 is 127.5 in bytes, so a small range around it is accepted, while the
        // other channels must match exactly.
        if (pixel[3] == 255 && pixel[0] == 255 && pixel[1] >= 126 && pixel[1] <= 129 && pixel[2] == 0)
            ++fill;
        if (pixel[3] == 255 && pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 255)
            ++outline;
        // A soft edge keeps its colour; only its alpha is partial.
        if (pixel[3] > 0 && pixel[3] < 255 && pixel[2] < 250)
            ++faint;
    }
    EXPECT_GT(fill, 100);
    EXPECT_GT(outline, 100);
    // The outer edge belongs to the blue outline, so its blue stays near 255 at any alpha. If
    // colour were multiplied by alpha, a half-covered pixel would have a blue of about 128 and be
    // counted.
    EXPECT_EQ(faint, 0);
}

TEST(TextLayout, AlignmentPlacesThePictureInTheBox)
{
    TextStyle style = Plain(40);
    style.shrinkToFit = false;
    // Changes the shared style, but sets both alignments on every call, so nothing carries over
    // from the one before.
    const auto offset = [&](TextAlign align, TextVerticalAlign vertical) {
        style.align = align;
        style.verticalAlign = vertical;
        return TextLayout::Shape("Go", style, "en", {400, 200}).Metrics();
    };
    const TextMetrics left = offset(TextAlign::Left, TextVerticalAlign::Top);
    const TextMetrics centre = offset(TextAlign::Center, TextVerticalAlign::Middle);
    const TextMetrics right = offset(TextAlign::Right, TextVerticalAlign::Bottom);
    // The picture may start a little outside the box, so anything from -3 to 1 passes.
    EXPECT_NEAR(left.imageOffset.x, -1, 2);
    // Half of the 400 wide box; the vertical check below uses half of 200 in the same way.
    EXPECT_NEAR(centre.imageOffset.x + centre.imageSize.x / 2, 200, 2);
    EXPECT_NEAR(right.imageOffset.x + right.imageSize.x, 400, 3);
    EXPECT_LT(left.imageOffset.y, 2);
    EXPECT_NEAR(centre.imageOffset.y + centre.imageSize.y / 2, 100, 3);
    EXPECT_NEAR(right.imageOffset.y + right.imageSize.y, 200, 3);
}

TEST(TextCache, ATextIsShapedOnceAndTheCacheIsBounded)
{
    // Texts left by other tests would be found in the cache and spoil the counts below.
    TextCache::Clear();
    Testing::FakeRenderDevice device;
    const TextStyle style = Plain();
    const uint64_t before = TextLayout::ShapeCount();
    const auto first = TextCache::Get("1,250", style, "en", {});
    const auto again = TextCache::Get("1,250", style, "en", {});
    // Both calls return the same shared entry, not two equal ones.
    EXPECT_EQ(first, again);
    EXPECT_EQ(TextLayout::ShapeCount(), before + 1);
    ASSERT_TRUE(first->texture);
    EXPECT_EQ(first->texture->Width(), static_cast<int>(first->metrics.imageSize.x));
    // Once the texture exists, the entry no longer holds the pixels.
    EXPECT_TRUE(first->image.pixels.empty());

    // Another language, style or box is another text.
    TextCache::Get("1,250", style, "ja", {});
    TextCache::Get("1,250", Plain(50), "en", {});
    TextCache::Get("1,250", style, "en", {300, 0});
    // One shape for the first text and one for each of the three variants.
    EXPECT_EQ(TextLayout::ShapeCount(), before + 4);

    // A counter that changes every frame keeps the cache at its bound, and the texts still drawn live on.
    for (int value = 0; value < static_cast<int>(TextCache::MAX_TEXTS) + 100; ++value)
        TextCache::Get(std::to_string(value), style, "en", {});
    // The loop asks for 100 more texts than the cache may hold, so older entries have to go.
    EXPECT_EQ(TextCache::Count(), TextCache::MAX_TEXTS);
    // The entry has left the cache, but the pointer held here keeps it and its texture alive.
    EXPECT_TRUE(first->texture);
    TextCache::Get("1,250", style, "en", {});
    // Four from before, one for each number in the loop, and one more because "1,250" had been
    // dropped and is shaped again.
    EXPECT_EQ(TextLayout::ShapeCount(), before + 4 + TextCache::MAX_TEXTS + 100 + 1);
    // The cached textures were made with the device above, so they are let go before it ends.
    TextCache::Clear();
}

TEST(TextCache, WithoutADeviceThePictureIsKept)
{
    TextCache::Clear();
    // The case only holds while no device is current, so the test stops here if one still is.
    ASSERT_EQ(RenderDevice::Current(), nullptr);
    const auto rendered = TextCache::Get("Play", Plain(), "en", {});
    EXPECT_FALSE(rendered->texture);
    EXPECT_EQ(rendered->image.width, static_cast<int>(rendered->metrics.imageSize.x));
    // With no texture to hold them, the pixels stay in the entry and count towards the cache's
    // total.
    EXPECT_GT(TextCache::Pixels(), 0u);
    TextCache::Clear();
}

} // namespace
} // namespace Engine
