#pragma once
// The system profile the program's rules are written against. Some rules depend on the system
// version (the fade skipped for large text, the resolution advice, the wording of the
// one-screen message); the program always takes the branch of a current desktop system, so the
// behaviour never changes with the kernel it happens to run on.
namespace quelvana {

inline constexpr double kVersaoSistema = 6.1;

} // namespace quelvana
