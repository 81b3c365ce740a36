#pragma once
// The sprite manifest (data/sprites.json): per sprite its number, frames, size, origin,
// collision box and animation speed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class mask_kind { box, full, none };

struct sprite_info {
    std::string name;
    int number = -1;
    int frames = 1;
    int width = 1;
    int height = 1;
    double origin_x = 0;
    double origin_y = 0;
    mask_kind mask = mask_kind::box;
    // Collision box in sprite pixels, right and bottom exclusive ([0,0,w,h] covers the image).
    double bbox_left = 0, bbox_top = 0, bbox_right = 1, bbox_bottom = 1;
    double speed = 1;         // frames advanced per game frame at image_speed 1; dyadic
    std::string image;        // optional horizontal strip, relative to the data folder
};

// Numbers are fixed data: the game refers to some sprites by number.
using sprite_id = int;
constexpr sprite_id no_sprite = -1;

class sprite_manifest {
public:
    // Parses the manifest text; on failure returns false and sets `error` to a message
    // that names `source` and what is wrong.
    bool load_text(std::string_view text, std::string_view source, std::string& error);
    bool load_file(const std::string& path, std::string& error);
    void add(sprite_info info);   // for tests and generated sprites; replaces one of the same number
    void clear();

    // Hot in every box and animation step: small numbers index an array directly.
    const sprite_info* get(sprite_id id) const {
        if (id >= 0 && static_cast<std::size_t>(id) < dense_.size()) {
            const std::uint32_t k = dense_[id];
            return k ? &sprites_[k - 1] : nullptr;
        }
        return get_sparse(id);
    }
    sprite_id find(std::string_view name) const;   // no_sprite when unknown
    const std::vector<sprite_info>& all() const { return sprites_; }

private:
    const sprite_info* get_sparse(sprite_id id) const;
    void reindex();
    std::vector<std::uint32_t> dense_;   // number -> position + 1, for numbers below dense_limit
    static constexpr int dense_limit = 1 << 20;
    std::vector<sprite_info> sprites_;
    std::unordered_map<int, std::size_t> by_number_;
    std::unordered_map<std::string, std::size_t> by_name_;
};

// True for 1, 1/2, 1/4, 1/8, 1/16 and whole numbers: speeds whose sums stay exact in doubles.
bool is_dyadic_speed(double s);

// A picture whose cells are larger than the sprite's frame by one margin on every side (a
// figure's blow or leap drawn whole) says so by its size alone: (width + 2m) * frames by
// height + 2m. Its cells are drawn about the same origin, so the frame's box stays where the
// game collides with it. The margin a strip of `strip_w` by `strip_h` has; 0 for a plain strip.
int picture_margin(const sprite_info& sprite, int strip_w, int strip_h);

sprite_manifest& sprites();   // the process-wide manifest

// How the renderer draws a sprite that has no art yet: a plain box of one colour.
struct placeholder_look {
    std::uint32_t fill = 0;   // 0xBBGGRR
};
// The game may give its art-less sprites a look by their role (terrain, backdrops, the hero,
// foes...), so a room reads before its art exists. `drawn_w` and `drawn_h` are the box's size
// as drawn. Without a hook, or when it returns false, the colour comes from the sprite's name.
using placeholder_hook = bool (*)(const sprite_info& sprite, double drawn_w, double drawn_h, placeholder_look& look);
void set_placeholder_hook(placeholder_hook hook);
placeholder_hook get_placeholder_hook();

}  // namespace engine
