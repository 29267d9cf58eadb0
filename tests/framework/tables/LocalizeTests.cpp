/*
 * Checks the components that write table text into a label on the same object and write it again
 * when the language changes. The language and its listeners are reached through TextTable's static
 * calls, so a test changes the language there and then simply reads the label. The fixture fills
 * and initialises a table under an English locale first, which gives each test the same starting
 * language.
 */
#include "engine/platform/Locale.h"
#include "engine/scene/Object.h"
#include "engine/text/TextLabel.h"
#include "engine/text/TextRenderer.h"
#include "framework/tables/Localize.h"
#include "framework/tables/TextTable.h"
#include "support/engine/PlatformTwins.h"
#include "support/engine/TestWorld.h"

#include <gtest/gtest.h>

namespace ZorvFrame {
namespace {

using Engine::Object;

// A label that remembers what it was told.
class Label : public Engine::Component, public Engine::TextLabel {
public:
    const std::string& Text() const override { return m_text; }
    void SetText(std::string text) override
    {
        m_text = std::move(text);
        // Counts calls, also those that set the same text again, so a test can tell that nothing
        // has been written yet.
        ++m_sets;
    }
    int m_sets = 0;

private:
    std::string m_text;
};

struct Fixture {
    Engine::Testing::PlatformTwins twins;
    // In place before the table is initialised, because the table takes its language from the
    // device when no choice is stored.
    Engine::ScopedValue<Engine::Locale> locale{Engine::Locale{"en", "US"}};
    Engine::Testing::TestWorld world;
    TextTable table;

    Fixture()
    {
        TextData play;
        play.m_id = "play";
        play.English = "Play";
        play.German = "Spielen";
        table.Add(play);
        TextData version;
        version.m_id = "version";
        version.English = "Version";
        version.German = "Fassung";
        table.Add(version);
        TextData blank;
        blank.m_id = "blank";
        // The English cell stays empty, so this row shows its id in English and "Leer" in German.
        blank.German = "Leer";
        table.Add(blank);
        // Files the rows by id, so it comes after they have all been added.
        table.Initialize();
    }

    // The label goes on first, so it is already there when the text component is added. Both
    // belong to the object and die with it.
    template <class Shown>
    std::pair<Label*, Shown*> Make(const char* name)
    {
        Object& object = Object::Create(name);
        Label& label = object.AddComponent<Label>();
        return {&label, &object.AddComponent<Shown>()};
    }
};

TEST(Localize, ShowsItsTextAndFollowsTheLanguageWhileEnabled)
{
    Fixture f;
    auto [label, localize] = f.Make<Localize>("button");
    localize->SetTextId("play");
    EXPECT_EQ(label->Text(), "Play");
    f.world.Frame();
    EXPECT_EQ(label->Text(), "Play");

    TextTable::SetLanguage(Language::German);
    EXPECT_EQ(label->Text(), "Spielen");

    localize->SetEnabled(false);
    TextTable::SetLanguage(Language::English);
    // While disabled it misses the change. Enabling it is enough to catch up: the text turns
    // English without another language change.
    EXPECT_EQ(label->Text(), "Spielen");
    localize->SetEnabled(true);
    EXPECT_EQ(label->Text(), "Play");

    // An empty cell or an unknown id shows the id itself.
    localize->SetTextId("blank");
    EXPECT_EQ(label->Text(), "blank");
    TextTable::SetLanguage(Language::German);
    EXPECT_EQ(label->Text(), "Leer");
    localize->SetTextId("missing");
    EXPECT_EQ(label->Text(), "missing");

    // Once gone, it hears nothing.
    label->Owner().Destroy();
    // Lets the destruction take effect. A listener left behind would be called on a destroyed
    // component by the next language change.
    f.world.Frame();
    TextTable::SetLanguage(Language::English);
}

TEST(Version, ShowsTheVersionTextAndTheProgramsVersion)
{
    Fixture f;
    auto [label, version] = f.Make<Version>("version");
    // Unlike Localize, which writes as soon as it gets an id, this one has written nothing before
    // the first frame.
    EXPECT_EQ(label->m_sets, 0);
    f.world.Frame();
    const std::string number = Version::AppVersion();
    EXPECT_FALSE(number.empty());
    EXPECT_EQ(number.find(' '), std::string::npos);
    // The translated "version" text, one space, then the number, which itself has no space.
    EXPECT_EQ(label->Text(), "Version " + number);
    TextTable::SetLanguage(Language::German);
    EXPECT_EQ(label->Text(), "Fassung " + number);

    version->SetEnabled(false);
    TextTable::SetLanguage(Language::English);
    EXPECT_EQ(label->Text(), "Fassung " + number);
}

// A world text is such a label, and shapes for the language that the table chose.
TEST(Localize, FillsInAWorldText)
{
    Fixture f;
    Object& object = Object::Create("title");
    auto& text = object.AddComponent<Engine::TextRenderer>();
    object.AddComponent<Localize>().SetTextId("play");
    EXPECT_EQ(text.Text(), "Play");
    TextTable::SetLanguage(Language::German);
    EXPECT_EQ(text.Text(), "Spielen");
    EXPECT_EQ(Engine::TextLanguage(), "de");
    // The language outlives the objects of this test, so it is left at English.
    TextTable::SetLanguage(Language::English);
}

} // namespace
} // namespace ZorvFrame
