#!/usr/bin/env python3
"""Writes the regular tables of the data set into data/tables/.

The generated CSVs are committed: the build only compiles them, so a fresh
clone needs no Python. Edit this script (not the generated files) and run

    python3 tools/dataset/gen_tables.py

The hand-written tables (language, items, gear, monsters, ...) refer to the
reward groups and weapon rows made here by the fixed ids documented below;
tests/data checks every such reference.

Reward group ids (static_reward_data.RewardId):
  1000 + 10*chapter + box     chapter boxes (static_award_level.RewardId)
  3000 + level                account level-up reward (static_account_level.Reward)
  4000 + day, 4100 + box      daily sign-in, cumulative sign-in boxes
  5000 + 10*row + track       growth fund (static_fund_level.Reward1..3)
  6000 + row                  task and achievement rewards (static_mission_data.Reward)
  6100 + 10*period + box      activity boxes (static_mission_reward.Reward)
  7000 + product              shop products (static_product_data.Reward)
  7500 + crate, 7510 + crate  supply crate pools and guarantees (static_drawbox_data)
  8000 + 10*stage + boss      gold challenge rewards (static_level_data), boss 4 = complete
Item keys in reward rows are static_item_data ItemIds (ItemType 1), gear ids
(ItemType 2) or hero ids "C00n" (ItemType 3), the kinds the game server grants by.
"""

import csv
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "tables")

CHAPTERS = 20
MAX_ACCOUNT_LEVEL = 80
QUALITIES = [10, 20, 30, 40, 41, 42, 50, 51, 52, 60, 61, 62]
LEVEL_CAPS = [10, 20, 30, 40, 45, 50, 60, 65, 70, 80, 90, 100]
MAX_LEVEL = LEVEL_CAPS[-1]
STAR_DAMAGE = [1, 2, 3, 4, 5, 7]  # damage factor of weapon levels 1 to 6


def write(name, header, rows):
    path = os.path.join(OUT, name + ".csv")
    with open(path, "w", newline="", encoding="utf-8") as f:
        out = csv.writer(f, lineterminator="\n")
        out.writerow(header)
        for row in rows:
            assert len(row) == len(header), (name, row)
            out.writerow(row)


def chapter_strength(chapter):
    return 1.17 ** (chapter - 1)


# ---------------------------------------------------------------------------
# Wave directors. One row per round; the third boss ends the fight. The clock
# stops counting at 600 s, so every round before the last boss must fit in it.

# Monster rows (static_monster_attribute): the order in which chapters add them.
MONSTER_ORDER = [1, 5, 2, 3, 8, 7, 9]
CHARGER, SWARMLING, BRUTE, WARLORD = 6, 5, 4, 10
PATHS = {1: (2.0, 3), 2: (2.5, 4), 3: (3.0, 8), 4: (1.5, 2), 5: (4.0, 10), 6: (3.0, 5), 20: (7.0, 12), 21: (9.0, 24)}
# Map kinds: 1 open field, 2 vertical corridor, 3 bounded arena.
CORRIDOR_CHAPTERS = {4, 9, 14, 19}
ARENA_CHAPTERS = {7, 12, 17}
CHALLENGE_MAPS = {1: 21, 2: 22, 3: 23}


class Round:
    def __init__(self, seconds=0, paths="", monsters=(), boss=0, wave=False,
                 special=(0, 0, 0), trap=0, spin=0, strength=1.0):
        self.seconds, self.paths = seconds, paths
        self.monsters = list(dict.fromkeys(monsters))  # each kind once
        self.boss, self.wave, self.special = boss, wave, special
        self.trap, self.spin, self.strength = trap, spin, strength

    def budget(self):
        if self.boss:
            return 0
        ids = [int(p) for p in self.paths.split("|")]
        per_wave = max(PATHS[p][1] for p in ids)
        waves = self.seconds / min(PATHS[p][0] for p in ids)
        return int(0.85 * waves * per_wave)

    def event(self):
        return self.boss if self.boss else (-1 if self.wave else 0)


def monster_pool(level):
    return MONSTER_ORDER[:min(len(MONSTER_ORDER), 2 + level)]


def pick(pool, first, count):
    return [pool[(first + i) % len(pool)] for i in range(count)]


def chapter_rounds(chapter):
    pool = monster_pool(chapter)
    s = chapter_strength(chapter)
    bosses = [((chapter - 1 + i) % 8) + 1 for i in range(3)]
    elite = BRUTE if chapter <= 5 else WARLORD
    plan = [
        Round(30, "1", pick(pool, 0, 1)),
        Round(40, "1|4", pick(pool, 0, 2)),
        Round(40, "2", pick(pool, 1, 2), special=(CHARGER, 1, 8)),
        Round(30, "3", [SWARMLING] + pick(pool, 0, 1), wave=True),
        Round(boss=bosses[0]),
        Round(45, "2|4", pick(pool, 1, 2), trap=1, spin=2),
        Round(45, "20", pick(pool, 0, 1)),
        Round(45, "1|6", pick(pool, 2, 2), special=(elite, 0, 2)),
        Round(30, "3|5", [SWARMLING] + pick(pool, 2, 1), wave=True),
        Round(boss=bosses[1]),
        Round(45, "21", pick(pool, 0, 1), trap=2),
        Round(45, "2|6", pick(pool, 3, 2), special=(SWARMLING, 4, 10)),
        Round(45, "1|4", pick(pool, 1, 3), special=(elite, 0, 2), trap=3),
        Round(45, "5", [SWARMLING] + pick(pool, 4, 1), special=(CHARGER, 1, 12)),
        Round(30, "3|6", pick(pool, 0, 3), wave=True),
        Round(boss=bosses[2]),
    ]
    bosses_met = 0
    for i, r in enumerate(plan):
        if r.boss:
            r.strength = s * [1.0, 1.3, 1.6][bosses_met]
            bosses_met += 1
        else:
            r.strength = s * (1 + 0.04 * i)
    return plan


def challenge_rounds(stage):
    s = [1.6, 3.0, 5.6][stage - 1]
    bosses = [stage, stage + 3, stage + 5]
    pool = monster_pool(4)
    plan = [
        Round(40, "1|4", pick(pool, 0, 2)),
        Round(40, "2", pick(pool, 1, 2), special=(BRUTE, 0, 1)),
        Round(boss=bosses[0]),
        Round(35, "20", pick(pool, 2, 1)),
        Round(boss=bosses[1]),
        Round(35, "3|5", [SWARMLING] + pick(pool, 3, 1), wave=True),
        Round(boss=bosses[2]),
    ]
    for i, r in enumerate(plan):
        r.strength = s * (1.5 if r.boss else 1 + 0.05 * i)
    return plan


def director_rows(plan, map_kind, map_id, challenge):
    rows, clock = [], 0
    for key, r in enumerate(plan, start=1):
        map_cell = {1: map_kind, 2: map_id}.get(key, 0)
        special_id, special_type, special_num = r.special
        row = [key, "%d:%02d" % (clock // 60, clock % 60), r.seconds, r.budget(), r.budget(), 0,
               r.paths, "|".join(map(str, r.monsters)), special_id, special_type, special_num, r.event()]
        if challenge:
            row.append(0)  # PaperNum
        row += [r.spin, map_cell, "", "%.2f" % r.strength, r.trap, 0]
        rows.append(row)
        clock += r.seconds
    assert clock - plan[-1].seconds <= 570 and plan[-1].boss, "the last boss must come before the clock stops"
    return rows


DIRECTOR_HEAD = ["OrderId", "Time", "TimeGive", "MonsterTotal", "MonsterGive", "DirectorTake", "PathId",
                 "MonsterId", "SpecialMonster", "SpecialType", "SpecialNum", "EventWave"]
DIRECTOR_TAIL = ["RogueSpin", "MapKind", "Property1", "MonsterStrength", "Property3", "Property4"]


def directors():
    for chapter in range(1, CHAPTERS + 1):
        kind = 2 if chapter in CORRIDOR_CHAPTERS else 3 if chapter in ARENA_CHAPTERS else 1
        write("static_level_director%d" % chapter, DIRECTOR_HEAD + DIRECTOR_TAIL,
              director_rows(chapter_rounds(chapter), kind, chapter, False))
    for stage in (1, 2, 3):
        write("static_3mins_director%d" % stage, DIRECTOR_HEAD + ["PaperNum"] + DIRECTOR_TAIL,
              director_rows(challenge_rounds(stage), 3, CHALLENGE_MAPS[stage], True))


# ---------------------------------------------------------------------------
# Weapons. The battle reads rows by fixed keys (W001 at 3, W002 at 5, W003 at
# 7, W004 at 9, W006 at 11, W007 at 13, the drones' row 17, W008 at 31, W009
# at 33), the treasure wheel takes "the first row of an id + 1" as its evolved
# row, and the cards take the rows of star 1 and 6. So every weapon has its
# star-1 row at its key and its star-6 row right after it; the rows of stars 2
# to 5 follow from key 35 on. W005 has no maker and is left out: its card
# would do nothing.

# id, key, name, evolved name, Chinese name, Dph, DphAdd, DpgRate, CD, MoveSpeed, effect,
# description, level-up text, evolved description
WEAPONS = [
    ("J001", 1, "Cluster Bomb", "Napalm Bomb", "集束炸弹", 30, 10, "1.0", "1.5", "6", "Fx/Buff_zhadan",
     "Lobs a bomb at the nearest invader; it bursts on impact.", "Heavier bombs, thrown faster.",
     "Napalm: a huge blast for seven times the damage."),
    ("W001", 3, "Orbit Balls", "Orbit Storm", "环绕球", 20, 0, "0.5", "0", "4", "Fx/zhuanzhuanqiu_1",
     "Energy balls circle you and knock invaders back.", "One more ball on the orbit.",
     "Seven large balls on a wider orbit."),
    ("W002", 5, "Static Aura", "Tesla Field", "静电光环", 15, 0, "0.3", "0", "0", "Fx/FX_Range_1",
     "A field around you shocks every invader inside it.", "The field grows by a quarter.",
     "A wide field that shocks everything near you."),
    ("W003", 7, "Flying Swords", "Sword Storm", "飞剑", 25, 0, "1.2", "8", "5", "Fx/FX_feijian_1",
     "Swords fly out at the invaders around you.", "One more sword in every volley.",
     "Five fast swords that hit harder."),
    ("W004", 9, "Chain Lightning", "Thunder God", "连锁闪电", 30, 0, "1.5", "3", "0", "Fx/liedian_1",
     "Lightning strikes the invaders close to you.", "One more strike each cast.",
     "Five wide strikes each cast."),
    ("W006", 11, "Plasma Laser", "Ion Cannon", "等离子激光", 40, 0, "2.0", "5", "8", "Fx/FX_W006_projectile_1",
     "Fires a laser along your aim.", "A thicker, longer beam.", "A huge beam that melts a whole line."),
    ("W007", 13, "Ricochet Disc", "Disc Barrage", "弹射飞盘", 25, 0, "0.8", "8", "6", "",
     "A spinning disc bounces across the screen.", "A bigger disc.",
     "The disc sheds rings of bullets as it flies."),
    ("J002", 15, "Spread Rifle", "Minigun", "散射步枪", 20, 8, "1.0", "1.0", "250", "Fx/Fx_Trail",
     "Fires a fan of bullets where you aim.", "One more bullet in every volley.",
     "A stream of twenty shots a second."),
    ("J003", 17, "Drone Wing", "Hornet Wing", "无人机编队", 18, 6, "1.0", "0.8", "12", "Fx/FX_feixing_hong",
     "Drones hunt the invaders near you.", "Another drone joins the wing.",
     "Drones reach farther and fire hornet rounds."),
    ("J004", 19, "Bulwark Core", "Citadel Core", "堡垒核心", 10, 4, "1.0", "1.0", "0", "",
     "Bastion carries no gun: secondary weapons do its fighting.",
     "Reinforces the core (no extra damage).", "A fully charged core (no extra damage)."),
    ("J005", 21, "Flamethrower", "Inferno Stream", "火焰喷射器", 22, 8, "1.0", "1.2", "100", "Fx/FX_bianshen",
     "Sprays three jets of flame at the nearest invader.", "One more volley per attack.",
     "A continuous stream of fire that follows your aim."),
    ("J006", 23, "Thunder Cloud", "Tempest", "雷云", 35, 12, "1.0", "3.5", "0", "Fx/FX_J006_atkend_1",
     "Sends a storm cloud that strikes the ground beneath it.", "Clouds come half a second sooner.",
     "A tempest: faster clouds and denser strikes."),
    ("W008", 31, "Biting Flowers", "Carnivore Garden", "食人花", 25, 0, "1.0", "5", "0", "Fx/FX_Flower_1",
     "Plants flowers that bite the nearest invader.", "One more flower in the bed.",
     "Six flowers whose pollen slows invaders."),
    ("W009", 33, "Steel Teeth", "Jaws of Steel", "钢牙", 25, 0, "0.9", "4", "5", "Fx/FX_W009",
     "Teeth fly at an invader and bite it.", "One more tooth each volley.",
     "Five teeth that hold on and bite three times."),
]
# The heroes' skills, listed on the pause panel as "S00" + the hero id.
SKILLS = [
    ("S001", 25, "Blast Frenzy", "爆破狂潮", "Doubles the bomb rate for 10 seconds."),
    ("S002", 26, "Battle Tank", "战车形态", "Becomes a tank for 10 seconds: invincible, it rams invaders."),
    ("S003", 27, "Swarm", "蜂群", "All twelve drones circle you and fire for 10 seconds."),
    ("S004", 28, "Iron Stance", "钢铁姿态", "Bastion's core glows with power for 10 seconds."),
    ("S005", 29, "Firebomb Rain", "燃烧弹雨", "Throws three rings of fire bottles over 10 seconds."),
    ("S006", 30, "Lightning Storm", "雷暴", "Calls down sixteen lightning strikes around you."),
]
WEAPON_HEAD = ["OrderId", "Star", "WeaponId", "EnglishName", "ChineseName", "Quality", "Dph", "DphAdd",
               "QuDphAdd", "QuDphAddPlus", "DpgRate", "DpgMutiply", "CD", "ON", "MoveSpeed", "ColliderSize",
               "Effect", "Skill", "SkillUpDesc", "PjId", "IconID"]


def weapon_row(key, star, w, name, skill):
    wid, _, _, _, zh, dph, dph_add, rate, cd, speed, effect, _, up, _ = w
    effect = effect.replace("_1", "_2") if star == 6 and effect.endswith("_1") else effect
    return [key, star, wid, name, zh, 6 if star == 6 else 3, dph * STAR_DAMAGE[star - 1], dph_add, 0, 0, rate, 1,
            cd, "", speed, 1, effect, skill, up, 0, key]


def weapons():
    rows = []
    for w in WEAPONS:
        wid, key, name, evolved, _ = w[:5]
        rows.append(weapon_row(key, 1, w, name, w[11]))
        rows.append(weapon_row(key + 1, 6, w, evolved, w[13]))
    for sid, key, name, zh, text in SKILLS:
        rows.append([key, 1, sid, name, zh, 3, 0, 0, 0, 0, "1.0", 1, "10", "", "0", 1, "", text, text, 0, key])
    key = 35
    for w in WEAPONS:
        for star in range(2, 6):
            rows.append(weapon_row(key, star, w, w[2], "Level %d: %s" % (star, w[12])))
            key += 1
    rows.sort(key=lambda r: r[0])
    assert [r[0] for r in rows] == list(range(1, len(rows) + 1)), "weapon keys must run 1..N"
    write("static_weapon_attribute", WEAPON_HEAD, rows)


# ---------------------------------------------------------------------------
# Gear and hero growth: attribute curves by slot and quality, level costs,
# the talent tree and the account levels.

ATTACK_SLOTS = {2, 3, 6}  # necklace, gloves and shoes add attack; cuirass and belt health
GEAR_EVOLVE = [0, 15, 40, 80, 100, 125, 180, 215, 255, 340, 400, 470]
GEAR_UPGRADE = [2, 3, 4, 6, 6, 7, 9, 9, 10, 12, 13, 14]
HERO_EVOLVE = [0, 20, 50, 100, 125, 150, 220, 260, 300, 400, 470, 550]
HERO_UPGRADE = [3, 4, 5, 7, 7, 8, 10, 10, 11, 13, 14, 15]
HP_FACTOR = 5


def upgrades():
    rows, key = [], 1
    for code in range(1, 7):
        for i, q in enumerate(QUALITIES):
            if code == 1:  # heroes: the base values come from static_character_attribute
                atk = (0, HERO_UPGRADE[i], HERO_EVOLVE[i])
                hp = (0, HERO_UPGRADE[i] * 6, HERO_EVOLVE[i] * 6)
            elif code in ATTACK_SLOTS:
                atk, hp = (20, GEAR_UPGRADE[i], GEAR_EVOLVE[i]), (0, 0, 0)
            else:
                atk = (0, 0, 0)
                hp = (20 * HP_FACTOR, GEAR_UPGRADE[i] * HP_FACTOR, GEAR_EVOLVE[i] * HP_FACTOR)
            rows.append([key, code, q, "quality_%d" % q, *atk, *hp, LEVEL_CAPS[i]])
            key += 1
    write("static_upgrade_data", ["OrderId", "Code", "CharacterId", "QualityDesc", "BaseAtk", "UpgradeATK",
                                  "EvolveATK", "BaseHp", "UpgradeHp", "EvolveHp", "LevelCap"], rows)
    # Row n is the price of the step from level n to n + 1; row 100 exists so a
    # card at the top level still finds its row.
    cost_head = ["OrderId", "Level", "Amount", "Gold"]
    write("static_gear_paper", cost_head,
          [[n, n, 1 + n // 5, 100 + 60 * (n - 1) + 4 * (n - 1) ** 2] for n in range(1, MAX_LEVEL + 1)])
    write("static_character_upgrade", cost_head,
          [[n, n, 1 + n // 4, 120 + 75 * (n - 1) + 5 * (n - 1) ** 2] for n in range(1, MAX_LEVEL + 1)])


TALENT_BONUS = ["AttackAdd", "HpAdd", "BlockAdd", "HealAdd"]
TALENT_TEXT = ["talent_attack", "talent_health", "talent_block", "talent_heal"]
CORE_TALENTS = 21  # keys 241..261, one every four levels from level 2, the last at the top level


def core_talent_levels():
    return [MAX_ACCOUNT_LEVEL if k == CORE_TALENTS - 1 else 2 + 4 * k for k in range(CORE_TALENTS)]


def talents():
    rows, node = [], 0
    for level in range(1, MAX_ACCOUNT_LEVEL + 1):
        for _ in range(3 if level % 2 else 2):
            node += 1
            kind = (node - 1) % 4
            value = [5 + level // 2, 25 + 5 * level, 1 + level // 20, 2 + level // 10][kind]
            bonus = [value if k == kind else 0 for k in range(4)]
            rows.append([node, node, level, 0, 200 + 60 * (node - 1), 0, *bonus, 0,
                         TALENT_TEXT[kind] + "_name", TALENT_TEXT[kind] + "_desc"])
    assert node == 200
    for k, level in enumerate(core_talent_levels()):
        kind = k % 7 + 1
        rows.append([241 + k, 201 + k, level, 1, 0, 1, 0, 0, 0, 0, kind,
                     "talent_core_%d_name" % kind, "talent_core_%d_desc" % kind])
    write("static_dna_data", ["OrderId", "EvolveId", "PlayerLevel", "Core", "Gold", "Dna", *TALENT_BONUS,
                              "CoreBuff", "Name", "Desc"], rows)


def account_levels():
    rows = []
    for lv in range(1, MAX_ACCOUNT_LEVEL + 1):
        # The top level cannot be passed: its bar never fills.
        exp = 99999999 if lv == MAX_ACCOUNT_LEVEL else 100 + 60 * (lv - 1) + 8 * (lv - 1) ** 2
        # The group given when this level is passed: the reward of the next level.
        rows.append([lv, lv, exp, 3000 + lv + 1 if lv < MAX_ACCOUNT_LEVEL else 0])
    write("static_account_level", ["OrderId", "AccountLv", "AccountExp", "Reward"], rows)


# ---------------------------------------------------------------------------
# Rewards. Every group is a list of (ItemType, ItemId, ItemQuality, amount);
# the amount shown is the amount given (ItemMinNum = ItemMaxNum).

GEMS, GOLD, GENE, BOTTLES, REVIVE, WHITE_KEY, BLACK_KEY, ACCOUNT_EXP, ENERGY = 2, 3, 4, 5, 11, 12, 13, 14, 15
ANY_DRAWING, ANY_GEAR, IDLE_GOLD, IDLE_EXP = 16, 17, 23, 24
ITEM_QUALITY = {1: 40, 2: 40, 3: 20, 4: 50, 5: 30, 6: 30, 7: 30, 8: 30, 9: 30, 10: 30, 11: 40, 12: 30,
                13: 50, 14: 20, 15: 20, 16: 30, 17: 30, 18: 30, 19: 30, 20: 30, 21: 30, 22: 30, 23: 30, 24: 30}
groups = {}


def item(key, amount):
    return (1, str(key), ITEM_QUALITY[key], amount)


def gear(gear_id, quality):
    return (2, gear_id, quality, 1)


def hero(hero_id, quality):
    return (3, hero_id, quality, 1)


def group(reward_id, *lines):
    assert reward_id not in groups, reward_id
    groups[reward_id] = list(lines)


def chapter_rewards():
    rows = []
    for c in range(1, CHAPTERS + 1):
        group(1000 + 10 * c + 1, item(GOLD, 500 + 250 * c), item(GEMS, 20 + 5 * c))
        group(1000 + 10 * c + 2, item(ANY_DRAWING, 2 + c // 3), item(BOTTLES, 3 + c // 2), item(GEMS, 30 + 5 * c))
        group(1000 + 10 * c + 3, item(ANY_GEAR, 1), item(GEMS, 50 + 10 * c), item(WHITE_KEY if c < 8 else BLACK_KEY, 1))
        for sector in (1, 2, 3):
            # Patrol rates; the server also pays a fight's gold and experience by them.
            gold = 30 + 10 * (c - 1) + 5 * (sector - 1)
            exp = 12 + 4 * (c - 1) + 2 * (sector - 1)
            rows.append([(c - 1) * 3 + sector, c, sector, 1000 + 10 * c + sector, 0, gold, 0, exp,
                         ANY_GEAR, max(20, 120 - 4 * c - 10 * sector), ANY_DRAWING,
                         max(8, 40 - c - 4 * sector), BOTTLES, max(6, 30 - c - 3 * sector)])
    write("static_award_level", ["OrderId", "Level", "Sector", "RewardId", "RewardId1", "GoldPerMin", "RewardId2",
                                 "ExpPerMin", "EquipmentDrop", "EquipmentDropInterval", "PaperDrop",
                                 "PaperDropInterval", "PillDrop", "PillDropInterval"], rows)
    for lv in range(2, MAX_ACCOUNT_LEVEL + 1):
        # A core talent opens at this level and costs one gene: reaching it gives the gene.
        gene = [item(GENE, 1)] if lv in core_talent_levels() else []
        group(3000 + lv, item(GEMS, 20 + lv), item(GOLD, 200 * lv), item(ENERGY, 10), *gene)


def sign_in_rewards():
    days = [[item(GOLD, 1000)], [item(ANY_DRAWING, 5)], [item(GEMS, 50)], [item(IDLE_GOLD, 2)],
            [item(BOTTLES, 10)], [item(IDLE_EXP, 2)], [item(WHITE_KEY, 1), item(GEMS, 100)]]
    for day, lines in enumerate(days, start=1):
        group(4000 + day, *lines)
    write("static_checkin_dailyreward", ["OrderId", "Day", "Reward"],
          [[d, d, 4000 + d] for d in range(1, len(days) + 1)])
    boxes = [(2, [item(GOLD, 2000)]), (4, [item(GEMS, 80)]), (6, [item(ANY_DRAWING, 8)]),
             (8, [item(WHITE_KEY, 1)]), (10, [item(BLACK_KEY, 1), item(GEMS, 150)])]
    for k, (_, lines) in enumerate(boxes, start=1):
        group(4100 + k, *lines)
    write("static_checkin_cum", ["OrderId", "Day", "Reward"],
          [[k, day, 4100 + k] for k, (day, _) in enumerate(boxes, start=1)])


FUND_LEVELS = list(range(2, 31, 2))


def fund_rewards():
    rows, grow = [], []
    for r, level in enumerate(FUND_LEVELS, start=1):
        free, tier2, tier3 = (GEMS, 20 + 5 * r), (GEMS, 60 + 20 * r), (GEMS, 150 + 50 * r)
        if r % 3 == 0:
            free, tier2, tier3 = (GOLD, 2000 * r), (WHITE_KEY, 1 + r // 6), (BLACK_KEY, 1 + r // 6)
        for track, (key, amount) in enumerate((free, tier2, tier3), start=1):
            group(5000 + 10 * r + track, item(key, amount))
        rows.append([r, level, 5011 + 10 * (r - 1), 5012 + 10 * (r - 1), 5013 + 10 * (r - 1)])
        grow.append([r, level, free[0], free[1], tier2[0], tier2[1], tier3[0], tier3[1]])
    write("static_fund_level", ["OrderId", "Level", "Reward1", "Reward2", "Reward3"], rows)
    write("static_grow_data", ["OrderId", "PlayerLevel", "GrowFree", "FreeAmount", "GrowBuy1", "Buy1Amount",
                               "GrowBuy2", "Buy2Amount"], grow)


# ---------------------------------------------------------------------------
# Tasks and achievements. Rows 1-9 and 11 are the daily list (row 10 is not
# shown), rows 12-17 the weekly list, rows 18 on the achievement chains.
# TargetType, as the lobby reads it: daily and weekly tasks count with 1-13
# (and 25), achievements with 14-24. Tasks: 1 sign-ins, 2 chapters played,
# 3 chapters won, 4 daily offers bought, 5 bosses defeated, 6 supply crates
# opened, 7 merges, 8 levels upgraded, 9 invaders defeated, 10 gold packs
# bought, 11 gold challenge runs, 12 energy bought, 13 talents unlocked,
# 25 patrols claimed. Achievements: 14 sign-ins, 15 chapters won, 16 invaders
# defeated, 17 bosses defeated, 18 daily offers bought, 19 supply crates
# opened, 20 chapter reached (9 at most: the lobby opens no later chapter),
# 21 account level, 22 levels upgraded, 23 merges,
# 24 gold packs bought.
# Goto: "1" lobby, "2" gold challenge, "3" shop, "4" gear, "5" heroes,
# "6" talents, "7" energy purchase. The tab bar binds "3" to a shop section
# only for tasks of kinds 4, 6, 10 and achievements of kinds 19, 24; other
# achievements of shop kinds (18) go back to the lobby instead.
TASK_TEXT = {1: "task_sign_in", 2: "task_play", 3: "task_win", 9: "task_defeat", 5: "task_boss", 8: "task_upgrade",
             7: "task_merge", 6: "task_draw", 4: "task_daily_goods", 25: "task_patrol", 11: "task_challenge",
             12: "task_energy", 13: "task_talent"}
TOTAL_TEXT = {14: "task_sign_in_total", 15: "task_win_total", 16: "task_defeat_total", 17: "task_boss_total",
              22: "task_upgrade_total", 23: "task_merge_total", 19: "task_draw_total", 18: "task_daily_goods_total",
              20: "task_chapter", 21: "task_level"}
GOTO = {1: "1", 2: "1", 3: "1", 4: "3", 5: "1", 6: "3", 7: "4", 8: "4", 9: "1", 11: "2", 12: "7", 13: "6",
        25: "1", 14: "1", 15: "1", 16: "1", 17: "1", 18: "1", 19: "3", 20: "1", 21: "1", 22: "4", 23: "4"}
# (target type, target, points, reward)
DAILY = [(1, 1, 10, item(GOLD, 500)), (9, 300, 15, item(GOLD, 800)), (2, 2, 15, item(GEMS, 10)),
         (4, 1, 10, item(GOLD, 500)), (25, 1, 10, item(BOTTLES, 2)), (6, 1, 10, item(GEMS, 10)),
         (8, 2, 10, item(ANY_DRAWING, 2)), (7, 1, 10, item(BOTTLES, 2)), (3, 1, 10, item(GOLD, 500)),
         (12, 1, 10, item(GEMS, 5)), (5, 3, 10, item(GOLD, 500))]
WEEKLY = [(1, 5, 20, item(GEMS, 50)), (9, 3000, 20, item(GOLD, 5000)), (3, 5, 20, item(ANY_DRAWING, 8)),
          (11, 5, 20, item(WHITE_KEY, 1)), (12, 3, 10, item(GEMS, 30)), (13, 3, 20, item(GENE, 2))]
ACHIEVEMENTS = [  # one chain per entry: target type and the targets of its steps
    (16, [1000, 5000, 20000, 50000]), (17, [10, 50, 150]), (20, [3, 5, 7, 8, 9]), (21, [5, 10, 20, 40]),
    (19, [10, 50, 100]), (18, [10, 50]), (22, [20, 100, 300]), (23, [5, 20]), (15, [5, 20, 50]), (14, [7, 30]),
]
POINTS = "20|40|60|80|100"


def missions():
    rows = []

    def add(task_id, group_id, prev, nxt, kind, target_type, target, reward, daily, weekly, reset):
        key = len(rows) + 1
        group(6000 + key, reward)
        text = (TOTAL_TEXT if kind == 3 else TASK_TEXT)[target_type]
        rows.append([key, task_id, group_id, prev, nxt, key, text, "", kind, target_type,
                     str(target), 6000 + key, daily, weekly, reset, GOTO[target_type]])

    for i, (tt, target, points, reward) in enumerate(DAILY, start=1):
        # Row 10 is a daily task that the daily list never shows; group 401
        # keeps it out of the achievements as well.
        add(100 + i, 401 if i == 10 else 101, 0, 0, 1, tt, target, reward, points, 0, 1)
    for i, (tt, target, points, reward) in enumerate(WEEKLY, start=1):
        add(200 + i, 201, 0, 0, 2, tt, target, reward, 0, points, 2)
    task_id = 3000
    for chain, (tt, targets) in enumerate(ACHIEVEMENTS, start=1):
        for step, target in enumerate(targets):
            task_id += 1
            last = step == len(targets) - 1
            add(task_id, 300 + chain, task_id - 1 if step else 0, 0 if last else task_id + 1, 3, tt, target,
                item(GEMS, 30 + 30 * step) if step % 2 == 0 else item(BLACK_KEY if step > 2 else WHITE_KEY, 1),
                0, 0, 0)
    write("static_mission_data", ["OrderId", "TaskId", "TaskGroup", "PreTask", "NextTask", "ShowPriority",
                                  "TaskText", "DESC", "Type", "TargetType", "Target", "Reward", "DailyPoint",
                                  "WeeklyPoint", "ResetTime", "Goto"], rows)
    # The activity boxes show only gems, revive coins, keys, drawings and idle gold.
    boxes = {1: [[item(IDLE_GOLD, 1)], [item(GEMS, 20)], [item(ANY_DRAWING, 3)], [item(REVIVE, 1)],
                 [item(WHITE_KEY, 1), item(GEMS, 30)]],
             2: [[item(IDLE_GOLD, 4)], [item(GEMS, 80)], [item(ANY_DRAWING, 10)], [item(REVIVE, 2)],
                 [item(BLACK_KEY, 1), item(GEMS, 100)]]}
    reward_rows = []
    for period, lines in boxes.items():
        ids = []
        for b, line in enumerate(lines, start=1):
            group(6100 + 10 * period + b, *line)
            ids.append(str(6100 + 10 * period + b))
        reward_rows.append([period, period, POINTS, "|".join(ids), period])
    write("static_mission_reward", ["OrderId", "Type", "Point", "Reward", "ResetTime"], reward_rows)


# ---------------------------------------------------------------------------
# Shop goods. Index: 1 gems given away, 2 experience pills, 3 drawings, 4
# hero cards, 5 gear cards, 6 rare gear cards; 7 gift packs (a hidden shop
# section). CostId: 0 none, 2 gems, 3 gold; cards (4 to 6) are bought in the
# hero and gear panels, which pay with gems only. The pill product's description
# must read exactly "经验药丸*10": that is how the shop tells pills from drawings.

# product id, index, name key, description, cost id, cost, base price, price, rebate, (type, id, quality, amount)
PRODUCTS = [
    (1, 1, "product_free_gems", "钻石", 0, 0, "", "", "1", item(GEMS, 50)),
    (2, 2, "product_exp_pills", "经验药丸*10", 3, 5000, "", "", "1", item(BOTTLES, 10)),
    (3, 3, "product_necklace_bp", "项链图纸*5", 3, 3000, "", "", "0.8", item(6, 5)),
    (4, 3, "product_gloves_bp", "手套图纸*5", 3, 3000, "", "", "0.8", item(7, 5)),
    (5, 3, "product_cuirass_bp", "护甲图纸*5", 3, 3000, "", "", "0.8", item(8, 5)),
    (6, 3, "product_belt_bp", "腰带图纸*5", 3, 3000, "", "", "0.8", item(9, 5)),
    (7, 3, "product_shoes_bp", "鞋子图纸*5", 3, 3000, "", "", "0.8", item(10, 5)),
    (8, 3, "product_blueprint_box", "随机图纸*10", 2, 60, "", "", "0.75", item(ANY_DRAWING, 10)),
    (9, 4, "product_hero_c002", "英雄 织女", 2, 300, "", "", "1", hero("C002", 20)),
    (10, 4, "product_hero_c003", "英雄 蜂巢", 2, 300, "", "", "1", hero("C003", 20)),
    (11, 4, "product_hero_c006", "英雄 伏特", 2, 450, "", "", "0.9", hero("C006", 20)),
    (12, 5, "product_gear_nk02", "装备", 2, 150, "", "", "1", gear("NK02", 30)),
    (13, 5, "product_gear_gl03", "装备", 2, 150, "", "", "1", gear("GL03", 30)),
    (14, 5, "product_gear_ar02", "装备", 2, 150, "", "", "0.9", gear("AR02", 30)),
    (15, 5, "product_gear_bt03", "装备", 2, 100, "", "", "1", gear("BT03", 20)),
    (16, 5, "product_gear_sh01", "装备", 2, 100, "", "", "1", gear("SH01", 20)),
    (17, 6, "product_gear_nk01", "稀有装备", 2, 600, "", "", "0.8", gear("NK01", 40)),
    (18, 6, "product_gear_gl02", "稀有装备", 2, 600, "", "", "0.8", gear("GL02", 40)),
    (21, 7, "product_pack_starter", "新手礼包", 0, 0, "$9.99", "$0.99", "0.1", item(GEMS, 300)),
    (22, 7, "product_pack_explorer", "探索礼包", 0, 0, "$19.99", "$4.99", "0.25", item(ANY_DRAWING, 50)),
    (23, 7, "product_pack_commander", "指挥官礼包", 0, 0, "$49.99", "$9.99", "0.2", item(BLACK_KEY, 5)),
]


def products():
    rows = []
    for key, (pid, index, name, desc, cost_id, cost, base, price, rebate, line) in enumerate(PRODUCTS, start=1):
        group(7000 + pid, line)
        if pid == 21:  # the starter pack: gems, gold and a key
            groups[7000 + pid] += [item(GOLD, 20000), item(BLACK_KEY, 1)]
        free = 1 if index == 1 else 0
        rows.append([key, pid, 1 if index < 7 else 2, index, 1, name, desc, free, free * 2, cost_id, cost, base, price,
                     "", "", 1, 24 if index < 7 else 0, rebate, 7000 + pid, "", "", key])
    write("static_product_data", ["OrderId", "ProductId", "ProductType", "Index", "UnlockChapter", "ProductName",
                                  "ProductDESC", "FreeTimes", "FreeAdsTimes", "CostId", "CostNum", "ShowBasePrice",
                                  "ShowPrice", "Google", "Ios", "Limit", "RefreshTime", "Rebate", "Reward", "Icon",
                                  "RewardShow", "ProductPriority"], rows)


GEAR = ["NK01", "NK02", "NK03", "NK04", "GL01", "GL02", "GL03", "GL04", "AR01", "AR02", "AR03", "AR04",
        "BT01", "BT02", "BT03", "BT04", "SH01", "SH02", "SH03", "SH04"]
HEROES = ["C001", "C002", "C003", "C004", "C005", "C006"]


def crate_and_challenge_rewards():
    # Supply crates: the pools the server draws one card from (DropRate is the
    # weight) and the guaranteed card after GuaranteesTimes draws.
    group(7501, *[gear(g, 20) for g in GEAR], *[gear(g, 30) for g in GEAR[::2]], hero("C002", 20), hero("C003", 20))
    group(7502, *[gear(g, 30) for g in GEAR], *[gear(g, 40) for g in GEAR[1::2]],
          *[hero(h, 30) for h in HEROES if h != "C005"])
    group(7503, *groups[7502])
    group(7511, *[gear(g, 40) for g in GEAR])
    group(7512, *[gear(g, 50) for g in GEAR], *[hero(h, 40) for h in HEROES])
    group(7513, *groups[7512])
    for stage in (1, 2, 3):
        for boss in (1, 2, 3):
            group(8000 + 10 * stage + boss, item(GOLD, 1000 * stage * boss))
        group(8000 + 10 * stage + 4, item(GOLD, 5000 * stage), item(GEMS, 20 * stage), item(ANY_DRAWING, 2 * stage))


def reward_table():
    rows = []
    for reward_id in sorted(groups):
        for item_type, item_id, quality, amount in groups[reward_id]:
            random_pick = 7500 < reward_id < 7520
            rows.append([len(rows) + 1, reward_id, 2 if random_pick else 1, item_type, item_id, quality, amount,
                         amount, 10 if random_pick else 100])
    write("static_reward_data", ["OrderId", "RewardId", "RewardType", "ItemType", "ItemId", "ItemQuality",
                                 "ItemMinNum", "ItemMaxNum", "DropRate"], rows)


# ---------------------------------------------------------------------------
# Tables the game loads but never reads, kept as documentation of the design.

def patrol_and_curve():
    rows = []
    for c in range(1, CHAPTERS + 1):
        rows.append([c, c, c, 10 + 4 * (c - 1), 5 + 2 * (c - 1), max(8, 40 - c), max(20, 120 - 4 * c)])
    write("static_patrol_data", ["OrderId", "LevelPassed", "LevelChallenge", "PatrolGold", "PatrolExp",
                                 "RandomPaper", "RandomGear"], rows)
    # The hero's experience in a fight: the first level needs ExpLevel (50);
    # each level after needs the total reached plus 35 % of the last step.
    need, rows = 50, []
    for lv in range(1, 31):
        rows.append([lv, "Level %d" % lv, need])
        need = need + int(need * 0.35)
    write("static_rogue_director", ["OrderId", "Name", "Exp"], rows)


def main():
    directors()
    weapons()
    upgrades()
    talents()
    account_levels()
    chapter_rewards()
    sign_in_rewards()
    fund_rewards()
    missions()
    products()
    crate_and_challenge_rewards()
    reward_table()
    patrol_and_curve()


if __name__ == "__main__":
    main()
