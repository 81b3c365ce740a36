/*
 * Renders a line of words to an SDL surface and blends it into a canvas, using only the alpha of
 * each rendered pixel as coverage for the caller's colour. The public functions take the one lock
 * and then call the helpers above them, which expect it to be held; the mutex is not recursive, so
 * a helper must not call back into a public function. Opened fonts are cached by face and size,
 * and the first failure is kept for later asking.
 */
#include "text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace art {
namespace {

// The text library keeps state of its own: one picture's words at a time.
std::mutex text_mutex;
// Read only when a font is opened: a face and size already in the cache keeps the file it came
// from.
std::string font_dir = "/usr/share/fonts/truetype/dejavu";
std::string first_failure;

constexpr face all_faces[] = {face::sans_bold, face::serif_bold, face::serif, face::mono_bold};

std::string face_file(face f) {
    const char* file = "";
    switch (f) {
        case face::sans_bold: file = "DejaVuSans-Bold.ttf"; break;
        case face::serif_bold: file = "DejaVuSerif-Bold.ttf"; break;
        case face::serif: file = "DejaVuSerif.ttf"; break;
        case face::mono_bold: file = "DejaVuSansMono-Bold.ttf"; break;
    }
    return font_dir + "/" + file;
}

void fail(const std::string& what) {
    if (first_failure.empty()) first_failure = what;
}

// The cache owns the returned font, so callers must not close it. A failed start or open leaves
// nothing behind but a null, and the next call tries again.
TTF_Font* font(face f, int size) {
    static std::map<std::pair<int, int>, TTF_Font*> open;
    static bool ready = false;
    if (!ready) {
        if (TTF_Init() != 0) {
            fail(std::string("the text library cannot start: ") + TTF_GetError());
            return nullptr;
        }
        ready = true;
    }
    auto& slot = open[{static_cast<int>(f), size}];
    if (!slot) {
        slot = TTF_OpenFont(face_file(f).c_str(), size);
        if (!slot) fail(face_file(f) + ": " + TTF_GetError());
        // Plain outlines: the same pixels whatever the machine's hinting taste.
        if (slot) TTF_SetFontHinting(slot, TTF_HINTING_LIGHT);
    }
    return slot;
}

// A font that cannot be opened measures 0, which also ends the shrinking loop in draw_text at
// once.
int width_locked(const std::string& s, face f, int size) {
    TTF_Font* t = font(f, size);
    int w = 0, h = 0;
    if (!t || TTF_SizeUTF8(t, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace

int text_width(const std::string& utf8, face f, int size) {
    std::lock_guard lock(text_mutex);
    return width_locked(utf8, f, size);
}

void set_font_dir(const std::string& dir) {
    std::lock_guard lock(text_mutex);
    font_dir = dir;
}

bool faces_ready(std::string& error) {
    std::lock_guard lock(text_mutex);
    for (face f : all_faces)
        if (!font(f, 12)) {
            error = first_failure;
            return false;
        }
    return true;
}

std::string first_text_failure() {
    std::lock_guard lock(text_mutex);
    return first_failure;
}

bool draw_text(canvas& c, const std::string& utf8, face f, int size, double x, double y, colour col, align how,
               double max_width, colour shadow) {
    std::lock_guard lock(text_mutex);
    // Nothing to draw counts as success; the text library would report zero-width text as an
    // error.
    if (utf8.empty()) return true;
    if (max_width > 0)
        while (size > 5 && width_locked(utf8, f, size) > max_width) --size;
    TTF_Font* t = font(f, size);
    if (!t) return false;
    SDL_Surface* s = TTF_RenderUTF8_Blended(t, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        fail("\"" + utf8 + "\" cannot be drawn: " + TTF_GetError());
        return false;
    }
    // In this format a little-endian machine stores the bytes as R, G, B, A, which is why put
    // reads alpha at offset 3.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!conv) {
        fail("\"" + utf8 + "\" cannot be drawn: " + SDL_GetError());
        return false;
    }
    // Centre on the capitals (baseline to cap height), not on the whole line box.
    const int top = static_cast<int>(std::lround(y - TTF_FontAscent(t) + 0.36 * size));
    int left = static_cast<int>(std::lround(x));
    // With x 200 and a width of 101, 149.5 rounds to 150.
    if (how == align::centre) left = static_cast<int>(std::lround(x - conv->w / 2.0));
    if (how == align::right) left = static_cast<int>(std::lround(x - conv->w));
    SDL_LockSurface(conv);
    auto put = [&](int ox, int oy, colour tint) {
        for (int yy = 0; yy < conv->h; ++yy) {
            const auto* row = static_cast<const std::uint8_t*>(conv->pixels) + yy * conv->pitch;
            for (int xx = 0; xx < conv->w; ++xx) {
                const std::uint8_t a = row[xx * 4 + 3];
                if (a) c.blend(left + xx + ox, top + yy + oy, tint, a / 255.0);
            }
        }
    };
    // The outline goes down first so that the word covers its middle.
    if (shadow.a > 0)
        for (auto [ox, oy] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {0, 2}, {2, 0}, {-2, 0}, {0, -2}}) put(ox, oy, shadow);
    put(0, 0, col);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return true;
}

}  // namespace art
