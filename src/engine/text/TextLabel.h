#pragma once

// Something that shows a text that others set: the world's text renderer and the canvas label alike, so that a
// localised label or a version line can fill in either.

#include <string>

namespace Engine {

class TextLabel {
public:
    virtual ~TextLabel() = default;
    virtual const std::string& Text() const = 0;
    virtual void SetText(std::string text) = 0;
};

} // namespace Engine
