#pragma once

// A picture on the drawing device, made and owned by the device's backend. Everything above the backend sees only
// its size and its place in the atlas that holds it.

#include <string>

namespace Engine {

class Texture {
public:
    virtual ~Texture() = default;
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::string& Name() const { return m_name; }

protected:
    Texture(std::string name, int width, int height) : m_name(std::move(name)), m_width(width), m_height(height) {}

private:
    std::string m_name;
    int m_width;
    int m_height;
};

} // namespace Engine
