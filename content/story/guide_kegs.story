# At the first powder kegs.
unit_pause pause=true
game_pause
lang story_guide_kegs_1 author=maren
[skip]
unit_pause pause=false
game_play
adventure
