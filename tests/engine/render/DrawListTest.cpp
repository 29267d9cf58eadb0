/*
 * Fills a DrawList with quads and raw triangles and checks how it sorts, batches, clips and
 * refuses them. The tests share one path: add items, call Build, then read Batches, Indices and
 * Vertices. Quads carry a letter in their red channel, so that a whole drawing order can be
 * compared as a short string. Clear starts the next round on a list that is used again, and the
 * last test counts allocations to show that the memory is kept from frame to frame.
 */
#include "engine/render/DrawList.h"

#include "engine/render/Texture.h"
#include "support/engine/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <new>
#include <string>

namespace Engine {
namespace {

class FakeTexture : public Texture {
public:
    explicit FakeTexture(std::string name) : Texture(std::move(name), 4, 4) {}
};

// Items refer to these by pointer, so they stand at namespace scope and outlive the lists of all
// tests.
const FakeTexture ATLAS("atlas");
const FakeTexture OTHER("other");

// An item of a test list: its name is a letter that its vertices carry in their red channel.
struct Entry {
    char name;
    // Its members are, in the order the cases fill them, camera, layer, order within the layer and
    // depth: {0, 1, 0, 10} is camera 0, layer 1, order 0, depth 10. Members left out take their
    // defaults.
    SortKey key;
    const Texture* texture = &ATLAS;
    BlendMode blend = BlendMode::Alpha;
};

void AddNamed(DrawList& list, char name, const SortKey& key, const Texture* texture, BlendMode blend)
{
    // The positions stay at their defaults, because only the red channel is read back.
    Vertex corners[4];
    for (Vertex& corner : corners)
        corner.r = static_cast<uint8_t>(name);
    list.AddQuad(key, texture, blend, corners);
}

// The names in the order drawn, with a bar between batches: "ab|c".
std::string Drawn(const DrawList& list)
{
    std::string drawn;
    for (const DrawList::Batch& batch : list.Batches()) {
        if (!drawn.empty())
            drawn += '|';
        // A quad has six indices, so a step of 6 lands on the first index of each quad: a batch
        // with firstIndex 6 and indexCount 12 is read at 6 and 12. A list with other shapes in it
        // would be misread.
        for (uint32_t index = batch.firstIndex; index < batch.firstIndex + batch.indexCount; index += 6)
            drawn += static_cast<char>(list.Vertices()[list.Indices()[index]].r);
    }
    return drawn;
}

// A plain-colour quad is made of vertices whose texture coordinates nobody sets; they must still be numbers
// that a device takes, never what the memory held before.
TEST(DrawList, AVertexStartsAtTheOriginOfTheScreenAndItsTexture)
{
    alignas(Vertex) unsigned char storage[sizeof(Vertex)];
    // As a float, four bytes of 0xFF are not a number and equal nothing, so a coordinate without
    // an initial value would fail the comparisons below.
    std::memset(storage, 0xFF, sizeof storage);
    // Without parentheses after the type nothing is zeroed beforehand, so the zeros must come from
    // Vertex itself.
    const Vertex* vertex = new (storage) Vertex;
    EXPECT_EQ(vertex->position, Vec2(0));
    EXPECT_EQ(vertex->uv, Vec2(0));
    EXPECT_EQ(vertex->a, 255);
}

TEST(DrawList, SortsAndBatches)
{
    const auto ALPHA = BlendMode::Alpha;
    const auto ADD = BlendMode::Additive;
    // Each row gives the items in the order added and the string expected from Drawn. Only
    // neighbours in the sorted order share a batch: in "textures apart" a and c both use ATLAS,
    // but b with OTHER lies on the layer between them, which gives "a|b|c".
    const struct {
        const char* what;
        std::vector<Entry> entries;
        const char* drawn;
    } cases[] = {
        {"layers", {{'a', {0, 1}}, {'b', {0, 0}}, {'c', {0, 2}}}, "bac"},
        {"order within a layer", {{'a', {0, 0, 2}}, {'b', {0, 0, 1}}, {'c', {0, 0, 1}}}, "bca"},
        {"farther first", {{'a', {0, 0, 0, 0}}, {'b', {0, 0, 0, 5}}, {'c', {0, 0, 0, -1}}}, "bac"},
        {"the camera before all", {{'a', {1, 0}}, {'b', {0, 9, 9, 9}}}, "ba"},
        {"equals as added", {{'a', {}}, {'b', {}}, {'c', {}}, {'d', {}}, {'e', {}}}, "abcde"},
        {"a layer before a nearer depth", {{'a', {0, 1, 0, 10}}, {'b', {0, 0, 0, -10}}}, "ba"},
        {"one texture, one batch", {{'a', {0, 2}}, {'b', {0, 0}}, {'c', {0, 1}}}, "bca"},
        {"textures apart", {{'a', {0, 0}, &ATLAS}, {'b', {0, 1}, &OTHER}, {'c', {0, 2}, &ATLAS}}, "a|b|c"},
        {"textures sorted together",
         {{'a', {0, 0}, &ATLAS}, {'b', {0, 1}, &OTHER}, {'c', {0, 0}, &ATLAS}, {'d', {0, 1}, &OTHER}},
         "ac|bd"},
        {"blends apart",
         {{'a', {0, 0}, &ATLAS, ALPHA}, {'b', {0, 0}, &ATLAS, ADD}, {'c', {0, 0}, &ATLAS, ADD}},
         "a|bc"},
        {"plain colour merges", {{'a', {}, nullptr}, {'b', {}, nullptr}, {'c', {}, &ATLAS}}, "ab|c"},
        {"cameras merge when nothing differs", {{'a', {1, 0}}, {'b', {0, 0}}}, "ba"},
        {"a depth that is not a number counts as 0",
         {{'a', {0, 0, 0, 1}}, {'b', {0, 0, 0, NAN}}, {'c', {0, 0, 0, -1}}},
         "abc"},
    };
    // One list serves all rows, so a Clear that left an item or a batch behind would spoil the
    // next row.
    DrawList list;
    for (const auto& [what, entries, drawn] : cases) {
        list.Clear();
        for (const Entry& entry : entries)
            AddNamed(list, entry.name, entry.key, entry.texture, entry.blend);
        list.Build();
        EXPECT_EQ(Drawn(list), drawn) << what;
        EXPECT_EQ(list.ItemCount(), entries.size()) << what;
    }
}

TEST(DrawList, KeepsTheTrianglesOfEachItem)
{
    DrawList list;
    Vertex triangle[3];
    triangle[0].position = {1, 1};
    triangle[1].position = {2, 1};
    triangle[2].position = {2, 2};
    const uint16_t indices[] = {0, 1, 2};
    AddNamed(list, 'q', {0, 1}, nullptr, BlendMode::Alpha);
    // Added second but on layer 0, below the quad's layer 1, so the order drawn is the reverse of
    // the order added.
    list.Add({0, 0}, nullptr, BlendMode::Alpha, triangle, indices);
    list.Build();

    ASSERT_EQ(list.Batches().size(), 1u);
    const DrawList::Batch& batch = list.Batches()[0];
    // Three indices of the triangle and six of the quad; both have no texture and the same blend,
    // so they share the batch.
    ASSERT_EQ(batch.indexCount, 9u);
    // The triangle sorts first, and its indices point past the quad's four vertices.
    EXPECT_EQ(list.Indices()[0], 4);
    // The triangle's own index 2 is moved by 4 and reads vertex 6, its third corner.
    EXPECT_EQ(list.Vertices()[list.Indices()[2]].position, Vec2(2, 2));
    // Sorting moves indices but not vertices: the quad's six now stand at 3 to 8 and still name
    // its vertices 0 to 3.
    EXPECT_EQ(list.Indices()[3], 0);
    EXPECT_EQ(list.Indices()[8], 3);
}

TEST(DrawList, DropsItemsThatCannotBeDrawn)
{
    DrawList list;
    Vertex vertices[3];
    // Three vertices allow indices 0 to 2, so the 3 makes the whole item go, not just one corner
    // of it.
    const uint16_t outside[] = {0, 1, 3};
    // Four indices are one whole triangle and one left over. Without vertices even the whole one
    // points nowhere and the item is dropped; with three vertices it stays.
    const uint16_t partial[] = {0, 1, 2, 0};
    list.Add({}, nullptr, BlendMode::Alpha, vertices, outside);
    list.Add({}, nullptr, BlendMode::Alpha, {}, partial);
    list.Add({}, nullptr, BlendMode::Alpha, vertices, partial);
    list.Build();
    EXPECT_EQ(list.ItemCount(), 1u);
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].indexCount, 3u) << "the incomplete triangle at the end is left out";
}

TEST(DrawList, ClipsToTheStack)
{
    DrawList list;
    const ClipRect outer{10, 10, 100, 100};
    AddNamed(list, 'a', {}, &ATLAS, BlendMode::Alpha);
    list.PushClip(outer);
    AddNamed(list, 'b', {}, &ATLAS, BlendMode::Alpha);
    // The outer clip spans 10 to 110 both ways. This one spans 50 to 150 across and 0 to 30 down,
    // so what remains is 50 to 110 by 10 to 30, or {50, 10, 60, 20}.
    list.PushClip({50, 0, 100, 30});
    AddNamed(list, 'c', {}, &ATLAS, BlendMode::Alpha);
    // A default rectangle means no clip of its own, so d keeps the clip around it and joins the
    // batch of c. It still needs its own PopClip.
    list.PushClip({});
    AddNamed(list, 'd', {}, &ATLAS, BlendMode::Alpha);
    list.PopClip();
    list.PopClip();
    // Lies wholly outside the outer clip, so nothing is left of the intersection and x is dropped.
    list.PushClip({200, 200, 10, 10});
    AddNamed(list, 'x', {}, &ATLAS, BlendMode::Alpha);
    list.PopClip();
    // Inside the outer clip but with no width, which also shows nothing, unlike the default
    // rectangle above.
    list.PushClip({60, 60, 0, 40});
    AddNamed(list, 'y', {}, &ATLAS, BlendMode::Alpha);
    list.PopClip();
    // Negative sizes reach back from the corner: 110 - 60 = 50 and 110 - 20 = 90, which gives {50,
    // 90, 60, 20}.
    list.PushClip({110, 110, -60, -20});
    AddNamed(list, 'e', {}, &ATLAS, BlendMode::Alpha);
    list.PopClip();
    AddNamed(list, 'f', {}, &ATLAS, BlendMode::Alpha);
    list.PopClip();
    AddNamed(list, 'g', {}, &ATLAS, BlendMode::Alpha);
    list.Build();

    EXPECT_EQ(Drawn(list), "a|b|cd|e|f|g") << "a clip that shows nothing drops what is added inside it";
    const std::span<const DrawList::Batch> batches = list.Batches();
    ASSERT_EQ(batches.size(), 6u);
    EXPECT_TRUE(batches[0].clip.IsNone());
    EXPECT_EQ(batches[1].clip, outer);
    EXPECT_EQ(batches[2].clip, (ClipRect{50, 10, 60, 20})) << "intersected with the clip around it";
    EXPECT_EQ(batches[3].clip, (ClipRect{50, 90, 60, 20})) << "a rectangle given from its far corner";
    EXPECT_EQ(batches[4].clip, outer);
    EXPECT_TRUE(batches[5].clip.IsNone());
    EXPECT_TRUE(list.CurrentClip().IsNone());
}

TEST(DrawList, AllocatesNothingOnceWarm)
{
    DrawList list;
    auto frame = [&list](int count) {
        list.Clear();
        list.PushClip({0, 0, 500, 500});
        for (int item = 0; item < count; ++item) {
            // Mixes three layers, seven depths, two textures and two blends, so that Build has
            // real sorting and splitting to do.
            AddNamed(list, 'a', {0, item % 3, 0, static_cast<float>(item % 7)}, item % 2 ? &ATLAS : &OTHER,
                     item % 5 ? BlendMode::Alpha : BlendMode::Additive);
        }
        list.PopClip();
        list.Build();
    };
    // These frames let the list grow to its working size before the counting starts.
    frame(1000);
    frame(1000);
    const Testing::AllocationScope warm;
    frame(1000);
    frame(800);
    EXPECT_EQ(warm.Allocations(), 0u);
    EXPECT_EQ(list.ItemCount(), 800u);

    const Testing::AllocationScope growing;
    // Also shows that the counter notices growth, without which the zero above would prove little.
    frame(3000);
    EXPECT_GT(growing.Allocations(), 0u) << "a larger frame than ever before grows the list";
}

} // namespace
} // namespace Engine
