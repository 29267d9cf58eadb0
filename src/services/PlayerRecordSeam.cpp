/*
 * Keeps two static callbacks, one reading the player record and one replacing it, so that callers
 * need not know the record's type.
 */
#include "services/PlayerRecordSeam.h"

#include "framework/codecs/TxtCompression.h"

namespace ZorvKel3 {

void PlayerRecordSeam::Set(Text text, Replace replace)
{
    s_text = std::move(text);
    s_replace = std::move(replace);
}

bool PlayerRecordSeam::IsSet()
{
    return s_text && s_replace;
}

std::string PlayerRecordSeam::RecordText()
{
    return s_text ? s_text() : std::string();
}

std::string PlayerRecordSeam::CompressedRecord()
{
    return TxtCompression::Compress(RecordText());
}

Engine::Result<void> PlayerRecordSeam::ReplaceRecord(std::string_view json)
{
    // Calling an empty std::function would throw, so an unset callback becomes an ordinary
    // failure.
    if (!s_replace)
        return Engine::Fail(Engine::ErrorKind::Absent, "no player record to replace");
    return s_replace(json);
}

} // namespace ZorvKel3
