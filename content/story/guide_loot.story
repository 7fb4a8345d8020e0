# After the first kill.
unit_pause pause=true
game_pause
lang story_guide_loot_1 author=maren
lang story_guide_loot_2 author=maren
[skip]
unit_pause pause=false
game_play
adventure
