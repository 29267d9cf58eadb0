/*
 * Connects the notification option, the permission and the language to the current PushBackend.
 * OnAwakeSingleton hands Options a switch that leads to Enable and Disable, and OnDestroySingleton
 * takes it back. Initialize starts the backend before it reads the permission. With an empty
 * application identifier the backend is never called, yet initialization still completes.
 */
#include "services/PushManager.h"

#include "engine/assets/Binder.h"
#include "engine/core/Enum.h"
#include "engine/platform/Settings.h"
#include "framework/core/Log.h"
#include "framework/core/Options.h"
#include "services/backends/PushBackend.h"

#include <fmt/format.h>

namespace ZorvFrame {

using ZorvKel3::PushBackend;
using ZorvKel3::PushPermission;

// The size is fixed here and in the class. Were an entry removed without lowering it, the spare
// slot would be zero-filled: Afrikaans, the first enumerator, paired with an empty code, which the
// lookup would return instead of "en".
const std::pair<SystemLanguage, std::string_view> PushManager::LANGUAGE_CODES[34] = {
    {SystemLanguage::English, "en"},
    {SystemLanguage::Arabic, "ar"},
    {SystemLanguage::Catalan, "ca"},
    {SystemLanguage::ChineseSimplified, "zh-Hans"},
    {SystemLanguage::ChineseTraditional, "zh-Hant"},
    {SystemLanguage::Czech, "cs"},
    {SystemLanguage::Danish, "da"},
    {SystemLanguage::Dutch, "nl"},
    {SystemLanguage::Estonian, "et"},
    {SystemLanguage::Finnish, "fi"},
    {SystemLanguage::French, "fr"},
    {SystemLanguage::Bulgarian, "bg"},
    {SystemLanguage::German, "de"},
    {SystemLanguage::Greek, "el"},
    {SystemLanguage::Hebrew, "he"},
    {SystemLanguage::Hungarian, "hu"},
    {SystemLanguage::Ukrainian, "uk"},
    {SystemLanguage::Indonesian, "id"},
    {SystemLanguage::Italian, "it"},
    {SystemLanguage::Japanese, "ja"},
    {SystemLanguage::Korean, "ko"},
    {SystemLanguage::Latvian, "lv"},
    {SystemLanguage::Lithuanian, "lt"},
    {SystemLanguage::Norwegian, "nb"},
    {SystemLanguage::Polish, "pl"},
    {SystemLanguage::Portuguese, "pt"},
    {SystemLanguage::Romanian, "ro"},
    {SystemLanguage::Russian, "ru"},
    {SystemLanguage::Slovak, "sk"},
    {SystemLanguage::Spanish, "es"},
    {SystemLanguage::Swedish, "sv"},
    {SystemLanguage::Thai, "th"},
    {SystemLanguage::Turkish, "tr"},
    {SystemLanguage::Vietnamese, "vi"},
};

namespace {

std::string_view PermissionName(PushPermission permission)
{
    return Engine::EnumName(permission);
}

} // namespace

void PushManager::Bind(Engine::Binder& binder)
{
    binder.Field("appId", m_appId);
}

void PushManager::OnAwakeSingleton()
{
    SystemBehaviour::OnAwakeSingleton();
    m_ownsDeliverySwitch = true;
    // Options may keep the switch longer than this object lives, so it holds a handle and does
    // nothing once the manager is gone.
    Options::SetPushDeliverySwitch([self = Engine::Handle<PushManager>(*this)](bool enable) {
        if (!self)
            return;
        enable ? self->Enable() : self->Disable();
    });
}

void PushManager::OnDestroySingleton()
{
    if (m_ownsDeliverySwitch)
        Options::SetPushDeliverySwitch({});
}

void PushManager::Initialize()
{
    m_isInitialized = false;
    // No identifier means no push service, which is a finished state and not a failure.
    if (m_appId.empty()) {
        m_isInitialized = true;
        return;
    }
    PushBackend& push = PushBackend::Current();
    Log::Info("[PUSH MANAGER] Initialize the push service.");
    push.Initialize(m_appId);

    PushPermission permission = push.Permission();
    Log::Info(fmt::format("[PUSH MANAGER] Permission: {}", PermissionName(permission)));
    m_hasPermission = permission == PushPermission::Authorized;
    // Only iOS prompts the player here; on other platforms a missing permission is taken as it
    // stands.
    if (!m_hasPermission) {
        if (Engine::Settings::Current().platform == Engine::Platform::Ios) {
            push.PromptForPermission({});
            permission = push.Permission();
            m_hasPermission = permission == PushPermission::Authorized;
            Log::Info(fmt::format("[PUSH MANAGER] Permission: {}", PermissionName(permission)));
        }
        // A refusal also completes initialization, so callers must ask HasPermission to learn the
        // outcome.
        if (!m_hasPermission) {
            m_isInitialized = true;
            Log::Info("[PUSH MANAGER] Initialize completed.");
            return;
        }
    }
    if (const std::optional<std::string> userId = push.SubscriptionUserId())
        Log::Info("[PUSH MANAGER] Subscription user id: " + *userId);
    m_isInitialized = true;
    Log::Info("[PUSH MANAGER] Initialize completed.");
}

void PushManager::Enable()
{
    if (!m_appId.empty())
        PushBackend::Current().SetDeliveryEnabled(true);
}

void PushManager::Disable()
{
    if (!m_appId.empty())
        PushBackend::Current().SetDeliveryEnabled(false);
}

// Searches the table in order and falls back to English for languages it does not list: German
// gives "de", Hindi gives "en".
std::string_view PushManager::GetLanguageCodeFromSystemLanguage(SystemLanguage language)
{
    for (const auto& [entry, code] : LANGUAGE_CODES) {
        if (entry == language)
            return code;
    }
    return "en";
}

void PushManager::SetLanguage(SystemLanguage language)
{
    if (!m_appId.empty())
        PushBackend::Current().SetLanguage(std::string(GetLanguageCodeFromSystemLanguage(language)), {});
}

} // namespace ZorvFrame
