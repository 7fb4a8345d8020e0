# Sends the player to the first chapter.
lang story_guide_begin_1 author=maren
lchoice story_guide_begin_2 goto=ready
lchoice story_guide_begin_3 goto=why
stop
[why]
lang story_guide_begin_4 author=maren
[ready]
lang story_guide_begin_5 author=maren
point path=ui_camp/entrance type=0 time=0.1
point path=ui_hangup/ways/entrance type=0 time=0.2
point path=ui_main_chapter/go type=0 time=0.2
[skip]
adventure
