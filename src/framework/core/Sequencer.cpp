#include "framework/core/Sequencer.h"

namespace ZorvFrame {

void Sequencer::Run()
{
    if (m_isRunning)
        return;
    m_isRunning = true;
    m_curProcessor = nullptr;
    StartRoutine(Running());
}

Engine::Routine Sequencer::Running()
{
    while (!m_processorList.empty()) {
        m_current = std::move(m_processorList.front());
        m_processorList.pop_front();
        m_curProcessor = &m_current;
        // A step that triggers before it answers false has finished at once, like one that answers true.
        // A step may call its trigger late, after the sequencer has gone with its scene.
        const bool finished = m_current(*this, [self = Engine::Handle<Sequencer>(*this)] {
            if (Sequencer* sequencer = self.Get())
                sequencer->OnEndProcess();
        });
        if (finished)
            m_curProcessor = nullptr;
        while (m_curProcessor)
            co_await Engine::EndOfFrame();
    }
    m_isRunning = false;
    co_await Engine::EndOfFrame();
    if (m_endCallback)
        m_endCallback();
}

} // namespace ZorvFrame
