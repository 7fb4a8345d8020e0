# Home after chapter 5.
lang story_clear_5_1 author=maren
lchoice story_clear_5_2 goto=kind
lchoice story_clear_5_3 goto=blunt
stop
[kind]
lang story_clear_5_4 author=maren
goto go
[blunt]
lang story_clear_5_5 author=maren
[go]
lang story_clear_5_6 author=brann
[skip]
adventure
