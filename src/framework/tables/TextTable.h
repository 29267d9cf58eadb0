#pragma once

// The localised texts: one row for each text id with a column for each language, the current language, the
// fifteen that can be chosen with their native names, and the listeners of a language change. The choice is stored
// under Options::LANGUAGE_KEY; the device language is asked only while no supported choice is stored. The texts
// come from one JSON file for each language, `<stored name>.json` ({"id": "text", ...}).

#include "engine/text/TextFormat.h"
#include "framework/ZorvFrame.h"
#include "framework/core/Options.h"
#include "framework/tables/Language.h"
#include "framework/tables/Table.h"

#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ZorvFrame {

struct TextData : Table::Element {
    std::string Korean;
    std::string English;
    std::string Japanese;
    std::string ChineseTraditional;
    std::string ChineseSimplified;
    std::string Spanish;
    std::string German;
    std::string French;
    std::string Vietnamese;
    std::string Italian;
    std::string Russian;
    std::string Indonesian;
    std::string Turkish;
    std::string Portuguese;
    std::string Arabic;
    std::string Thai;

    // The column of that language; a language without one gives English.
    std::string& operator[](Language language);
    const std::string& operator[](Language language) const;

    // The sixteen languages that have a column, in declaration order.
    static std::span<const Language> Columns();
};

class TextTable : public Table::Table<TextData> {
public:
    using Callback = std::function<void(Language)>;
    using CallbackId = int;

    ~TextTable() override;

    // The rows from the language files in `folder`: the English file's ids in its order, then those that only
    // other files have. A missing file, or an id that a file lacks, leaves an empty cell; a file that cannot be
    // read or parsed is logged as an Error and counts as missing.
    static TextTable Load(const std::filesystem::path& folder);
    // The files that the game ships, in the resource folder's `text/`.
    static TextTable LoadResources();

    static constexpr std::string_view LANGUAGE_KEY = Options::LANGUAGE_KEY;

    void Initialize() override;
    std::unique_ptr<ZorvFrame::Table::Table<>> Clone() const override { return std::make_unique<TextTable>(*this); }

    // The initialised table, or none before one is.
    static TextTable* Instance() { return s_instance; }
    static Language CurLanguage() { return s_curLanguage; }

    // The text in the current language when the id exists, even an empty one; otherwise `defaultValue`, or the id
    // itself when that is empty.
    static std::string Localize(std::string_view textId, std::string_view defaultValue = {});
    // The text in the current language with the arguments put in ("{0}", "{1:n0}"); the id as it stands, without
    // them, when there is no such text.
    template <class... Args>
    static std::string FormattedLocalize(std::string_view textId, const Args&... args)
    {
        return FormatText(textId, {Engine::FormatArg(args)...});
    }
    static std::string FormatText(std::string_view textId, std::initializer_list<Engine::FormatArg> args);

    static bool IsSupported(Language language);
    static std::span<const Language> GetSupportLanguageList();
    // The native name in upper case ("ESPAÑOL"), or "UNKNOWN" for a language that cannot be chosen.
    static std::string GetLanguageText(Language language);
    // The native name as it is shown in the list of languages; empty for a language that cannot be chosen.
    static std::string_view NativeName(Language language);
    // The fifteen and their native names, by code.
    const std::map<Language, std::string_view>& LanguageDict() const { return m_languageDict; }

    // Stores and announces a supported language, the current one too; refuses any other with an Error line.
    static bool SetLanguage(Language language);

    static CallbackId RegisterCallback(Callback callback);
    static void UnregisterCallback(CallbackId id);

private:
    static void Apply(Language language);

    static inline TextTable* s_instance = nullptr;
    static inline Language s_curLanguage = Language::English;
    static inline std::vector<std::pair<CallbackId, Callback>> s_onUpdateLanguage;
    static inline CallbackId s_nextCallbackId = 1;

    std::map<Language, std::string_view> m_languageDict;
};

} // namespace ZorvFrame
