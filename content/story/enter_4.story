# On arriving in chapter 4.
unit_pause pause=true
game_pause
lang story_enter_4_1 author=maren
lang story_enter_4_2 author=maren
[skip]
unit_pause pause=false
game_play
adventure
