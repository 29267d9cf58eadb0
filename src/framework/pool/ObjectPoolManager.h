#pragma once

// Board pieces, cell properties, flying sprites and effects are made and removed many times a second, so they come
// from a pool for each template and go back to it instead of being destroyed. The pool manager is a scene
// singleton that makes itself on first use. An instance is either handed out (active, marked) or idle (inactive,
// under its pool's group object); pools have no size limit and hand out the instance given back last.

#include "engine/assets/Template.h"
#include "engine/scene/Object.h"
#include "framework/ZorvFrame.h"
#include "framework/core/Singletons.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ZorvFrame {

class ObjectPoolManager;
class VfxPlayer;

// One template's pool.
class ObjectCache {
public:
    ObjectCache(const Engine::Template& prefab, Engine::Object* root);

    Engine::Object* Spawn();
    void Restore(Engine::Object& instance);
    // Forgets an instance that is about to be destroyed, so that it is never handed out again.
    void Forget(const Engine::Object& instance);
    void DestroyAll();

    const Engine::Template& Prefab() const { return *m_prefab; }
    size_t UsedCount() const { return m_usedList.size(); }
    size_t AvailableCount() const { return m_availableList.size(); }

private:
    const Engine::Template* m_prefab;
    Engine::Handle<Engine::Object> m_group;
    std::vector<Engine::Handle<Engine::Object>> m_usedList;
    std::vector<Engine::Handle<Engine::Object>> m_availableList;
    int m_cacheIndex = 0;
};

// Added to every pooled instance: the pool it belongs to.
class ObjectCacheHelper : public Engine::Component {
public:
    ObjectCache* m_cache = nullptr;
};

class ObjectPoolManager : public SingletonBehaviour<ObjectPoolManager> {
public:
    static constexpr const char* OBJECT_NAME = "[[[ SNORVEL_OBJECT_POOL_MANAGER ]]]";

    static Engine::Object* InstantiateWithPool(const Engine::Template* prefab, Engine::Vec3 position = Engine::Vec3(0),
                                               float rotation = 0);
    template <class T>
    static T* InstantiateWithPool(const Engine::Template* prefab, Engine::Vec3 position = Engine::Vec3(0),
                                  float rotation = 0)
    {
        Engine::Object* instance = InstantiateWithPool(prefab, position, rotation);
        return instance ? instance->GetComponent<T>() : nullptr;
    }

    // A pooled effect at the position, with a uniform scale, told to play.
    static VfxPlayer* InstantiateVfx(const Engine::Template* prefab, Engine::Vec3 position, float scale);
    // A pooled effect's component, not told to play (it plays on activation when its template says so).
    template <class T>
    static T* InstantiateVfx(const Engine::Template* prefab, Engine::Vec3 position)
    {
        return InstantiateWithPool<T>(prefab, position);
    }

    static void DestroyWithPool(Engine::Object* object);
    static void DestroyWithPool(Engine::Component* component)
    {
        if (component)
            DestroyWithPool(&component->Owner());
    }

    // The pool manager of the scene, made on first use.
    static ObjectPoolManager& CreateInstance();

    // Templates warmed up at initialisation, one idle instance each.
    void SetPreInstantiates(std::vector<const Engine::Template*> prefabs) { m_preInstantiates = std::move(prefabs); }
    const ObjectCache* FindCache(const Engine::Template* prefab) const;
    bool IsHandedOut(const Engine::Object& object) const { return m_activatedObjects.contains(Key(object)); }

    void OnInitialize() override;

protected:
    void OnDestroySingleton() override;

private:
    static uint64_t Key(const Engine::Object& object)
    {
        const Engine::SlotId id = object.Id();
        return (static_cast<uint64_t>(id.generation) << 32) | id.index;
    }

    Engine::Object* SpawnImpl(const Engine::Template* prefab, Engine::Vec3 position, float rotation);
    void DestroyImpl(Engine::Object& object);

    std::vector<const Engine::Template*> m_preInstantiates;
    Engine::Handle<Engine::Object> m_rootTransform;
    std::unordered_set<uint64_t> m_activatedObjects;
    std::unordered_map<const Engine::Template*, std::unique_ptr<ObjectCache>> m_cacheTable;
};

} // namespace ZorvFrame
