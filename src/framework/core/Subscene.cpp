/*
 * Keeps one sub-scene active at a time and switches between them by name.
 * SubsceneManager::Initialize collects the sub-scenes below its object and must run before
 * Activate can find any. Activate goes to ActivateImpl directly or through a UI fade; ActivateImpl
 * closes the old sub-scene, opens the new one and schedules its start-up steps, which a sequencer
 * then runs on a child object.
 */
#include "framework/core/Subscene.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "framework/core/Log.h"
#include "framework/ui/UIManager.h"

#include <algorithm>
#include <cctype>

namespace ZorvFrame {

namespace {

// Static initialisation registers both types under these names. The second registration runs only
// if the first returns true.
const bool REGISTERED =
    Engine::RegisterComponent<Subscene>("Subscene") && Engine::RegisterComponent<SubsceneManager>("SubsceneManager");

// Invoke and CancelInvoke must be given the same name, or an earlier scheduled start would not be
// cancelled.
constexpr std::string_view SEQUENCE_INVOKE = "ActivateSubsceneSequence";

std::string Upper(std::string_view text)
{
    std::string upper(text);
    // The unsigned char matters: std::toupper is undefined for negative values, which a plain char
    // may hold.
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

} // namespace

void Subscene::Bind(Engine::Binder& binder)
{
    binder.Field("sceneName", m_name);
    binder.Field("hudName", m_hudName);
    binder.Field("audoBGMPlay", m_audoBGMPlay);
}

void Subscene::Initialize(SubsceneManager& manager)
{
    m_manager = &manager;
    // Each sub-scene starts switched off, and ActivateImpl turns on the chosen one.
    Owner().SetActive(false);
}

void Subscene::OnActive(UI::UIArgs args)
{
    Log::Trace("Activate the Subscene - " + m_name);
    // Copied before the arguments are moved into Open below.
    Arguments = args;
    UI::UIManager* ui = UI::UIManager::Instance();
    // Without a UI manager the handle stays empty, and OnInactive then has no HUD to close.
    m_uiHud = ui ? Engine::Handle<UI::UILayer>(ui->Open(m_hudName, std::move(args))) : Engine::Handle<UI::UILayer>();
}

void Subscene::OnInactive()
{
    if (UI::UILayer* hud = m_uiHud.Get())
        hud->Close();
    Log::Trace("Inactivate the Subscene - " + m_name);
}

void Subscene::RegisterSequencer(Sequencer::Processor processor)
{
    if (!m_processorList)
        m_processorList = std::make_unique<std::vector<Sequencer::Processor>>();
    m_processorList->push_back(std::move(processor));
}

bool Subscene::StartSequencedProcess()
{
    // OnEndSequenceProcessor drops the list, so a later activation runs only steps registered
    // since then.
    if (!m_processorList || m_processorList->empty())
        return false;
    return StartSequencedProcess([this] { OnEndSequenceProcessor(); }, *m_processorList);
}

bool Subscene::StartSequencedProcess(std::function<void()> endCallback, std::vector<Sequencer::Processor> processorList)
{
    Engine::Object& holder = Engine::Object::Create("[Sequence processor]", &Owner());
    Sequencer& sequencer = holder.AddComponent<Sequencer>();
    m_sequencer = Engine::Handle<Sequencer>(sequencer);
    sequencer.Initialize(std::move(endCallback));
    for (auto& processor : processorList)
        sequencer.AddProcessor(std::move(processor));
    sequencer.Run();
    return true;
}

void Subscene::OnEndSequenceProcessor()
{
    // The sequencer was given copies of the steps, so the list can go before its object is
    // destroyed.
    m_processorList.reset();
    if (Sequencer* sequencer = m_sequencer.Get())
        sequencer->Owner().Destroy();
    m_sequencer = {};
}

void SubsceneManager::Initialize()
{
    std::vector<Subscene*> found;
    Owner().GetComponentsInChildren(found, true);
    for (Subscene* subscene : found) {
        // Upper-case keys make names case-insensitive: "Shop" and "SHOP" are one entry, and the
        // later one found takes it.
        m_subScenes[Upper(subscene->SubsceneName())] = subscene;
        subscene->Initialize(*this);
    }
}

Subscene* SubsceneManager::FindScene(std::string_view sceneName) const
{
    const auto found = m_subScenes.find(Upper(sceneName));
    return found == m_subScenes.end() ? nullptr : found->second;
}

void SubsceneManager::Activate(std::string_view sceneName, float fadeTime, UI::UIArgs args)
{
    // An own copy, since the viewed text may be gone by the time the fade calls back.
    std::string name(sceneName);
    if (fadeTime > 0) {
        if (UI::UIManager* ui = UI::UIManager::Instance()) {
            // The manager may be destroyed during the fade; the handle then reads empty and the
            // switch is dropped.
            Engine::Handle<SubsceneManager> self(*this);
            ui->FadeCall(
                [self, name, args = std::move(args)] {
                    if (SubsceneManager* manager = self.Get())
                        manager->ActivateImpl(name, args);
                },
                fadeTime);
            return;
        }
    }
    // Reached with no fade time, or with no UI manager to run the fade; the switch then happens at
    // once.
    ActivateImpl(name, std::move(args));
}

void SubsceneManager::ActivateImpl(const std::string& sceneName, UI::UIArgs args)
{
    // Both refusals come before any change, so a failed request leaves the current sub-scene
    // active.
    if (m_curSubscene && Upper(m_curSubscene->SubsceneName()) == Upper(sceneName)) {
        Log::Error("Already activated scene - " + sceneName);
        return;
    }
    Subscene* next = FindScene(sceneName);
    if (!next) {
        Log::Error("Not registered subscene - " + sceneName);
        return;
    }
    if (m_curSubscene) {
        // The old sub-scene closes its HUD before the new one opens its own.
        m_curSubscene->OnInactive();
        m_curSubscene->Owner().SetActive(false);
    }
    m_curSubscene = next;
    next->Owner().SetActive(true);
    next->OnActive(std::move(args));
    // The start that an earlier switch scheduled would run this sub-scene's steps early, and then again.
    CancelInvoke(SEQUENCE_INVOKE);
    // Switching to A and on to B within the delay leaves one scheduled start, and it serves B,
    // because ActivateSubsceneSequence reads the current sub-scene when it fires.
    Invoke(
        SEQUENCE_DELAY, [this] { ActivateSubsceneSequence(); }, SEQUENCE_INVOKE);
}

void SubsceneManager::ActivateSubsceneSequence()
{
    if (m_curSubscene)
        m_curSubscene->StartSequencedProcess();
}

} // namespace ZorvFrame
