# When the foreman has fallen.
unit_pause pause=true
game_pause
lang story_guide_home_1 author=maren
[skip]
unit_pause pause=false
game_play
adventure
