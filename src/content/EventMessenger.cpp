#include "content/EventMessenger.h"

#include "engine/core/Strings.h"

namespace ZorvKel3 {

namespace {

// A registration, with a flag that its removal clears: a broadcast in progress skips what was removed after it
// began, since its owner may be gone by then.
struct Entry {
    Listener listener;
    std::shared_ptr<bool> registered;
};
using List = std::vector<Entry>;

// Each list is replaced whole on a change, so a broadcast walks the list as it was when it began.
Engine::StringMap<std::shared_ptr<const List>>& Table()
{
    static Engine::StringMap<std::shared_ptr<const List>> table;
    return table;
}

std::shared_ptr<const List> Find(std::string_view name)
{
    const auto found = Table().find(name);
    return found == Table().end() ? nullptr : found->second;
}

} // namespace

void Messenger::AddListener(std::string_view name, Listener listener)
{
    const std::shared_ptr<const List> old = Find(name);
    auto list = old ? std::make_shared<List>(*old) : std::make_shared<List>();
    list->push_back({std::move(listener), std::make_shared<bool>(true)});
    Table().insert_or_assign(std::string(name), std::move(list));
}

void Messenger::RemoveListener(std::string_view name, const Listener& listener)
{
    const std::shared_ptr<const List> old = Find(name);
    if (!old)
        return;
    const auto found =
        std::find_if(old->begin(), old->end(), [&](const Entry& entry) { return entry.listener == listener; });
    if (found == old->end())
        return;
    *found->registered = false;
    auto list = std::make_shared<List>(*old);
    list->erase(list->begin() + (found - old->begin()));
    Table().insert_or_assign(std::string(name), std::move(list));
}

void Messenger::Broadcast(std::string_view name, MessengerMode mode)
{
    const std::shared_ptr<const List> list = Find(name);
    if (!list || list->empty()) {
        if (mode == MessengerMode::REQUIRE_LISTENER)
            throw std::runtime_error("Broadcasting message " + std::string(name) + " but no listener found.");
        return;
    }
    for (const Entry& entry : *list) {
        if (*entry.registered)
            entry.listener();
    }
}

int Messenger::ListenerCount(std::string_view name)
{
    const std::shared_ptr<const List> list = Find(name);
    return list ? static_cast<int>(list->size()) : 0;
}

} // namespace ZorvKel3
