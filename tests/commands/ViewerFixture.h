// The real main window for command tests: created and shown as the program does, with a
// small library in its tree and helpers to press on nodes and panel text.
#pragma once

#include <QPoint>

#include <memory>

#include "TreeNode.h"
#include "UZembraDokvane.h"

// The window after creation and its first show, exposed on screen.
std::unique_ptr<TfrmViewerMain> ShownWindow();

// The tree as the library build makes it: root, instructions node, one folder holding one
// document. Filled after the show, which builds the tree of its own.
struct Library {
  platform::TreeNode* root;
  platform::TreeNode* instructions;
  platform::TreeNode* folder;
  platform::TreeNode* document;
};
Library FillLibrary(TfrmViewerMain& window);

// The middle of a node's label, in the tree's viewport.
QPoint NodeCentre(TfrmViewerMain& window, const platform::TreeNode* node);

// Shows the help panel and lets the window arrange it.
void ShowHelpPanel(TfrmViewerMain& window);
