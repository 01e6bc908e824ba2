# The toolbar, its tool buttons and spacers, and the action layer with its idle update pass.
target_sources(platform PRIVATE
  Action.cpp Action.h
  ActionList.h
  IdleUpdatePass.cpp IdleUpdatePass.h
  Spacer.cpp Spacer.h
  Toolbar.cpp Toolbar.h
  ToolButton.cpp ToolButton.h
)
