// The user's locale order, letter case ignored: the order of folders and of file names.
#pragma once

#include <QCollator>

#include <string>
#include <vector>

namespace platform {

class Collation {
 public:
  Collation();

  // Negative, zero or positive as a sorts before, with or after b. Names are bytes in the
  // locale's encoding; bytes that are not valid UTF-8 compare by their replacement text
  // first and by their bytes after that, so the order stays total.
  int compare(const std::string& a, const std::string& b) const;
  bool less(const std::string& a, const std::string& b) const { return compare(a, b) < 0; }

  // Sorts names into the order of compare(). Each name's collation key is made once, so a
  // long list costs one key per name rather than a locale comparison per pair.
  void Sort(std::vector<std::string>& names) const;

 private:
  // The key both compare() and Sort() order by. The text is case-folded first: in the C
  // locale the collator's keys would otherwise tell case apart.
  QCollatorSortKey Key(const std::string& name) const;

  QCollator collator_;
};

}  // namespace platform
