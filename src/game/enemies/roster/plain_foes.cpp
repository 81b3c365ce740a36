// Registers the plain roster foes: each class registers itself where its header is included.
#include "game/enemies/roster/plain_foes.hpp"
