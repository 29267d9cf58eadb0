/*
 * Simulates push messaging in memory: it counts initializations and prompts, and answers from the
 * permission it holds.
 */
#include "services/backends/PushBackend.h"

#include "engine/platform/MainThread.h"
#include "services/backends/CloudBackend.h"

namespace ZorvKel3 {

void LocalPush::Initialize(std::string appId)
{
    m_appId = std::move(appId);
    ++m_initializations;
}

void LocalPush::PromptForPermission(std::function<void(bool accepted)> answer)
{
    ++m_prompts;
    // Reports the permission as it stands at the call; prompting does not change it. The answer
    // may be empty here.
    const bool accepted = m_permission == PushPermission::Authorized;
    Engine::MainThread::Post([answer = std::move(answer), accepted] {
        if (answer)
            answer(accepted);
    });
}

std::optional<std::string> LocalPush::SubscriptionUserId() const
{
    // An id needs both an app id from Initialize and the permission. It derives from the app id
    // alone, so it stays the same between runs.
    if (m_appId.empty() || m_permission != PushPermission::Authorized)
        return std::nullopt;
    return CloudBackend::UserIdFor(m_appId);
}

void LocalPush::SetLanguage(std::string code, std::function<void(bool ok)> answer)
{
    m_language = std::move(code);
    Engine::MainThread::Post([answer = std::move(answer)] {
        if (answer)
            answer(true);
    });
}

std::unique_ptr<PushBackend> PushBackend::MakeDefault()
{
    return std::make_unique<LocalPush>();
}

} // namespace ZorvKel3
