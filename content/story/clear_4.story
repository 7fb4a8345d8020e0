# Home after chapter 4.
lang story_clear_4_1 author=maren
lang story_clear_4_2 author=brann
[skip]
adventure
