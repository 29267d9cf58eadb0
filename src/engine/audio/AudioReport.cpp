/*
 * Passes each line on to the current console as a warning.
 */
#include "engine/audio/AudioReport.h"

#include "engine/platform/Console.h"

namespace Engine {

void ReportAudioProblem(std::string_view line)
{
    Console::Current().Warning(line);
}

} // namespace Engine
