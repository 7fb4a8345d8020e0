# At a spring, with nothing to heal.
unit_pause pause=true
game_pause
lang story_spring_full_1 author=hero
[skip]
unit_pause pause=false
game_play
adventure
