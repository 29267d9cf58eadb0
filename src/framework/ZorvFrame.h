#pragma once

// The framework's namespace. It speaks of the engine's types without qualifying them.

namespace Engine {
}

namespace ZorvFrame {
using namespace Engine;
} // namespace ZorvFrame
