#pragma once

// Starts the push-notification service at boot, learns whether the player allows notifications (asking on iOS),
// and switches delivery on and off when the player changes the notification option. Without an application
// identifier push notifications are off altogether.

#include "content/ZorvKel3.h"
#include "framework/core/Singletons.h"
#include "services/InitializeWait.h"

#include <string>
#include <string_view>
#include <utility>

namespace ZorvFrame {

// The platform's system languages, as the push service's language table knows them.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Hindi,
    Unknown,
};

class PushManager : public SystemBehaviour<PushManager> {
public:
    static const std::pair<SystemLanguage, std::string_view> LANGUAGE_CODES[34];

    class WaitForInitialize : public ZorvKel3::InitializeWait {
    public:
        WaitForInitialize()
            : InitializeWait("PushManager", ZorvKel3::ReadyFlagOf<PushManager>(), std::nullopt,
                             "Wait for initializing PushManager.")
        {
        }
    };

    void Initialize() override;
    void Enable();
    void Disable();
    static std::string_view GetLanguageCodeFromSystemLanguage(SystemLanguage language);
    void SetLanguage(SystemLanguage language);

    bool IsInitialized() const { return m_isInitialized; }
    bool HasPermission() const { return m_hasPermission; }

    const std::string& AppId() const { return m_appId; }
    void SetAppId(std::string appId) { m_appId = std::move(appId); }

    void Bind(Engine::Binder& binder) override;

protected:
    void OnAwakeSingleton() override;
    void OnDestroySingleton() override;

private:
    std::string m_appId = "5b0f3c7e-9a41-4d2b-8e6f-1c7a2d9e4b30";
    bool m_isInitialized = false;
    bool m_hasPermission = false;
    // Only the registered instance put the options' push switch in place, so only it takes the switch away.
    bool m_ownsDeliverySwitch = false;
};

} // namespace ZorvFrame
