// The enemy record: typed queries reach every enemy through it, and the fields that rooms and
// the console set by name are there under their names.
#include <gtest/gtest.h>

#include "engine/queries.hpp"
#include "game/enemies/enemy.hpp"
#include "game/world/travel/named_fields.hpp"
#include "support/world.hpp"

namespace {

class record_test_foe : public game::enemy {
public:
    REDCAPE_OBJECT(record_test_foe, game::enemy)
};

// It derives from enemy_aerial, whose registered parent is the plain instance, so a query for
// enemies must pass it by.
class record_test_worm : public game::enemy_aerial {
public:
    REDCAPE_OBJECT(record_test_worm, game::enemy_aerial)
};

TEST(enemy_record, typed_queries_find_enemies_and_not_the_aerial_parent) {
    test::world w;
    w.enter(w.room());
    w.make<record_test_foe>(10, 20);
    w.make<record_test_worm>(30, 40);
    // One of each kind was made, so a count of 2 here would mean that the aerial foe had slipped
    // in among the enemies.
    EXPECT_EQ(engine::instance_number<game::enemy_record>(), 1);
    EXPECT_EQ(engine::instance_number<game::enemy_aerial_record>(), 1);
    auto* e = engine::instance_find<game::enemy_record>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->my_state, game::enemy_idle);
    EXPECT_EQ(e->parried_duration_max, 80);
    EXPECT_EQ(e->flash_color, 16777215u);
    EXPECT_EQ(e->debug_timer, 200);
    EXPECT_EQ(engine::class_registry::get().find("enemy_aerial")->parent, &engine::instance::static_class());
}

TEST(enemy_record, room_fields_are_set_by_name) {
    test::world w;
    w.enter(w.room());
    auto* e = w.make<record_test_foe>(0, 0);
    // Each setter looks the field up by its text name and reports whether it found one. The value
    // is then read back through the typed member, which shows that name and member are the same
    // storage.
    EXPECT_TRUE(game::set_field_flag(*e, "is_alpha", true));
    EXPECT_TRUE(e->is_alpha);
    EXPECT_TRUE(game::set_field_number(*e, "my_state", game::enemy_parried));
    EXPECT_EQ(e->my_state, game::enemy_parried);
    EXPECT_TRUE(game::set_field_text(*e, "my_direction", "left"));
    EXPECT_EQ(e->my_direction, "left");
    // An unknown name is refused with false, so a misspelt field can be noticed by the caller.
    EXPECT_FALSE(game::set_field_flag(*e, "no_such_field", true));
}

}  // namespace
