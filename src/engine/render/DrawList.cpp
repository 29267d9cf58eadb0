#include "engine/render/DrawList.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

namespace {

bool DrawsBefore(const DrawList::Item& a, const DrawList::Item& b)
{
    if (a.key.camera != b.key.camera)
        return a.key.camera < b.key.camera;
    if (a.key.layer != b.key.layer)
        return a.key.layer < b.key.layer;
    if (a.key.order != b.key.order)
        return a.key.order < b.key.order;
    if (a.key.depth != b.key.depth)
        return a.key.depth > b.key.depth;
    return a.sequence < b.sequence;
}

// The rectangle where both overlap, or none when they do not.
bool Intersect(const ClipRect& a, const ClipRect& b, ClipRect& result)
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top)
        return false;
    result = {left, top, right - left, bottom - top};
    return true;
}

} // namespace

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
    if (!m_clips.empty() && m_clips.back().hidesAll)
        return;
    const size_t indexCount = indices.size() - indices.size() % 3;
    if (vertices.empty() || indexCount == 0)
        return;
    // One bad index would make the device refuse the whole batch that the item lands in; only its item is lost.
    for (size_t index = 0; index < indexCount; ++index) {
        if (indices[index] >= vertices.size())
            return;
    }

    Item item;
    item.key = key;
    // A depth that is not a number has no place in the order, and would break the sort.
    if (std::isnan(item.key.depth))
        item.key.depth = 0;
    item.texture = texture;
    item.blend = blend;
    item.clip = CurrentClip();
    item.firstVertex = static_cast<uint32_t>(m_vertices.size());
    item.vertexCount = static_cast<uint32_t>(vertices.size());
    item.firstIndex = static_cast<uint32_t>(m_indices.size());
    item.indexCount = static_cast<uint32_t>(indexCount);
    item.sequence = static_cast<uint32_t>(m_items.size());
    m_items.push_back(item);
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    m_indices.insert(m_indices.end(), indices.begin(), indices.begin() + static_cast<ptrdiff_t>(indexCount));
}

void DrawList::AddQuad(const SortKey& key, const Texture* texture, BlendMode blend, const Vertex (&corners)[4])
{
    static constexpr uint16_t QUAD_INDICES[] = {0, 1, 2, 0, 2, 3};
    Add(key, texture, blend, corners, QUAD_INDICES);
}

void DrawList::PushClip(ClipRect clip)
{
    if (clip.width < 0) {
        clip.x += clip.width;
        clip.width = -clip.width;
    }
    if (clip.height < 0) {
        clip.y += clip.height;
        clip.height = -clip.height;
    }
    const bool none = clip.IsNone();
    if (!none && (clip.width == 0 || clip.height == 0)) {
        m_clips.push_back({clip, true});
        return;
    }
    if (m_clips.empty()) {
        m_clips.push_back({clip, false});
        return;
    }
    const Clip& outer = m_clips.back();
    if (outer.hidesAll || none || outer.rect.IsNone()) {
        m_clips.push_back(none ? outer : Clip{clip, outer.hidesAll});
        return;
    }
    ClipRect inside;
    if (Intersect(outer.rect, clip, inside))
        m_clips.push_back({inside, false});
    else
        m_clips.push_back({clip, true});
}

void DrawList::PopClip()
{
    assert(!m_clips.empty() && "PopClip without PushClip");
    if (!m_clips.empty())
        m_clips.pop_back();
}

void DrawList::Build()
{
    m_batches.clear();
    m_batchIndices.clear();
    m_order.resize(m_items.size());
    for (uint32_t index = 0; index < m_order.size(); ++index)
        m_order[index] = index;
    // The sequence breaks ties, so this sort keeps the order of addition among equals without the buffer that a
    // stable sort would allocate.
    std::sort(m_order.begin(), m_order.end(),
              [this](uint32_t a, uint32_t b) { return DrawsBefore(m_items[a], m_items[b]); });

    m_batchIndices.reserve(m_indices.size());
    for (const uint32_t position : m_order) {
        const Item& item = m_items[position];
        if (m_batches.empty() || m_batches.back().texture != item.texture || m_batches.back().blend != item.blend ||
            m_batches.back().clip != item.clip) {
            m_batches.push_back({item.texture, item.blend, item.clip, static_cast<uint32_t>(m_batchIndices.size()), 0});
        }
        const int base = static_cast<int>(item.firstVertex);
        const uint16_t* indices = m_indices.data() + item.firstIndex;
        for (uint32_t index = 0; index < item.indexCount; ++index)
            m_batchIndices.push_back(base + indices[index]);
        m_batches.back().indexCount += item.indexCount;
    }
}

} // namespace Engine
