#include "engine/audio/AudioReport.h"

#include <cstdio>

namespace Engine {

void ReportAudioProblem(std::string_view line)
{
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}

} // namespace Engine
