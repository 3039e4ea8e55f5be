// The short note over the running scene when a road out was allowed but cannot be taken (no
// program opens links here, or links are off): "This link cannot be opened here." in the game's
// language, for a few seconds, touching nothing below it.
#pragma once

namespace host {

inline constexpr const char* kLinkNoteName = "LinkNote";
inline constexpr float kLinkNoteSeconds = 3;

// False when no scene runs. A new note replaces one still showing.
bool showLinkNote();

}  // namespace host
