# Not part of the campaign: the tests play this.
unit_pause pause=true
lang story_talk_maren_1 author=maren
lchoice story_talk_maren_2 goto=gift
lchoice story_talk_maren_3 goto=lost
stop
[gift]
unit_interact value=add_item|5001200|4
goto skip
[lost]
point path=no/such/button
unit_interact value=add_item|5001100
[skip]
unit_pause pause=false
adventure
