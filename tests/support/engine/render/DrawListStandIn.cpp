// The drawing list's own definitions stand in here until the engine has them, so that tests can record what the
// renderers add. It builds to nothing once the engine's list is in place, and then goes.

#if !__has_include("engine/render/DrawList.cpp")

#include "engine/render/DrawList.h"

#include <algorithm>
#include <numeric>

namespace Engine {

// Empties the clip stack too, so a clip that was pushed and not popped does not reach the next
// list.
void DrawList::Clear()
{
    m_items.clear();
    m_vertices.clear();
    m_indices.clear();
    m_batchIndices.clear();
    m_batches.clear();
    m_clips.clear();
    m_order.clear();
}

void DrawList::Add(const SortKey& key, const Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                   std::span<const uint16_t> indices)
{
    // The item keeps the clip on top of the stack now; later pushes and pops leave it alone. With
    // no clip pushed it gets a default ClipRect.
    const ClipRect clip = m_clips.empty() ? ClipRect{} : m_clips.back();
    // The offsets are the array sizes before this item's data is appended, so this has to come
    // before the two inserts.
    m_items.push_back({key, texture, blend, clip, static_cast<uint32_t>(m_vertices.size()),
                       static_cast<uint32_t>(vertices.size()), static_cast<uint32_t>(m_indices.size()),
                       static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(m_items.size())});
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    m_indices.insert(m_indices.end(), indices.begin(), indices.end());
}

void DrawList::AddQuad(const SortKey& key, const Texture* texture, BlendMode blend, const Vertex (&corners)[4])
{
    // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must be given
    // in order around the quad.
    static constexpr uint16_t QUAD[6] = {0, 1, 2, 0, 2, 3};
    Add(key, texture, blend, corners, QUAD);
}

void DrawList::PushClip(ClipRect clip)
{
    m_clips.push_back(clip);
}

void DrawList::PopClip()
{
    if (!m_clips.empty())
        m_clips.pop_back();
}

void DrawList::Build()
{
    m_order.resize(m_items.size());
    std::iota(m_order.begin(), m_order.end(), 0u);
    // Camera, layer and order sort upwards, but the larger depth comes first. The stable sort
    // keeps items with equal keys in the order they were added.
    std::stable_sort(m_order.begin(), m_order.end(), [this](uint32_t a, uint32_t b) {
        const SortKey& x = m_items[a].key;
        const SortKey& y = m_items[b].key;
        if (x.camera != y.camera)
            return x.camera < y.camera;
        if (x.layer != y.layer)
            return x.layer < y.layer;
        if (x.order != y.order)
            return x.order < y.order;
        return x.depth > y.depth;
    });
    m_batches.clear();
    m_batchIndices.clear();
    for (const uint32_t index : m_order) {
        const Item& item = m_items[index];
        const auto first = static_cast<uint32_t>(m_batchIndices.size());
        // An item's indices count from its own first vertex, so they are shifted here: in a second
        // quad, whose vertices start at 4, index 2 becomes 6. Each item gives one batch, even when
        // neighbours share a texture.
        for (uint32_t i = 0; i < item.indexCount; ++i)
            m_batchIndices.push_back(static_cast<int>(item.firstVertex + m_indices[item.firstIndex + i]));
        m_batches.push_back({item.texture, item.blend, item.clip, first, item.indexCount});
    }
}

} // namespace Engine

#endif
