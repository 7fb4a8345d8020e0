# Home after chapter 1.
lang story_clear_1_1 author=maren
lang story_clear_1_2 author=brann
lang story_clear_1_3 author=maren
point path=main_gui/0/mission type=1 time=0.2
[skip]
adventure
