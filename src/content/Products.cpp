/*
 * Picks the iOS identifier on iOS and the Android one elsewhere.
 */
#include "content/Products.h"

#include "engine/platform/Settings.h"

namespace ZorvFrame::Ads {

const std::string& Unit::Id() const
{
    return Engine::Settings::Current().platform == Engine::Platform::Ios ? m_ios : m_android;
}

} // namespace ZorvFrame::Ads
