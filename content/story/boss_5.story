# As the last foe of chapter 5 appears.
unit_pause pause=true
game_pause
lang story_boss_5_1 author=hero
[skip]
unit_pause pause=false
game_play
adventure
