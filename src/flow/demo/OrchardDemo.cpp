/*
 * Builds a small orchard scene in code: a camera, swaying scenery and a grid of fruits that burst
 * when touched. RegisterOrchardDemo hands the scene to the world with the atlases to load, and
 * BuildOrchard makes the objects. OrchardField spawns each fruit through a pool, and the fruit
 * drops to its cell and only then accepts a touch. The touch goes back to the field's Burst, which
 * plays sound and juice, shrinks the fruit into the pool and spawns a new one for the same cell.
 */
#include "flow/demo/OrchardDemo.h"

#include "engine/assets/Template.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Collider.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Random.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/pool/EffectPlayers.h"
#include "framework/pool/ObjectPoolManager.h"
#include "framework/sound/SoundManager.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ZorvKel3 {

using namespace Engine;
using ZorvFrame::ObjectPoolManager;
using ZorvFrame::ParticleSystemPlayer;
using ZorvFrame::Sound::SoundManager;

namespace {

// The design is 1080x1920 pixels, a hundred to the world unit, centred on the origin.
constexpr float HALF_WIDTH = 5.4f;
constexpr float HALF_HEIGHT = 9.6f;
constexpr int COLUMNS = 7;
constexpr int ROWS = 8;
// The distance between cell centres in world units: the field is 7 * 1.1 = 7.7 wide and 8 * 1.1 =
// 8.8 tall, which fits the 10.8 by 19.2 design.
constexpr float CELL = 1.1f;
constexpr Vec2 FIELD_CENTRE{0, 0.9f};

// A fruit's kind indexes both this list and JUICE, so the two must keep the same order and length.
// The names are also parts of sprite names: "red" leads to "pieces/red" and "pieces/red_blink".
constexpr std::array<const char*, 6> FRUITS = {"red", "yellow", "green", "blue", "purple", "orange"};
constexpr std::array<Color, 6> JUICE = {Color{0.96f, 0.25f, 0.29f, 1}, Color{1.0f, 0.83f, 0.16f, 1},
                                        Color{0.50f, 0.82f, 0.20f, 1}, Color{0.23f, 0.61f, 0.96f, 1},
                                        Color{0.65f, 0.36f, 0.91f, 1}, Color{1.0f, 0.56f, 0.14f, 1}};

// Scenery stays below 0 and the field starts at 0. Sprites that share a layer, such as sky and
// clouds, are told apart by their order in it.
enum Layer {
    SKY = -100,
    FAR_HILL = -90,
    TREES = -85,
    NEAR_HILL = -80,
    GRASS = -75,
    CELLS = 0,
    FRUIT = 10,
    JUICE_LAYER = 20
};

// Looks the sprite up by its full "atlas/name", so the atlas has to be loaded before an object is
// built with it.
SpriteRenderer& AddSprite(Object& object, std::string_view sprite, int layer, int order = 0)
{
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSprite(&Sprites::Get(sprite));
    renderer.SetSortingLayer(layer);
    renderer.SetOrderInLayer(order);
    return renderer;
}

// Row 0 is the top one: column 0, row 0 lies at (-3.3, 4.75) and column 6, row 7 at (3.3, -2.95).
// Row -1 is also of use, as the place one cell above the top where Spawn starts from.
Vec3 CellPosition(int column, int row)
{
    return {FIELD_CENTRE.x + (static_cast<float>(column) - (COLUMNS - 1) / 2.0f) * CELL,
            FIELD_CENTRE.y + ((ROWS - 1) / 2.0f - static_cast<float>(row)) * CELL, 0};
}

// Keeps the whole design in view: a taller window shows more sky, a wider one more of the orchard beside it.
class PortraitCamera : public Component {
public:
    // The size is half the visible height. A 1080x2400 window has aspect 0.45 and gets 5.4 / 0.45
    // = 12, which keeps the design's width; a 1920x1080 one would need only about 3.04, so 9.6
    // holds. A height of zero falls back to the design's aspect. The Camera must be on the same
    // object.
    void OnLateFrame() override
    {
        const Vec2 screen = Camera::ScreenSize();
        const float aspect = screen.y > 0 ? screen.x / screen.y : HALF_WIDTH / HALF_HEIGHT;
        Owner().GetComponent<Camera>()->SetOrthographicSize(std::max(HALF_HEIGHT, HALF_WIDTH / aspect));
    }
};

// Stretches the sky sideways, since a gradient that only runs downwards may widen without showing it.
class WideSky : public Component {
public:
    void OnLateFrame() override
    {
        if (const Camera* camera = Camera::Main()) {
            const float width = camera->VisibleWorldRect().Size().x;
            const float height = camera->VisibleWorldRect().Size().y;
            // The scale never drops below 1, and height grows as well: a view 24 units tall gives
            // 24 / 19.2 = 1.25.
            Owner().SetLocalScale(
                {std::max(1.0f, width / (2 * HALF_WIDTH)), std::max(1.0f, height / (2 * HALF_HEIGHT)), 1});
        }
    }
};

// Fruit and field refer to each other, so Fruit::OnTouchDown is defined only after the field's
// class is complete.
class OrchardField;

// One fruit of the field. Its object goes back to a pool after a burst, so whatever differs
// between two lives has to be set again by Setup, Drop or Spawn.
class Fruit : public Component {
public:
    // Must run before Drop, which reads the cell stored here. The sprite is set at once, since the
    // template starts as red and a reused object may still show another kind.
    void Setup(OrchardField& field, int kind, int column, int row)
    {
        m_field = &field;
        m_kind = kind;
        m_column = column;
        m_row = row;
        m_renderer = Owner().GetComponent<SpriteRenderer>();
        m_renderer->SetSprite(&Sprites::Get(std::string("pieces/") + FRUITS[kind]));
        StartRoutine("blink", Blinking());
    }

    int Kind() const { return m_kind; }
    int Column() const { return m_column; }
    int Row() const { return m_row; }
    bool IsIdle() const { return m_idle; }

    // Falls from where it stands to its cell: quick and soft, with a squash as it lands.
    void Drop(float delay)
    {
        // Touches are ignored from here until the landing squash has ended.
        m_idle = false;
        const Vec3 target = CellPosition(m_column, m_row);
        const float distance = Owner().Position().y - target.y;
        // A longer fall takes longer, but not in proportion: the top row falls 4.6 units in about
        // 0.39 seconds, the bottom row 10.55 in about 0.65.
        const float duration = 0.18f + 0.045f * distance;
        Tween(Owner()).Move(target, duration).Delay(delay).Ease(Ease::InQuad).OnComplete([this] { Land(); });
    }

    void OnTouchDown() override;

private:
    void Land()
    {
        SoundManager::Play("land");
        // Flattens the fruit for 0.08 seconds, then springs back a little past full size before
        // settling. Only the callback at the end makes the fruit touchable.
        Tween(Owner())
            .Sequence()
            .Append(Tween(Owner()).Scale(Vec3(1.15f, 0.85f, 1), 0.08f).Ease(Ease::OutQuad))
            .Append(Tween(Owner()).Scale(Vec3(1), 0.22f).Ease(Ease::OutBack))
            .AppendCallback([this] { m_idle = true; });
    }

    // Loops for as long as the routine is kept running. The random wait keeps the fruits from
    // blinking in step, and m_kind is read anew each time, so the face follows the last Setup.
    Routine Blinking()
    {
        for (;;) {
            co_await Seconds(2.0f + 5.0f * Random::Particles().Value());
            m_renderer->SetSprite(&Sprites::Get(std::string("pieces/") + FRUITS[m_kind] + "_blink"));
            co_await Seconds(0.14f);
            m_renderer->SetSprite(&Sprites::Get(std::string("pieces/") + FRUITS[m_kind]));
        }
    }

    OrchardField* m_field = nullptr;
    SpriteRenderer* m_renderer = nullptr;
    int m_kind = 0;
    int m_column = 0;
    int m_row = 0;
    // True only between the end of a landing and the next touch or drop.
    bool m_idle = false;
};

// The field of fruits: fills itself from above, and refills each cell whose fruit has burst.
class OrchardField : public Component {
public:
    void OnCreate() override
    {
        for (const char* name : {"burst1", "burst2", "burst3", "land"}) {
            // The reference is used only within this turn of the loop, because the next
            // emplace_back may move the records.
            ZorvFrame::Sound::NamedSfx& sfx = m_sounds.emplace_back();
            sfx.m_name = name;
            sfx.m_audipClip = AudioClipCache::Current().Named(name);
            // Fruits land together, so their taps are thinned out rather than stacked.
            sfx.m_overrapTime = std::string_view(name) == "land" ? 0.06f : 0.02f;
            sfx.m_volume = std::string_view(name) == "land" ? 0.5f : 1.0f;
        }
        // Registered once the list is complete, so that it no longer grows while the manager knows
        // it. The names are those that Land and Burst play.
        SoundManager::Instance()->RegisterNamedSfxs(m_sounds);

        // The renderer has to be part of the template, since Setup looks it up. A circle of radius
        // 0.5 in cells of 1.1 leaves a gap of 0.1 between neighbours, so a touch meets one resting
        // fruit.
        m_fruitTemplate = std::make_unique<CodeTemplate>("Fruit", [](Object& root) {
            AddSprite(root, "pieces/red", FRUIT);
            root.AddComponent<Collider>().SetCircle(0.5f);
            root.AddComponent<Fruit>();
        });
        m_juiceTemplate = std::make_unique<CodeTemplate>("Juice", [](Object& root) { BuildJuice(root); });

        for (int row = 0; row < ROWS; ++row) {
            for (int column = 0; column < COLUMNS; ++column) {
                Object& cell = Object::Create("Cell", &Owner());
                cell.SetPosition(CellPosition(column, row));
                // Cells whose column and row add up to an odd number take the other sprite, which
                // makes a checkerboard.
                AddSprite(cell, (column + row) % 2 ? "pieces/cell_alt" : "pieces/cell", CELLS);
            }
        }
    }

    // The sound manager outlives the scene; it must not keep records that go with it.
    void OnDestroyed() override
    {
        // When everything shuts down the manager may be gone before the field.
        if (SoundManager::IsValidInstance())
            SoundManager::Instance()->RegisterNamedSfxs({});
    }

    void OnFirstFrame() override
    {
        SoundManager::Instance()->PlayMusic(AudioClipCache::Current().Named("orchard"), 1.5f);
        // Fills from the bottom, each row and column a little later: column 0 of the bottom row
        // waits 0.4 seconds, column 6 of the top row 0.4 + 0.42 + 0.12 = 0.94.
        for (int row = ROWS - 1; row >= 0; --row) {
            for (int column = 0; column < COLUMNS; ++column)
                Spawn(column, row, 0.4f + 0.06f * static_cast<float>(ROWS - 1 - row) + 0.02f * column);
        }
    }

    // Expects a fruit that has just stopped being idle, as OnTouchDown leaves it. Only this cell
    // is refilled; the fruits above it do not move down.
    void Burst(Fruit& fruit)
    {
        const int kind = fruit.Kind();
        const int column = fruit.Column();
        const int row = fruit.Row();
        const Vec3 position = fruit.Owner().Position();

        static constexpr std::array<const char*, 3> POPS = {"burst1", "burst2", "burst3"};
        // The three pops take turns, so quick bursts do not repeat one sound.
        SoundManager::Play(POPS[m_pops++ % POPS.size()]);
        if (auto* juice =
                ObjectPoolManager::InstantiateVfx<ParticleSystemPlayer>(m_juiceTemplate.get(), Nearer(position, 1)))
            juice->PlayWithColor(JUICE[kind]);

        Object& object = fruit.Owner();
        // Older tweens would fight over the scale. They have to be killed before the new sequence
        // starts, or it would be stopped with them.
        Tweens::Kill(object);
        Tween(object)
            .Sequence()
            .Append(Tween(object).Scale(1.25f, 0.06f).Ease(Ease::OutQuad))
            .Append(Tween(object).Scale(0, 0.16f).Ease(Ease::InBack))
            .AppendCallback([this, &object] { ObjectPoolManager::DestroyWithPool(&object); });
        // The new fruit is made at once but waits 0.25 seconds, just longer than the 0.06 + 0.16 =
        // 0.22 that the old one takes to vanish.
        Spawn(column, row, 0.25f);
    }

private:
    void Spawn(int column, int row, float delay)
    {
        const int kind = Random::Game().Range(0, static_cast<int>(FRUITS.size()));
        // Higher rows start higher: row 0 at 5.85 + 1.5 + 2 = 9.35 and row 7 at 5.85 + 1.5 + 0.25
        // = 7.6, so the first fruits of a column do not start on top of each other.
        const Vec3 start = CellPosition(column, -1) + Vec3(0, 1.5f + 0.25f * static_cast<float>(ROWS - row), 0);
        Object* object = ObjectPoolManager::InstantiateWithPool(m_fruitTemplate.get(), start);
        object->SetParent(&Owner());
        // Set again after the parent, so that the fruit starts here whatever the change of parent
        // did to its position.
        object->SetPosition(start);
        // A fruit from the pool was shrunk to 0 by Burst and would stay invisible without this.
        object->SetLocalScale(1);
        Fruit& fruit = *object->GetComponent<Fruit>();
        fruit.Setup(*this, kind, column, row);
        fruit.Drop(delay);
    }

    // Juice in the fruit's colour, a few dark seeds, and white sparkles that add light.
    static void BuildJuice(Object& root)
    {
        // The three systems share one pattern: nothing is emitted over time, and a single burst at
        // time 0 releases the whole count, which is also the particle limit. Simulating in world
        // space leaves flying particles where they are if the object moves.
        auto configure = [&root](const char* name, std::string_view sprite, int count) -> ParticleSystem& {
            auto& system = Object::Create(name, &root).AddComponent<ParticleSystem>();
            system.SetParticleSprite(&Sprites::Get(sprite));
            system.SetSortingLayer(JUICE_LAYER);
            ParticleMain& main = system.Main();
            main.duration = 0.9f;
            main.looping = false;
            main.simulationSpace = SimulationSpace::World;
            main.maxParticles = count;
            system.Emission().rateOverTime = 0;
            system.Emission().bursts = {{0, count}};
            system.Shape().kind = ParticleShapeKind::Circle;
            system.Shape().radius = 0.25f;
            return system;
        };

        ParticleSystem& drops = configure("Drops", "fx/drop", 22);
        drops.Main().startLifetime = ParticleValue::Between(0.45f, 0.8f);
        drops.Main().startSpeed = ParticleValue::Between(2.5f, 6.5f);
        drops.Main().startSize = ParticleValue::Between(0.3f, 0.55f);
        drops.Main().startRotation = ParticleValue::Between(0, 360);
        drops.Main().gravity = 9;
        drops.SizeOverLifetime() = Curve::Linear(1, 0.4f);
        // Drops stay opaque for 70% of their life and then fade out, so none pops away at full
        // strength.
        drops.ColorOverLifetime() = Gradient({{0, Color::WHITE}}, {{0, 1}, {0.7f, 1}, {1, 0}});

        ParticleSystem& seeds = configure("Seeds", "fx/seed", 6);
        seeds.Main().startLifetime = ParticleValue::Between(0.5f, 0.8f);
        seeds.Main().startSpeed = ParticleValue::Between(1.5f, 3.5f);
        seeds.Main().startSize = ParticleValue::Between(0.18f, 0.26f);
        seeds.Main().startRotation = ParticleValue::Between(0, 360);
        // Seeds keep this dark brown for every fruit, as they are not among the colouring targets
        // below.
        seeds.Main().startColor = Color{0.35f, 0.2f, 0.1f, 1};
        seeds.Main().gravity = 7;
        seeds.RotationOverLifetime() = ParticleValue::Between(-360, 360);
        seeds.ColorOverLifetime() = Gradient({{0, Color::WHITE}}, {{0, 1}, {0.75f, 1}, {1, 0}});

        ParticleSystem& sparkles = configure("Sparkles", "fx/sparkle_star", 6);
        sparkles.SetBlend(BlendMode::Additive);
        sparkles.Main().startLifetime = ParticleValue::Between(0.25f, 0.45f);
        sparkles.Main().startSpeed = ParticleValue::Between(0.8f, 2.0f);
        sparkles.Main().startSize = ParticleValue::Between(0.35f, 0.7f);
        sparkles.Main().startColor = Color{1, 0.95f, 0.8f, 1};
        sparkles.SizeOverLifetime() = Curve::Smooth({{0, 0.3f}, {0.3f, 1}, {1, 0}});

        auto& player = root.AddComponent<ParticleSystemPlayer>();
        // Covers the longest particle life, 0.8 seconds for drops and seeds, since all particles
        // start at time 0.
        player.SetDuration(0.9f);
        // Burst starts the effect itself through PlayWithColor, because the colour depends on the
        // fruit. Only the drops take it.
        player.SetPlayAtEnable(false);
        player.SetColoringTargets({&drops});
    }

    std::vector<ZorvFrame::Sound::NamedSfx> m_sounds;
    // The field owns both templates and lends them to the pool as plain pointers, so they must
    // live as long as it spawns from them.
    std::unique_ptr<CodeTemplate> m_fruitTemplate;
    std::unique_ptr<CodeTemplate> m_juiceTemplate;
    size_t m_pops = 0;
};

void Fruit::OnTouchDown()
{
    if (m_idle && m_field) {
        // Cleared before the burst: a second touch during the shrinking would otherwise burst the
        // fruit again and put two new ones in the cell.
        m_idle = false;
        m_field->Burst(*this);
    }
}

void BuildScenery(Object& root)
{
    Object& sky = Object::Create("Sky", &root);
    AddSprite(sky, "orchard/sky", SKY);
    sky.AddComponent<WideSky>();

    // Each strip of land is laid three times, so a wide window shows the orchard going on beside the field.
    for (int copy = -1; copy <= 1; ++copy) {
        // The copies stand at -10.8, 0 and 10.8, one design width apart, level with the design's
        // lower edge.
        const float x = static_cast<float>(copy) * 2 * HALF_WIDTH;
        for (const auto& [sprite, layer] :
             {std::pair{"orchard/hill_far", FAR_HILL}, {"orchard/hill", NEAR_HILL}, {"orchard/grass", GRASS}}) {
            Object& strip = Object::Create(sprite, &root);
            strip.SetPosition({x, -HALF_HEIGHT, 0});
            AddSprite(strip, sprite, layer);
        }
    }

    const struct {
        Vec2 at;
        float scale;
    } trees[] = {{{-4.3f, -3.6f}, 0.8f}, {{4.4f, -3.2f}, 0.9f},   {{-8.5f, -3.3f}, 0.85f},
                 {{8.9f, -3.7f}, 0.75f}, {{-2.2f, -3.0f}, 0.55f}, {{2.0f, -2.9f}, 0.5f}};
    int order = 0;
    for (const auto& tree : trees) {
        Object& object = Object::Create("Tree", &root);
        object.SetPosition({tree.at, 0});
        object.SetLocalScale(tree.scale);
        // The order is raised here, before the sway below uses it: the first tree takes 2.2 + 0.4
        // = 2.6 seconds for a swing, the sixth 4.6.
        AddSprite(object, "orchard/tree", TREES, order++);
        // The trees sway a little in the breeze, each at its own pace.
        Tween(object)
            .LocalRotate(1.5f, 2.2f + 0.4f * static_cast<float>(order))
            .From(-1.5f)
            .Ease(Ease::InOutSine)
            .Loops(INFINITE_LOOPS, LoopType::Yoyo);
    }

    for (int index = 0; index < 14; ++index) {
        Object& flower = Object::Create("Flower", &root);
        // The remainders break up an even row: x steps by 1.75, 1.75 and 0.85 in turn, and y
        // switches between -8.6 and -8.95.
        const float x = -9.5f + 1.45f * static_cast<float>(index) + 0.3f * static_cast<float>(index % 3);
        flower.SetPosition({x, -8.6f - 0.35f * static_cast<float>(index % 2), 0});
        AddSprite(flower, "orchard/flower", GRASS, 1);
    }

    const struct {
        Vec2 at;
        float scale;
        float seconds;
    } clouds[] = {{{-3.0f, 7.7f}, 1.0f, 70}, {{3.5f, 6.4f}, 0.8f, 90}, {{-7.5f, 5.4f}, 0.6f, 110}};
    for (const auto& cloud : clouds) {
        Object& object = Object::Create("Cloud", &root);
        object.SetPosition({cloud.at, 0});
        object.SetLocalScale(cloud.scale);
        // Same layer as the sky but order 1, so that clouds and sky do not compete for one place.
        AddSprite(object, "orchard/cloud", SKY, 1);
        // Drifts 4 units to the right and back for ever. The first cloud takes 70 / 4 = 17.5
        // seconds each way, the smallest 27.5, which makes it seem farther off.
        Tween(object)
            .MoveX(cloud.at.x + 4, cloud.seconds / 4)
            .Ease(Ease::InOutSine)
            .Loops(INFINITE_LOOPS, LoopType::Yoyo);
    }
}

void BuildOrchard()
{
    Object& cameraObject = Object::Create("Camera");
    cameraObject.SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetBackground({0.35f, 0.72f, 0.95f, 1});
    // Added after the Camera, which it fetches from this object without a check.
    cameraObject.AddComponent<PortraitCamera>();

    Object& root = Object::Create("Orchard");
    BuildScenery(root);
    Object::Create("Field", &root).AddComponent<OrchardField>();
}

} // namespace

void RegisterOrchardDemo(World& world)
{
    SceneDefinition scene;
    scene.name = "orchard";
    scene.build = BuildOrchard;
    // The three atlases are the prefixes of the sprite names used above. They belong to the
    // preparation because building the scene already looks sprites up.
    scene.preparation = {[] { Sprites::Load("orchard"); }, [] { Sprites::Load("pieces"); },
                         [] { Sprites::Load("fx"); }};
    world.RegisterScene(std::move(scene));
}

} // namespace ZorvKel3
