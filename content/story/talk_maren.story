# Maren, whenever she is asked.
lang story_talk_maren_1 author=maren
lchoice story_talk_maren_2 goto=strong
lchoice story_talk_maren_3 goto=lost
lchoice story_talk_maren_4 goto=skip
stop
[strong]
lang story_talk_maren_5 author=maren
goto skip
[lost]
lang story_talk_maren_6 author=maren
[skip]
adventure
