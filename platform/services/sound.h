// The speaker. Sounds play one after another; a call returns once the sound
// before it has ended, so a run of short tones paces its caller.
#pragma once

#include <string_view>

namespace pixola {

// A square wave of hz (37..32767) for a duration in clock ticks of 1/18.2 s.
void tone(int hz, float ticks);
// The console bell.
void beep();
// A note string: T tempo, L length, O octave, notes A..G.
void playnotes(std::string_view notes);

} // namespace pixola
