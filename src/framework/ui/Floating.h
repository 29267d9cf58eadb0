#pragma once

// Short-lived items that float over the board, chiefly the score numbers that pop up where pieces burst. A driver,
// a scene singleton for each kind, hands them out from its pool, takes them back once they report themselves done,
// and can turn a board position into a position under the UI camera. The floating manager names the two cameras.

#include "engine/assets/Template.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "framework/core/Singletons.h"
#include "framework/ui/UIManager.h"

#include <string>
#include <vector>

namespace Engine {
class TextRenderer;
} // namespace Engine

namespace ZorvFrame::UI {

class Tweener;

class FloatingManager : public SingletonBehaviour<FloatingManager> {
public:
    void Bind(Engine::Binder& binder) override
    {
        SingletonBehaviour::Bind(binder);
        binder.Ref("mainCamera", m_mainCamera, false);
        binder.Ref("uiCamera", m_uiCamera, false);
    }
    void OnInitialize() override {}

    // The board camera and the UI camera of the live manager, or none without one.
    static Engine::Camera* MainCamera();
    static Engine::Camera* UICamera();
    void SetCameras(Engine::Camera* mainCamera, Engine::Camera* uiCamera)
    {
        m_mainCamera = mainCamera;
        m_uiCamera = uiCamera;
    }

private:
    Engine::Handle<Engine::Camera> m_mainCamera;
    Engine::Handle<Engine::Camera> m_uiCamera;
};

class Floating : public Engine::Component {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnLateFrame() override;

    virtual void ResetStatus() {}
    virtual Engine::Vec3 CalcPosition(Engine::Vec3 worldPosition);
    virtual int GetOrderValue();
    virtual void Activate(Engine::Vec3 position);
    virtual void Activate() { Activate(Engine::Vec3(0)); }
    virtual void Release() { IsValid = false; }

    bool IsInUICamera(Engine::Vec3 position) const;

    void SetDuration(float duration) { m_duration = duration; }
    float RemainingTime() const { return m_tweenDuration; }

    bool IsValid = false;

protected:
    bool m_autoDisappear = true;
    float m_duration = 1;
    Engine::Vec3 m_position{0};
    bool m_autoPlayTweener = true;
    Engine::Handle<Engine::Camera> m_uiCamera;
    float m_tweenDuration = 0;
    std::vector<Engine::Handle<Tweener>> m_tweenerArray;
};

// A number or a short text that slams down from four times its size, stays, then fades and rises away.
class FloatingDigit : public Floating {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnLateFrame() override;

    void Activate(Engine::Vec3 position, const std::string& text, Engine::Color color, float baseScale, int depth);
    using Floating::Activate;

    Engine::TextRenderer* ValueText() const { return m_valueText; }
    const std::string& Text() const { return m_text; }

    // Lengths of the two phases: the slam, and the rest that ends in the fade.
    static constexpr float POP_SECONDS = 0.25f;
    static constexpr float FADE_PHASE_SECONDS = 1.0f;

    // The template used when a driver is given none: a bold outlined number over the board.
    static const Engine::Template& DefaultTemplate();

private:
    Engine::TextRenderer* m_valueText = nullptr;
    double m_activateTime = 0;
    Engine::Color m_color = Engine::Color::WHITE;
    float m_baseScale = 1;
    bool m_disappear = false;
    std::string m_text;
};

template <class T, class D>
class FloatingDriver : public SingletonBehaviour<T> {
public:
    void Bind(Engine::Binder& binder) override
    {
        SingletonBehaviour<T>::Bind(binder);
        binder.Field("prefabPathName", m_prefabPathName);
        binder.Field("builtInPrefab", m_builtInPrefab);
        binder.Ref("anchor", m_anchor, false);
        binder.Field("startDepth", m_startDepth);
    }

    void OnInitialize() override
    {
        m_rectTransform = this->Owner().template GetComponent<Engine::RectTransform>();
        m_depth = m_startDepth;
    }

    void OnLateFrame() override
    {
        m_checkList.clear();
        for (const Engine::Handle<D>& item : m_activeList) {
            if (item && !item->IsValid)
                m_checkList.push_back(item);
        }
        for (const Engine::Handle<D>& item : m_checkList)
            Release(*item);
    }

    // An idle item woken up, or a new one made from the template.
    D* Activate()
    {
        D* item = nullptr;
        while (!item && !m_poolList.empty()) {
            item = m_poolList.front().Get();
            m_poolList.erase(m_poolList.begin());
        }
        if (item) {
            item->Owner().SetActive(true);
        } else if (const Engine::Template* prefab = Prefab()) {
            Engine::Object& object = prefab->Instantiate(m_anchor ? m_anchor : &this->Owner());
            item = object.template GetComponent<D>();
            if (!item) {
                object.Destroy();
                return nullptr;
            }
        } else {
            return nullptr;
        }
        item->Owner().SetActive(m_enable);
        m_activeList.emplace_back(*item);
        return item;
    }

    void Release(D& item)
    {
        item.Owner().SetActive(false);
        std::erase_if(m_activeList, [&item](const Engine::Handle<D>& active) { return active.Get() == &item; });
        m_poolList.emplace_back(item);
    }

    void ReleaseAll()
    {
        for (const Engine::Handle<D>& item : m_activeList) {
            if (!item)
                continue;
            item->ResetStatus();
            item->Owner().SetActive(false);
            m_poolList.push_back(item);
        }
        m_activeList.clear();
    }

    void DestroyAll()
    {
        for (auto* list : {&m_activeList, &m_poolList}) {
            for (const Engine::Handle<D>& item : *list) {
                if (item)
                    item->Owner().Destroy();
            }
            list->clear();
        }
    }

    void Enable(bool isEnable)
    {
        m_enable = isEnable;
        for (const Engine::Handle<D>& item : m_activeList) {
            if (item)
                item->Owner().SetActive(isEnable);
        }
    }

    // A board position as seen by the board camera, put at the same place of the screen under the UI camera.
    static Engine::Vec3 WorldToScreenPosition(Engine::Vec3 worldPosition)
    {
        const Engine::Camera* mainCamera = FloatingManager::MainCamera();
        const Engine::Camera* uiCamera = UIManager::Camera();
        if (!mainCamera || !uiCamera)
            return Engine::Vec3(0);
        // An orthographic view has nothing behind it, so the point never needs turning round.
        const Engine::Vec2 screen = mainCamera->WorldToScreenPoint(worldPosition);
        Engine::Vec3 point = uiCamera->ScreenToWorldPoint(screen);
        point.z = 0;
        return point;
    }

    void SetPrefab(const Engine::Template* prefab) { m_builtInPrefab = prefab; }
    void SetAnchor(Engine::Object* anchor) { m_anchor = anchor; }
    size_t ActiveCount() const { return m_activeList.size(); }
    size_t PoolCount() const { return m_poolList.size(); }

protected:
    const Engine::Template* Prefab()
    {
        if (m_builtInPrefab)
            return m_builtInPrefab;
        if (!m_prefabPathName.empty() && Engine::TemplateLibrary::HasCurrent())
            return Engine::TemplateLibrary::Current().Find(m_prefabPathName);
        return nullptr;
    }

    std::string m_prefabPathName;
    const Engine::Template* m_builtInPrefab = nullptr;
    Engine::Object* m_anchor = nullptr;
    int m_startDepth = 0;
    Engine::RectTransform* m_rectTransform = nullptr;
    int m_depth = 0;
    std::vector<Engine::Handle<D>> m_poolList;
    std::vector<Engine::Handle<D>> m_activeList;
    std::vector<Engine::Handle<D>> m_checkList;
    bool m_enable = true;
};

class FloatingDigitDriver : public FloatingDriver<FloatingDigitDriver, FloatingDigit> {
public:
    FloatingDigitDriver() { m_builtInPrefab = &FloatingDigit::DefaultTemplate(); }

    FloatingDigit* Activate(Engine::Vec3 position, int number, Engine::Color color, float scale);
    FloatingDigit* Activate(Engine::Vec3 position, const std::string& text, Engine::Color color, float scale);
    using FloatingDriver::Activate;
};

} // namespace ZorvFrame::UI
