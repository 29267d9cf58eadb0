#pragma once

// What a frame draws, gathered from every renderer and then sorted and batched: consecutive items that share a
// texture, a blend mode and a clip become one call of the drawing device. Renderers add triangles in screen pixels
// (x right, y down), already coloured and placed; the list sorts by camera, sorting layer, order in the layer and
// depth (farther first), and keeps the order of addition among equals.

#include "engine/core/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class Texture;

// Laid out as the drawing device takes it, so a batch goes to the device without a copy.
struct Vertex {
    Vec2 position{0};
    uint8_t r = 255, g = 255, b = 255, a = 255;
    Vec2 uv{0};

    static uint8_t Channel(float value) { return static_cast<uint8_t>(Clamp01(value) * 255.0f + 0.5f); }
    void SetColor(Color color)
    {
        r = Channel(color.r);
        g = Channel(color.g);
        b = Channel(color.b);
        a = Channel(color.a);
    }
};

enum class BlendMode : uint8_t { Alpha, Additive, Multiply };

struct SortKey {
    int camera = 0;
    int layer = 0;
    int order = 0;
    float depth = 0; // a smaller depth is nearer and drawn later
};

// A clip rectangle in screen pixels; the empty one clips nothing.
struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool IsNone() const { return width <= 0 && height <= 0 && x == 0 && y == 0; }
    bool operator==(const ClipRect&) const = default;
};

class DrawList {
public:
    struct Item {
        SortKey key;
        const Texture* texture;
        BlendMode blend;
        ClipRect clip;
        uint32_t firstVertex, vertexCount;
        uint32_t firstIndex, indexCount;
        uint32_t sequence;
    };
    struct Batch {
        const Texture* texture;
        BlendMode blend;
        ClipRect clip;
        uint32_t firstIndex, indexCount; // into Indices(), which point into Vertices()
    };

    void Clear();

    // Triangles with their own indices (0-based within `vertices`). A null texture draws plain colour.
    void Add(const SortKey& key, const Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
             std::span<const uint16_t> indices);
    // Four corners in order: top left, top right, bottom right, bottom left.
    void AddQuad(const SortKey& key, const Texture* texture, BlendMode blend, const Vertex (&corners)[4]);

    // Everything added until the matching PopClip is clipped to the rectangle (intersected with the one before).
    // What is added inside a clip that shows nothing is dropped.
    void PushClip(ClipRect clip);
    void PopClip();
    ClipRect CurrentClip() const { return m_clips.empty() ? ClipRect{} : m_clips.back().rect; }

    // Sorts the items and merges them into batches; the list is then ready to be drawn.
    void Build();
    std::span<const Batch> Batches() const { return m_batches; }
    std::span<const Vertex> Vertices() const { return m_vertices; }
    std::span<const int> Indices() const { return m_batchIndices; }
    size_t ItemCount() const { return m_items.size(); }

private:
    // Adds triangles whose indices are known to be whole and in range, inside a clip that shows something.
    void AddChecked(const SortKey& key, const Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                    std::span<const uint16_t> indices);

    std::vector<Item> m_items;
    std::vector<Vertex> m_vertices;
    std::vector<uint16_t> m_indices;
    std::vector<int> m_batchIndices;
    std::vector<Batch> m_batches;
    struct Clip {
        ClipRect rect;
        bool hidesAll;
    };
    std::vector<Clip> m_clips;
    // The sort key of each item packed into integers, which sort several times faster than the fields.
    struct Ordering {
        uint64_t high, low;
        uint32_t item;
    };
    std::vector<Ordering> m_order;
};

} // namespace Engine
