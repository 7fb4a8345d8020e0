# On reaching level 3.
lang story_guide_talents_1 author=maren
point path=main_gui/0/skill_book type=1 time=0.2
[skip]
adventure
