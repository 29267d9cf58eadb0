#pragma once

// The two bases of the game's one-per-type managers, reached through a static Instance. A system component (tables,
// sound, every platform service) lives for the whole run and is initialised by the boot sequence; a scene singleton
// (UI manager, pool, mission manager) lives with its scene, which initialises it in a declared order on its first
// frame. The first instance of a type wins; a second one stays in the scene, unregistered.

#include "engine/assets/Binder.h"
#include "engine/core/Strings.h"
#include "engine/platform/Console.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/ZorvFrame.h"

#include <memory>
#include <typeinfo>

namespace ZorvFrame {

namespace Detail {

// Registers the newcomer unless a live instance exists; true when it was registered.
template <class T>
bool RegisterInstance(Engine::Handle<T>& instance, T& newcomer)
{
    if (instance) {
        Engine::Console::Current().Print("Already allocated instance. Instance type: " + Engine::TypeName(typeid(T)));
        return false;
    }
    instance = &newcomer;
    return true;
}

template <class T>
T* ReadInstance(const Engine::Handle<T>& instance)
{
    if (T* live = instance.Get())
        return live;
    Engine::Console::Current().Warning("Invalid instance - " + Engine::TypeName(typeid(T)));
    return nullptr;
}

// The singleton initialisation of a scene, shared by all scenes.
void RegisterSceneSingleton(int order, std::string typeName, std::function<void()> initCallback);

} // namespace Detail

// What both bases share: the static instance, its registration at creation, and the reset.
template <class T>
class OneOfAKind : public Engine::Component {
public:
    static T* Instance() { return Detail::ReadInstance(s_instance); }
    static bool IsValidInstance() { return static_cast<bool>(s_instance); }
    static void ResetSystem()
    {
        if (T* live = s_instance.Get())
            live->Reset();
    }

    void Reset() { OnResetSingleton(); }
    virtual bool IsValidStatus() { return true; }

    void OnCreate() override
    {
        if (Detail::RegisterInstance(s_instance, static_cast<T&>(*this)))
            OnAwakeSingleton();
    }
    void OnDestroyed() override { OnDestroySingleton(); }

protected:
    virtual void OnAwakeSingleton() = 0;
    virtual void OnResetSingleton() {}
    virtual void OnDestroySingleton() {}

private:
    static inline Engine::Handle<T> s_instance;
};

template <class T>
class SystemBehaviour : public OneOfAKind<T> {
public:
    // Called by the boot scene's start-up chain, never by the framework.
    virtual void Initialize() = 0;

protected:
    void OnAwakeSingleton() override
    {
        // A child lives with its parent; a root survives scene loads.
        Engine::Object& object = this->Owner();
        if (!object.Parent())
            object.KeepAcrossScenes();
    }
};

template <class T>
class SingletonBehaviour : public OneOfAKind<T> {
public:
    int InitializeOrder() const { return m_initializeOrder; }
    // The order is filed when the singleton is created, so it is set in the scene's template or before activation.
    void SetInitializeOrder(int order) { m_initializeOrder = order; }
    void Bind(Engine::Binder& binder) override { binder.Field("initializeOrder", m_initializeOrder); }

    virtual void OnInitialize() = 0;

protected:
    void OnAwakeSingleton() override
    {
        // A singleton destroyed before its scene starts up is skipped.
        Engine::Handle<T> self(static_cast<T&>(*this));
        Detail::RegisterSceneSingleton(m_initializeOrder, Engine::TypeName(typeid(T)), [self] {
            if (T* live = self.Get())
                live->OnInitialize();
        });
    }
    void OnResetSingleton() override;
    void OnDestroySingleton() override;

    int m_initializeOrder = -1;
};

// A plain one-per-type object, made the first time it is used.
template <class T>
class GenericSingleton {
public:
    virtual ~GenericSingleton() = default;

    static T& Instance()
    {
        if (!s_instance)
            s_instance = std::make_unique<T>();
        return *s_instance;
    }
    // Replaces the instance with a new one.
    static void Reset() { s_instance = std::make_unique<T>(); }
    virtual bool Initialize() { return true; }

private:
    static inline std::unique_ptr<T> s_instance;
};

} // namespace ZorvFrame

#include "framework/core/Log.h"

namespace ZorvFrame {

template <class T>
void SingletonBehaviour<T>::OnResetSingleton()
{
    Log::Trace("Reset singletone - " + this->Owner().Name());
}

template <class T>
void SingletonBehaviour<T>::OnDestroySingleton()
{
    Log::Trace("Destroyed singletone - " + this->Owner().Name());
}

} // namespace ZorvFrame
