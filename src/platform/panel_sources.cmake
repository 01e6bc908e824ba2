# The help panel: a read-only rich-text view with link reporting.
target_sources(platform PRIVATE
  LinkRun.cpp LinkRun.h
  RichTextView.cpp RichTextView.h
  TextHitTest.cpp TextHitTest.h
)
