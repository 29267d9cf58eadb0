#pragma once

// The push-notification service: initialisation with an application identifier, the notification permission and
// its prompt, delivery on and off, the subscription and a language code. The local backend keeps its registration
// on this machine (a few values in memory); no notification is sent to or from anywhere. A desktop lets the game
// notify, so its permission is authorised.

#include "content/ZorvKel3.h"
#include "engine/platform/Current.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ZorvKel3 {

enum class PushPermission { NotDetermined, Denied, Authorized, Provisional, Ephemeral };

class PushBackend : public Engine::CurrentBackend<PushBackend> {
public:
    virtual ~PushBackend() = default;

    virtual void Initialize(std::string appId) = 0;
    virtual PushPermission Permission() const = 0;
    // The answer runs through the main-thread queue.
    virtual void PromptForPermission(std::function<void(bool accepted)> answer) = 0;
    virtual void SetDeliveryEnabled(bool enabled) = 0;
    // The subscription's user id, once the service has one.
    virtual std::optional<std::string> SubscriptionUserId() const = 0;
    virtual void SetLanguage(std::string code, std::function<void(bool ok)> answer) = 0;

    static std::unique_ptr<PushBackend> MakeDefault();
};

class LocalPush : public PushBackend {
public:
    explicit LocalPush(PushPermission permission = PushPermission::Authorized) : m_permission(permission) {}

    void Initialize(std::string appId) override;
    PushPermission Permission() const override { return m_permission; }
    void PromptForPermission(std::function<void(bool accepted)> answer) override;
    void SetDeliveryEnabled(bool enabled) override { m_delivery = enabled; }
    std::optional<std::string> SubscriptionUserId() const override;
    void SetLanguage(std::string code, std::function<void(bool ok)> answer) override;

    int Initializations() const { return m_initializations; }
    int Prompts() const { return m_prompts; }
    bool DeliveryEnabled() const { return m_delivery; }
    const std::string& Language() const { return m_language; }

private:
    PushPermission m_permission;
    std::string m_appId;
    std::string m_language;
    bool m_delivery = false;
    int m_initializations = 0;
    int m_prompts = 0;
};

} // namespace ZorvKel3
