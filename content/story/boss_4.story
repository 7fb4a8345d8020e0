# As the last foe of chapter 4 appears.
unit_pause pause=true
game_pause
lang story_boss_4_1 author=frost_matron
[skip]
unit_pause pause=false
game_play
adventure
