/*
 * Builds the layer roots under one canvas, turns layer names into live screens and routes the back
 * key to them. OnCreate has to run before a layer is opened, because Open moves layers under the
 * roots made there; OnInitialize then sets up the covers and the screen fit. Two collections carry
 * the state: stored layers, found by name and reused, and the popup stack, whose last entry is the
 * top. OnClose parks a HUD, or takes a popup off the stack and destroys it. Both collections hold
 * handles, so an entry whose layer was destroyed elsewhere reads as null.
 */
#include "framework/ui/UIManager.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasInput.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Log.h"
#include "framework/tables/TextTable.h"
#include "framework/ui/UIMessage.h"

#include <algorithm>
#include <string>

namespace ZorvFrame::UI {

using Engine::Handle;
using Engine::Object;

namespace {

// Registration happens while statics are initialised, so nothing has to call it.
const bool REGISTERED = Engine::RegisterComponent<UIManager>("UIManager");

// Adds the RectTransform when the object has none. OnInitialize counts on that: it uses the HUD
// root's rectangle without a null test.
void StretchFull(Object& object)
{
    auto* rect = object.GetComponent<Engine::RectTransform>();
    if (!rect)
        rect = &object.AddComponent<Engine::RectTransform>();
    rect->Stretch();
    object.SetLocalPosition(Engine::Vec3(0));
}

} // namespace

// The scene may leave the roots and covers unset: OnCreate makes the missing roots, and
// MakeDefaultCovers fills in the covers it can.
void UIManager::Bind(Engine::Binder& binder)
{
    binder.Field("inchToCm", m_inchToCm);
    binder.Field("dragThresholdCM", m_dragThresholdCM);
    binder.Field("uiPath", m_uiPath);
    binder.Ref("hudLayer", m_hudLayer, false);
    binder.Ref("popupLayer", m_popupLayer, false);
    binder.Ref("systemPopupLayer", m_systemPopupLayer, false);
    binder.Ref("notificationLayer", m_notificationLayer, false);
    binder.Ref("floatingLayer", m_floatingLayer, false);
    binder.Ref("popupStorage", m_popupStorage, false);
    binder.Ref("blankProgressBar", m_blankProgressBar, false);
    binder.Ref("systemProgressBar", m_systemProgressBar, false);
    binder.Ref("fadeController", m_fadeController, false);
}

// The field is a reference to the member pointer, so a new root is stored in the manager as well
// as returned. A root that the scene has bound is returned untouched.
Object& UIManager::MakeRoot(Object*& field, const char* name)
{
    if (!field)
        field = &Object::Create(name, &Owner());
    return *field;
}

void UIManager::OnCreate()
{
    SingletonBehaviour<UIManager>::OnCreate();
    // A template's label text "@id" is the text table's.
    Engine::Label::SetTranslator([](std::string_view id) { return TextTable::Localize(id); });
    if (!m_canvas)
        m_canvas = Owner().GetComponent<Engine::Canvas>();
    if (!m_canvas)
        m_canvas = &Owner().AddComponent<Engine::Canvas>();
    m_rootLayer = &Owner();
    // Drawn in this order: HUDs under popups, notices over them, system popups and floating pictures on top.
    MakeRoot(m_hudLayer, "HudLayer");
    MakeRoot(m_popupLayer, "PopupLayer");
    MakeRoot(m_notificationLayer, "NotificationLayer");
    MakeRoot(m_systemPopupLayer, "SystemPopupLayer");
    MakeRoot(m_floatingLayer, "FloatingLayer");
    MakeRoot(m_popupStorage, "PopupStorage");
    // A floating root that already has a rectangle keeps its own placement; the other roots are
    // stretched in any case.
    if (!m_floatingLayer->GetComponent<Engine::RectTransform>())
        StretchFull(*m_floatingLayer);
    for (Object* root : {m_hudLayer, m_popupLayer, m_systemPopupLayer, m_notificationLayer, m_popupStorage})
        StretchFull(*root);
    // Closed HUDs and fresh instances hang under this root, switched off, until Open moves them to
    // the root of their type.
    m_popupStorage->SetActive(false);
}

void UIManager::OnInitialize()
{
    if (!m_camera)
        m_camera = Engine::Camera::Main();
    if (Engine::Settings::Current().platform == Engine::Platform::Android) {
        // Centimetres become pixels through the screen's dots per inch, and the cast drops the
        // fraction: 0.5 cm at 320 dpi is 0.5 * 320 / 2.54 = 62.99, so the threshold is 62.
        const auto pixels = static_cast<int>(m_dragThresholdCM * Engine::CanvasInput::ScreenDpi() / m_inchToCm);
        Engine::CanvasInput::SetDragThreshold(static_cast<float>(pixels));
    }
    if (!m_fadeController)
        m_fadeController = Owner().GetComponentInChildren<FadeImage>(true);
    // Comes after the search for a fade in the scene, so a default is made only when none was
    // found, and before the lines that switch the covers off, so the new ones start hidden too.
    MakeDefaultCovers();
    if (m_fadeController)
        m_fadeController->Owner().SetActive(false);
    if (m_blankProgressBar)
        m_blankProgressBar->SetActive(false);
    if (m_systemProgressBar)
        m_systemProgressBar->SetActive(false);

    Log::Trace("Camera aspect ratio: " + std::to_string(AspectRatio()));
    CurrentRatioConfig = nullptr;
    // Walks from the back and takes the first entry whose ratio is at least the screen's, so a
    // list in descending order gives the closest fit. With 0.75, 0.6, 0.5 and a 1080 x 1920 screen
    // (0.5625), 0.5 fails and 0.6 is taken. If none is large enough the config stays null, and
    // neither the canvas match nor the HUD root is changed.
    for (auto it = m_ratioConfigs.rbegin(); it != m_ratioConfigs.rend(); ++it) {
        if (it->m_ratio >= AspectRatio()) {
            // Points into m_ratioConfigs, so the list has to stay as it is for as long as the
            // pointer is used.
            CurrentRatioConfig = &*it;
            break;
        }
    }
    if (CurrentRatioConfig) {
        m_canvas->SetMatch(CurrentRatioConfig->m_canvasScalerMatch);
        UpdateSaferect(*m_hudLayer->GetComponent<Engine::RectTransform>());
    }
}

void UIManager::MakeDefaultCovers()
{
    // Over everything else: the busy indicators, then the fade.
    if (!m_blankProgressBar) {
        m_blankProgressBar = &Object::Create("BlankProgress", &Owner());
        StretchFull(*m_blankProgressBar);
        m_blankProgressBar->AddComponent<Engine::UIImage>().SetColor(Engine::Color::WHITE.WithAlpha(0));
    }
    // Without a template library or this template the pointer stays null, which is why its users
    // test it.
    if (!m_systemProgressBar && Engine::TemplateLibrary::HasCurrent() &&
        Engine::TemplateLibrary::Current().Exists(BUSY_TEMPLATE))
        m_systemProgressBar = Engine::TemplateLibrary::Current().Instantiate(BUSY_TEMPLATE, &Owner());
    if (!m_fadeController) {
        Object& fade = Object::Create("Fade", &Owner());
        StretchFull(fade);
        // The image is added before the FadeImage, whose OnCreate looks for one on its own object.
        fade.AddComponent<Engine::UIImage>().SetColor(Engine::Color::BLACK.WithAlpha(0));
        m_fadeController = &fade.AddComponent<FadeImage>();
    }
}

// Falls back to the main camera when the manager has none, but gives null when there is no manager
// at all.
Engine::Camera* UIManager::Camera()
{
    if (!IsValidInstance())
        return nullptr;
    UIManager* manager = Instance();
    return manager->m_camera ? manager->m_camera : Engine::Camera::Main();
}

// Width over height, so a portrait screen is below 1. A screen without height counts as square,
// which avoids a division by zero.
float UIManager::AspectRatio()
{
    const Engine::Vec2 screen = Engine::Camera::ScreenSize();
    return screen.y > 0 ? screen.x / screen.y : 1;
}

float UIManager::ReferenceAspectRatio() const
{
    if (!m_canvas)
        return AspectRatio();
    const Engine::Vec2 reference = m_canvas->ReferenceResolution();
    return reference.x / reference.y;
}

bool UIManager::HasNotch()
{
    if (Engine::Settings::Current().platform != Engine::Platform::Ios)
        return false;
    // The safe area's bottom edge above the screen's bottom, in the platform's y-up terms.
    const Engine::Rect safe = Engine::Canvas::SafeArea();
    // The safe area runs y down, so max.y is its bottom edge: a screen 2000 high with max.y at
    // 1950 leaves 50 pixels below it and counts as a notch.
    return Engine::Camera::ScreenSize().y - safe.max.y > 0;
}

std::vector<Engine::Graphic*> UIManager::GetRaycasts(Engine::Vec2 position)
{
    std::vector<Engine::Graphic*> hits;
    for (const Engine::Canvas* canvas : Engine::Canvas::LiveCanvases()) {
        if (Engine::Graphic* hit = canvas->Raycast(position))
            hits.push_back(hit);
    }
    return hits;
}

// Turns the safe area into anchors from 0 to 1, so the rectangle follows its parent's size. On a
// 1000 x 2000 screen with a safe area from y 100 to 1950, y is 2000 - 1950 = 50 and the vertical
// anchors are 0.025 and 0.95. The result tells whether there is an inset at the top, here true as
// min.y is 100.
bool UIManager::UpdateSaferect(Engine::RectTransform& targetRect)
{
    // At least 1 on each axis, since both are divisors below.
    const Engine::Vec2 screen = glm::max(Engine::Camera::ScreenSize(), Engine::Vec2(1));
    const Engine::Rect safe = Engine::Canvas::SafeArea();
    // The safe area comes y down; anchors run y up from the bottom.
    const float x = safe.min.x;
    const float y = screen.y - safe.max.y;
    const Engine::Vec2 size = safe.Size();
    targetRect.SetAnchors({x / screen.x, y / screen.y}, {(x + size.x) / screen.x, (y + size.y) / screen.y});
    return safe.min.y > 0;
}

UILayer* UIManager::FindLayer(std::string_view uiName) const
{
    // A stored entry whose layer is gone does not end the search; the stack is tried next.
    if (const auto stored = m_storedLayerList.find(uiName); stored != m_storedLayerList.end()) {
        if (UILayer* layer = stored->second.Get())
            return layer;
    }
    // A layer that is closing may share its name with the new one that replaced it; the new one is meant.
    UILayer* closing = nullptr;
    for (const Handle<UILayer>& handle : m_popupLayerStack) {
        UILayer* layer = handle.Get();
        if (!layer || layer->Owner().Name() != uiName)
            continue;
        if (!layer->IsClosing)
            return layer;
        if (!closing)
            closing = layer;
    }
    return closing;
}

bool UIManager::IsOpen(std::string_view uiName) const
{
    return std::ranges::any_of(m_popupLayerStack, [&](const Handle<UILayer>& handle) {
        const UILayer* layer = handle.Get();
        return layer && !layer->IsClosing && layer->Owner().Name() == uiName;
    });
}

// There is no IsClosing test here, unlike in IsOpen: a popup on its way out still counts while it
// is on the stack.
bool UIManager::IsModalOpen() const
{
    return std::ranges::any_of(m_popupLayerStack, [](const Handle<UILayer>& handle) {
        const UILayer* layer = handle.Get();
        return layer && layer->LayerType() != UILayer::Type::Notification;
    });
}

// Stores a layer that already exists under its object's name, hidden until Open asks for it. A
// name whose stored layer is still alive keeps that layer, and the newcomer is left unchanged; a
// dead entry is replaced.
void UIManager::Register(UILayer& uiLayer)
{
    const std::string& name = uiLayer.Owner().Name();
    if (const auto stored = m_storedLayerList.find(name); stored != m_storedLayerList.end() && stored->second) {
        Log::Warning("Aready registered UI Layer - " + name);
        return;
    }
    m_storedLayerList[name] = Handle<UILayer>(uiLayer);
    uiLayer.Owner().SetActive(false);
}

Object& UIManager::Root(UILayer::Type type) const
{
    switch (type) {
    case UILayer::Type::Hud:
        return *m_hudLayer;
    case UILayer::Type::Popup:
        return *m_popupLayer;
    case UILayer::Type::Notification:
        return *m_notificationLayer;
    case UILayer::Type::Floating:
        return *m_floatingLayer;
    case UILayer::Type::SystemPopup:
        return *m_systemPopupLayer;
    }
    return *m_popupLayer;
}

// Tries three sources in turn: a popup of that name already on the stack, a stored layer, then a
// new instance of the template. Returns null when none yields a layer.
UILayer* UIManager::Open(std::string_view uiName, UIArgs args)
{
    // A layer that is closing no longer counts: opening its name again makes a new one, which takes the arguments.
    for (auto it = m_popupLayerStack.begin(); it != m_popupLayerStack.end(); ++it) {
        UILayer* open = it->Get();
        if (!open || open->IsClosing || open->Owner().Name() != uiName)
            continue;
        // Copied before the erase, which invalidates the iterator. The popup moves to the top of
        // the stack and of its siblings, so back key order and drawing order agree; it is not
        // opened again, and the arguments of this call are not used.
        const Handle<UILayer> handle = *it;
        m_popupLayerStack.erase(it);
        m_popupLayerStack.push_back(handle);
        open->Owner().SetAsLastSibling();
        return open;
    }

    UILayer* layer = nullptr;
    if (const auto stored = m_storedLayerList.find(uiName); stored != m_storedLayerList.end())
        layer = stored->second.Get();
    if (!layer) {
        const std::string path = m_uiPath + "/" + std::string(uiName);
        Engine::TemplateLibrary* library =
            Engine::TemplateLibrary::HasCurrent() ? &Engine::TemplateLibrary::Current() : nullptr;
        if (!library || !library->Exists(path)) {
            Log::Error("Could not find UI prefab - name: " + path);
        } else if (Object* instance = library->Instantiate(path, m_popupStorage)) {
            // The stack searches compare object names with the name asked for, so the instance has
            // to carry it.
            instance->SetName(std::string(uiName));
            layer = instance->GetComponent<UILayer>();
            if (!layer)
                instance->Destroy();
            else if (layer->LayerType() == UILayer::Type::Hud)
                m_storedLayerList[std::string(uiName)] = Handle<UILayer>(*layer);
        }
    }
    if (!layer) {
        Log::Error("This is not a valid ui asset(" + std::string(uiName) + ")");
        return nullptr;
    }

    Object& object = layer->Owner();
    const UILayer::Type type = layer->LayerType();
    object.SetParent(&Root(type), false);
    object.SetAsLastSibling();
    // A reused HUD may still carry what its last animation left, so the transform is reset each
    // time.
    object.SetLocalRotation(0);
    object.SetLocalScale(1);
    object.SetLocalPosition(Engine::Vec3(0));
    Engine::RectTransform& rect = layer->Rect();
    rect.SetAnchoredPosition(Engine::Vec2(0));
    if (rect.AnchorMin() != rect.AnchorMax())
        rect.SetSizeDelta(Engine::Vec2(0));
    // The layer is entered before its Open runs, so code called from there already finds it on the
    // stack or as the current HUD.
    switch (type) {
    case UILayer::Type::Popup:
    case UILayer::Type::SystemPopup:
        m_popupLayerStack.emplace_back(*layer);
        break;
    case UILayer::Type::Hud:
        m_curHudLayer = Handle<UILayer>(*layer);
        break;
    case UILayer::Type::Notification:
    case UILayer::Type::Floating:
        break;
    }
    object.SetActive(true);
    // Opening runs the screen's own code and then the OnOpenPopup listeners, and either may
    // destroy the layer. Returning through the handle gives null in that case, not a dangling
    // pointer.
    const Handle<UILayer> handle(*layer);
    layer->Open(std::move(args));
    if (type != UILayer::Type::Hud)
        OnOpenPopup.Invoke();
    return handle.Get();
}

void UIManager::OnClose(UILayer& uiLayer)
{
    Object& object = uiLayer.Owner();
    if (uiLayer.LayerType() == UILayer::Type::Hud) {
        object.SetActive(false);
        object.SetParent(m_popupStorage, false);
        return;
    }
    // Taken off the stack before the event, so listeners of OnClosedPopup no longer find it there.
    // Notices and floating layers were never pushed; for them this removes nothing, but the event
    // still fires.
    std::erase_if(m_popupLayerStack, [&](const Handle<UILayer>& handle) { return handle.Get() == &uiLayer; });
    object.Destroy();
    OnClosedPopup.Invoke();
}

// Handles one step per frame, however many presses came in. The top popup gets the key first; with
// an empty stack the current HUD may consume it through Back, and otherwise the "Quit" layer
// opens.
void UIManager::OnFrame()
{
    if (Engine::Input::BackKeyPresses() <= 0)
        return;
    // The stack may hold layers destroyed from outside; they do not count.
    std::erase_if(m_popupLayerStack, [](const Handle<UILayer>& handle) { return !handle; });
    Log::Trace("Input escape: " + std::to_string(m_popupLayerStack.size()));
    if (m_popupLayerStack.empty()) {
        if (UILayer* hud = m_curHudLayer.Get()) {
            Log::Trace("Backey process - hud: " + hud->Owner().Name());
            if (hud->Back())
                return;
        }
        Open("Quit");
        return;
    }
    // The dead handles were removed above and the stack is not empty, so the last one can be
    // dereferenced. A popup that does not close by the back key swallows the press; it goes
    // neither to the popup below nor to the HUD.
    UILayer& top = *m_popupLayerStack.back().Get();
    if (top.CloseByBackkey())
        top.Close();
    else
        Log::Trace("lockedlayer - " + top.Owner().Name());
}

std::string UIManager::TextOf(std::string_view id)
{
    return TextTable::Localize(id);
}

// The array has a fixed order: caption, message, then an action and a button text for each button.
// Four entries make one button and six make two. UILayer::Argument matches exact types, so texts
// must go in as std::string and actions as Action; a string_view would read as missing. Null when
// there is no manager or the box could not be opened.
UIMessage* UIManager::OpenMessage(UIArgs args)
{
    UIManager* manager = Instance();
    return manager ? manager->Open<UIMessage>("Message", std::move(args)) : nullptr;
}

UIMessage* UIManager::MessageBox(std::string_view caption, std::string_view message)
{
    // The empty std::any keeps the action's place, so the count stays at four; UIMessage then lets
    // the button just close the box.
    return OpenMessage({TextOf(caption), TextOf(message), std::any(), TextOf("confirm")});
}

// Looks up the caption in the text table but shows the message as given, for text that is already
// composed.
UIMessage* UIManager::MessageIndirect(std::string_view caption, std::string_view message)
{
    return OpenMessage({TextOf(caption), std::string(message), std::any(), TextOf("confirm")});
}

UIMessage* UIManager::MessageBox(std::string_view caption, std::string_view message, Action callBack,
                                 std::string_view buttonText)
{
    return OpenMessage({TextOf(caption), TextOf(message), std::move(callBack), TextOf(buttonText)});
}

// Takes all its texts literally, with no table lookup.
UIMessage* UIManager::MessageBoxIndirect(std::string_view caption, std::string_view message, Action callBack,
                                         std::string_view buttonText)
{
    return OpenMessage({std::string(caption), std::string(message), std::move(callBack), std::string(buttonText)});
}

UIMessage* UIManager::MessageBox(std::string_view caption, std::string_view message, Action leftButtonCallBack,
                                 std::string_view strLeftButton, Action rightButtonCallBack,
                                 std::string_view strRightButton)
{
    return OpenMessage({TextOf(caption), TextOf(message), std::move(leftButtonCallBack), TextOf(strLeftButton),
                        std::move(rightButtonCallBack), TextOf(strRightButton)});
}

UIMessage* UIManager::MessageBoxIndirect(std::string_view caption, std::string_view message, Action leftButtonCallBack,
                                         std::string_view strLeftButton, Action rightButtonCallBack,
                                         std::string_view strRightButton)
{
    return OpenMessage({std::string(caption), std::string(message), std::move(leftButtonCallBack),
                        std::string(strLeftButton), std::move(rightButtonCallBack), std::string(strRightButton)});
}

// One call switches one indicator, so hiding needs the same useBlank as showing. A missing blank
// cover falls back to the system indicator.
void UIManager::ShowProgress(bool visible, bool useBlank)
{
    if (useBlank && m_blankProgressBar)
        m_blankProgressBar->SetActive(visible);
    else if (m_systemProgressBar)
        m_systemProgressBar->SetActive(visible);
}

void UIManager::FadeSet(float alpha)
{
    if (m_fadeController)
        m_fadeController->FadeSet(alpha);
}

// Without a fade controller the action runs at once, so a caller that continues in it is not left
// waiting. FadeOut and FadeCall do the same.
void UIManager::FadeIn(float duration, Action action)
{
    if (m_fadeController)
        m_fadeController->FadeIn(duration, std::move(action));
    else if (action)
        action();
}

void UIManager::FadeOut(float duration, Action action)
{
    if (m_fadeController)
        m_fadeController->FadeOut(duration, std::move(action));
    else if (action)
        action();
}

void UIManager::FadeCall(Action action, float duration)
{
    if (m_fadeController)
        m_fadeController->FadeCall(std::move(action), duration);
    else if (action)
        action();
}

} // namespace ZorvFrame::UI
