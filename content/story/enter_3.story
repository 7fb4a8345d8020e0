# On arriving in chapter 3.
unit_pause pause=true
game_pause
lang story_enter_3_1 author=pim
[skip]
unit_pause pause=false
game_play
adventure
