#pragma once

namespace dw {

class story_manager;

/// Teaches the story player the commands by which stories reach into the game (docs/stories.md).
void add_story_commands(story_manager& stories);

}  // namespace dw
