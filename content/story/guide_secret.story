# At the first cairn.
unit_pause pause=true
game_pause
lang story_guide_secret_1 author=maren
[skip]
unit_pause pause=false
game_play
adventure
