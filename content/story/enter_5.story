# On arriving in chapter 5.
unit_pause pause=true
game_pause
lang story_enter_5_1 author=brann
[skip]
unit_pause pause=false
game_play
adventure
