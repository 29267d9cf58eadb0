/*
 * Runs a whole canvas in a test world: objects are laid out during a frame, pointer events are
 * pushed and handled in the next one, and tests read back screen rectangles, callbacks, scroll
 * offsets or the draw list. Layout has to come before a press, so tests play a frame after
 * building or changing elements and before tapping. Small components write what reached them to a
 * shared log, which tells a press taken by the canvas from one that got through to the board. The
 * fixture resets the static screen, safe area and input state around each test.
 */
#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/input/Collider.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "support/engine/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Shared by the components below, which have no link to the fixture; the fixture's constructor
// clears it.
std::vector<std::string> s_log;

// Its entry in the log means that a press passed the canvas and reached the world.
class WorldPiece : public Component {
public:
    void OnTouchDown() override { s_log.push_back("board down"); }
};

class PopupHandlers : public Component {
public:
    // Binds the name to a method, so that a template can refer to the handler by text; tapping the
    // popup's resume button ends up here.
    void Bind(Binder& binder) override { binder.Handler("OnResume", &PopupHandlers::OnResume); }
    void OnResume() { s_log.push_back("resume"); }
};

// Initialising this constant registers the component before main starts the tests, so the name is
// known when the popup template is loaded.
const bool REGISTERED = RegisterComponent<PopupHandlers>("PopupHandlers");

std::filesystem::path Data()
{
    std::filesystem::path source = __FILE__;
    // The compiler may record a relative path. It is then resolved from the folder of the
    // executable, found through the Linux proc link, and not from the working directory, which can
    // differ from run to run.
    if (source.is_relative())
        source = std::filesystem::read_symlink("/proc/self/exe").parent_path() / source;
    // The normalising works on the text alone and folds away steps such as "..".
    return (source.parent_path() / "data").lexically_normal();
}

// A 1080x1920 screen with a world camera (100 pixels a unit, the origin at the centre), a board piece under the
// middle of the screen, and a canvas over it.
class CanvasTest : public testing::Test {
protected:
    // The dispatcher is built from the world, so m_world has to stay declared before m_dispatcher.
    CanvasTest() : m_dispatcher(*m_world)
    {
        // Screen size, safe area and input are static, so they are set before the first object
        // exists and don't depend on the test that ran earlier.
        Camera::SetScreenSize({1080, 1920});
        Canvas::ResetSafeArea();
        Input::Reset();
        CanvasInput::Reset();
        s_log.clear();
        Object::Create("Camera").AddComponent<Camera>();
        Object& piece = Object::Create("Piece");
        piece.AddComponent<Collider>().SetBox({20, 30});
        piece.AddComponent<WorldPiece>();
        m_root = &Object::Create("Canvas");
        m_canvas = &m_root->AddComponent<Canvas>();
    }
    ~CanvasTest() override
    {
        // The same static state is put back, since tests change the screen size and leave pointers
        // behind.
        Camera::SetScreenSize({1080, 1920});
        Canvas::ResetSafeArea();
        Input::Reset();
        CanvasInput::Reset();
    }

    template <class T = Panel>
    T& Add(const char* name, Vec2 size, Object* parent = nullptr)
    {
        // Without a parent the element goes directly under the canvas. Tests that set no anchors
        // count on it being centred, where the size delta is the full size.
        Object& object = Object::Create(name, parent ? parent : m_root);
        T& element = object.AddComponent<T>();
        element.Rect().SetSizeDelta(size);
        return element;
    }

    static Vec2 Centre(const Object& object) { return object.GetComponent<RectTransform>()->ScreenPosition(); }

    void Press(PointerEvent::Kind kind, Vec2 screen)
    {
        // Events wait in a queue until a frame handles them, so one frame is played for each.
        Input::Push({kind, screen, 0});
        m_world.Frame();
    }
    void Tap(Vec2 screen)
    {
        // Down and up come in separate frames, as two events of one pointer.
        Press(PointerEvent::Kind::Down, screen);
        Press(PointerEvent::Kind::Up, screen);
    }

    Testing::TestWorld m_world;
    PointerDispatcher m_dispatcher;
    Object* m_root;
    Canvas* m_canvas;
};

TEST_F(CanvasTest, AnchorsPivotsAndStretch)
{
    // Canvas positions have y up and the expected rectangles y down, so -30 from the top left
    // anchor is 30 below the top edge. With stretched anchors the size is a difference from the
    // parent: -100 and -200 leave 980 by 1720, which is 50 and 100 in from the sides.
    const struct {
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect screen; // y down
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{440, 910}, {640, 1010}}},
        {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {{20, 30}, {220, 130}}},
        {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 100}, {{980, 1820}, {1080, 1920}}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {{50, 100}, {1030, 1820}}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 300}, {{0, 0}, {1080, 300}}},
    };
    for (const auto& c : cases) {
        Panel& panel = Add("Panel", c.size);
        RectTransform& rect = panel.Rect();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        m_world.Frame();
        const Rect screen = rect.ScreenRect();
        EXPECT_NEAR(screen.min.x, c.screen.min.x, 0.01f) << c.size.x;
        EXPECT_NEAR(screen.min.y, c.screen.min.y, 0.01f) << c.size.x;
        EXPECT_NEAR(screen.max.x, c.screen.max.x, 0.01f) << c.size.x;
        EXPECT_NEAR(screen.max.y, c.screen.max.y, 0.01f) << c.size.x;
        panel.Owner().Destroy();
    }
}

// Corners stay on the screen and the design fits whatever the window, from a small phone to a wide monitor.
TEST_F(CanvasTest, ScalerKeepsEveryCornerOnScreen)
{
    Panel& corner = Add("Corner", {120, 120});
    corner.Rect().SetAnchors({1, 1}, {1, 1});
    corner.Rect().SetPivot({1, 1});
    Panel& dialog = Add("Dialog", {1000, 1600});
    // The scale is the smaller of width / 1080 and height / 1920. For 320x480 these are 0.296 and
    // 0.25, so height decides; for 3840x2160 they are 3.56 and 1.125.
    const struct {
        Vec2 screen;
        float scale;
    } cases[] = {{{540, 960}, 0.5f}, {{1440, 2560}, 1.3333f}, {{320, 480}, 0.25f}, {{3840, 2160}, 1.125f}};
    for (const auto& c : cases) {
        Camera::SetScreenSize(c.screen);
        m_world.Frame();
        EXPECT_NEAR(m_canvas->ScaleFactor(), c.scale, 1e-3f);
        for (const RectTransform* rect : {&corner.Rect(), &dialog.Rect()}) {
            const Rect bounds = rect->ScreenRect();
            EXPECT_GE(bounds.min.x, -0.01f) << c.screen.x;
            EXPECT_GE(bounds.min.y, -0.01f) << c.screen.x;
            EXPECT_LE(bounds.max.x, c.screen.x + 0.01f) << c.screen.x;
            EXPECT_LE(bounds.max.y, c.screen.y + 0.01f) << c.screen.x;
        }
        EXPECT_NEAR(corner.Rect().ScreenRect().max.x, c.screen.x, 0.01f);
    }
    // With a match of 0 the width alone sets the scale: 540 / 1080 = 0.5. The canvas height then
    // follows as 1200 / 0.5 = 2400.
    m_canvas->SetMatch(0);
    Camera::SetScreenSize({540, 1200});
    m_world.Frame();
    EXPECT_NEAR(m_canvas->ScaleFactor(), 0.5f, 1e-4f);
    EXPECT_NEAR(m_canvas->Size().y, 2400, 0.1f);
}

TEST_F(CanvasTest, LaysOutOnlyWhenSomethingChanged)
{
    Panel& panel = Add("Panel", {100, 100});
    m_world.Frame();
    // The first frame has done the initial layout, so the count starts from a settled canvas.
    const uint64_t before = Canvas::LayoutCount();
    m_world.Frames(5);
    EXPECT_EQ(Canvas::LayoutCount(), before);
    panel.Rect().SetSizeDelta({200, 100});
    m_world.Frames(3);
    // One change costs one layout, although three frames were played; a new screen size then costs
    // one more.
    EXPECT_EQ(Canvas::LayoutCount(), before + 1);
    Camera::SetScreenSize({720, 1280});
    m_world.Frames(3);
    EXPECT_EQ(Canvas::LayoutCount(), before + 2);
}

TEST_F(CanvasTest, RowsColumnsAndGrids)
{
    Row& row = Add<Row>("Row", {1000, 200});
    row.SetGap(20);
    row.SetPadding(10);
    for (float width : {100.0f, 200.0f, 300.0f})
        Add("Item", {width, 50}, &row.Owner());
    m_world.Frame();
    // 640 of content centred in 980: from x 170 (screen 40 + 10 + 170 = 220) with gaps of 20.
    const float lefts[] = {220, 340, 560};
    for (size_t index = 0; index < 3; ++index) {
        const Rect screen = row.Owner().Child(index).GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(screen.min.x, lefts[index], 0.01f) << index;
        // Items are centred across the row as well: 960 - 50 / 2 = 935.
        EXPECT_NEAR(screen.min.y, 935, 0.01f) << index;
    }

    row.Owner().Destroy();
    Column& column = Add<Column>("Column", {400, 1000});
    column.SetAlignment(Align::Start);
    column.SetCrossAlignment(Align::End);
    column.SetGap(10);
    Add("A", {100, 100}, &column.Owner());
    // An item that ignores layout keeps its own centred place, with its left edge at 540 - 100 =
    // 440, and takes no room in the column.
    Add("B", {200, 50}, &column.Owner()).Rect().SetIgnoreLayout(true);
    Add("C", {100, 100}, &column.Owner());
    m_world.Frame();
    const Rect a = column.Owner().Child(0).GetComponent<RectTransform>()->ScreenRect();
    const Rect c = column.Owner().Child(2).GetComponent<RectTransform>()->ScreenRect();
    // The column spans x 340 to 740 and y 460 to 1460. A starts at the top and touches the right
    // edge; C follows at 460 + 100 + 10 = 570, with a single gap because B does not count.
    EXPECT_NEAR(a.min.y, 460, 0.01f);
    EXPECT_NEAR(a.max.x, 740, 0.01f);
    EXPECT_NEAR(c.min.y, 570, 0.01f);
    EXPECT_NEAR(column.Owner().Child(1).GetComponent<RectTransform>()->ScreenRect().min.x, 440, 0.01f);

    Grid& grid = Add<Grid>("Grid", {500, 500});
    grid.SetCellSize({100, 100});
    grid.SetSpacing({50, 10});
    grid.SetAlignment(Align::Start);
    grid.SetCrossAlignment(Align::Start);
    for (int index = 0; index < 5; ++index)
        Add("Cell", {1, 1}, &grid.Owner());
    m_world.Frame();
    // Three columns fit in 500 with spacing 50; the fifth cell is the second of the second row.
    const Rect fifth = grid.Owner().Child(4).GetComponent<RectTransform>()->ScreenRect();
    // The grid's top left corner is at 290, 710. One step across is 100 + 50 and one step down 100
    // + 10.
    EXPECT_NEAR(fifth.min.x, 290 + 150, 0.01f);
    EXPECT_NEAR(fifth.min.y, 710 + 110, 0.01f);
    // The content is as large as the cells need, not the grid: 3 * 100 + 2 * 50 wide and 2 * 100 +
    // 10 high.
    EXPECT_EQ(grid.ContentSize(), Vec2(400, 210));
}

TEST_F(CanvasTest, FittingGroupAndAspectFitter)
{
    Row& row = Add<Row>("Row", {0, 0});
    row.SetFits(true);
    row.SetGap(10);
    Add("A", {100, 80}, &row.Owner());
    Add("B", {100, 120}, &row.Owner());
    Object& fitted = Object::Create("Fitted", m_root);
    fitted.AddComponent<AspectFitter>().SetAspectRatio(2);
    m_world.Frame();
    // A fitting row takes the size of its content: the widths and the gap along it, and the
    // tallest item across it.
    EXPECT_EQ(row.Rect().Size(), Vec2(210, 120));
    // The largest 2:1 box inside 1080x1920 is limited by the width.
    EXPECT_EQ(fitted.GetComponent<RectTransform>()->Size(), Vec2(1080, 540));
}

TEST_F(CanvasTest, PopupDimmerKeepsPressesFromTheBoard)
{
    Tap({540, 960});
    EXPECT_EQ(s_log, std::vector<std::string>{"board down"});

    s_log.clear();
    Object& popup = Object::Create("Popup", m_root);
    // A stretched image covers the whole canvas. The frame after it gives the image its rectangle
    // before the tap is tested against it.
    popup.AddComponent<UIImage>().Rect().Stretch();
    m_world.Frame();
    Tap({540, 960});
    EXPECT_TRUE(s_log.empty());

    // A popup that lets presses through, or a label that is no target, does not block.
    popup.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    // The label covers the whole screen, so the tap would stop here if labels took presses.
    Add<Label>("Title", {1080, 1920});
    m_world.Frame();
    Tap({540, 960});
    EXPECT_EQ(s_log, std::vector<std::string>{"board down"});
}

TEST_F(CanvasTest, ButtonsClickSquashAndCancel)
{
    Button& button = Add<Button>("Button", {400, 200});
    // The button gets a child image of its own size, the kind of graphic that took the press from
    // the board in the popup test.
    Add<UIImage>("Face", {400, 200}, &button.Owner());
    int clicks = 0;
    button.OnClick().Add([&] { ++clicks; });
    m_world.Frame();

    Press(PointerEvent::Kind::Down, {540, 960});
    // The squash is animated, so it needs some frames to show while the button is held, and more
    // after the release to return to full size.
    m_world.Frames(10);
    EXPECT_LT(button.Owner().LocalScale().y, 0.95f);
    Press(PointerEvent::Kind::Up, {540, 960});
    // The click comes in the frame of the release.
    EXPECT_EQ(clicks, 1);
    m_world.Frames(30);
    EXPECT_NEAR(button.Owner().LocalScale().y, 1, 1e-4f);

    // Released away from the button: no click; not interactable: no click.
    Press(PointerEvent::Kind::Down, {540, 960});
    // The button covers x 340 to 740 and y 860 to 1060, so this point is well outside it.
    Press(PointerEvent::Kind::Move, {100, 100});
    Press(PointerEvent::Kind::Up, {100, 100});
    EXPECT_EQ(clicks, 1);
    button.Owner().AddComponent<CanvasGroup>().SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasTest, ListenersMayRemoveThemselvesAndDestroyTheirPopup)
{
    Button& button = Add<Button>("Button", {400, 200});
    Add<UIImage>("Face", {400, 200}, &button.Owner());
    std::vector<std::string> heard;
    int self = 0;
    // The id is known only once Add has returned. The listener holds the variable by reference, so
    // it reads the id when the click comes.
    self = button.OnClick().Add([&] {
        heard.push_back("first");
        button.OnClick().Remove(self);
        // The button is destroyed while its own event is still calling listeners, and the second
        // listener must nevertheless be called this time.
        button.Owner().Destroy();
    });
    button.OnClick().Add([&] { heard.push_back("second"); });
    m_world.Frame();
    Tap({540, 960});
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    m_world.Frame();
    // The frame before has carried out the destruction, so this tap finds no button and nothing
    // more is heard.
    Tap({540, 960});
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(CanvasTest, TogglesAndTheirGroup)
{
    ToggleGroup& group = m_root->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    // On the screen the toggles are centred at x 240, 540 and 840.
    for (float x : {-300.0f, 0.0f, 300.0f}) {
        Toggle& toggle = Add<Toggle>("Toggle", {200, 200});
        toggle.Rect().SetAnchoredPosition({x, 0});
        Add<UIImage>("Face", {200, 200}, &toggle.Owner());
        toggle.SetGroup(&group);
        toggles.push_back(&toggle);
    }
    std::vector<bool> changes;
    // Only the first toggle is listened to: it goes on with its own tap, then off when the group
    // passes the choice to the second.
    toggles[0]->OnChange().Add([&](bool on) { changes.push_back(on); });
    m_world.Frame();
    Tap({240, 960});
    Tap({540, 960});
    Tap({540, 960}); // the group keeps one on
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(group.ActiveToggle(), toggles[1]);
    // Once switching off is allowed, a tap on the active toggle may leave the group with none,
    // which is reported as null.
    group.SetAllowSwitchOff(true);
    Tap({540, 960});
    EXPECT_EQ(group.ActiveToggle(), nullptr);
}

TEST_F(CanvasTest, SliderFollowsTheFinger)
{
    Slider& slider = Add<Slider>("Slider", {800, 100});
    Add<UIImage>("Track", {800, 100}, &slider.Owner());
    // The slider is never handed this object, so it has to find it among its children.
    Object& fill = Object::Create("Fill", &slider.Owner());
    fill.AddComponent<UIImage>().Rect().Stretch();
    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    std::vector<float> values;
    slider.OnChange().Add([&](float value) { values.push_back(value); });
    m_world.Frame();
    // The track spans x 140 to 940. A press at 340 is a quarter of the way, 2.5, rounded to 3; 740
    // gives 7.5, rounded to 8; and 2000 is held at the upper end, 10.
    Press(PointerEvent::Kind::Down, {340, 960});
    Press(PointerEvent::Kind::Move, {740, 960});
    Press(PointerEvent::Kind::Move, {2000, 960});
    Press(PointerEvent::Kind::Up, {2000, 960});
    // The release at the same place changes nothing and so adds no fourth value.
    EXPECT_EQ(values, (std::vector<float>{3, 8, 10}));
    // The fill shows the value through its anchor, as a fraction of the range: 10 of 10 is 1.
    EXPECT_EQ(fill.GetComponent<RectTransform>()->AnchorMax().x, 1);
}

TEST_F(CanvasTest, ScrollViewDragsGlidesStopsAtItsEdgesAndTakesTheWheel)
{
    ScrollView& view = Add<ScrollView>("View", {600, 1000});
    Add<UIImage>("Back", {600, 1000}, &view.Owner());
    Column& content = Add<Column>("Content", {600, 3000}, &view.Owner());
    // Anchor and pivot at the top centre make the content hang from the view's upper edge, so
    // scrolling down raises its local y.
    content.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    content.Rect().SetPivot({0.5f, 1});
    Button& first = Add<Button>("First", {600, 200}, &content.Owner());
    Add<UIImage>("Face", {600, 200}, &first.Owner());
    int clicks = 0;
    first.OnClick().Add([&] { ++clicks; });
    view.SetContent(&content.Owner());
    m_world.Frame();
    // The unscrolled place, from which the later offsets are measured.
    const float top = content.Owner().LocalPosition().y;

    // A drag that starts on a button scrolls and does not click.
    Press(PointerEvent::Kind::Down, {540, 560});
    // Ten moves of 20 pixels, from the press at 560 up to 360. The content has to follow by the
    // full 200, with nothing lost at the start of the drag.
    for (float y = 540; y >= 360; y -= 20)
        Press(PointerEvent::Kind::Move, {540, y});
    const float dragged = content.Owner().LocalPosition().y - top;
    EXPECT_NEAR(dragged, 200, 0.01f);
    Press(PointerEvent::Kind::Up, {540, 360});
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(view.Velocity().y, 0);
    // Five seconds are plenty for the glide to die out; the velocity must then be exactly 0, so
    // the view is really at rest.
    m_world.Frames(300);
    const float glided = content.Owner().LocalPosition().y - top;
    EXPECT_GT(glided, dragged);
    EXPECT_EQ(view.Velocity(), Vec2(0));

    // Never past the ends.
    view.SetNormalizedPosition({0, 1});
    EXPECT_NEAR(content.Owner().LocalPosition().y, top, 0.01f);
    Press(PointerEvent::Kind::Down, {540, 600});
    // Pulling down by 300 at the top moves nothing.
    Press(PointerEvent::Kind::Move, {540, 900});
    Press(PointerEvent::Kind::Up, {540, 900});
    EXPECT_NEAR(content.Owner().LocalPosition().y, top, 0.01f);

    // The wheel comes with no position of its own, so the pointer is first put over the view. Two
    // notches down then scroll by 240, or 120 each.
    Input::Push({PointerEvent::Kind::Move, {540, 960}, 0});
    Input::PushWheel(-2);
    m_world.Frame();
    EXPECT_NEAR(content.Owner().LocalPosition().y - top, 240, 0.01f);
    view.SetNormalizedPosition({0, 0});
    // The way to the bottom is the content's height less the view's: 3000 - 1000.
    EXPECT_NEAR(content.Owner().LocalPosition().y - top, 2000, 0.01f);

    // The next layout keeps the scrolled place.
    content.Rect().SetSizeDelta({600, 3000});
    m_world.Frame();
    EXPECT_NEAR(content.Owner().LocalPosition().y - top, 2000, 0.01f);
}

TEST_F(CanvasTest, WorldAndCanvasPositionsConvertBothWays)
{
    Camera::SetScreenSize({540, 960});
    m_world.Frame();
    const Camera& world = *Camera::Main();
    const Vec3 piece(2, -3, 0);
    // Two units right are 100 pixels on this screen, and at a canvas scale of 0.5 that makes 200
    // design pixels; three units down make -300 in the same way.
    const Vec2 canvas = m_canvas->WorldToCanvas(piece, world);
    // 50 pixels a unit on this screen, two pixels a design pixel.
    EXPECT_NEAR(canvas.x, 200, 1e-3f);
    EXPECT_NEAR(canvas.y, -300, 1e-3f);
    const Vec3 back = m_canvas->CanvasToWorld(canvas, world);
    EXPECT_NEAR(back.x, piece.x, 1e-4f);
    EXPECT_NEAR(back.y, piece.y, 1e-4f);

    Panel& counter = Add("Counter", {100, 100});
    counter.Rect().SetAnchors({0, 1}, {0, 1});
    counter.Rect().SetAnchoredPosition({100, -100});
    m_world.Frame();
    // The counter's centre lies 100 design pixels in from the top left corner, which is screen
    // point 50, 50. Measured from the screen's centre at 270, 480 with 50 pixels a unit, that is
    // -4.4, 8.6 in the world.
    const Vec3 target = Canvas::ObjectToWorld(counter.Owner(), world);
    EXPECT_NEAR(target.x, (50 - 270) / 50.0f, 1e-4f);
    EXPECT_NEAR(target.y, (480 - 50) / 50.0f, 1e-4f);
}

TEST_F(CanvasTest, DrawsInSiblingOrderWithGroupAlphaAndMasks)
{
    UIImage& back = Add<UIImage>("Back", {400, 400});
    back.SetColor({1, 0, 0, 1});
    Panel& masked = Add("Masked", {200, 200});
    masked.Owner().AddComponent<Mask>();
    masked.Owner().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    // Larger than its parent, so the mask has something to cut off.
    Add<UIImage>("Inner", {400, 400}, &masked.Owner()).SetColor({0, 0, 1, 1});
    m_world.Frame();

    DrawList list;
    DrawContext context{list, m_canvas->Camera(), {}, 7};
    m_canvas->Draw(context);
    list.Build();
    // The masked panel draws nothing itself; the two items are the images.
    ASSERT_EQ(list.ItemCount(), 2u);
    const auto vertices = list.Vertices();
    EXPECT_EQ(vertices[0].r, 255);
    // Each image has four vertices, so vertex 4 is the first of the inner one. The group's alpha
    // of 0.5 turns its 255 into 128.
    EXPECT_EQ(vertices[4].b, 255);
    EXPECT_EQ(vertices[4].a, 128);
    ASSERT_EQ(list.Batches().size(), 2u);
    // The differing clip keeps the two images in separate batches. It is the 200 by 200 panel
    // centred on the screen.
    EXPECT_EQ(list.Batches()[1].clip, (ClipRect{440, 860, 200, 200}));

    // Another camera does not draw the canvas.
    DrawList other;
    DrawContext world{other, *Camera::Main(), {}, 0};
    m_canvas->Draw(world);
    EXPECT_EQ(other.ItemCount(), 0u);
}

// A label shapes its text once; drawing it again, or moving it, shapes nothing. A text too long for its box says so.
TEST_F(CanvasTest, LabelsShapeOnlyWhenTheirTextChanges)
{
    Label& label = Add<Label>("Title", {600, 100});
    label.SetText("Level 24");
    m_world.Frame();
    DrawList list;
    DrawContext context{list, m_canvas->Camera(), {}, 0};
    m_canvas->Draw(context);
    // Taken after the first draw, so shaping put off until then is already counted.
    const uint64_t shaped = TextLayout::ShapeCount();
    for (int frame = 0; frame < 3; ++frame) {
        // The label moves in the second and third rounds, which lays it out again without touching
        // its text.
        label.Rect().SetAnchoredPosition({0, 10.0f * static_cast<float>(frame)});
        m_world.Frame();
        m_canvas->Draw(context);
    }
    EXPECT_EQ(TextLayout::ShapeCount(), shaped);
    EXPECT_FALSE(label.Overflows());
    label.SetText("Take a booster along, and another one, and then a third for the road ahead of you");
    m_canvas->Draw(context);
    EXPECT_GT(TextLayout::ShapeCount(), shaped);
    EXPECT_TRUE(label.Overflows());
}

TEST_F(CanvasTest, PopupFromATemplate)
{
    TemplateLibrary library(Data());
    std::vector<std::string> errors;
    // Set before the template is loaded, so that problems met while loading it are collected.
    library.SetErrorHandler([&](const TemplateError& error) { errors.push_back(error.ToString()); });
    Object* popup = library.Instantiate("UI/Popup", m_root);
    // Everything below reads through this pointer, so the test stops here if it is null.
    ASSERT_NE(popup, nullptr);
    // The message is evaluated only when the check fails, and then the list has a first entry.
    EXPECT_TRUE(errors.empty()) << errors.front();
    m_world.Frame();

    Object& dialog = *popup->Find("dialog");
    EXPECT_EQ(dialog.GetComponent<RectTransform>()->Size(), Vec2(800, 900));
    Object& toggles = *dialog.Find("toggles");
    EXPECT_EQ(toggles.GetComponent<RectTransform>()->Size(), Vec2(408, 180));
    EXPECT_EQ(dialog.Find("Label")->GetComponent<Label>()->TextId(), "pause");
    EXPECT_TRUE(toggles.Find("music")->GetComponent<Toggle>()->IsOn());

    // The tap goes the whole way: canvas, button, and the handler that PopupHandlers bound under
    // its name.
    Tap(Centre(*dialog.Find("resume")));
    EXPECT_EQ(s_log, std::vector<std::string>{"resume"});
    Tap(Centre(*toggles.Find("sound")));
    // One tap leaves the toggle on, and the child that shows this state is active with it.
    EXPECT_TRUE(toggles.Find("sound")->GetComponent<Toggle>()->IsOn());
    EXPECT_TRUE(toggles.Find("sound/soundOn")->ActiveSelf());
    // The dimmer takes a press outside the dialog.
    Tap({540, 960 + 800});
    // The dialog is 900 high and ends at y 1410, so the tap at 1760 is below it and must add
    // nothing to the log.
    EXPECT_EQ(s_log, std::vector<std::string>{"resume"});
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

TEST(Label, TranslatesItsTextIdInEveryLanguageGenerationAndAgainOnAChange)
{
    Testing::TestWorld world;
    const std::string before = TextLanguage();
    std::string language = before;
    // The translator is static and holds a local by reference, so it has to be removed before this
    // test returns.
    Label::SetTranslator([&language](std::string_view id) { return std::string(id) + "@" + language; });
    Object& canvas = Object::Create("Canvas");
    canvas.AddComponent<Canvas>();
    Label& label = Object::Create("Title", &canvas).AddComponent<Label>();
    // The language as the program starts with it, before any change.
    label.SetTextId("title");
    EXPECT_EQ(label.Text(), "title@" + before);

    // Picks whichever of the two differs from the current language, so that the next call is a
    // real change.
    language = before == "ja" ? "th" : "ja";
    SetTextLanguage(language);
    // The canvas is never drawn here; asking about overflow makes the label bring its text up to
    // date, and the answer itself is not needed.
    label.Overflows();
    EXPECT_EQ(label.Text(), "title@" + language);
    // The language is shared by the whole program, so it is put back for the tests that follow.
    SetTextLanguage(before);
    Label::SetTranslator(nullptr);
}

} // namespace
} // namespace Engine
