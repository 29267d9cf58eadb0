#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace Engine {

namespace {

// Signed numbers as unsigned ones of the same order.
uint64_t Ordered(int value)
{
    return static_cast<uint32_t>(value) ^ 0x80000000u;
}

// A depth as an unsigned number that grows as the depth falls, so that farther sorts first.
uint64_t FartherFirst(float depth)
{
    // Adding zero makes -0 into 0, which compares equal to it.
    const uint32_t bits = std::bit_cast<uint32_t>(depth + 0.0f);
    const uint32_t ascending = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
    return ~ascending;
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
    AddChecked(key, texture, blend, vertices, indices.first(indexCount));
}

void DrawList::AddChecked(const SortKey& key, const Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                          std::span<const uint16_t> indices)
{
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
    item.indexCount = static_cast<uint32_t>(indices.size());
    item.sequence = static_cast<uint32_t>(m_items.size());
    m_items.push_back(item);
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    m_indices.insert(m_indices.end(), indices.begin(), indices.end());
}

void DrawList::AddQuad(const SortKey& key, const Texture* texture, BlendMode blend, const Vertex (&corners)[4])
{
    static constexpr uint16_t QUAD_INDICES[] = {0, 1, 2, 0, 2, 3};
    if (m_clips.empty() || !m_clips.back().hidesAll)
        AddChecked(key, texture, blend, corners, QUAD_INDICES);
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
    m_order.resize(m_items.size());
    for (uint32_t index = 0; index < m_order.size(); ++index) {
        const SortKey& key = m_items[index].key;
        // The item's number breaks ties, so this sort keeps the order of addition among equals without the buffer
        // that a stable sort would allocate.
        m_order[index] = {Ordered(key.camera) << 32 | Ordered(key.layer),
                          Ordered(key.order) << 32 | FartherFirst(key.depth), index};
    }
    std::sort(m_order.begin(), m_order.end(), [](const Ordering& a, const Ordering& b) {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        return a.item < b.item;
    });

    m_batchIndices.resize(m_indices.size());
    int* out = m_batchIndices.data();
    Batch* batch = nullptr;
    for (const Ordering& ordering : m_order) {
        const Item& item = m_items[ordering.item];
        if (!batch || batch->texture != item.texture || batch->blend != item.blend || batch->clip != item.clip) {
            const auto first = static_cast<uint32_t>(out - m_batchIndices.data());
            batch = &m_batches.emplace_back(Batch{item.texture, item.blend, item.clip, first, 0});
        }
        const int base = static_cast<int>(item.firstVertex);
        const uint16_t* indices = m_indices.data() + item.firstIndex;
        for (uint32_t index = 0; index < item.indexCount; ++index)
            *out++ = base + indices[index];
        batch->indexCount += item.indexCount;
    }
}

} // namespace Engine
