// The key prompt that ends every information screen.
#pragma once

namespace shell {

// "PRESS A KEY or ESC to quit." at the bottom: ESC quits the program, any other
// key wipes the prompt off the screen again and returns.
void key_prompt();

} // namespace shell
