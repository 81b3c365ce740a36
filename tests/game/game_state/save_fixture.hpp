#pragma once
// A fresh game for the save tests: a temporary save area, the game's texts, the save hooks in
// place and the record as `initialize` builds it without a save. Also a full picture of the
// record, for "the state did not change" checks.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/fields.hpp"
#include "engine/files.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/migration.hpp"
#include "game/game_state/platform_services.hpp"
#include "game/game_state/save.hpp"
#include "game/game_state/texts.hpp"
#include "support/world.hpp"

namespace save_test {

// Every value of the record, one line each, in the record's order.
class picture final : public engine::field_visitor {
public:
    picture() { out_.precision(17); }
    void field(std::string_view name, engine::field_ref ref) override {
        out_ << path() << label(name) << '=';
        std::visit([this](auto* p) { write(*p); }, ref);
        out_ << '\n';
    }
    bool begin_object(std::string_view name) override {
        frames_.push_back({label(name), false, 0});
        return true;
    }
    void end_object() override { frames_.pop_back(); }
    bool begin_array(std::string_view name, std::size_t size) override {
        std::string l = label(name);
        out_ << path() << l << "#" << size << '\n';
        frames_.push_back({std::move(l), true, 0});
        return true;
    }
    void end_array() override { frames_.pop_back(); }
    std::string str() const { return out_.str(); }

private:
    struct frame {
        std::string name;
        bool array;
        int next;
    };
    template <class T>
    void write(const T& v) { out_ << v; }
    void write(const engine::handle_base& h) { out_ << h.id; }
    // Elements of an array have no name: they are numbered.
    std::string label(std::string_view name) {
        if (!name.empty() || frames_.empty() || !frames_.back().array) return std::string(name);
        return "[" + std::to_string(frames_.back().next++) + "]";
    }
    std::string path() const {
        std::string p;
        for (const auto& f : frames_) p += f.name + ".";
        return p;
    }
    std::ostringstream out_;
    std::vector<frame> frames_;
};

inline std::string picture_of(game::game_state& gs) {
    picture p;
    gs.visit_fields(p);
    return p.str();
}

struct env : test::world {
    env() {
        game::set_data_dir(REDCAPE_SOURCE_DIR "/data");
        game::install_save_hooks();
        game::set_achievement_store(nullptr);
        engine::debug_fail_writes_after(std::nullopt);
        game::global = game::game_state{};
        game::initialize();
    }
    ~env() { engine::debug_fail_writes_after(std::nullopt); }

    void write_file(const std::string& name, const std::string& bytes) const {
        std::ofstream(save_dir / name, std::ios::binary) << bytes;
    }
    std::optional<std::string> read_file(const std::string& name) const {
        std::ifstream in(save_dir / name, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(save_dir / name); }

    // The save's document as the file holds it (up to the zero byte).
    nlohmann::json saved() const {
        const auto bytes = read_file("save");
        if (!bytes) return nullptr;
        return nlohmann::json::parse(bytes->substr(0, bytes->find('\0')), nullptr, false);
    }
    // Writes a document in the save's byte form.
    void write_save(const nlohmann::json& doc, const std::string& name = "save") const {
        write_file(name, doc.dump() + std::string(1, '\0'));
    }
    // The record rebuilt as a launch without a save leaves it.
    static void fresh_record() {
        game::set_save_hooks({});
        game::initialize();
        game::install_save_hooks();
    }
};

}  // namespace save_test
