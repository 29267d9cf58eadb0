#pragma once

// A canvas group fades a whole subtree at once (a popup's open and close) and can make it deaf to presses: not
// interactable keeps its widgets from acting, not blocking raycasts lets presses pass through it. A mask clips what
// its subtree draws, and what it takes presses on, to its rectangle.

#include "engine/ui/RectTransform.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    void Bind(Binder& binder) override;

    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = Clamp01(alpha); }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }

    // Whether the widgets of the object may act: every group above it is interactable.
    static bool AllowsInteraction(const Object& object);

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

class Mask : public Component {};

} // namespace Engine
