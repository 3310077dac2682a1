target_sources(platform PRIVATE
  Application.cpp Application.h
  Canvas.cpp Canvas.h
  Colors.h
  CommandLine.cpp CommandLine.h
  Convert.cpp Convert.h
  DialogForm.cpp DialogForm.h
  DragMove.cpp DragMove.h
  HandlerGuard.cpp HandlerGuard.h
  QtText.h
  RealServices.cpp RealServices.h
  RealSound.cpp RealSound.h
  Services.cpp Services.h
  Timer.cpp Timer.h
  TitleStrip.cpp TitleStrip.h
  Widgets.cpp Widgets.h
  WindowSystem.cpp WindowSystem.h)
