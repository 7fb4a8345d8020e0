# As the last foe of chapter 2 appears.
unit_pause pause=true
game_pause
lang story_boss_2_1 author=warden
[skip]
unit_pause pause=false
game_play
adventure
