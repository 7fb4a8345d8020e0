# When the lamp spirit is let out.
unit_pause pause=true
game_pause
lang story_free_spirit_1 author=hero
[skip]
unit_pause pause=false
game_play
adventure
