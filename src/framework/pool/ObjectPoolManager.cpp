/*
 * Hands out and takes back instances through one cache per template, with a set of keys marking
 * those that are out. A spawn finds or makes the cache, takes an idle or new instance, places it,
 * marks it and wakes it. Giving it back removes the mark first and then finds the cache through
 * the helper component on the instance. The mark decides whether an object is pooled again or
 * destroyed.
 */
#include "framework/pool/ObjectPoolManager.h"

#include "framework/core/Log.h"
#include "framework/pool/VfxPlayer.h"

#include <algorithm>

namespace ZorvFrame {

using Engine::Handle;
using Engine::Object;

ObjectCache::ObjectCache(const Engine::Template& prefab, Object* root) : m_prefab(&prefab)
{
    m_group = Object::Create(prefab.Name(), root);
}

Object* ObjectCache::Spawn()
{
    // Dead handles are dropped on the way: with A idle and a destroyed B behind it, B is discarded
    // and A returned.
    while (!m_availableList.empty()) {
        const Handle<Object> idle = m_availableList.back();
        m_availableList.pop_back();
        // An instance destroyed from outside the pool is simply gone.
        if (idle) {
            m_usedList.push_back(idle);
            return idle.Get();
        }
    }
    Object& instance = m_prefab->Instantiate(m_group.Get());
    // The helper lets an instance find its pool without its template. The pointer stays good as
    // the table grows, since the table owns each cache through a unique_ptr.
    instance.AddComponent<ObjectCacheHelper>().m_cache = this;
    instance.SetLocalPosition(Engine::Vec3(0));
    instance.SetName(m_prefab->Name() + "_" + std::to_string(m_cacheIndex++));
    m_usedList.emplace_back(instance);
    return &instance;
}

void ObjectCache::Restore(Object& instance)
{
    instance.SetActive(false);
    std::erase(m_usedList, Handle<Object>(instance));
    m_availableList.emplace_back(instance);
    instance.SetParent(m_group.Get(), false);
    instance.SetLocalPosition(Engine::Vec3(0));
    // A spawn sets position and rotation but not scale, so a scale of 2 from InstantiateVfx would
    // otherwise pass to the next user.
    instance.SetLocalScale(1);
    instance.SetLocalRotation(0);
}

void ObjectCache::Forget(const Object& instance)
{
    // The cast only serves to build a handle for comparison; the instance is not changed.
    const Handle<Object> handle(const_cast<Object&>(instance));
    std::erase(m_usedList, handle);
    std::erase(m_availableList, handle);
}

void ObjectCache::DestroyAll()
{
    for (const auto* list : {&m_usedList, &m_availableList}) {
        for (const Handle<Object>& instance : *list) {
            if (instance)
                instance->Destroy();
        }
    }
    m_usedList.clear();
    m_availableList.clear();
    if (m_group)
        m_group->Destroy();
}

ObjectPoolManager& ObjectPoolManager::CreateInstance()
{
    if (IsValidInstance())
        return *Instance();
    return Object::Create(OBJECT_NAME).AddComponent<ObjectPoolManager>();
}

Object* ObjectPoolManager::InstantiateWithPool(const Engine::Template* prefab, Engine::Vec3 position, float rotation)
{
    // Turned away here, so that a null template does not bring a manager into being.
    if (!prefab)
        return nullptr;
    return CreateInstance().SpawnImpl(prefab, position, rotation);
}

VfxPlayer* ObjectPoolManager::InstantiateVfx(const Engine::Template* prefab, Engine::Vec3 position, float scale)
{
    Object* instance = InstantiateWithPool(prefab, position);
    if (!instance)
        return nullptr;
    instance->SetLocalScale(scale);
    VfxPlayer* player = instance->GetComponent<VfxPlayer>();
    if (player)
        player->Play();
    return player;
}

void ObjectPoolManager::DestroyWithPool(Object* object)
{
    // With no live manager the object is left as it is, rather than a new manager being made to
    // receive it.
    if (!object || !IsValidInstance())
        return;
    Instance()->DestroyImpl(*object);
}

const ObjectCache* ObjectPoolManager::FindCache(const Engine::Template* prefab) const
{
    const auto found = m_cacheTable.find(prefab);
    return found == m_cacheTable.end() ? nullptr : found->second.get();
}

Object* ObjectPoolManager::SpawnImpl(const Engine::Template* prefab, Engine::Vec3 position, float rotation)
{
    if (!prefab) {
        Log::Error("Invalid prefab to spawn.");
        return nullptr;
    }
    // The lookup inserts an empty pointer for a template not seen before, which is filled at once.
    std::unique_ptr<ObjectCache>& cache = m_cacheTable[prefab];
    if (!cache)
        cache = std::make_unique<ObjectCache>(*prefab, m_rootTransform.Get());
    Object* instance = cache->Spawn();
    if (!instance) {
        Log::Error("There are no objects available.");
        return nullptr;
    }
    // A reused instance is still inactive here, so it wakes in its new place and not where the
    // pool kept it.
    instance->SetPosition(position);
    instance->SetRotation(rotation);
    // Marked before it wakes, so that an effect which gives itself back as it is enabled returns to its pool.
    m_activatedObjects.insert(Key(*instance));
    if (!instance->ActiveSelf())
        instance->SetActive(true);
    return instance;
}

void ObjectPoolManager::DestroyImpl(Object& object)
{
    auto* helper = object.GetComponent<ObjectCacheHelper>();
    // Erasing tests and clears the mark in one step, so a second return of the same object falls
    // through to the error path.
    if (m_activatedObjects.erase(Key(object)) > 0) {
        if (helper && helper->m_cache)
            helper->m_cache->Restore(object);
        return;
    }
    Log::Error("Not managed object - " + object.Name());
    // A pooled instance given back twice must not be handed out again after it is gone.
    if (helper && helper->m_cache)
        helper->m_cache->Forget(object);
    object.Destroy();
}

void ObjectPoolManager::OnInitialize()
{
    // Must be set before the warm-up, whose new caches hang their groups under it.
    m_rootTransform = &Owner();
    for (const Engine::Template* prefab : m_preInstantiates) {
        // A template listed twice still ends with one idle instance, as the second round reuses
        // the first one's.
        if (Object* instance = SpawnImpl(prefab, Engine::Vec3(0), 0))
            DestroyImpl(*instance);
    }
}

void ObjectPoolManager::OnDestroySingleton()
{
    // The objects go before the table is cleared, since clearing it frees the caches that list
    // them.
    for (auto& [prefab, cache] : m_cacheTable)
        cache->DestroyAll();
    m_cacheTable.clear();
    m_activatedObjects.clear();
    SingletonBehaviour::OnDestroySingleton();
}

} // namespace ZorvFrame
