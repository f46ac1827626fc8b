# The game's desktop id: the name of its desktop entry, icon and AppStream
# metadata. One place, so that they always agree.
set(KESTRAVA_APP_ID io.github.kestrava.Kestrava)
