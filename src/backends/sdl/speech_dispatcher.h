// The desktop's read aloud: what platform::read_aloud picks, said through
// speech-dispatcher (libspeechd) when its server is running. The sayings go
// to a thread of their own, so the game never waits for the speech server.
#pragma once

namespace platform::speech_dispatcher {

// Connects to the running server (it is never started for us) and becomes
// read aloud's speaker; without a server, one line on standard error and
// the game goes on silent.
void start();
// Stops the speech thread and closes the connection.
void stop();

} // namespace platform::speech_dispatcher
