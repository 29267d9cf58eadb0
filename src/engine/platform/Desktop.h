#pragma once

// The desktop's own facilities that stand in for a phone's: web pages open in the user's browser, text goes to the
// clipboard, and a device that can vibrate does. `Desktop::Current()` is SdlDesktop in the program; tests put a twin
// in its place. Only http and https links are opened, and never through a shell. Main thread only.

#include "engine/platform/Current.h"

#include <memory>
#include <string_view>

namespace Engine {

class Desktop : public CurrentBackend<Desktop> {
public:
    virtual ~Desktop() = default;

    // False when the link is no web link or the desktop could not open it.
    virtual bool OpenUrl(std::string_view url) = 0;
    virtual bool SetClipboardText(std::string_view text) = 0;
    // A short vibration of the first device that has one, at a strength from 0 to 1; false when there is none.
    virtual bool Vibrate(float strength, int milliseconds) = 0;

    // An http or https link with a host and no blank or control character in it.
    static bool IsWebLink(std::string_view url);

    static std::unique_ptr<Desktop> MakeDefault();
};

} // namespace Engine
