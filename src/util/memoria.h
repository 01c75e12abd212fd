#pragma once
// The memory the program freed, given back to the system. The C library keeps freed blocks for
// reuse, and after a burst of work (a song fitted and drawn, a theme's picture prepared) the
// program's resident size would stay at the burst's peak; the program gives the freed pages back
// once what is on screen has stopped changing for a moment.
namespace quelvana {

// Returns the free pages of every heap to the system (a few milliseconds at most).
void DevolveMemoriaLivre();

// The pause after the last change of the screen before the pages are given back.
inline constexpr int kPausaDevolucaoMs = 2000;

} // namespace quelvana
