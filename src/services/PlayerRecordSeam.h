#pragma once

// The cloud's view of the player record, as text: the record's plain JSON, and the replacement of the record by a
// JSON text (which saves it to the save file). The game sets it to the player record once at start; until then the
// record is empty and cannot be replaced.

#include "content/ZorvKel3.h"
#include "engine/platform/Result.h"

#include <functional>
#include <string>
#include <string_view>

namespace ZorvKel3 {

class PlayerRecordSeam {
public:
    using Text = std::function<std::string()>;
    using Replace = std::function<Engine::Result<void>(std::string_view json)>;

    static void Set(Text text, Replace replace);
    static bool IsSet();
    // The record's plain JSON.
    static std::string RecordText();
    // The compressed record, as the cloud stores it.
    static std::string CompressedRecord();
    static Engine::Result<void> ReplaceRecord(std::string_view json);

private:
    static inline Text s_text;
    static inline Replace s_replace;
};

} // namespace ZorvKel3
