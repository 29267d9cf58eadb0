#pragma once

// The pair of advertisement unit identifiers of one kind. It is a plain record of the design data; this header
// takes it from there once the content settings carry it.

#if __has_include("content/Products.h")
#include "content/Products.h"
#else
#include "content/ZorvKel3.h"
#include "engine/platform/Settings.h"

#include <string>

namespace ZorvFrame::Ads {

struct Unit {
    std::string m_android;
    std::string m_ios;

    const std::string& Id() const
    {
        return Engine::Settings::Current().platform == Engine::Platform::Ios ? m_ios : m_android;
    }
    bool operator==(const Unit&) const = default;
};

} // namespace ZorvFrame::Ads
#endif
