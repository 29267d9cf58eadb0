/*
 * Implements the desktop services on SDL: web links, clipboard text and vibration. Links pass a
 * filter before SDL sees them. The haptic device is opened at the first vibration and kept until
 * the object goes, while the other services keep no state.
 */
#include "engine/core/Strings.h"
#include "engine/platform/Desktop.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace Engine {

namespace {

class SdlDesktop : public Desktop {
public:
    ~SdlDesktop() override
    {
        // The device has to be closed before its subsystem is shut down.
        if (m_haptic)
            SDL_HapticClose(m_haptic);
        if (m_hapticTried)
            SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }

    bool OpenUrl(std::string_view url) override
    {
        // SDL hands the link to the desktop's opener as one argument, without a shell.
        return IsWebLink(url) && SDL_OpenURL(std::string(url).c_str()) == 0;
    }

    bool SetClipboardText(std::string_view text) override
    {
        // The clipboard belongs to the video subsystem; without a window there is none.
        return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(std::string(text).c_str()) == 0;
    }

    bool Vibrate(float strength, int milliseconds) override
    {
        SDL_Haptic* haptic = OpenHaptic();
        if (!haptic)
            return false;
        const float clamped = std::clamp(strength, 0.0f, 1.0f);
        // A negative duration becomes 0; without that, the cast would turn -1 into 4294967295.
        return SDL_HapticRumblePlay(haptic, clamped, static_cast<Uint32>(std::max(milliseconds, 0))) == 0;
    }

private:
    SDL_Haptic* OpenHaptic()
    {
        if (!m_hapticTried) {
            // Set before the attempt, so a machine without a usable device is probed once and
            // later calls get null at once.
            m_hapticTried = true;
            if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
                m_haptic = SDL_HapticOpen(0);
                if (m_haptic && SDL_HapticRumbleInit(m_haptic) != 0) {
                    // A device that cannot rumble is given up, so a non-null m_haptic is ready for
                    // SDL_HapticRumblePlay.
                    SDL_HapticClose(m_haptic);
                    m_haptic = nullptr;
                }
            }
        }
        return m_haptic;
    }

    SDL_Haptic* m_haptic = nullptr;
    bool m_hapticTried = false;
};

} // namespace

bool Desktop::IsWebLink(std::string_view url)
{
    std::string_view rest;
    // substr stops at the end of the text, so a link shorter than the scheme simply fails to
    // match.
    if (ToLower(url.substr(0, 7)) == "http://")
        rest = url.substr(7);
    else if (ToLower(url.substr(0, 8)) == "https://")
        rest = url.substr(8);
    else
        return false;
    if (rest.empty() || rest[0] == '/')
        return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as below a space,
        // so UTF-8 text would be refused. Spaces and control characters, NUL included, do refuse
        // the link.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7f;
    });
}

std::unique_ptr<Desktop> Desktop::MakeDefault()
{
    return std::make_unique<SdlDesktop>();
}

} // namespace Engine
