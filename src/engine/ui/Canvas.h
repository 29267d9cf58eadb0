#pragma once

// The screen-space scene: a root object whose children are laid out in design pixels and drawn over the world by
// the canvas's own camera, in sibling order (a later sibling over an earlier one, a child over its parent).
//
// The scaler fits the reference resolution (1080x1920 design pixels) to any window: it matches the width, the
// height, or a blend of the two (`Match`, 0 width to 1 height, compared on a log scale), or, in `Expand`, shows all
// of the design and lets the longer side grow. The safe area is the part of the screen that no notch or rounded
// corner covers, as the window reports it.
//
// The canvas lays its tree out in the layout phase, and only in a frame in which some rectangle or the screen
// changed. It takes a press through the pointer's claim when the press falls on a raycast target of a live canvas,
// topmost first, so a press on a popup (or on its full-screen dimmer) never reaches what lies beneath.

#include "engine/render/Renderer.h"

#include <vector>

namespace Engine {

class Camera;
class Graphic;
class RectTransform;

enum class ScaleMode { MatchWidthOrHeight, Expand, Shrink };

class Canvas : public Renderer {
public:
    // The camera layer of canvases; world cameras leave it out of their mask.
    static constexpr uint32_t LAYER = 1u << 30;
    static constexpr Vec2 REFERENCE_RESOLUTION{1080, 1920};

    void Bind(Binder& binder) override;
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnFrame() override;

    // The scaler.
    ScaleMode Mode() const { return m_scaleMode; }
    void SetMode(ScaleMode mode);
    float Match() const { return m_match; }
    void SetMatch(float match);
    Vec2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vec2 resolution);
    // Screen pixels for one design pixel, and the canvas's size in design pixels.
    float ScaleFactor() const;
    Vec2 Size() const;

    // Drawn over canvases of a lower order; the canvas's camera order follows it.
    int SortOrder() const { return m_sortOrder; }
    void SetSortOrder(int order);

    RectTransform& Rect() const;
    Engine::Camera& Camera() const { return *m_camera; }

    // The topmost raycast target under a screen point, or none.
    Graphic* Raycast(Vec2 screen) const;
    // Every live canvas, topmost first.
    static std::vector<Canvas*> LiveCanvases();
    static Graphic* RaycastAll(Vec2 screen);

    // Screen pixels (y down) and the canvas's design pixels (from its centre, y up), and world positions through
    // the camera that shows them: sprites fly from the board to a counter and back.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    Vec2 WorldToCanvas(Vec3 world, const Engine::Camera& worldCamera) const;
    Vec3 CanvasToWorld(Vec2 canvas, const Engine::Camera& worldCamera, float z = 0) const;
    // The world position under a canvas object's pivot.
    static Vec3 ObjectToWorld(const Object& object, const Engine::Camera& worldCamera, float z = 0);

    // The part of the screen, in pixels (x right, y down), that nothing covers; the whole screen by default.
    static Engine::Rect SafeArea();
    static void SetSafeArea(Engine::Rect area);
    static void ResetSafeArea() { s_safeAreaSet = false; }

    // Canvas positions in the world tree are screen pixels with y up; this turns them to the screen's y down.
    static Affine CanvasToScreenMatrix();

    // Lays out every canvas whose tree changed; the layout phase runs it, and tests may.
    static void LayoutAll();
    // How many layouts have run, for tests and benchmarks.
    static uint64_t LayoutCount() { return s_layoutCount; }

    void Draw(DrawContext& context) override;

private:
    void Layout();
    void LayoutTree(Object& object, const Engine::Rect& parentRect);
    void DrawTree(const Object& object, DrawContext& context, float alpha);
    Graphic* RaycastTree(const Object& object, Vec2 screen) const;

    static inline std::vector<Canvas*> s_canvases;
    static inline uint64_t s_layoutCount = 0;
    static inline Engine::Rect s_safeArea;
    static inline bool s_safeAreaSet = false;

    Engine::Camera* m_camera = nullptr;
    mutable RectTransform* m_rect = nullptr;
    Vec2 m_referenceResolution = REFERENCE_RESOLUTION;
    ScaleMode m_scaleMode = ScaleMode::Expand;
    float m_match = 0;
    int m_sortOrder = 0;
    int m_layoutWork = 0;
    uint64_t m_laidOutGeneration = 0;
    Vec2 m_laidOutScreen{0};
    Engine::Rect m_laidOutSafeArea;
};

} // namespace Engine
