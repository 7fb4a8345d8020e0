# When a medic is let out.
unit_pause pause=true
game_pause
lang story_free_medic_1 author=medic
[skip]
unit_pause pause=false
game_play
adventure
