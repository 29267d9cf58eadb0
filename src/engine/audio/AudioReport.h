#pragma once

// Where the audio code says what went wrong with the sound: the console, one line a problem.

#include <string_view>

namespace Engine {

void ReportAudioProblem(std::string_view line);

} // namespace Engine
