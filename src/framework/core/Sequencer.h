#pragma once

// Runs a list of start-up steps one after another, each in its own time: a step answers true when it finished at
// once, or false and calls the trigger it was given when it is done. Between steps the sequencer waits for the end
// of a frame; after the last, one more end of frame, then the end callback runs. Scenes and sub-scenes start up
// through it.

#include "engine/scene/Component.h"
#include "framework/ZorvFrame.h"

#include <functional>
#include <list>

namespace ZorvFrame {

class Sequencer : public Engine::Component {
public:
    using NextTriggerCallback = std::function<void()>;
    using Processor = std::function<bool(Sequencer& sequencer, NextTriggerCallback nextTriggerCallback)>;

    void Initialize(std::function<void()> endCallback) { m_endCallback = std::move(endCallback); }
    void AddProcessor(Processor processor) { m_processorList.push_back(std::move(processor)); }
    void Run();
    void OnEndProcess() { m_curProcessor = nullptr; }
    bool IsRunning() const { return m_isRunning; }

private:
    Engine::Routine Running();

    std::list<Processor> m_processorList;
    std::function<void()> m_endCallback;
    bool m_isRunning = false;
    Processor* m_curProcessor = nullptr;
    Processor m_current;
};

} // namespace ZorvFrame
