/*
 * Makes objects from XML template fixtures and checks the resulting trees, and checks the errors
 * that faulty templates give. XmlTemplates reads the good fixtures and collects reported errors in
 * m_errors; BrokenTemplates has a library on a folder of faulty ones and reads the errors from the
 * library itself. Tests go from a template's name through Find or Instantiate to the objects, and
 * then look at component fields, refs and handlers. The expected names, numbers and line numbers
 * come from the XML files, so those and the tests have to change together.
 */
#include "TemplateData.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/scene/World.h"
#include "support/engine/TemplateWidgets.h"

#include <gtest/gtest.h>

namespace Engine::Testing {

namespace {

class XmlTemplates : public testing::Test {
protected:
    XmlTemplates() : m_library(TemplateData())
    {
        m_library.SetErrorHandler([this](const auto& error) { m_errors.push_back(error); });
    }

    // For components that the template has to give, since the result is a reference. It uses
    // EXPECT_NE because the ASSERT macros return without a value, which a function that returns T&
    // cannot do.
    template <class T>
    static T& Get(Object& object)
    {
        T* found = object.GetComponent<T>();
        EXPECT_NE(found, nullptr) << object.Name();
        return *found;
    }

    World m_world;
    TemplateLibrary m_library;
    // Filled by the error handler, in the order of the reports. A test that expects success checks
    // that it is empty.
    std::vector<TemplateError> m_errors;
};

TEST_F(XmlTemplates, NestedObjectsComponentsAndFields)
{
    Object* piece = m_library.Instantiate("Piece");
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(m_errors.empty());
    EXPECT_EQ(piece->Name(), "Piece");
    EXPECT_TRUE(piece->ActiveInHierarchy());
    EXPECT_EQ(piece->LocalPosition(), Vec3(0, 0, 0.5f));
    EXPECT_EQ(piece->LocalScale(), Vec3(1.2f));

    const TestPiece& root = Get<TestPiece>(*piece);
    EXPECT_EQ(root.m_kind, TestKind::Rainbow);
    // A template field holds the template itself and not an instance of it, and it is the same
    // object that Find gives for that name.
    EXPECT_EQ(root.m_burstFx, m_library.Find("Burst"));
    ASSERT_EQ(piece->ChildCount(), 1u);
    Object& body = piece->Child(0);
    // A ref by id ends up as a pointer to the object made for this instance.
    EXPECT_EQ(root.m_body, &body);
    EXPECT_EQ(body.Name(), "body");
    EXPECT_EQ(body.LocalPosition(), Vec3(0, 0.25f, 0));

    const TestSprite& sprite = Get<TestSprite>(body);
    EXPECT_EQ(sprite.m_sprite, "piece_red");
    EXPECT_EQ(sprite.m_tint, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(sprite.m_glow, (Color{0, 1, 0, 128 / 255.0f}));
    EXPECT_EQ(sprite.m_order, 3);
    EXPECT_EQ(sprite.m_offset, Vec2(1.5f, -2));
    EXPECT_EQ(sprite.m_pivot, Vec3(0, 1, 2));
    EXPECT_TRUE(sprite.m_visible);
    EXPECT_FLOAT_EQ(sprite.m_alpha, 0.75f);
    EXPECT_EQ(sprite.m_frames, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(sprite.m_path, (std::vector<Vec2>{{0, 0}, {1, 2}}));
    EXPECT_FLOAT_EQ(sprite.m_fall.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(sprite.m_fall.Evaluate(1), 0);
    EXPECT_EQ(sprite.m_fade.Evaluate(0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(sprite.m_fade.Evaluate(1), (Color{0, 0, 1, 0}));
    EXPECT_TRUE(sprite.IsActiveAndEnabled());

    ASSERT_EQ(body.ChildCount(), 1u);
    Object& eyes = body.Child(0);
    EXPECT_EQ(eyes.Name(), "eyes");
    // The eyes are switched off twice, in different ways: the object is inactive, and below, its
    // component is disabled. The two are read by separate calls.
    EXPECT_FALSE(eyes.ActiveSelf());
    EXPECT_FLOAT_EQ(eyes.LocalRotation(), 90);
    TestSprite& eyeSprite = Get<TestSprite>(eyes);
    EXPECT_EQ(eyeSprite.m_sprite, "eyes");
    EXPECT_FALSE(eyeSprite.Enabled());
    // What the template does not set keeps the component's own default.
    EXPECT_EQ(eyeSprite.m_order, 0);
    EXPECT_EQ(eyeSprite.m_tint, Color::WHITE);

    // Lists of refs keep their order and their empty entries.
    ASSERT_EQ(root.m_decoGroup.size(), 3u);
    // The list mixes order and gaps on purpose: the child comes before its parent, and the empty
    // middle entry keeps its place, so the body is still at index 2.
    EXPECT_EQ(root.m_decoGroup[0].Get(), &eyes);
    EXPECT_FALSE(root.m_decoGroup[1]);
    EXPECT_EQ(root.m_decoGroup[2].Get(), &body);
    // The same works for refs to components: the ids name objects, and the list holds the
    // TestSprite found on each.
    EXPECT_EQ(root.m_sprites, (std::vector<TestSprite*>{body.GetComponent<TestSprite>(), &eyeSprite}));

    // A second instance is made from the same description and shares nothing with the first.
    Object* second = m_library.Instantiate("Piece", piece);
    // The second piece is put under the first, so a ref resolved against the wrong instance would
    // find the first one's body. The path is equal in value, as it comes from the same text.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Parent(), piece);
    EXPECT_EQ(Get<TestPiece>(*second).m_body, &second->Child(0));
    EXPECT_EQ(Get<TestSprite>(second->Child(0)).m_path, sprite.m_path);
}

TEST_F(XmlTemplates, TemplateUsedAsElementPlacesTheChildren)
{
    Object* pause = m_library.Instantiate("Pause");
    ASSERT_NE(pause, nullptr);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_errors.empty()) << m_errors.front().ToString();

    EXPECT_TRUE(Get<TestPopup>(*pause).m_closeByBackkey);
    ASSERT_EQ(pause->ChildCount(), 1u);
    Object& dialog = pause->Child(0);
    EXPECT_EQ(dialog.Name(), "Dialog");
    const TestPanel& panel = Get<TestPanel>(dialog);
    // The use's attribute wins over the template's own; the others stay.
    EXPECT_EQ(panel.m_title, "@pause");
    EXPECT_EQ(panel.m_sprite, "dialog_frame");

    Object* title = dialog.Find("titleLabel");
    ASSERT_NE(title, nullptr);
    // The title was set on the panel, not on the label. That it arrives here shows that the
    // panel's ref to its label was already tied when OnCreate ran.
    EXPECT_EQ(Get<TestLabel>(*title).m_text, "@pause") << "the panel reached its label in OnCreate";
    EXPECT_EQ(Get<TestLabel>(*title).m_fontSize, 48);

    Object* content = dialog.Find("content");
    ASSERT_NE(content, nullptr);
    // The children written inside the use of the dialog end up in content, in their order, and not
    // directly under the dialog.
    ASSERT_EQ(content->ChildCount(), 3u);
    EXPECT_EQ(content->Child(0).Name(), "TestRow");
    EXPECT_FLOAT_EQ(Get<TestRow>(content->Child(0)).m_gap, 48);
    EXPECT_EQ(Get<TestButton>(content->Child(1)).m_sprite, "button_green");
    EXPECT_EQ(Get<TestButton>(content->Child(2)).m_text, "@home");
    // The dialog's own button comes after the place of the children.
    EXPECT_EQ(dialog.Child(2).Name(), "close");
    EXPECT_EQ(Get<TestButton>(dialog.Child(2)).m_size, Vec2(64, 64));
}

TEST_F(XmlTemplates, PopupHandlersAndRefsReachTheRootClass)
{
    Object* pause = m_library.Instantiate("Pause");
    ASSERT_NE(pause, nullptr);
    TestPopup& popup = Get<TestPopup>(*pause);
    Object& dialog = pause->Child(0);
    Object& content = *dialog.Find("content");

    // An id of the dialog's own file, which the popup's file does not have, is found in the instance.
    EXPECT_EQ(popup.m_content, &content);
    // The refs are asserted before use, as the calls below go through them.
    ASSERT_NE(popup.m_soundToggle, nullptr);
    EXPECT_EQ(popup.m_soundToggle->m_icon, "sound");
    ASSERT_TRUE(popup.m_musicToggle);
    EXPECT_EQ(popup.m_musicToggle->m_icon, "music");

    // Calls the event directly, as the toggle would, and its bool reaches the handler: false is
    // recorded as "sound off".
    popup.m_soundToggle->m_onChange(false);
    popup.m_musicToggle->m_onChange(true);
    Get<TestButton>(content.Child(1)).Click();
    Get<TestButton>(content.Child(2)).Click();
    Get<TestButton>(*dialog.Find("close")).Click();
    // "close" appears twice because two buttons lead to the popup's handler: one among the popup's
    // own children and the one that belongs to the dialog.
    EXPECT_EQ(popup.m_calls, (std::vector<std::string>{"sound off", "music on", "close", "home", "close"}));
}

TEST_F(XmlTemplates, AnEventOutlivingItsHandlerDoesNothing)
{
    Object* pause = m_library.Instantiate("Pause");
    ASSERT_NE(pause, nullptr);
    TestToggle& sound = *Get<TestPopup>(*pause).m_soundToggle;
    TestToggle& music = *Get<TestPopup>(*pause).m_musicToggle;
    // Moving the toggles out of the popup keeps them alive when it is destroyed, so that the
    // references and their events can still be used below.
    sound.Owner().SetParent(nullptr);
    music.Owner().SetParent(nullptr);
    pause->Destroy();
    // Lets a frame pass, so that the popup is gone before the events are raised. The handlers were
    // on the popup, and calling the events now must not touch it.
    m_world.Frame(0.02f);
    sound.m_onChange(true);
    music.m_onChange(true);
    EXPECT_EQ(m_world.FindRoot("Pause"), nullptr);
}

TEST_F(XmlTemplates, IdsAndHandlersResolveInBothOrders)
{
    Object* links = m_library.Instantiate("Links");
    ASSERT_NE(links, nullptr);
    EXPECT_TRUE(m_errors.empty());
    TestLinker& linker = Get<TestLinker>(*links);

    // One ref points to an object and the other to a component, so the second is compared through
    // its owner.
    EXPECT_EQ(linker.m_early, links->Find("early"));
    ASSERT_NE(linker.m_late, nullptr);
    EXPECT_EQ(&linker.m_late->Owner(), links->Find("late"));
    EXPECT_EQ(linker.m_lateTextAtCreate, "found") << "refs are tied before OnCreate";
    // A ref may stay null without being an error: the list of errors was empty above.
    EXPECT_EQ(linker.m_missing, nullptr);
    EXPECT_EQ(Get<TestButton>(*links->Find("last")).m_target.Get(), links->Find("early"));

    // The nearest object that offers the handler answers it, whether its component came before or after.
    Get<TestButton>(*links->Find("first")).Click();
    Get<TestButton>(*links->Find("last")).Click();
    Get<TestButton>(*links->Find("host/inner")).Click();
    // "first" and "last" reach the linker, and the click on "host/inner" stops at the nearer host,
    // so the linker stays at 2 while the host gets 1.
    EXPECT_EQ(linker.m_presses, 2);
    EXPECT_EQ(Get<TestHost>(*links->Find("host")).m_presses, 1);
    // A handler that no parent offers is the one that the instance offers.
    Get<TestButton>(*links->Find("sibling")).Click();
    // The sibling is not below the host, yet its click raises the host's count from 1 to 2, since
    // no parent of the button has that handler.
    EXPECT_EQ(Get<TestHost>(*links->Find("host")).m_presses, 2);
}

TEST_F(XmlTemplates, StylesApplyUnderTheUsesOwnAttributes)
{
    Object* styled = m_library.Instantiate("Styled");
    ASSERT_NE(styled, nullptr);
    // In "overridden" the button's own sprite replaces the style's, while the size of 320 x 96
    // still comes from the style. "both" combines two styles: the green sprite of one with the 400
    // x 120 and "@big" of the other. "local" keeps that size but has its own text.
    const struct {
        const char* button;
        const char* sprite;
        Vec2 size;
        const char* text;
    } cases[] = {
        {"plain", "button_green", {320, 96}, ""},
        {"overridden", "button_red", {320, 96}, ""},
        {"both", "button_green", {400, 120}, "@big"},
        {"local", "", {400, 120}, "@mine"},
    };
    for (const auto& [name, sprite, size, text] : cases) {
        const TestButton& button = Get<TestButton>(*styled->Find(name));
        EXPECT_EQ(button.m_sprite, sprite) << name;
        EXPECT_EQ(button.m_size, size) << name;
        EXPECT_EQ(button.m_text, text) << name;
    }
}

TEST_F(XmlTemplates, EachUseHasItsOwnIds)
{
    Object* boxes = m_library.Instantiate("TwoBoxes");
    ASSERT_NE(boxes, nullptr);
    EXPECT_TRUE(m_errors.empty());
    for (const char* name : {"left", "right"}) {
        Object* box = boxes->Find(name);
        ASSERT_NE(box, nullptr) << name;
        ASSERT_EQ(box->ChildCount(), 1u);
        // Both boxes hold the same id, so a lookup across the whole tree would be ambiguous. Each
        // panel has to get the label under itself.
        EXPECT_EQ(Get<TestPanel>(*box).m_titleLabel, box->Child(0).GetComponent<TestLabel>()) << name;
    }
    // The two labels differ, so a text given for one use does not carry over to the other.
    EXPECT_EQ(Get<TestLabel>(boxes->Find("left")->Child(0)).m_text, "box");
    EXPECT_EQ(Get<TestLabel>(boxes->Find("right")->Child(0)).m_text, "second");
    EXPECT_FLOAT_EQ(boxes->Find("right")->LocalPosition().x, 100);
}

TEST_F(XmlTemplates, InstantiatingMakesTheTreeBeforeAnyoneIsCreated)
{
    // Made under an inactive parent, nothing is created until the parent is activated.
    Object& holder = Object::Create("holder");
    // Has to come before Instantiate: under an active parent OnCreate would run during the call,
    // and there would be nothing left to see.
    holder.SetActive(false);
    Object* links = m_library.Instantiate("Links", &holder);
    ASSERT_NE(links, nullptr);
    // Empty means that OnCreate has not run yet. After the activation it reads "found", so the
    // refs were tied by then.
    EXPECT_TRUE(Get<TestLinker>(*links).m_lateTextAtCreate.empty());
    holder.SetActive(true);
    EXPECT_EQ(Get<TestLinker>(*links).m_lateTextAtCreate, "found");
}

TEST_F(XmlTemplates, MissingAndPartialTemplatesGiveNone)
{
    EXPECT_EQ(m_library.Find("Nothing"), nullptr);
    EXPECT_TRUE(m_errors.empty()) << "a name without a file is for the caller to report";
    EXPECT_EQ(m_library.Instantiate("Nothing"), nullptr);
    // Exactly one error: the Find above added none, and Instantiate reports the missing name
    // itself.
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_NE(m_errors[0].message.find("no template named 'Nothing'"), std::string::npos);

    // The file is there, so Exists is true, but it is marked as a part for use inside other
    // templates, and Find refuses it with an error.
    EXPECT_TRUE(m_library.Exists("Dialog"));
    EXPECT_EQ(m_library.Find("Dialog"), nullptr);
    EXPECT_NE(m_errors.back().message.find("includeOnly"), std::string::npos);

    // A template is found by its path below the resource folder too, and is the same one.
    EXPECT_EQ(m_library.Find("UI/Pause"), m_library.Find("Pause"));
    EXPECT_EQ(m_library.Find("UI/Pause")->Name(), "Pause");
}

TEST_F(XmlTemplates, TemplatesMayNameEachOtherInFields)
{
    const XmlTemplate* first = m_library.Find("CycleA");
    const XmlTemplate* second = m_library.Find("CycleB");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Works although the two name each other, because a template field makes no instance. Making
    // CycleA gives one piece that points to CycleB, and nothing more is made until
    // next->Instantiate() is called.
    Object& made = first->Instantiate();
    const Template* next = Get<TestPiece>(made).m_burstFx;
    EXPECT_EQ(next, second);
    EXPECT_EQ(Get<TestPiece>(next->Instantiate()).m_burstFx, first);
}

TEST_F(XmlTemplates, TheFixturesHoldNoError)
{
    const std::vector<TemplateError> errors = m_library.CheckAll();
    // Adds a failure for each error instead of stopping at the first, so that one run lists all
    // the faulty fixtures.
    for (const TemplateError& error : errors)
        ADD_FAILURE() << error.ToString();
    EXPECT_NE(m_library.Find("parts/Box"), nullptr);
}

class BrokenTemplates : public testing::Test {
protected:
    BrokenTemplates() : m_library(TemplateData() / "broken")
    {
        // The handler drops the reports, as the errors are expected. The tests read them from the
        // library's own list, which is kept as well.
        m_library.SetErrorHandler([](const auto&) {});
    }

    World m_world;
    TemplateLibrary m_library;
};

TEST_F(BrokenTemplates, EachErrorNamesTheFileAndLine)
{
    // A row gives the name that is asked for, the file and line where the error lies, and a part
    // of the message. Name and file mostly agree; ErrorInPart differs, as its error is in the file
    // of the part that it uses, BadPart.xml.
    const struct {
        const char* name;
        const char* file;
        int line;
        const char* message;
    } cases[] = {
        {"UnknownElement", "UnknownElement.xml", 3, "unknown element <Sparkle>"},
        {"UnknownAttribute", "UnknownAttribute.xml", 3, "unknown attribute 'colour' of <TestLabel>"},
        {"UnknownId", "UnknownId.xml", 1, "unknown id 'early' (a ref of <TestLinker>)"},
        {"UnknownHandler", "UnknownHandler.xml", 4, "unknown handler 'Presed' (onClick of <TestButton>)"},
        {"BadNumber", "BadNumber.xml", 2, "fontSize=\"big\" of <TestLabel>: expected a whole number"},
        {"BadEnum", "BadEnum.xml", 2, "'Square' is none of Normal, LineBomb, Rainbow"},
        {"BadPosition", "BadPosition.xml", 2, "position=\"1 two\": 'two' is not a number"},
        {"UnknownStyle", "UnknownStyle.xml", 3, "unknown style 'huge'"},
        {"SelfUse", "SelfUse.xml", 2, "SelfUse uses itself"},
        {"NotXml", "NotXml.xml", 3, "not well-formed XML"},
        {"DuplicateId", "DuplicateId.xml", 3, "the id 'a' is taken"},
        {"HandlerArguments", "HandlerArguments.xml", 4,
         "the handler 'Pressed' takes other arguments than onChange of <TestToggle> gives"},
        {"WrongComponent", "WrongComponent.xml", 1, "the object 'late' has no Engine::Testing::TestLabel"},
        {"NoPlaceForChildren", "NoPlaceForChildren.xml", 2, "Plain has no <Children/>"},
        {"ErrorInPart", "BadPart.xml", 2, "unknown attribute 'size' of <TestLabel>"},
        {"UnknownTemplate", "UnknownTemplate.xml", 1, "there is no template named 'Nope'"},
        {"UnknownListId", "UnknownListId.xml", 3, "unknown id 'nose' (a ref of <TestPiece>)"},
        {"AmbiguousHandler", "AmbiguousHandler.xml", 4, "the handler 'Hosted' (onClick of <TestButton>) is offered"},
        {"AmbiguousId", "AmbiguousId.xml", 1, "the id 'titleLabel' (a ref of <TestPanel>) is in more than one"},
        {"ComponentPosition", "ComponentPosition.xml", 2, "'position' of <TestSprite>, which is an object's"},
    };
    for (const auto& [name, file, line, message] : cases) {
        // The library's list grows from case to case, so the errors of this case are those past
        // the old size.
        const size_t before = m_library.Errors().size();
        EXPECT_EQ(m_library.Find(name), nullptr) << name;
        EXPECT_EQ(m_library.Instantiate(name), nullptr) << name;
        const std::vector<TemplateError> errors(m_library.Errors().begin() + before, m_library.Errors().end());
        // Find and Instantiate both ask for the broken template, yet one error is expected: a
        // failed template is reported once and not again at the next request.
        ASSERT_EQ(errors.size(), 1u) << name;
        const TemplateError& error = errors[0];
        EXPECT_EQ(error.templateName, name);
        // The end of the path is compared, since the folder before it depends on where the sources
        // are.
        EXPECT_TRUE(error.file.ends_with(std::string("broken/templates/") + file)) << error.ToString();
        EXPECT_EQ(error.line, line) << error.ToString();
        EXPECT_NE(error.message.find(message), std::string::npos) << error.ToString();
    }
}

TEST_F(BrokenTemplates, TheStartUpCheckListsEveryBrokenTemplate)
{
    std::vector<std::string> broken;
    for (const TemplateError& error : m_library.CheckAll())
        broken.push_back(error.templateName);
    // Plain is sound in itself; the error is in NoPlaceForChildren, which gives it children.
    EXPECT_EQ(std::ranges::count(broken, "Plain"), 0);
    EXPECT_EQ(std::ranges::count(broken, "BadPart"), 0) << "a part is checked where it is used";
    EXPECT_EQ(std::ranges::count(broken, "ErrorInPart"), 1);
    // One error for each of the 20 rows in the table above. A new broken fixture that CheckAll
    // reports raises this number, and a template reported twice would show up here too.
    EXPECT_EQ(broken.size(), 20u);
}

} // namespace

} // namespace Engine::Testing
