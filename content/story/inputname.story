# Maren asks the newcomer's name. The name entry releases the queue.
lang story_inputname_1 author=maren
[skip]
inputname
adventure WaitUI=true
