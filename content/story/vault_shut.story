# At the toll gate of chapter 6.
unit_pause pause=true
game_pause
lang story_vault_shut_1
[skip]
unit_pause pause=false
game_play
adventure
