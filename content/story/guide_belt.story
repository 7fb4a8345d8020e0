# Before the second fight.
unit_pause pause=true
game_pause
lang story_guide_belt_1 author=maren
[skip]
unit_pause pause=false
game_play
adventure
