/*
 * Lays out, draws and hit-tests a tree of objects over the screen. An enabled canvas adds itself
 * to a shared list and puts Layout into the layout phase; Layout sets the root from the screen
 * size and walks down, since a child is placed in its parent's finished rectangle. DrawTree and
 * RaycastTree walk the same tree in opposite orders, so what is drawn last is hit first. Setters
 * that affect places only mark the layout dirty, and the work waits for the next layout.
 */
#include "engine/ui/Canvas.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

const bool REGISTERED = RegisterComponent<Canvas>("Canvas");

// Rounds outwards, so pixels partly covered at the edge are kept: x from 10.3 to 20.2 becomes 10
// with a width of 11. An empty rectangle still gets one pixel each way.
ClipRect ToClip(const Rect& rect)
{
    const int x = static_cast<int>(std::floor(rect.min.x));
    const int y = static_cast<int>(std::floor(rect.min.y));
    return {x, y, std::max(1, static_cast<int>(std::ceil(rect.max.x)) - x),
            std::max(1, static_cast<int>(std::ceil(rect.max.y)) - y)};
}

} // namespace

void Canvas::Bind(Binder& binder)
{
    binder.Field("scaleMode", m_scaleMode);
    binder.Field("match", m_match);
    binder.Field("referenceResolution", m_referenceResolution);
    binder.Field("sortOrder", m_sortOrder);
}

// The canvas and its own camera share LAYER. The base of 100 is added here and in SetSortOrder,
// and the two must agree. Rect is called for its side effect of adding the rectangle if there is
// none.
void Canvas::OnCreate()
{
    SetLayerMask(LAYER);
    m_camera = &Owner().AddComponent<Engine::Camera>();
    m_camera->SetCullingMask(LAYER);
    m_camera->SetOrder(100 + m_sortOrder);
    Rect();
}

void Canvas::OnEnabled()
{
    s_canvases.push_back(this);
    // Forgets the last layout, so the early return in Layout doesn't keep places from before the
    // canvas was disabled.
    m_laidOutGeneration = 0;
    m_layoutWork = World::Current().AddPhaseWork(FramePhase::Layout, [this] { Layout(); });
    CanvasInput::Install();
}

// The phase work captures this canvas, so it has to be removed before the canvas goes away.
void Canvas::OnDisabled()
{
    std::erase(s_canvases, this);
    World::Current().RemovePhaseWork(m_layoutWork);
    m_layoutWork = 0;
}

void Canvas::OnDestroyed()
{
    std::erase(s_canvases, this);
}

// Install returns at once while the dispatcher is the same, and takes over a new one when it is
// replaced. With several canvases, ProcessWheel still acts once a frame.
void Canvas::OnFrame()
{
    CanvasInput::Install();
    CanvasInput::ProcessWheel();
}

void Canvas::SetMode(ScaleMode mode)
{
    m_scaleMode = mode;
    RectTransform::SetLayoutDirty();
}

// Also switches the mode, as the blend has no effect in the other two.
void Canvas::SetMatch(float match)
{
    m_match = Clamp01(match);
    m_scaleMode = ScaleMode::MatchWidthOrHeight;
    RectTransform::SetLayoutDirty();
}

// At least one pixel each way, because ScaleFactor divides by it.
void Canvas::SetReferenceResolution(Vec2 resolution)
{
    m_referenceResolution = glm::max(resolution, Vec2(1));
    RectTransform::SetLayoutDirty();
}

void Canvas::SetSortOrder(int order)
{
    m_sortOrder = order;
    // Before OnCreate there is no camera; OnCreate then reads the stored order.
    if (m_camera)
        m_camera->SetOrder(100 + order);
}

// With a reference of 1080x1920 and a screen of 2160x960 the ratios are 2 and 0.5. Expand takes
// 0.5 and Shrink takes 2. A match of 0.5 averages the logarithms 1 and -1 to 0, which gives a
// scale of 1, where a plain average would give 1.25. The screen is held to at least one pixel,
// since a size of zero would give a logarithm of minus infinity.
float Canvas::ScaleFactor() const
{
    const Vec2 screen = glm::max(Engine::Camera::ScreenSize(), Vec2(1));
    const Vec2 ratio = screen / m_referenceResolution;
    switch (m_scaleMode) {
    case ScaleMode::MatchWidthOrHeight:
        return std::exp2(Lerp(std::log2(ratio.x), std::log2(ratio.y), m_match));
    case ScaleMode::Expand:
        return std::min(ratio.x, ratio.y);
    case ScaleMode::Shrink:
        return std::max(ratio.x, ratio.y);
    }
    return 1;
}

Vec2 Canvas::Size() const
{
    return Engine::Camera::ScreenSize() / ScaleFactor();
}

// Found or added on first use and then cached, which is why m_rect is mutable.
RectTransform& Canvas::Rect() const
{
    if (!m_rect) {
        m_rect = Owner().GetComponent<RectTransform>();
        if (!m_rect)
            m_rect = &Owner().AddComponent<RectTransform>();
    }
    return *m_rect;
}

// Until an area is set, this follows the screen's size as it changes.
Rect Canvas::SafeArea()
{
    if (s_safeAreaSet)
        return s_safeArea;
    return {Vec2(0), Engine::Camera::ScreenSize()};
}

void Canvas::SetSafeArea(Engine::Rect area)
{
    s_safeArea = area;
    s_safeAreaSet = true;
    RectTransform::SetLayoutDirty();
}

// Sends y to height - y: on a screen 1920 high, y = 1900 becomes 20.
Affine Canvas::CanvasToScreenMatrix()
{
    Affine flip;
    flip.yAxis = {0, -1};
    flip.origin = {0, Engine::Camera::ScreenSize().y, 0};
    return flip;
}

// On a 2160x960 screen at scale 0.5, the top left corner (0, 0) becomes (-1080, 480) / 0.5 =
// (-2160, 960). CanvasToScreen undoes this step by step, so the two must change together.
Vec2 Canvas::ScreenToCanvas(Vec2 screen) const
{
    const Vec2 half = Engine::Camera::ScreenSize() / 2.0f;
    return Vec2(screen.x - half.x, half.y - screen.y) / ScaleFactor();
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const
{
    const Vec2 half = Engine::Camera::ScreenSize() / 2.0f;
    const Vec2 pixels = canvas * ScaleFactor();
    return {half.x + pixels.x, half.y - pixels.y};
}

Vec2 Canvas::WorldToCanvas(Vec3 world, const Engine::Camera& worldCamera) const
{
    return ScreenToCanvas(worldCamera.WorldToScreenPoint(world));
}

Vec3 Canvas::CanvasToWorld(Vec2 canvas, const Engine::Camera& worldCamera, float z) const
{
    return worldCamera.ScreenToWorldPoint(CanvasToScreen(canvas), z);
}

// The root's scale is already in the object's position, so only the flip is needed and not
// CanvasToScreen.
Vec3 Canvas::ObjectToWorld(const Object& object, const Engine::Camera& worldCamera, float z)
{
    const Vec2 screen = CanvasToScreenMatrix() * Vec2(object.Position());
    return worldCamera.ScreenToWorldPoint(screen, z);
}

std::vector<Canvas*> Canvas::LiveCanvases()
{
    std::vector<Canvas*> live;
    for (Canvas* canvas : s_canvases) {
        if (canvas->IsActiveAndEnabled())
            live.push_back(canvas);
    }
    // Highest camera order first; the stable sort keeps canvases of equal order in the order they
    // were enabled.
    std::stable_sort(live.begin(), live.end(),
                     [](const Canvas* a, const Canvas* b) { return a->m_camera->Order() > b->m_camera->Order(); });
    return live;
}

Graphic* Canvas::RaycastAll(Vec2 screen)
{
    for (Canvas* canvas : LiveCanvases()) {
        if (Graphic* hit = canvas->Raycast(screen))
            return hit;
    }
    return nullptr;
}

void Canvas::LayoutAll()
{
    for (Canvas* canvas : LiveCanvases())
        canvas->Layout();
}

void Canvas::Layout()
{
    const Vec2 screen = Engine::Camera::ScreenSize();
    const Engine::Rect safeArea = SafeArea();
    if (m_laidOutGeneration == RectTransform::LayoutGeneration() && m_laidOutScreen == screen &&
        m_laidOutSafeArea == safeArea)
        return;
    // Noted before the walk, so a change that raises the generation during it leaves this record
    // behind and brings another layout.
    m_laidOutGeneration = RectTransform::LayoutGeneration();
    m_laidOutScreen = screen;
    m_laidOutSafeArea = safeArea;
    ++s_layoutCount;

    // The canvas's own rectangle is the screen in design pixels, centred on the screen's middle.
    Object& owner = Owner();
    const float scale = ScaleFactor();
    owner.SetLocalPosition({screen / 2.0f, owner.LocalPosition().z});
    owner.SetLocalScale(Vec3(scale, scale, 1));
    RectTransform& rect = Rect();
    // The root has no parent rectangle to be placed in, so its fields are filled here. A centred
    // pivot puts the children's origin at the screen's middle.
    rect.m_pivot = Vec2(0.5f);
    rect.m_size = screen / scale;
    rect.m_written = screen / 2.0f;
    rect.m_hasWritten = true;
    const Engine::Rect local = rect.LocalRect();
    // FitSelf is left out for the root: its size is the screen's, not its content's.
    if (auto* group = owner.GetComponent<LayoutGroup>())
        group->Arrange(rect);
    for (size_t index = 0; index < owner.ChildCount(); ++index)
        LayoutTree(owner.Child(index), local);
}

// ActiveSelf is enough, since the walk doesn't go below an inactive object.
void Canvas::LayoutTree(Object& object, const Engine::Rect& parentRect)
{
    if (!object.ActiveSelf())
        return;
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) {
        // A plain object holds its children at its own origin.
        const Engine::Rect around{Vec2(0), Vec2(0)};
        for (size_t index = 0; index < object.ChildCount(); ++index)
            LayoutTree(object.Child(index), around);
        return;
    }
    // The order matters: the fitter and the group may change the size that Place gave, and the
    // group arranges the children before they are laid out. The local rectangle is read only after
    // that.
    rect->Place(parentRect);
    if (auto* fitter = object.GetComponent<AspectFitter>())
        fitter->Fit(*rect, parentRect.Size());
    if (auto* group = object.GetComponent<LayoutGroup>()) {
        group->FitSelf(*rect);
        group->Arrange(*rect);
    }
    const Engine::Rect local = rect->LocalRect();
    for (size_t index = 0; index < object.ChildCount(); ++index)
        LayoutTree(object.Child(index), local);
}

void Canvas::Draw(DrawContext& context)
{
    // Canvas cameras share one layer, so without this a canvas would also be drawn by the cameras
    // of other canvases.
    if (&context.camera != m_camera)
        return;
    DrawTree(Owner(), context, 1);
}

void Canvas::DrawTree(const Object& object, DrawContext& context, float alpha)
{
    if (!object.ActiveInHierarchy())
        return;
    if (auto* group = object.GetComponent<CanvasGroup>()) {
        // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. At zero the whole subtree is
        // skipped.
        alpha *= group->Alpha();
        if (alpha <= 0)
            return;
    }
    const SortKey key = KeyAt(context, 0);
    const Affine toScreen = CanvasToScreenMatrix() * object.WorldMatrix();
    for (const auto& component : object.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->IsActiveAndEnabled())
            graphic->DrawGraphic(context.list, key, toScreen, alpha);
    }
    // The clip starts after the object's own graphics, so a mask limits its children and not its
    // own picture. The pop below repeats the conditions of the push to keep the clip stack
    // balanced.
    const auto* mask = object.GetComponent<Mask>();
    const bool clips = mask && mask->IsActiveAndEnabled();
    if (clips) {
        if (const auto* rect = object.GetComponent<RectTransform>())
            context.list.PushClip(ToClip(rect->ScreenRect()));
    }
    for (size_t index = 0; index < object.ChildCount(); ++index)
        DrawTree(object.Child(index), context, alpha);
    if (clips && object.GetComponent<RectTransform>())
        context.list.PopClip();
}

Graphic* Canvas::Raycast(Vec2 screen) const
{
    return RaycastTree(Owner(), screen);
}

// Children are asked last to first, and before the object itself. A child outside its parent's
// rectangle can still be hit, unless an enabled mask cuts it off.
Graphic* Canvas::RaycastTree(const Object& object, Vec2 screen) const
{
    if (!object.ActiveInHierarchy())
        return nullptr;
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && !group->BlocksRaycasts())
        return nullptr;
    const auto* rect = object.GetComponent<RectTransform>();
    const auto* mask = object.GetComponent<Mask>();
    if (mask && mask->IsActiveAndEnabled() && rect && !rect->ContainsScreenPoint(screen))
        return nullptr;
    // The index is compared before it is lowered, so an object without children doesn't wrap the
    // unsigned count.
    for (size_t index = object.ChildCount(); index-- > 0;) {
        if (Graphic* hit = RaycastTree(object.Child(index), screen))
            return hit;
    }
    if (!rect)
        return nullptr;
    const auto& components = object.Components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        auto* graphic = dynamic_cast<Graphic*>(it->get());
        if (graphic && graphic->IsActiveAndEnabled() && graphic->RaycastTarget() && rect->ContainsScreenPoint(screen))
            return graphic;
    }
    return nullptr;
}

} // namespace Engine
