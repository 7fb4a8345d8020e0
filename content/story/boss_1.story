# As the last foe of chapter 1 appears.
unit_pause pause=true
game_pause
lang story_boss_1_1 author=foreman portrait=portrait/snag
[skip]
unit_pause pause=false
game_play
adventure
