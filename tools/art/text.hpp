#pragma once
// Words in pictures, set in the system's DejaVu faces.
#include <string>

#include "canvas.hpp"

namespace art {

// All in the system's fonts-dejavu-core.
enum class face { sans_bold, serif_bold, serif, mono_bold };
enum class align { left, centre, right };

// Draws one line with its centre line at `y` and (by `how`) its left edge, centre or right
// edge at `x`; a pixel size that does not fit `max_width` shrinks until it does. Returns false,
// with `error` set, when the face cannot be opened.
bool draw_text(canvas& c, const std::string& utf8, face f, int size, double x, double y, colour col, align how,
               double max_width = 0, colour shadow = {0, 0, 0, 0});
// The width the line would take at `size`.
int text_width(const std::string& utf8, face f, int size);

// The folder the faces are read from (the system's DejaVu folder unless set); set before any
// drawing.
void set_font_dir(const std::string& dir);
// Opens every face once: false, with `error` naming the first file that cannot be opened.
bool faces_ready(std::string& error);
// The first failure of any drawing of words so far, empty when there was none: a title drawn
// blank must not pass for a picture.
std::string first_text_failure();

}  // namespace art
