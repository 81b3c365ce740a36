#pragma once
// An achievement store that is always ready and records every achievement it is told of, in order.
#include <string>
#include <string_view>
#include <vector>

#include "game/game_state/platform_services.hpp"

namespace test {

struct recording_store : game::achievement_store {
    std::vector<std::string> marked;
    bool initialised() override { return true; }
    bool user_logged_on() override { return true; }
    bool stats_received() override { return true; }
    bool is_achieved(std::string_view) override { return false; }
    void mark_achieved(std::string_view name) override { marked.emplace_back(name); }
    void run_callbacks() override {}
};

}  // namespace test
