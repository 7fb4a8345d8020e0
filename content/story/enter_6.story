# On arriving in chapter 6.
unit_pause pause=true
game_pause
lang story_enter_6_1 author=maren
[skip]
unit_pause pause=false
game_play
adventure
