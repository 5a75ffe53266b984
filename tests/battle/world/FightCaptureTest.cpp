// A busy fight frame drawn headless: the map and the hero as scene objects,
// then the entity sprites (enemies, gems, digits) and the template looks
// (bullets, crit marks) in their bands. Saved for a look by eye, and read
// back: each kind shows where it stands.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <vector>

#include "battle/sim/Components.h"
#include "battle/sim/SpriteSheetDrawing.h"
#include "battle/sim/SpriteSheetRenderer.h"
#include "battle/sim/WeaponStyleSystem.h"
#include "battle/world/Spawner.h"
#include "core/data/BattleTables.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/WorldDrawables.h"
#include "engine/res/Resources.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/FrameRenderer.h"
#include "tests/battle/world/BattleFixture.h"

using namespace game;
using namespace game::testing;
using engine::Entity;
using engine::Vec3;

namespace {

// With a camera size of 5 the view is 10 units high, so 960 pixels give 96 per unit, and 540
// pixels show x from about -2.8 to 2.8. The positions used below stay inside that range.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrame = 1.0f / 60;

class FightCaptureTest : public BattleFixture {
protected:
    void SetUp() override {
        // The base has to run first, as it provides the hero whose position is set next.
        BattleFixture::SetUp();
        hero->pos = {0, -0.5f, -1};
        engine::Screen::setSize(kWidth, kHeight);
        engine::SceneObject& cameraObject = engine::SceneObject::create("Main Camera");
        cameraObject.setTag(std::string(engine::Camera::kMainCameraTag));
        cameraObject.addComponent<engine::Camera>().setOrthographicSize(5);
        spawner = &engine::SceneObject::create("Spawner").addComponent<Spawner>();
        engine::SceneObject& map = engine::SceneObject::create("Map");
        map.addComponent<engine::SpriteRenderer>().setSprite("Maps/1");
        map.getComponent<engine::SpriteRenderer>()->setSize({10.24f, 10.24f});
        map.transform().setPosition({0, 0, 10});
        engine::SceneObject& heroObject = engine::SceneObject::create("Hero1");
        heroObject.addComponent<engine::SpriteRenderer>().setSprite("Heroes/Hero1");
        heroObject.getComponent<engine::SpriteRenderer>()->setSize({0.8f, 1.0f});
        // The picture of the hero stands where the hero manager says he is, so what follows the
        // manager's position also surrounds the sprite.
        heroObject.transform().setPosition(hero->pos);
    }

    Entity Enemy(int row, Vec3 at) {
        const MonsterAttributeRow* found = baseTable<static_monster_attribute>::Find(row);
        // An unknown table row gives a null entity, which the caller leaves out of the places it
        // later checks.
        if (!found) return {};
        return spawner->SpawnEnemy(Spawner::MonsterSpawn(*found, at, 1, 4));
    }
    Entity Gem(int kind, Vec3 at) {
        const Entity gem = world().instantiate(spawner->expEntitys[static_cast<std::size_t>(kind)]);
        world().get<Position>(gem).Value = at;
        world().get<ExpTag>(gem).checkDist = 0;  // resting where it fell
        return gem;
    }
    Entity Digit(int digit, Vec3 at) {
        const Entity text = world().instantiate(spawner->textEntity);
        world().get<Position>(text).Value = at;
        SpriteSheetAnimation_Data& sprite = world().get<SpriteSheetAnimation_Data>(text);
        // The digit is the column in the sheet, so 7 shows the frame in column 7.
        sprite.beginXIndex = digit;
        sprite.scaleX = sprite.scaleY = 0.28f;
        return text;
    }
    void Placed(engine::Entity from, Vec3 at) { world().get<Position>(from).Value = at; }
    // An orbiting ball around the hero, moved by the weapon motion.
    void Ball(float angle) {
        const engine::Ref<engine::SceneObject> look = engine::Prefabs::instantiate("Fx/zhuanzhuanqiu_1");
        ASSERT_TRUE(look);
        look->transform().setLocalScale({0.5f, 0.5f, 1});
        // The entity carries the motion and the link to the scene object, which is what gets
        // drawn. Its position is left at the default because the orbit works it out from the hero,
        // the radius and the angle.
        const Entity e = world().create();
        WeaponComponent weapon;
        weapon.weaponKind = WeaponStyleSystem::kOrbit;
        weapon.radius = 1;
        weapon.angle = angle;
        world().add(e, Position{});
        world().add(e, Rotation{});
        world().add(e, weapon);
        world().add(e, EntityGameObjectComponent{look, false, 0});
    }

    // Takes the main camera's view but puts in the size of the offscreen target, so the result is
    // a pixel of the saved picture. Depth is dropped: it affects what covers what, not where a
    // thing appears.
    static engine::Vec2 Pixel(const Vec3& world) {
        engine::OrthographicCamera view = engine::Camera::main()->view();
        view.screenSize = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
        return engine::worldToTarget(view, kWidth, kHeight).apply(world.xy());
    }
    // Whether some pixel within a few of the point differs from the frame without the entity sprites.
    static bool DrawnAt(const engine::OffscreenTarget& fight, const engine::OffscreenTarget& bare,
                        Vec3 where) {
        const engine::Vec2 p = Pixel(where);
        // Searches a square of 9 by 9 pixels, since a sprite may be transparent exactly at its
        // centre.
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx) {
                const int x = static_cast<int>(p.x) + dx;
                const int y = static_cast<int>(p.y) + dy;
                const engine::Color a = fight.pixel(x, y);
                const engine::Color b = bare.pixel(x, y);
                // The three channel differences are added up: 0.05 + 0.05 + 0.06 = 0.16 counts as
                // drawn, while slight noise does not. One such pixel is enough.
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.15f) return true;
            }
        }
        return false;
    }

    Spawner* spawner = nullptr;
};

}  // namespace

TEST_F(FightCaptureTest, BusyFightFrameShowsEnemiesGemsAndDigitsWhereTheyStand) {
    runner.step();  // the spawner starts: its start gems fall around the hero
    std::vector<Vec3> enemies, gems, digits, marks;
    for (int i = 0; i < 48; ++i) {
        // Eight columns and six rows: the last, i = 47, is column 7 of row 5 and stands at x 2.36,
        // y 0.45, above the hero.
        const Vec3 at{-2.4f + 0.68f * static_cast<float>(i % 8), 4.2f - 0.75f * static_cast<float>(i / 8), 1};
        if (!Enemy(1 + i % 10, at).isNull()) enemies.push_back(at);
    }
    for (int i = 0; i < 24; ++i) {
        // Two rows of twelve below the hero, at y -2.6 and -3.1, clear of the enemies.
        const Vec3 at{-2.5f + 0.45f * static_cast<float>(i % 12), -2.6f - 0.5f * static_cast<float>(i / 12),
                      0.01f};
        Gem(i % 4, at);
        gems.push_back(at);
    }
    // Damage numbers over a few enemies, three digits each.
    for (int hit = 0; hit < 6; ++hit) {
        // Steps of seven scatter the numbers: with all 48 enemies placed, they hang over 0, 7, 14,
        // 21, 28 and 35.
        const Vec3 over = enemies[static_cast<std::size_t>(hit * 7 % enemies.size())];
        for (int d = 0; d < 3; ++d) {
            const Vec3 at{over.x - 0.15f + 0.15f * static_cast<float>(d), over.y + 0.3f, -99};
            // Varies the digits between hits; the first reads 1, 8, 5, since (0 + 14 + 1) % 10 is
            // 5.
            Digit((hit * 3 + d * 7 + 1) % 10, at);
            digits.push_back(at);
        }
    }
    // Looks from their templates: enemy bullets and a crit mark.
    for (int i = 0; i < 6; ++i) {
        const Vec3 at{-1.5f + 0.6f * static_cast<float>(i), 0.6f, 0};
        Placed(world().instantiate(spawner->bulletEntity[0]), at);
        marks.push_back(at);
    }
    const Entity crit = world().instantiate(spawner->critEntity);
    // Index 2 is the last digit of the first number, so the mark sits just to its right.
    Placed(crit, {digits[2].x + 0.3f, digits[2].y, 0});
    marks.push_back(world().get<Position>(crit).Value);
    world().get<Scale>(crit).Value = {1, 1, 1};
    // 2.0944 is a third of a full turn in radians, which spaces the three balls evenly.
    for (int i = 0; i < 3; ++i) Ball(static_cast<float>(i) * 2.0944f);
    // What a boss leaves: a chest, a meat and a magnet.
    spawner->SpawnTreasure({1.6f, -2.2f, 0}, 1);
    spawner->SpawnMeat({1.1f, -1.4f, 0});
    spawner->SpawnMagnet({2.1f, -1.4f, 0});
    // A few updates let the systems place the balls and prepare the sprites before anything is
    // drawn.
    for (int i = 0; i < 3; ++i) battle().Update(kFrame);

    engine::FrameRenderer fightFrame;
    // This layer is the one difference between the two frames. The battle is not updated between
    // them, so the map, the hero and the balls look the same in both and cancel out in the
    // comparison.
    fightFrame.addWorldLayer(&SpriteSheetDrawing::AddTo);
    engine::OffscreenTarget fight(kWidth, kHeight);
    ASSERT_TRUE(fight.valid());
    fightFrame.render(fight.renderer());
    std::filesystem::create_directories("/tmp/captures");
    EXPECT_TRUE(fight.savePng("/tmp/captures/motion-fight.png"));

    engine::FrameRenderer bareFrame;
    engine::OffscreenTarget bare(kWidth, kHeight);
    bareFrame.render(bare.renderer());

    ASSERT_FALSE(enemies.empty());
    const struct {
        const char* kind;
        const std::vector<Vec3>& places;
    } kinds[] = {{"enemy", enemies}, {"gem", gems}, {"digit", digits}, {"bullet or crit mark", marks}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        for (const Vec3& at : k.places) EXPECT_TRUE(DrawnAt(fight, bare, at)) << at.x << ", " << at.y;
    }
    // Nothing of them where none stands: the hero's left, in the middle of the view.
    EXPECT_FALSE(DrawnAt(fight, bare, {-2.2f, -1.2f, 0}));
}

TEST_F(FightCaptureTest, SheetGridsAndPathsAreTheAssetManifestsByMaterial) {
    const std::optional<std::string> text = engine::Resources::loadText("manifest.json");
    ASSERT_TRUE(text);
    const nlohmann::json manifest = nlohmann::json::parse(*text);
    int sheets = 0;
    for (const nlohmann::json& entry : manifest["entries"]) {
        // Manifest entries without a material are not sprite sheets of this kind and are passed
        // over.
        if (!entry.contains("material")) continue;
        const auto material = entry["material"].get<std::size_t>();
        SCOPED_TRACE(entry["path"].get<std::string>());
        // Has to hold before the number is used as an index into the fixed grid table.
        ASSERT_LT(material, SpriteSheetRenderer::kMaterialCount);
        EXPECT_EQ(SpriteSheetRenderer::kSheetGrids[material].columns, entry["columns"].get<int>());
        EXPECT_EQ(SpriteSheetRenderer::kSheetGrids[material].rows, entry["rows"].get<int>());
        EXPECT_EQ(spawner->spriteMaterials.at(material), entry["path"].get<std::string>());
        ++sheets;
    }
    // The loop checks only what the manifest lists, so a sheet missing there would go unnoticed
    // without this count.
    EXPECT_EQ(sheets, static_cast<int>(SpriteSheetRenderer::kMaterialCount));
}
