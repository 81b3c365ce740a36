#pragma once
// Boards that show a way on which the room does not show by itself: a drop through the floor,
// a path back the way the hero came. Each names its words by `way`, read from
// data/text/way_signs.json; otherwise it is a plain sign.
#include <string>

#include "engine/fields.hpp"
#include "game/camera_overlay/signs.hpp"

namespace game {

class sign_way : public sign_parent {
public:
    REDCAPE_OBJECT(sign_way, sign_parent)
    std::string way;   // the key of its words in the file
    REDCAPE_FIELDS(way)
    void on_create() override;
};

// The words of `way`, or a marked stand-in (said once on stderr) when the file lacks them.
const std::string& way_sign_text(const std::string& way);
// What was wrong with the file when it was last read; empty when it was sound.
const std::string& way_sign_texts_error();

}  // namespace game
