/*
 * Opens fonts by id with SDL_ttf, measures lines and draws them into RGBA pixels. Each request
 * goes through get(), which opens or reopens the file as the font table demands and returns null
 * if it cannot. Measuring then falls back to estimates, while render() returns false.
 */
#include "engine/sdl/sdl_text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine::sdl {

font_cache::font_cache(std::string data_dir) : data_dir_(std::move(data_dir)) {
    if (!TTF_WasInit()) TTF_Init();
}

font_cache::~font_cache() {
    for (open_font& f : fonts_)
        if (f.ttf) TTF_CloseFont(f.ttf);
    TTF_Quit();
}

// A negative id stands for font 0. With an empty table it stays negative, and get() rejects it.
int font_cache::resolve(int font) const {
    if (font < 0 && !fonts().empty()) return 0;
    return font;
}

// Opened on first use and again whenever fonts.json names another file or size for the id.
font_cache::open_font* font_cache::get(int font) {
    font = resolve(font);
    if (font < 0 || font >= static_cast<int>(fonts().size())) return nullptr;
    const font_info& info = fonts()[font];
    if (fonts_.size() <= static_cast<std::size_t>(font)) fonts_.resize(font + 1);
    open_font& f = fonts_[font];
    if (f.file != info.file || f.size != info.size) {
        if (f.ttf) TTF_CloseFont(f.ttf);
        // Resetting the entry also drops its cached widths, which belong to the old file or size.
        f = open_font{};
        f.file = info.file;
        f.size = info.size;
        std::filesystem::path path(info.file);
        if (path.is_relative()) path = std::filesystem::path(data_dir_) / path;
        f.ttf = TTF_OpenFont(path.string().c_str(), info.size);
        if (!f.ttf) {
            // The file and size are already recorded, so a bad font is tried and reported once,
            // not on every call, until its table entry changes.
            f.failed = true;
            std::fprintf(stderr, "redcape: font %s: %s: %s\n", info.name.c_str(), path.string().c_str(),
                         TTF_GetError());
        }
    }
    return f.failed ? nullptr : &f;
}

double font_cache::width(int font, std::string_view line) {
    open_font* f = get(font);
    if (!f) {
        // The draw model's own estimate, for a font that cannot be opened.
        std::size_t chars = 0;
        // Counts characters, not bytes, by skipping UTF-8 continuation bytes: a two-byte é adds 1.
        // At size 20, five characters give 0.6 * 20 * 5 = 60.
        for (unsigned char ch : line) chars += (ch & 0xC0) != 0x80;
        return 0.6 * (font >= 0 && font < static_cast<int>(fonts().size()) ? fonts()[font].size : 16) *
               static_cast<double>(chars);
    }
    std::string key(line);
    auto it = f->widths.find(key);
    if (it != f->widths.end()) return it->second;
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(f->ttf, key.c_str(), &w, &h) != 0) w = 0;
    // Keeps changing text, such as a counter, from growing the cache without end; the whole map is
    // dropped once it passes 4096 entries.
    if (f->widths.size() > 4096) f->widths.clear();
    f->widths.emplace(std::move(key), w);
    return w;
}

double font_cache::line_height(int font) {
    open_font* f = get(font);
    if (!f) return (font >= 0 && font < static_cast<int>(fonts().size()) ? fonts()[font].size : 16) + 2;
    return TTF_FontLineSkip(f->ttf);
}

// `out` is written only after drawing and conversion have succeeded, so a false return leaves it
// as it was.
bool font_cache::render(int font, std::string_view line, rendered_line& out) {
    open_font* f = get(font);
    if (!f || line.empty()) return false;
    const std::string text(line);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f->ttf, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch may be wider than width * 4, while `out` is
    // packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.rgba[static_cast<std::size_t>(y) * rgba->w],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine::sdl
