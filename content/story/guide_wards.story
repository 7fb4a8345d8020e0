# On meeting the Cantor.
unit_pause pause=true
game_pause
lang story_guide_wards_1 author=ash_shaman
lang story_guide_wards_2 author=hero
[skip]
unit_pause pause=false
game_play
adventure
