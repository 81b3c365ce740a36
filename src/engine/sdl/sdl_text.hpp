#pragma once
// The fonts of data/fonts.json opened through SDL2_ttf: text metrics for the draw model and
// rendered lines for the renderer.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/draw.hpp"

struct _TTF_Font;

namespace engine::sdl {

struct rendered_line {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgba;   // white text, alpha coverage; rows from the top
};

class font_cache : public text_measurer {
public:
    explicit font_cache(std::string data_dir);
    ~font_cache() override;
    font_cache(const font_cache&) = delete;
    font_cache& operator=(const font_cache&) = delete;

    double width(int font, std::string_view utf8_line) override;
    double line_height(int font) override;
    // False when the font cannot be opened or the line is empty.
    bool render(int font, std::string_view utf8_line, rendered_line& out);
    int resolve(int font) const;   // -1 (none set) becomes the first font

private:
    struct open_font {
        std::string file;
        int size = 0;
        _TTF_Font* ttf = nullptr;
        bool failed = false;
        std::unordered_map<std::string, double> widths;
    };
    open_font* get(int font);
    std::string data_dir_;
    std::vector<open_font> fonts_;
};

}  // namespace engine::sdl
