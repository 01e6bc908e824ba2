#include "Collation.h"

#include <QCollatorSortKey>
#include <QString>

#include <algorithm>
#include <numeric>

namespace platform {

Collation::Collation() : collator_(QLocale()) { collator_.setCaseSensitivity(Qt::CaseInsensitive); }

QCollatorSortKey Collation::Key(const std::string& name) const {
  // Most names are ASCII, which every locale's encoding shares: folded byte by byte, they
  // give the same text without the costs of decoding and of full case folding.
  if (std::all_of(name.begin(), name.end(), [](char c) { return c >= 0; })) {
    QString folded = QString::fromLatin1(name.data(), qsizetype(name.size()));
    for (QChar& c : folded)
      if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    return collator_.sortKey(folded);
  }
  return collator_.sortKey(QString::fromLocal8Bit(name.data(), name.size()).toCaseFolded());
}

void Collation::Sort(std::vector<std::string>& names) const {
  std::vector<QCollatorSortKey> keys;
  keys.reserve(names.size());
  for (const std::string& name : names) keys.push_back(Key(name));
  std::vector<std::size_t> order(names.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int byKey = keys[a].compare(keys[b]);
    return byKey != 0 ? byKey < 0 : names[a] < names[b];
  });
  std::vector<std::string> sorted;
  sorted.reserve(names.size());
  for (std::size_t i : order) sorted.push_back(std::move(names[i]));
  names = std::move(sorted);
}

}  // namespace platform
