# The library tree and the opening of a document: file listing, tree, existence test, launcher.
target_sources(platform_base PRIVATE
  FileExists.cpp FileExists.h
  FolderFiles.cpp FolderFiles.h
  InOutError.cpp InOutError.h
)
target_sources(platform PRIVATE
  BranchLineStyle.cpp BranchLineStyle.h
  ChildReaper.cpp ChildReaper.h
  FileListBox.cpp FileListBox.h
  Launcher.cpp Launcher.h
  TreeModel.cpp TreeModel.h TreeNode.h
  TreeView.cpp TreeView.h
)
