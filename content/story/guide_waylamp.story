# At the first waylamp.
unit_pause pause=true
game_pause
lang story_guide_waylamp_1 author=pim
[skip]
unit_pause pause=false
game_play
adventure
