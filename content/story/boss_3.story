# As the last foe of chapter 3 appears.
unit_pause pause=true
game_pause
lang story_boss_3_1 author=hero
[skip]
unit_pause pause=false
game_play
adventure
