// A plain draw list for the engine's tests and benchmarks while the real one is being written: it keeps what is
// added in order, sorts it as the interface says, and makes one batch of each item, without merging.

#include "engine/render/DrawList.h"

#include <algorithm>
#include <numeric>

namespace Engine {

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
    const auto firstVertex = static_cast<uint32_t>(m_vertices.size());
    const auto firstIndex = static_cast<uint32_t>(m_indices.size());
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    m_indices.insert(m_indices.end(), indices.begin(), indices.end());
    m_items.push_back({key, texture, blend, m_clips.empty() ? ClipRect{} : m_clips.back(), firstVertex,
                       static_cast<uint32_t>(vertices.size()), firstIndex, static_cast<uint32_t>(indices.size()),
                       static_cast<uint32_t>(m_items.size())});
}

void DrawList::AddQuad(const SortKey& key, const Texture* texture, BlendMode blend, const Vertex (&corners)[4])
{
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
    std::ranges::stable_sort(m_order, [this](uint32_t a, uint32_t b) {
        const SortKey& left = m_items[a].key;
        const SortKey& right = m_items[b].key;
        if (left.camera != right.camera)
            return left.camera < right.camera;
        if (left.layer != right.layer)
            return left.layer < right.layer;
        if (left.order != right.order)
            return left.order < right.order;
        return left.depth > right.depth;
    });
    m_batches.clear();
    m_batchIndices.clear();
    for (const uint32_t index : m_order) {
        const Item& item = m_items[index];
        const auto first = static_cast<uint32_t>(m_batchIndices.size());
        for (uint32_t corner = 0; corner < item.indexCount; ++corner)
            m_batchIndices.push_back(static_cast<int>(item.firstVertex + m_indices[item.firstIndex + corner]));
        m_batches.push_back({item.texture, item.blend, item.clip, first, item.indexCount});
    }
}

} // namespace Engine
