# Home after chapter 3.
lang story_clear_3_1 author=odile
lang story_clear_3_2 author=brann
lang story_clear_3_3 author=odile
[skip]
adventure
