# Home after chapter 3.
lang story_clear_3_1 author=odile
lang story_clear_3_2 author=brann
[skip]
adventure
