/*
 * Finds the link run around a position: it splits the position's block into its format fragments,
 * finds the fragment that holds the position, then widens left and right over neighbouring anchor
 * fragments.
 */
#include "LinkRun.h"

#include <QTextBlock>
#include <QTextFragment>

#include <vector>

namespace platform {

std::optional<LinkRun> LinkRunAt(const QTextDocument& document, int position) {
  const QTextBlock block = document.findBlock(position);
  if (!block.isValid()) return std::nullopt;

  std::vector<QTextFragment> fragments;
  for (auto it = block.begin(); !it.atEnd(); ++it) fragments.push_back(it.fragment());

  std::size_t hit = 0;
  while (hit < fragments.size() && !fragments[hit].contains(position)) ++hit;
  if (hit == fragments.size() || !fragments[hit].charFormat().isAnchor()) return std::nullopt;

  // Adjacent anchor fragments join even when their targets differ, and the run takes the first
  // fragment's target.
  std::size_t first = hit;
  while (first > 0 && fragments[first - 1].charFormat().isAnchor()) --first;
  std::size_t last = hit;
  while (last + 1 < fragments.size() && fragments[last + 1].charFormat().isAnchor()) ++last;

  LinkRun run{fragments[first].position(), 0, QString(),
              fragments[first].charFormat().anchorHref()};
  for (std::size_t i = first; i <= last; ++i) run.text += fragments[i].text();
  run.length = static_cast<int>(run.text.size());
  return run;
}

}  // namespace platform
