#include "score.h"

namespace game {

Score score;
bool hide_names = false;

} // namespace game
