#pragma once

// A list of listeners that widgets call: a click, a change of a toggle or a slider. A listener may add or remove
// listeners, itself included, while the event runs; one removed during a call is not called afterwards, one added
// is first called by the next run.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener)
    {
        m_listeners.push_back({m_nextId, std::move(listener)});
        return m_nextId++;
    }
    void Remove(int id)
    {
        for (Entry& entry : m_listeners) {
            if (entry.id == id)
                entry.id = 0;
        }
        if (m_depth == 0)
            Compact();
    }
    void Clear()
    {
        for (Entry& entry : m_listeners)
            entry.id = 0;
        if (m_depth == 0)
            m_listeners.clear();
    }
    size_t Count() const
    {
        size_t count = 0;
        for (const Entry& entry : m_listeners)
            count += entry.id != 0 ? 1 : 0;
        return count;
    }

    void Invoke(Args... args)
    {
        ++m_depth;
        const size_t count = m_listeners.size();
        for (size_t index = 0; index < count; ++index) {
            if (m_listeners[index].id == 0)
                continue;
            // A copy, since the call may add listeners and move the list.
            const Listener listener = m_listeners[index].call;
            listener(args...);
        }
        if (--m_depth == 0)
            Compact();
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    void Compact()
    {
        std::erase_if(m_listeners, [](const Entry& entry) { return entry.id == 0; });
    }

    std::vector<Entry> m_listeners;
    int m_nextId = 1;
    int m_depth = 0;
};

} // namespace Engine
