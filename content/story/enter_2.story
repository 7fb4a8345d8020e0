# On arriving in chapter 2.
unit_pause pause=true
game_pause
lang story_enter_2_1 author=maren
lang story_enter_2_2 author=maren
[skip]
unit_pause pause=false
game_play
adventure
