# The first steps below: walking and digging.
unit_pause pause=true
game_pause
lang story_guide_dig_1 author=maren
lang story_guide_dig_2 author=maren
[skip]
unit_pause pause=false
game_play
adventure
