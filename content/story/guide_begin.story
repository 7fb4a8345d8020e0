# Sends the player to the first chapter.
lang story_guide_begin_1 author=maren
lchoice story_guide_begin_2 goto=ready
lchoice story_guide_begin_3 goto=why
stop
[why]
lang story_guide_begin_4 author=maren
[ready]
lang story_guide_begin_5 author=maren
# TODO(ui_camp): point at the way to the first chapter
[skip]
adventure
