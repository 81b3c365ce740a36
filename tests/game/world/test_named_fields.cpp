// Fields read and written by name across subsystems, past nested tables.
#include <gtest/gtest.h>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/world/travel/named_fields.hpp"
#include "support/world.hpp"

namespace {

struct inner_row {
    double depth_value = 7;
    REDCAPE_ROW_FIELDS(depth_value)
};

class nested_holder : public engine::instance {
public:
    REDCAPE_OBJECT(nested_holder, engine::instance)
    double before = 1;
    inner_row table;
    double after = 2;
    REDCAPE_FIELDS(before, table, after)
};

TEST(named_fields, fields_after_a_nested_table_are_found) {
    test::world w;
    w.enter(w.room());
    auto* h = w.make<nested_holder>(0, 0);
    EXPECT_EQ(game::field_number(*h, "before"), 1);
    EXPECT_EQ(game::field_number(*h, "after"), 2);
    EXPECT_TRUE(game::set_field_number(*h, "after", 5));
    EXPECT_EQ(h->after, 5);
    // A field inside the table is not a field of the instance, and reading it is reported.
    testing::internal::CaptureStderr();
    EXPECT_EQ(game::field_number(*h, "depth_value", -1), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nested_holder has no field 'depth_value'"), std::string::npos);
}

}  // namespace
