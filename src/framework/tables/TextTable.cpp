/*
 * Builds the text table from one JSON file for each language and serves its texts through static
 * functions. Load merges the files into rows; Initialize, run on the working copy, publishes that
 * copy as the instance and settles the language from the stored choice or the device. After that,
 * SetLanguage applies, stores and announces each new choice. The instance, the current language
 * and the listeners are static, so labels reach them without holding a table.
 */
#include "framework/tables/TextTable.h"

#include "engine/core/Enum.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Preferences.h"
#include "engine/text/TextStyle.h"
#include "framework/core/Log.h"
#include "framework/core/Options.h"

#include <nlohmann/json.hpp>

#include <array>

namespace ZorvFrame {

namespace {

// Follows the field order of TextData. Load reads one file for each entry, so a new column needs a
// field, an entry here and a case in Column; without the case its texts would overwrite the
// English ones.
constexpr std::array COLUMNS = {
    Language::Korean,
    Language::English,
    Language::Japanese,
    Language::ChineseTraditional,
    Language::ChineseSimplified,
    Language::Spanish,
    Language::German,
    Language::French,
    Language::Vietnamese,
    Language::Italian,
    Language::Russian,
    Language::Indonesian,
    Language::Turkish,
    Language::Portuguese,
    Language::Arabic,
    Language::Thai,
};

struct NativeNameOf {
    Language language;
    std::string_view name;
};

// Has to cover all of SelectableLanguages, as a language without an entry gets an empty native
// name. The views point at literals, so m_languageDict can keep them.
constexpr NativeNameOf NATIVE_NAMES[] = {
    {Language::English, "English"},
    {Language::French, "Français"},
    {Language::German, "Deutsch"},
    {Language::Indonesian, "Indonesian"},
    {Language::Italian, "Italiano"},
    {Language::Japanese, "日本語"},
    {Language::Korean, "한국어"},
    {Language::Portuguese, "Português"},
    {Language::Russian, "Русский"},
    {Language::Spanish, "Español"},
    {Language::Thai, "ภาษาไทย"},
    {Language::Turkish, "Türkçe"},
    {Language::Vietnamese, "Tiếng Việt"},
    {Language::ChineseSimplified, "簡體字"},
    {Language::ChineseTraditional, "繁體字"},
};

// One body serves both operators: Row is deduced as TextData or const TextData, and the returned
// reference is const accordingly.
template <class Row>
auto& Column(Row& row, Language language)
{
    switch (language) {
    case Language::Korean:
        return row.Korean;
    case Language::Japanese:
        return row.Japanese;
    case Language::ChineseTraditional:
        return row.ChineseTraditional;
    case Language::ChineseSimplified:
        return row.ChineseSimplified;
    case Language::Spanish:
        return row.Spanish;
    case Language::German:
        return row.German;
    case Language::French:
        return row.French;
    case Language::Vietnamese:
        return row.Vietnamese;
    case Language::Italian:
        return row.Italian;
    case Language::Russian:
        return row.Russian;
    case Language::Indonesian:
        return row.Indonesian;
    case Language::Turkish:
        return row.Turkish;
    case Language::Portuguese:
        return row.Portuguese;
    case Language::Arabic:
        return row.Arabic;
    case Language::Thai:
        return row.Thai;
    default:
        return row.English;
    }
}

// The texts of one language file by id, in file order; none when the file is missing or broken.
std::vector<std::pair<std::string, std::string>> ReadLanguageFile(const std::filesystem::path& path)
{
    std::vector<std::pair<std::string, std::string>> texts;
    const Engine::Result<std::string> text = Engine::Files::ReadText(path);
    if (!text) {
        // A language without a file is a normal case and passes silently; other read failures are
        // logged. Both give an empty list.
        if (text.Error().kind != Engine::ErrorKind::Absent)
            Log::Error("Cannot read the text file " + path.string() + ": " + text.Error().message);
        return texts;
    }
    try {
        // The ordered variant keeps the keys as the file has them, which Load turns into row
        // order; plain json would sort them.
        const auto json = nlohmann::ordered_json::parse(*text);
        if (!json.is_object()) {
            Log::Error("The text file " + path.string() + " is not an object of texts by id");
            return texts;
        }
        for (const auto& [id, value] : json.items()) {
            // A value of another type costs only its own entry, and the rest of the file still
            // loads.
            if (value.is_string())
                texts.emplace_back(id, value.get<std::string>());
            else
                Log::Error("The text " + id + " in " + path.string() + " is not a text");
        }
    } catch (const nlohmann::json::exception& error) {
        Log::Error("The text file " + path.string() + " is not JSON: " + error.what());
        // Drops whatever was collected before the exception, so that a broken file counts as
        // missing as a whole.
        texts.clear();
    }
    return texts;
}

} // namespace

std::string& TextData::operator[](Language language)
{
    return Column(*this, language);
}

const std::string& TextData::operator[](Language language) const
{
    return Column(*this, language);
}

std::span<const Language> TextData::Columns()
{
    return COLUMNS;
}

TextTable::~TextTable()
{
    // Only the published table clears the pointer. Destroying another one, such as the content
    // that the working copy was cloned from, leaves lookups as they are.
    if (s_instance == this)
        s_instance = nullptr;
}

TextTable TextTable::Load(const std::filesystem::path& folder)
{
    TextTable table;
    std::vector<TextData> rows;
    // Holds row numbers rather than pointers, because the rows move in memory as the vector grows.
    Engine::StringMap<size_t> rowOf;
    // English first, so that its order is the table's.
    std::vector<Language> order{Language::English};
    for (Language language : COLUMNS) {
        if (language != Language::English)
            order.push_back(language);
    }
    for (Language language : order) {
        for (auto& [id, text] : ReadLanguageFile(folder / (StoredName(language) + ".json"))) {
            // A new id gets the next row number, a known one keeps its own. If English has "a" and
            // "b" and Korean has "b" and "c", the Korean "b" goes to row 1 and "c" opens row 2,
            // whose English cell stays empty.
            auto [found, added] = rowOf.try_emplace(id, rows.size());
            if (added) {
                rows.emplace_back();
                rows.back().m_id = id;
            }
            rows[found->second][language] = std::move(text);
        }
    }
    for (TextData& row : rows)
        table.Add(std::move(row));
    return table;
}

TextTable TextTable::LoadResources()
{
    return Load(Engine::Folders::Current().Resources() / "text");
}

void TextTable::Initialize()
{
    // Files the rows under their ids first, so that Find already works when the instance is
    // published.
    Table<TextData>::Initialize();
    s_instance = this;

    m_languageDict.clear();
    for (const auto& [language, name] : NATIVE_NAMES)
        m_languageDict.emplace(language, name);

    const std::string stored = Engine::Preferences::Current().GetString(LANGUAGE_KEY, "");
    const std::optional<Language> storedLanguage = Engine::ParseEnum<Language>(stored);
    // A stored name can be a real code and still be refused: "arabic" parses, but Arabic cannot be
    // chosen, so the device language decides instead.
    if (!stored.empty() && storedLanguage && IsSupported(*storedLanguage)) {
        // Neither branch tells the listeners; only SetLanguage does that.
        Apply(*storedLanguage);
    } else {
        const Language device = LanguageOf(Engine::Locale::Current());
        // A device set to Dutch is recognised but cannot be chosen, so the game starts in English.
        const Language chosen = IsSupported(device) ? device : Language::English;
        Apply(chosen);
        // The device's answer is stored like a player's choice, so a later change of the device
        // language has no effect while it stays stored.
        Engine::Preferences::Current().SetString(LANGUAGE_KEY, StoredName(chosen));
    }
    Log::Info(std::string(Engine::EnumName(s_curLanguage)) + " is set up.");
}

std::string TextTable::Localize(std::string_view textId, std::string_view defaultValue)
{
    if (s_instance) {
        // An empty cell is returned as it is, without falling back to the English column.
        if (const TextData* row = s_instance->Find(textId))
            return (*row)[s_curLanguage];
    }
    return std::string(defaultValue.empty() ? textId : defaultValue);
}

std::string TextTable::FormatText(std::string_view textId, std::initializer_list<Engine::FormatArg> args)
{
    const TextData* row = s_instance ? s_instance->Find(textId) : nullptr;
    if (!row)
        return std::string(textId);
    Engine::FormatOutcome outcome = Engine::FormatCompositeChecked((*row)[s_curLanguage], args);
    // A failed format is only logged; the caller still gets the text that the outcome holds.
    if (!outcome.Ok())
        Log::Error("Cannot format the text " + std::string(textId) + " in " +
                   std::string(Engine::EnumName(s_curLanguage)) + ": " + outcome.error);
    return std::move(outcome.text);
}

bool TextTable::IsSupported(Language language)
{
    return std::ranges::find(SelectableLanguages(), language) != SelectableLanguages().end();
}

std::span<const Language> TextTable::GetSupportLanguageList()
{
    return SelectableLanguages();
}

std::string_view TextTable::NativeName(Language language)
{
    for (const auto& [code, name] : NATIVE_NAMES) {
        if (code == language)
            return name;
    }
    return {};
}

std::string TextTable::GetLanguageText(Language language)
{
    return IsSupported(language) ? Engine::ToUpperText(NativeName(language)) : "UNKNOWN";
}

bool TextTable::SetLanguage(Language language)
{
    if (!IsSupported(language)) {
        Log::Error("Not support language - " + std::string(Engine::EnumName(language)));
        return false;
    }
    // Applied before the listeners run, because their refresh reads the current language through
    // Localize.
    Apply(language);
    Engine::Preferences::Current().SetString(LANGUAGE_KEY, StoredName(language));
    // A listener may register or unregister others while they are told.
    const auto listeners = s_onUpdateLanguage;
    for (const auto& [id, callback] : listeners) {
        // The loop runs over a copy, which still holds callbacks that an earlier listener has just
        // unregistered, perhaps because their label was disabled or destroyed. Checking the live
        // list skips those. A callback registered meanwhile is not in the copy and first hears of
        // the next change.
        const bool stillRegistered =
            std::ranges::any_of(s_onUpdateLanguage, [id](const auto& entry) { return entry.first == id; });
        if (stillRegistered)
            callback(language);
    }
    return true;
}

TextTable::CallbackId TextTable::RegisterCallback(Callback callback)
{
    // Counting from 1 leaves 0 free for callers to mean "not registered".
    const CallbackId id = s_nextCallbackId++;
    s_onUpdateLanguage.emplace_back(id, std::move(callback));
    return id;
}

void TextTable::UnregisterCallback(CallbackId id)
{
    // An unknown id, 0 included, removes nothing, so components may unregister without checking
    // first.
    std::erase_if(s_onUpdateLanguage, [id](const auto& entry) { return entry.first == id; });
}

// The only place that sets the current language, which keeps the text shaping tag in step with it.
void TextTable::Apply(Language language)
{
    s_curLanguage = language;
    Engine::SetTextLanguage(std::string(LanguageTag(language)));
}

} // namespace ZorvFrame
