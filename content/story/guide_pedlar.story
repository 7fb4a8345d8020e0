# On reaching the first brazier.
unit_pause pause=true
game_pause
lang story_guide_pedlar_1 author=pedlar
[skip]
unit_pause pause=false
game_play
adventure
