# As the last foe of chapter 6 appears.
unit_pause pause=true
game_pause
lang story_boss_6_1 author=wick_eater
[skip]
unit_pause pause=false
game_play
adventure
